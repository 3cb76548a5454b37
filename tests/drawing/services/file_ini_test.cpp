// The Windows-dialect INI file: names match without case, the first of duplicate keys wins,
// comments and stray lines are skipped, numbers never follow the locale, a value cannot break
// its line, a missing file is empty and a save writes CR LF lines.
#include <gtest/gtest.h>

#include <clocale>

#include "BoundedRun.h"
#include "TestSupport.h"
#include "drawing/services/FileIni.h"

TEST(FileIni, ReadsTheWindowsDialect) {
  CFileIni ini;
  ini.FromText(
      "stray=1\n; comment\n[Wing]\r\nName = Ala  \nname=second\nCount=12 mm\nTol=0.02\nBad=abc\n[other]\nx=1\n");
  EXPECT_EQ(ini.GetString("WING", "NAME", "?"), "Ala");
  EXPECT_EQ(ini.GetInt("wing", "count", 0), 12);
  EXPECT_EQ(ini.GetDouble("Wing", "Tol", 0), 0.02);
  EXPECT_EQ(ini.GetDouble("Wing", "Bad", 7.5), 7.5);
  EXPECT_EQ(ini.GetInt("Wing", "Missing", -3), -3);
  EXPECT_FALSE(ini.HasKey("Wing", "stray"));
  EXPECT_EQ(ini.GetInt("Other", "X", 0), 1);
}

TEST(FileIni, WritesWithoutLocaleAndKeepsValuesOnOneLine) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  CFileIni ini;
  ini.WriteDouble("S", "Tol", 0.5);
  ini.WriteString("S", "Note", "two\r\nlines");
  ini.WriteInt("s", "N", -4);
  const std::string text = ini.ToText();
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "[S]\r\nTol=0.50000000\r\nNote=two  lines\r\nN=-4\r\n") << (german ? "German locale" : "C locale");

  const auto path = testsupport::FreshDir("ini") / "a.ini";
  CFileIni missing;
  EXPECT_TRUE(missing.Load(path));
  EXPECT_EQ(missing.ToText(), "");
  ASSERT_TRUE(ini.Save(path));
  CFileIni back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back.GetDouble("s", "tol", 0), 0.5);
}

TEST(FileIni, ManyKeysInOneSectionReadAndWriteInLinearTime) {
  // 120,000 keys in one section, then 190,354 points written back into an empty one: both were
  // quadratic (a scan of the section for each key), a minute and more each.
  std::string text = "[Gen]\n";
  constexpr int kKeys = 120000;
  for (int k = 0; k < kKeys; ++k) text += "k" + std::to_string(k) + "=" + std::to_string(k) + "\n";
  const testsupport::BoundedResult r = testsupport::RunBounded(
      [&] {
        CFileIni ini;
        ini.FromText(text);
        for (int k = 0; k < kKeys; k += 997)
          if (ini.GetInt("GEN", "K" + std::to_string(k), -1) != k) return 1;
        for (int i = 0; i < 190354; ++i) ini.WriteDouble("Points", "XY_#" + std::to_string(i) + "_x", i);
        return ini.GetDouble("points", "xy_#190353_X", 0) == 190353.0 ? 0 : 2;
      },
      testsupport::UnderSanitizer() ? 60.0 : 10.0);
  ASSERT_TRUE(r.finished) << (r.timedOut ? "timed out" : r.signalName);
  EXPECT_EQ(r.exitCode, 0);
  if (!testsupport::UnderSanitizer()) {
    EXPECT_LT(r.seconds, 2.0);
  }
}

TEST(FileIni, RewriteKeepsTheOrderOfSectionsAndKeys) {
  CFileIni ini;
  ini.FromText("[B]\nz=1\na=2\n[A]\nm=3\n[b]\nq=4\nZ=5\n");
  ini.WriteInt("a", "new", 6);
  ini.WriteInt("B", "A", 7);  // replaces in place, spelled as first read
  ini.WriteInt("C", "x", 8);
  EXPECT_EQ(ini.ToText(), "[B]\r\nz=1\r\na=7\r\nq=4\r\n[A]\r\nm=3\r\nnew=6\r\n[C]\r\nx=8\r\n");
}

TEST(FileIni, UnreadableNumbersAreNotedAbsentKeysAreNot) {
  struct Case {
    const char* value;
    bool asInt;
  };
  for (const Case& c : {Case{"nan", false}, Case{"inf", false}, Case{"1e999", false}, Case{"", false},
                        Case{"abc", true}, Case{"99999999999", true}}) {
    CFileIni ini;
    ini.FromText(std::string("[P]\nGood=2\nBad=") + c.value + "\n");
    EXPECT_EQ(ini.GetDouble("P", "Missing", 1.5), 1.5);
    EXPECT_EQ(ini.GetInt("P", "Good", 0), 2);
    EXPECT_FALSE(ini.FirstUnreadable()) << c.value;
    if (c.asInt) {
      EXPECT_EQ(ini.GetInt("p", "bad", 3), 3);
    } else {
      EXPECT_EQ(ini.GetDouble("p", "bad", 3.0), 3.0);
    }
    ASSERT_TRUE(ini.FirstUnreadable()) << c.value;
    EXPECT_EQ(ini.FirstUnreadable()->section, "p");
    EXPECT_EQ(ini.FirstUnreadable()->key, "bad");
    EXPECT_EQ(ini.FirstUnreadable()->value, c.value);
  }
}
