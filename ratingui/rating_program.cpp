#include "ratingui/rating_program.h"

#include "engine/main_module.h"
#include "engine/tariff_spec.h"
#include "geo/frm_zip_vu.h"
#include "output/rate_view_fill.h"
#include "platform/gui/single_instance.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "platform/program_state.h"
#include "platform/settings.h"
#include "platform/text1252.h"
#include "profiles/advanced_discounts.h"
#include "ratingui/direct_point_labels.h"
#include "ratingui/discount_display.h"
#include "ratingui/frm_rating_form.h"
#include "ratingui/point_boxes.h"
#include "ratingui/rating_results.h"
#include "webupdate/update_windows_link.h"
#include "webupdate/web_updates.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {

void resetRatingProgram();

// Held for the whole run: while it lives, later copies find this one and bring it to the front.
std::unique_ptr<platform::SingleInstance>& singleInstance() {
  static platform::ProgramState<std::unique_ptr<platform::SingleInstance>> instance(resetRatingProgram);
  return instance.value();
}

std::function<void()>& activationObserver() {
  static platform::ProgramState<std::function<void()>> observer(resetRatingProgram);
  return observer.value();
}

// The folder whose copies count as this program: the working directory that start-up made the
// program folder.
QString& singleCopyFolder() {
  static platform::ProgramState<QString> folder(resetRatingProgram);
  return folder.value();
}

void resetRatingProgram() {
  singleInstance().reset();
  singleCopyFolder().clear();
  activationObserver() = nullptr;
}

// The rate views' owner and lane: the rating window's, asked each time.
PointEnd pointEndOf(RateViewPoint point) { return point == RateViewPoint::Origin ? PointEnd::Origin : PointEnd::Dest; }
RateViewLink rateViewLink() {
  RateViewLink views;
  views.owner = []() -> QWidget* { return &ratingWindow().dialogOwner(); };
  views.pointText = [](RateViewPoint point) { return ratingWindow().pointText(pointEndOf(point)); };
  views.selectPoint = [](RateViewPoint point) {
    RatingWindow& window = ratingWindow();
    const PointEnd end = pointEndOf(point);
    window.selectPointText(end, int(window.pointText(end).size()));
    window.focusPoint(end);
  };
  return views;
}

StartupStatus fail(const QString& message) {
  platform::MsgBox(message, platform::MsgButtons::OK, platform::MsgIcon::Critical, "Error");
  return StartupStatus::Failed;
}

}  // namespace

StartupStatus MainModuleMain(const QString& programFolder) {
  QString error;
  if (!LoadProgramData(programFolder, error)) return fail(error);

  TariffSpec spec;
  GetTariffSpec(spec);
  const QString title = ComposeWindowTitle(spec);
  platform::setApplicationTitle(title);

  singleCopyFolder() = programFolder;
  if (ActivatePriorInstance(title) != 0) return StartupStatus::PriorInstance;

  ProgramSection("Rating", "SET");
  linkRatingWindowServices();

  // The rating window's load shows the splash window, lays the window out, sets its title, opens
  // the tariff and shows the window.
  RatingForm().Form_Load();
  return StartupStatus::Running;
}

void linkRatingWindowServices() {
  linkDirectPoints();
  registerRatingDiscountDisplay([](const ProfileRecord& record) { ShowDiscountFields(ratingWindow(), record); });
  ZipPasteTargets paste;
  paste.origin = [](const QByteArray& code) {
    SetOriginZipText(ratingWindow(), platform::fromWindows1252(code));
    ValidateOriginZip(ratingWindow());
    ClearRatingResults(ratingWindow(), QStringLiteral("CLEAR"));
  };
  paste.destination = [](const QByteArray& code) {
    InsertDestZipFromSearch(ratingWindow(), code);
    ClearRatingResults(ratingWindow(), QStringLiteral("CLEAR"));
  };
  setZipPasteTargets(std::move(paste));
  setRateViewLink(rateViewLink());
  UpdateWindowsLink updates;
  updates.owner = []() -> QWidget* { return &RatingForm(); };
  updates.clearResult = [] { ClearRatingResults(ratingWindow(), QStringLiteral("CLEAR")); };
  setUpdateWindowsLink(std::move(updates));
}

int32_t ActivatePriorInstance(const QString& title) {
  Q_UNUSED(title);  // copies are found by program and folder, which the title cannot tell apart
  if (singleInstance()) return 0;
  const QString folder = singleCopyFolder().isEmpty() ? QDir::currentPath() : singleCopyFolder();
  auto instance = std::make_unique<platform::SingleInstance>("Tarvex", folder);
  // The other copy has been asked to come to the front; it has no handle of ours to give.
  if (!instance->acquire()) return 1;
  QObject::connect(instance.get(), &platform::SingleInstance::activationRequested, [] {
    if (frmRatingForm::isLoaded()) platform::activateWindow(&frmRatingForm::instance());
    if (activationObserver()) activationObserver()();
  });
  singleInstance() = std::move(instance);
  return 0;
}

void setPriorInstanceActivationObserver(std::function<void()> observer) { activationObserver() = std::move(observer); }
