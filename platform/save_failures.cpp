#include "platform/save_failures.h"

#include "platform/interaction.h"
#include "platform/program_state.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace platform {
namespace {

struct ActionState {
  bool told = false;      // the current action has shown its message
  bool showing = false;   // that message is on the screen (its box waits for the user)
  int openScopes = 0;
  QMetaObject::Connection waitWatch;
};

void forgetToldFailure();

ActionState& state() {
  static ProgramState<ActionState> s(forgetToldFailure);
  return s.value();
}

// A new run has told no failure yet. The open scopes and a box on the screen belong to the action
// under way and end with it.
void forgetToldFailure() { state().told = false; }

// The event loop is about to wait: unless it is the box of the failure itself or an explicit
// action is open, the user acts next, so the action is over.
void watchForWait() {
  ActionState& s = state();
  if (s.waitWatch) return;
  if (!QCoreApplication::instance()) return;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
  if (!dispatcher) return;
  s.waitWatch = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] {
    ActionState& current = state();
    if (!current.showing && current.openScopes == 0) current.told = false;
  });
}

}  // namespace

void tellSaveFailure(const QString& file, const QString& reason) {
  ActionState& s = state();
  watchForWait();
  if (s.told) return;
  s.told = true;
  s.showing = true;
  MsgBox(saveFailureText(file, reason), MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Error"));
  s.showing = false;
}

QString saveFailureText(const QString& file, const QString& reason) {
  const QString name = QFileInfo(file).fileName().isEmpty() ? file : QFileInfo(file).fileName();
  return QStringLiteral("Cannot save %1: %2").arg(name, reason);
}

void endUserAction() { state().told = false; }

UserActionScope::UserActionScope() { ++state().openScopes; }

UserActionScope::~UserActionScope() {
  if (--state().openScopes == 0) state().told = false;
}

}  // namespace platform
