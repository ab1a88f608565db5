#include "engine/main_module.h"

#include "engine/startup_tables.h"
#include "engine/tariff_query.h"
#include "engine/tariff_spec.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "platform/text1252.h"
#include "platform/url_opener.h"
#include "platform/launch.h"
#include "ratingui/frm_rating_form.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <memory>

bool RbDisplayEnabled = false;

namespace {

QString& programSectionName() {
  static QString name;
  return name;
}

// Held for the whole run: while it lives, later copies find this one and bring it to the front.
std::unique_ptr<platform::SingleInstance>& singleInstance() {
  static std::unique_ptr<platform::SingleInstance> instance;
  return instance;
}

std::function<void()>& activationObserver() {
  static std::function<void()> observer;
  return observer;
}

// The folder whose copies count as this program: the working directory that start-up made the
// program folder.
QString& singleCopyFolder() {
  static QString folder;
  return folder;
}

// The first line of OWNER.TXT trimmed of blanks, or empty when there is no licensed owner.
QByteArray ownerName() {
  QList<QByteArray> lines;
  if (!platform::readLines("OWNER.TXT", lines) || lines.isEmpty()) return {};
  const QByteArray owner = platform::trimText(lines.first());
  // An unlicensed installation carries the placeholder "NONE" (any case, maybe followed by words).
  if (owner.left(4).toUpper() == "NONE") return {};
  return owner;
}

StartupStatus fail(const QString& message) {
  platform::MsgBox(message, platform::MsgButtons::OK, platform::MsgIcon::Critical, "Error");
  return StartupStatus::Failed;
}

}  // namespace

QString ComposeWindowTitle(const TariffSpec& spec) {
  const QByteArray owner = ownerName();
  if (!owner.isEmpty()) return "Shipment Rating : Licensed to " + platform::fromWindows1252(owner);
  return "Shipment Rating : " + platform::fromWindows1252(platform::trimText(spec.TariffName));
}

StartupStatus MainModuleMain(const QString& programFolder) {
  // Every file of the program is found by bare name in the program folder.
  QDir::setCurrent(programFolder);
  platform::setIniFilePath(QDir(programFolder).filePath("KOLT.INI"));

  QString error;
  if (!LoadStartupTables(error)) return fail(error);

  TariffSpec spec;
  bool specMissing = false;
  GetTariffSpec(spec, &specMissing);
  if (specMissing) {
    const QString name = platform::readSetting("Rating", "Tariff Spec File", "NONE");
    if (name == QLatin1String("NONE")) return fail("No tariff specification file: [Rating] \"Tariff Spec File\" is not set in KOLT.INI");
    return fail("File not found: " + name);
  }

  const QString title = ComposeWindowTitle(spec);
  platform::setApplicationTitle(title);

  singleCopyFolder() = programFolder;
  if (ActivatePriorInstance(title) != 0) return StartupStatus::PriorInstance;

  ProgramSection("Rating", "SET");

  // The rating window's load shows the splash window, lays the window out, sets its title, opens
  // the tariff and shows the window.
  RatingForm().Form_Load();
  return StartupStatus::Running;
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

int startupExitStatus(StartupStatus status) { return status == StartupStatus::Failed ? 1 : 0; }

QString ProgramSection(const QString& value, const QString& request) {
  if (request == QLatin1String("SET")) programSectionName() = value;
  return programSectionName();
}

void LaunchWebSite() {
  // Not trimmed: only the exact text "NONE" means no web site.
  const QString url = platform::readSetting("Rating", "Launch URL", "NONE");
  if (url != QLatin1String("NONE")) platform::openAddress(url);
}

int16_t InitTariffFiles() {
  TariffSpec spec;
  GetTariffSpec(spec);
  int32_t rateBase = 0;
  RateTable table;
  const QByteArray result = QueryTariff("I", spec.TariffId, tariffDateCode(spec), "00000", "00000", rateBase, table);
  return static_cast<int16_t>(platform::roundHalfEven(platform::numericValue(result)));
}

int16_t CloseTariffFiles() {
  int32_t rateBase = 0;
  RateTable table;
  const QByteArray result = QueryTariff("C", QByteArray(6, ' '), QByteArray(6, ' '), "00000", "00000", rateBase, table);
  return static_cast<int16_t>(platform::roundHalfEven(platform::numericValue(result)));
}

void ShowRBNumber(int32_t rateBase) { RatingForm().Label3->setText("RB Number " + QString::number(rateBase)); }

QString GetRatingOriginZipText() { return RatingForm().txtRatingFormOriginZip->text(); }
QString GetRatingDestZipText() { return RatingForm().txtRatingFormDestZip->text(); }

void resetMainModuleForTests() {
  programSectionName().clear();
  singleInstance().reset();
  singleCopyFolder().clear();
  activationObserver() = nullptr;
  RbDisplayEnabled = false;
}
