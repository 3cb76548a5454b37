// The record of the running system: kernel numbers and flags from a uname release, distribution
// names from an os-release fixture, and the description the error report carries.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/shell/SystemVersion.h"

namespace {

// Reading the names from a fixture keeps the expected texts independent of the machine that runs
// the tests.
std::string Fixture() { return testsupport::ReadFileBytes(testsupport::FixtureDir() / "app" / "os-release"); }

TEST(SystemVersion, KernelReleaseGivesVersionNumbersAndFlags) {
  struct Case {
    const char* release;
    int major, minor;
    // The minor number sits in the high byte and the major in the low one: 5.15 gives 15 * 256 + 5
    // = 0x0F05.
    unsigned number;
    int newShell;
  } cases[] = {
      {"6.1.0-18-amd64", 6, 1, 0x0106, 1},
      {"5.15.153.1-microsoft-standard-WSL2", 5, 15, 0x0F05, 1},
      {"3.10.0", 3, 10, 0x0A03, 0},  // below 4: no new-shell pixel
      {"", 0, 0, 0, 0},
      {"weird", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The os-release text is left empty because only the kernel part is checked. A release that
    // does not start with a number gives zeros, not an error.
    const app::SystemVersionRecord r = app::MakeSystemVersion("Linux", c.release, "x86_64", "");
    EXPECT_EQ(r.majorVersion, c.major) << c.release;
    EXPECT_EQ(r.minorVersion, c.minor) << c.release;
    EXPECT_EQ(r.versionNumber, c.number) << c.release;
    EXPECT_EQ(r.newShell, c.newShell) << c.release;
    EXPECT_FALSE(r.notNtFamily);
  }
}

TEST(SystemVersion, DistributionNamesComeFromOsRelease) {
  const app::SystemVersionRecord r = app::MakeSystemVersion("Linux", "6.1.0-18-amd64", "x86_64", Fixture());
  EXPECT_EQ(r.distributionName, "Debian GNU/Linux");
  EXPECT_EQ(r.distributionVersion, "12");
  EXPECT_EQ(r.prettyName, "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(app::DescribeSystem(r), "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 (x86_64)");
}

TEST(SystemVersion, OsReleaseQuotingAndMissingPrettyName) {
  // Each input line tries one rule: a comment is skipped, single quotes are removed, backslash
  // escapes inside double quotes are undone, a line without a key is dropped, and a carriage
  // return at the end is cut off.
  const auto values =
      app::ParseOsRelease("# comment\nNAME='Single Quoted'\nX=\"a \\\"b\\\" \\\\c\"\n=novalue\nVERSION_ID=3.1\r\n");
  EXPECT_EQ(values.at("NAME"), "Single Quoted");
  EXPECT_EQ(values.at("X"), "a \"b\" \\c");
  EXPECT_EQ(values.at("VERSION_ID"), "3.1");
  EXPECT_EQ(values.count(""), 0u);
  const app::SystemVersionRecord r = app::MakeSystemVersion("Linux", "6.1", "", "NAME=Tiny\nVERSION_ID=3.1\n");
  // Without PRETTY_NAME the name and the version are joined by a space.
  EXPECT_EQ(r.prettyName, "Tiny 3.1");
  // An empty machine name leaves out the parentheses as well.
  EXPECT_EQ(app::DescribeSystem(r), "Tiny 3.1, Linux 6.1");
}

TEST(SystemVersion, ReadsTheMachinesKernelAndTheGivenOsRelease) {
  const app::SystemVersionRecord r = app::ReadSystemVersion(testsupport::FixtureDir() / "app" / "os-release");
  // The kernel values differ from machine to machine, so they only have to be present; the
  // distribution name comes from the fixture and is compared exactly.
  EXPECT_FALSE(r.kernelName.empty());
  EXPECT_FALSE(r.kernelRelease.empty());
  EXPECT_EQ(r.prettyName, "Debian GNU/Linux 12 (bookworm)");
}

}  // namespace
