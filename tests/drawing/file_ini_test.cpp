// The Windows-dialect INI file: names match without case, the first of duplicate keys wins,
// comments and stray lines are skipped, numbers never follow the locale, a value cannot break
// its line, a missing file is empty and a save writes CR LF lines.
#include <gtest/gtest.h>

#include <clocale>

#include "TestSupport.h"
#include "drawing/services/FileIni.h"

TEST(FileIni, ReadsTheWindowsDialect) {
  CFileIni ini;
  ini.FromText("stray=1\n; comment\n[Wing]\r\nName = Ala  \nname=second\nCount=12 mm\nTol=0.02\nBad=abc\n[other]\nx=1\n");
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
