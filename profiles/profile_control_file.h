#pragma once
// The profile control file of [Rating] "Profile Control File" ties ranges of point pairs to a
// profile by its position in the rating window's profile list ("-Default-" at 0, then the names
// in alphabetical order), in columns 21 to 24 of each line. Adding or deleting a profile moves the
// later positions, so the profile editor's add and delete carry the file along in the same action.
#include "platform/file_lock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The file's lines with their positions moved from the list `before` to the list `after`: a line
// names the profile it named before, or position 0 ("-Default-") when that profile is gone. Every
// other byte of a line is kept, and a line whose position names no entry of `before` is kept
// whole. False (error set) when a new position does not fit the four columns.
bool moveProfilePositions(const QByteArray& content, const QStringList& before, const QStringList& after,
                          QByteArray& out, QString& error);

// One change of the profile list as the control file follows it: the file is locked from its read
// until the change is done, so that its lines and the profile file never disagree. Nothing is done
// when no control file is set or the file is not there.
class ProfileControlFollower {
public:
  // Locks and reads the file; ready() is false (the user told why) when it cannot.
  ProfileControlFollower();

  bool ready() const { return ready_; }
  // The file's name and its lines with the positions moved for the list going from before to
  // after, to be written together with the profile file; an empty name when there is no file to
  // follow or no line moves. False (the user told) when a position does not fit.
  bool moved(const QStringList& before, const QStringList& after, QString& file, QByteArray& content) const;

private:
  QString file_;  // empty: nothing to follow
  std::optional<platform::FileLock> lock_;
  QByteArray old_;
  bool ready_ = false;
};
