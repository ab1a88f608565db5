#include "platform/check_scope.h"

namespace platform {

namespace {

struct Scopes {
  quint64 last = 0;     // the number of the last scope begun
  quint64 current = 0;  // the scope open, 0 when none
  int depth = 0;
  quint64 held = 0;  // the scope a continuing one takes up, 0 when none
};

Scopes scopes;

}  // namespace

KeptFileCheck::KeptFileCheck() {
  if (scopes.depth++ == 0) {
    scopes.held = 0;
    scopes.current = ++scopes.last;
  }
}

KeptFileCheck::KeptFileCheck(Continuing) {
  if (scopes.depth++ == 0) scopes.current = scopes.held != 0 ? scopes.held : ++scopes.last;
}

void holdKeptFileCheck() { scopes.held = scopes.current != 0 ? scopes.current : scopes.last; }

void releaseKeptFileCheck() { scopes.held = 0; }

KeptFileCheck::~KeptFileCheck() {
  if (--scopes.depth == 0) scopes.current = 0;
}

quint64 currentKeptFileCheck() { return scopes.current; }

}  // namespace platform
