/*
 * Forwards direct-point questions to one program-wide set of five functions. The set starts as
 * defaults(), which reads the settings, and unlink() puts it back to that. setDirectPointLink
 * fills the gaps of a new set with defaults, so the linked functions at the end can call a member
 * without testing it.
 */
#include "geo/direct_point_link.h"

#include "engine/settings_getters.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/settings.h"

namespace {

QString defaultFileName() {
  const QString name = platform::trimBlanks(GetDirectPointsFile());
  return platform::fileExists(name) ? name : QStringLiteral("NONE");
}

// Fill a member added to the link here as well: calling an empty std::function throws
// std::bad_function_call.
DirectPointLink defaults() {
  DirectPointLink link;
  link.originCode = [](const QByteArray&) { return int16_t(0); };
  link.destCode = [](const QByteArray&) { return int16_t(0); };
  link.fileName = defaultFileName;
  link.enabled = [] {
    // Both must hold: with YES stored but no existing file the answer is false.
    return platform::trimBlanks(GetShowDirectPoints()).toUpper() == QLatin1String("YES") &&
           defaultFileName() != QLatin1String("NONE");
  };
  link.saveShow = [](int checkValue) {
    return platform::writeSetting("Rating", "Show Direct Points", checkValue == 1 ? "YES" : "NO");
  };
  return link;
}

void unlink();

DirectPointLink& current() {
  static platform::ProgramState<DirectPointLink> link(unlink, defaults());
  return link.value();
}

// Until start-up links the rating program's module again.
void unlink() { current() = defaults(); }

}  // namespace

// Calls do not add up: a member left empty goes back to its default, not to the function linked
// before.
void setDirectPointLink(DirectPointLink link) {
  const DirectPointLink base = defaults();
  DirectPointLink& c = current();
  c.originCode = link.originCode ? std::move(link.originCode) : base.originCode;
  c.destCode = link.destCode ? std::move(link.destCode) : base.destCode;
  c.enabled = link.enabled ? std::move(link.enabled) : base.enabled;
  c.fileName = link.fileName ? std::move(link.fileName) : base.fileName;
  c.saveShow = link.saveShow ? std::move(link.saveShow) : base.saveShow;
}

int16_t linkedOriginDirectCode(const QByteArray& code) { return current().originCode(code); }
int16_t linkedDestDirectCode(const QByteArray& code) { return current().destCode(code); }
bool linkedDirectPointsEnabled() { return current().enabled(); }
QString linkedDirectPointsFileName() { return current().fileName(); }
bool linkedSaveShowDirectPoints(int checkValue) { return current().saveShow(checkValue); }
