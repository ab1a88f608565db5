// A module's state kept in a ProgramState goes back to its start with the one program reset.
#include "platform/program_state.h"

#include <QString>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QString& greeting() {
  static ProgramState<QString> s(QStringLiteral("start"));
  return s.value();
}

int moduleResets = 0;
void resetCounter();

int& counter() {
  static ProgramState<int> s(resetCounter, 7);
  return s.value();
}

void resetCounter() {
  ++moduleResets;
  counter() = 7;
}

}  // namespace

TEST(ProgramState, ResetPutsTheStartValueBack) {
  EXPECT_EQ(greeting(), "start");
  greeting() = "changed";
  EXPECT_EQ(counter(), 7);
  counter() = 1;
  resetProgramState();
  EXPECT_EQ(greeting(), "start");  // its own start value, not an empty string
  EXPECT_EQ(counter(), 7);
  // The module's reset runs once per program reset, however often its state was used.
  const int before = moduleResets;
  counter() = 2;
  greeting() = "again";
  resetProgramState();
  EXPECT_EQ(moduleResets, before + 1);
  EXPECT_EQ(counter(), 7);
  EXPECT_EQ(greeting(), "start");
}
