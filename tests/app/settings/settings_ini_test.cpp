// The per-user settings file: where it lives, the private-profile reading rules (string cut at
// 998 characters, real defaults rounded through "%.8lf", atoi/atof conversions) and locale-free
// writing of reals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../AppTestSupport.h"
#include "platform/files/Folders.h"
#include "settings/files/SettingsIni.h"

namespace fs = std::filesystem;

// The home is replaced before the ini is built, so the path falls under the test's root. The file
// sits in the program's folder, one level below .local/share.
TEST(SettingsIni, DefaultPathIsTheSettingsFileOfTheApplicationDataFolder) {
  apptest::ScopedHome home("settings_path");
  CSettingsIni ini;
  EXPECT_EQ(ini.Path(), platform::AppDataProgramFolder() / "HalvaneMold.ini");
  EXPECT_EQ(ini.Path().parent_path().parent_path(), home.Root() / ".local" / "share");
}

// Even a default passes through eight decimals: 1e-9 prints as 0.00000000 and comes back as 0.0,
// 0.123456789 comes back as 0.12345679, and -2.5 is exact. A caller cannot rely on a default finer
// than that.
TEST(SettingsIni, MissingRealKeyGivesTheDefaultRoundedToEightDecimals) {
  const fs::path file = testsupport::FreshDir("settings_round") / "a.ini";
  CSettingsIni ini(file);
  EXPECT_EQ(ini.GetDouble("Options", "Missing", 1e-9), 0.0);
  EXPECT_EQ(ini.GetDouble("Options", "Missing", 0.123456789), 0.12345679);
  EXPECT_EQ(ini.GetDouble("Options", "Missing", -2.5), -2.5);
}

TEST(SettingsIni, StringsLongerThan998CharactersComeBackCut) {
  const fs::path file = testsupport::FreshDir("settings_cut") / "a.ini";
  {
    CSettingsIni ini(file);
    // 998 characters is the longest value that comes back whole; one more, as in "Long", loses its
    // last character.
    ini.WriteString("S", "Exact", std::string(998, 'b'));
    ini.WriteString("S", "Long", std::string(999, 'a'));
    ASSERT_TRUE(ini.Flush());
  }
  CSettingsIni ini(file);
  EXPECT_EQ(ini.GetString("S", "Long", ""), std::string(998, 'a'));
  EXPECT_EQ(ini.GetString("S", "Exact", ""), std::string(998, 'b'));
  // The cut applies to the caller's default as well, not only to text from the file.
  EXPECT_EQ(ini.GetString("S", "Missing", std::string(1200, 'c')), std::string(998, 'c'));
}

TEST(SettingsIni, ValuesReadAsTheCLibraryConvertsThem) {
  const fs::path file = testsupport::FreshDir("settings_conv") / "a.ini";
  testsupport::WriteFileBytes(file,
                              "[Options]\r\nI1=12 mm\r\nI2=abc\r\nI3=-7\r\nI4=99999999999\r\n"
                              "R1=0.25abc\r\nR2=word\r\nR3= -1.5e2\r\nR4=\r\nR5=+-1\r\nR6=+2.5\r\n");
  CSettingsIni ini(file);
  struct Case {
    const char* key;
    int expected;
  };
  // A number at the start is taken and the rest ignored, so "12 mm" gives 12. Text without a
  // number gives 0, not the default; 42 comes back only for the missing key. A value too large for
  // an int stops at 2147483647.
  for (const Case& c : {Case{"I1", 12}, Case{"I2", 0}, Case{"I3", -7}, Case{"I4", 2147483647}, Case{"none", 42}})
    EXPECT_EQ(ini.GetInt("options", c.key, 42), c.expected) << c.key;
  struct RealCase {
    const char* key;
    double expected;
  };
  // An empty value counts as present and gives 0.0, not the default 9.0. A leading space and an
  // exponent are accepted, so " -1.5e2" is -150, but "+-1" is no number and gives 0.0.
  for (const RealCase& c : {RealCase{"R1", 0.25}, RealCase{"R2", 0.0}, RealCase{"R3", -150.0}, RealCase{"R4", 0.0},
                            RealCase{"R5", 0.0}, RealCase{"R6", 2.5}})
    EXPECT_EQ(ini.GetDouble("OPTIONS", c.key, 9.0), c.expected) << c.key;
}

TEST(SettingsIni, RealsAreWrittenWithEightDecimalsUnderAGermanLocale) {
  apptest::ScopedGermanLocale german;
  const fs::path file = testsupport::FreshDir("settings_real") / "a.ini";
  {
    CSettingsIni ini(file);
    ini.WriteDouble("Options", "TollUnits", 0.02);
    ASSERT_TRUE(ini.Flush());
  }
  // The whole file is compared, so anything extra, such as a blank line or a byte-order mark,
  // would fail.
  EXPECT_EQ(testsupport::ReadFileBytes(file), "[Options]\r\nTollUnits=0.02000000\r\n")
      << (german.German() ? "de_DE" : "C locale only");
  CSettingsIni ini(file);
  // Reading must ignore the locale too: with a decimal comma in force, a plain atof would stop at
  // the point and return 0.
  EXPECT_EQ(ini.GetDouble("Options", "TollUnits", 1.0), 0.02);
}

TEST(SettingsIni, KeysWithAHashRoundTripWithoutRegardToCase) {
  const fs::path file = testsupport::FreshDir("settings_hash") / "a.ini";
  {
    CSettingsIni ini(file);
    ini.WriteInt("Toolbars", "ShowToolbar#128", 0);
    ini.WriteInt("Toolbars", "ShowToolbar#278", 1);
    ASSERT_TRUE(ini.Flush());
  }
  CSettingsIni ini(file);
  EXPECT_EQ(ini.GetInt("Toolbars", "ShowToolbar#128", 1), 0);
  EXPECT_EQ(ini.GetInt("TOOLBARS", "showtoolbar#278", 0), 1);
  // The name after the hash is compared whole: "#1" must not match the stored "#128", so the
  // default 5 comes back.
  EXPECT_EQ(ini.GetInt("Toolbars", "ShowToolbar#1", 5), 5);
}

TEST(SettingsIni, AFileThatCannotBeReadIsNeverWrittenOver) {
  // A folder standing where the file should be cannot be read as an INI file.
  const fs::path file = testsupport::FreshDir("settings_unreadable") / "a.ini";
  // The inner folder gives the last check something to find: Flush must fail without removing or
  // replacing what stands at the path. Until then reads give defaults and writes stay in memory.
  fs::create_directories(file / "inside");
  CSettingsIni ini(file);
  EXPECT_EQ(ini.GetInt("Options", "X", 3), 3);
  ini.WriteInt("Options", "X", 4);
  EXPECT_FALSE(ini.Flush());
  EXPECT_TRUE(fs::is_directory(file / "inside"));
}
