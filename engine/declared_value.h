#pragma once
// The declared value charge: the part of a shipper's declared value above the value the carrier
// covers anyway (by class and weight, or by weight for small package shipments) is charged at a
// rate per 100 dollars, and a declared value above the highest allowed is cut back.
#include "engine/rate_computation.h"

#include <QString>
#include <cstdint>
#include <functional>

// Called with the corrected text ("100000.00", "25000.00") when the declared value is cut back,
// so that the box the value came from shows it.
using DeclaredValueBoxSetter = std::function<void(const QString& text)>;

// How an article's class text is matched with the covered-value table: Exact compares the
// 4-character texts as they stand (the rating program); Trimmed removes blanks from both ends of
// both sides first, so that a wider class field ("85" and blanks) still matches (the bill of lading
// program).
enum class ClassMatch { Exact, Trimmed };

// The charge in cents. weightText: the shipment's total actual weight; declaredValueText: the
// declared value in dollars; ratedAs: the rated-as letter ("P" with a weight below 201 lb takes the
// package rule); articles: rows 1 to 10, class texts matched as classMatch says. A value above the
// highest allowed shows a message box and is cut back through setBox.
int32_t CalcDeclaredValueCharge(const QString& weightText, const QString& declaredValueText, const QString& ratedAs,
                                const ArticleTable& articles, const DeclaredValueBoxSetter& setBox = {},
                                ClassMatch classMatch = ClassMatch::Exact);
