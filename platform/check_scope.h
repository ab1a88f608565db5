#pragma once
// The check scope: while one lives, each file the program keeps or resolves is looked at once, on
// its first use (platform/kept_files.h, platform/files.h). Nested scopes belong to the outermost.
#include <QtGlobal>

namespace platform {

// While one lives, each kept file's stamp is checked only on its first use; nested scopes belong to
// the outermost. Without a scope every open checks the stamp. The outermost one looks at the
// working folder once (workingFolderMoves).
class KeptFileCheck {
public:
  enum Continuing { ContinueHeld };
  KeptFileCheck();
  // The same, except that while a scope is held (holdKeptFileCheck) this one continues it: what the
  // held scope looked at stands for it too.
  explicit KeptFileCheck(Continuing);
  ~KeptFileCheck();
  KeptFileCheck(const KeptFileCheck&) = delete;
  KeptFileCheck& operator=(const KeptFileCheck&) = delete;
};

// Holds the scope open now, or else the one that ended last, for the work that finishes what it
// began after the user's next keys: a lane typed as its origin, then its destination, is one look at
// the files. Only outermost scopes begun with ContinueHeld continue it; the hold ends at
// releaseKeptFileCheck or when any other outermost scope begins, so that the next lane, or any other
// command, looks at every file again.
void holdKeptFileCheck();
void releaseKeptFileCheck();

// The check scope open (the outermost), 0 when none. Other caches that trust a value once per scope
// key their checks by it.
quint64 currentKeptFileCheck();

}  // namespace platform
