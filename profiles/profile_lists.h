#pragma once
// Where the profile handler's list fills (actions 8 and 9) go. The windows that show a profile
// list register a sink, so that the profile store holds no window code.
#include <QString>
#include <QStringList>

class ProfileListSink {
public:
  virtual ~ProfileListSink() = default;
  // Empties the visible list and its hidden sorting companion.
  virtual void clearProfiles() = 0;
  // The hidden companion's items: every stored name trimmed, sorted without regard to case.
  // Windows without a companion list ignore it.
  virtual void setSortedProfiles(const QStringList& sorted) { (void)sorted; }
  // Appends one name to the visible list.
  virtual void addProfile(const QString& name) = 0;
  // The visible list's current text (the profile the window uses); empty when there is none.
  virtual QString selectedProfile() const { return {}; }
};

// Which list a sink fills: the open-profile dialog's (action 8) or the rating window's (action 9).
enum class ProfileListKind { Load = 8, Rating = 9 };

// Registers the sink of one list; nullptr removes it. A fill with no sink registered does nothing.
void registerProfileListSink(ProfileListKind kind, ProfileListSink* sink);
ProfileListSink* profileListSink(ProfileListKind kind);
