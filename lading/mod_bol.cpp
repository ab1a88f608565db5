#include "lading/mod_bol.h"

#include "engine/main_module.h"
#include "engine/startup_tables.h"
#include "engine/tariff_query.h"
#include "engine/tariff_spec.h"
#include "lading/bol_title.h"
#include "lading/bol_window.h"
#include "platform/gui/single_instance.h"
#include "platform/gui/window_placement.h"
#include "platform/interaction.h"
#include "platform/program_state.h"

#include <QDir>
#include <QWidget>
#include <memory>

namespace {

// Held for the whole run: while it lives, later copies find this one and bring it to the front.
void resetModBol();

std::unique_ptr<platform::SingleInstance>& singleInstance() {
  static platform::ProgramState<std::unique_ptr<platform::SingleInstance>> instance(resetModBol);
  return instance.value();
}

std::function<void()>& activationObserver() {
  static platform::ProgramState<std::function<void()>> observer(resetModBol);
  return observer.value();
}

StartupStatus fail(const QString& message) {
  platform::MsgBox(message, platform::MsgButtons::OK, platform::MsgIcon::Critical, "Error");
  return StartupStatus::Failed;
}

}  // namespace

namespace modBOL {

StartupStatus Main(const QString& programFolder) {
  QString error;
  if (!::LoadProgramData(programFolder, error)) return fail(error);

  TariffSpec spec;
  GetTariffSpec(spec);
  const QString title = ComposeBolTitle(spec);
  platform::setApplicationTitle(title);

  if (ActivatePriorBolInstance(title) != 0) return StartupStatus::PriorInstance;

  ProgramSection("BOL", "SET");

  // The opening query reads no file; its result is not used.
  int32_t rateBase = 0;
  RateTable table;
  QueryTariff("I", spec.TariffId, tariffDateCode(spec), QByteArray(), QByteArray(), rateBase, table);

  // The window's load shows the splash window, then the window.
  loadBolWindow();
  return StartupStatus::Running;
}

}  // namespace modBOL

int32_t ActivatePriorBolInstance(const QString& title) {
  Q_UNUSED(title);  // copies are found by program and folder: the caption changes once the window loads
  if (singleInstance()) return 0;
  auto instance = std::make_unique<platform::SingleInstance>("Ladvex", QDir::currentPath());
  if (!instance->acquire()) return 1;
  QObject::connect(instance.get(), &platform::SingleInstance::activationRequested, [] {
    // A request during the window's load waits for nothing: the window comes up by itself.
    if (bolWindowLoaded() && bolWindow().dialogOwner().isVisible()) platform::activateWindow(&bolWindow().dialogOwner());
    if (activationObserver()) activationObserver()();
  });
  singleInstance() = std::move(instance);
  return 0;
}

void setBolActivationObserver(std::function<void()> observer) { activationObserver() = std::move(observer); }

namespace {
void resetModBol() {
  singleInstance().reset();
  activationObserver() = nullptr;
}
}  // namespace
