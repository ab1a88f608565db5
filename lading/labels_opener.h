#pragma once
// The labels window of the Labels button lives in the printing library, which builds on this one
// (it reads the address books). The program registers how to open it at start-up, before the
// bill of lading window takes clicks; without a registration the button does nothing.
#include <functional>

class QWidget;

void registerMailLabelsOpener(std::function<void(QWidget& owner)> open);
// Opens the labels window modally over its owner through the registered opener.
void openMailLabels(QWidget& owner);
