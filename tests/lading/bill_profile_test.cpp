// The bill of lading program loads the customer profile named on a bill through the shared
// profile handler (operation 2) from the demo's Profiles.dat.
#include "profiles/profile_handler.h"
#include "profiles/profile_store.h"
#include "tests/support/program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(BillProfileTest, AProfileIsFoundByItsFirstThirtyCharacters) {
  ProgramFolder folder;
  QFile desc(QString(KOLT_SOURCE_DIR) + "/sample/profiles.desc");
  ASSERT_TRUE(desc.open(QIODevice::ReadOnly));
  folder.build(desc.readAll());

  const struct {
    QByteArray name;
    int32_t position;
  } cases[] = {
      {"Harbor Supply Co", 2},
      {"Harbor Supply Co" + QByteArray(14, ' ') + "EXTRA", 2},
      {"NOBODY", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    ProfileRecord record = newProfileRecord(c.name);
    record.Name = c.name;
    EXPECT_EQ(ProfileHandler(kProfileLoad, record), c.position);
    ProfileRecord current;
    ProfileHandler(kProfileGetCurrent, current);
    if (c.position) { EXPECT_EQ(current.Name.trimmed(), "Harbor Supply Co"); }
    if (c.position) { EXPECT_EQ(current.SingleLineAMC, 8500); }
  }
}

}  // namespace
