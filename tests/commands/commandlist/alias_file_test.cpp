// The alias file's rules: later lines replace earlier ones per map, "M_" targets need a loaded
// user command, and a line whose target is no single command or whose alias is an option word or
// a keyword is left out and named by file and line. The installed alias and hot-key files hold
// only accepted lines.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "commands/commandlist/AliasFile.h"
#include "commands/commandlist/HotKeys.h"
#include "platform/files/RegularFile.h"
#include "platform/messages/Message.h"

namespace alias_file_test {

// Feeds small alias and hot-key texts to the readers and compares the tables, the report of
// skipped lines and the messages. ReadAliases and ReadText work on a string and return the report,
// while LoadAliases and Load take a file and return whether it was read. The readers ask a
// predicate whether a user command is loaded, so each test decides that without loading one. Texts
// copies the recorded messages out of the sink, for tests that expect silence or one particular
// message.
std::vector<std::string> Texts(platform::ScopedRecordingSink& sink) {
  std::vector<std::string> texts;
  for (const auto& m : sink->Messages()) texts.push_back(m.text);
  return texts;
}

// Accepts both spellings, so the tests do not depend on the case in which a reader passes the
// name.
bool HatchLoaded(const std::string& name) { return name == "M_HATCH" || name == "m_hatch"; }
bool NoneLoaded(const std::string&) { return false; }

TEST(AliasFile, LaterLinesReplaceEarlierOnesInEachMap) {
  aliases::AliasMaps maps;
  const auto report = commandlist::ReadAliases("\"ERASE\",\"ER\"\n\"MOVE\",\"ER\"\n", "Korvel.als", NoneLoaded, maps);
  EXPECT_TRUE(report.skipped.empty());
  EXPECT_EQ(maps.aliasToCommand, (std::map<std::string, std::string>{{"ER", "MOVE"}}));
  // The two maps are filled independently: ERASE still lists ER here, although typing ER now runs
  // MOVE.
  EXPECT_EQ(maps.commandToAlias, (std::map<std::string, std::string>{{"ERASE", "ER"}, {"MOVE", "ER"}}));
}

TEST(AliasFile, EachLineIsKeptOrLeftOutByItsRule) {
  struct Case {
    const char* line;
    bool hatchLoaded;
    bool kept;
    const char* reason;  // part of the report's line when left out
  };
  // The same "M_HATCH" line appears twice, with the predicate as the only difference, so its
  // acceptance depends on the loaded command and not on the text.
  const Case cases[] = {
      {"\"ZOOM\",\"Z\"", false, true, ""},
      {"\"M_HATCH\",\"H\"", true, true, ""},
      {"\"M_HATCH\",\"H\"", false, false, "\"M_HATCH\" is neither a command keyword nor a loaded user command"},
      {"\"m_hatch\",\"H\"", false, false, "\"m_hatch\" is neither"},
      {"\"ZOOM ALL\",\"ZA\"", false, false, "\"ZOOM ALL\" is neither"},
      {"\"CIRCLE\",\"C\"", false, false, "\"CIRCLE\" is neither"},
      {"\"ORTHO\",\"OFF\"", false, false, "\"OFF\" is a word the command line takes as an option"},
      {"\"ERASE\",\"YES\"", false, false, "\"YES\" is a word"},
      {"\"ERASE\",\"ESC\"", false, false, "\"ESC\" is a word"},
      {"\"ERASE\",\"MOVE\"", false, false, "\"MOVE\" is a command keyword"},
      {"\"ERASE\",\"\"", false, false, "a command and an alias in double quotes are wanted"},
      {"ERASE,\"E\"", false, false, "a command and an alias"},
  };
  for (const Case& c : cases) {
    aliases::AliasMaps maps;
    const std::string text = std::string("\n") + c.line + "\n";
    const auto report = commandlist::ReadAliases(text, "Korvel.als", c.hatchLoaded ? HatchLoaded : NoneLoaded, maps);
    EXPECT_EQ(maps.aliasToCommand.size(), c.kept ? 1u : 0u) << c.line;
    if (c.kept) {
      EXPECT_TRUE(report.skipped.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(report.skipped.size(), 1u) << c.line;
    EXPECT_EQ(report.skipped[0].rfind("Korvel.als, line 2: ", 0), 0u) << report.skipped[0];
    EXPECT_NE(report.skipped[0].find(c.reason), std::string::npos) << report.skipped[0];
  }
}

TEST(AliasFile, AMissingFileLeavesTheMapsEmptyWithoutAMessage) {
  platform::ScopedRecordingSink messages;
  aliases::AliasMaps maps;
  // An entry from before, to show that a failed load empties the maps and does not merely add
  // nothing.
  maps.aliasToCommand["Z"] = "ZOOM";
  EXPECT_FALSE(commandlist::LoadAliases(testsupport::FreshDir("no_aliases") / "Korvel.als", NoneLoaded, maps));
  EXPECT_TRUE(maps.aliasToCommand.empty());
  EXPECT_TRUE(Texts(messages).empty());
}

TEST(AliasFile, AFileTooLargeToReadIsReportedByItsPath) {
  platform::ScopedRecordingSink messages;
  const auto path = testsupport::FreshDir("large_aliases") / "Korvel.als";
  // Every line added is valid, so size is the only ground for refusal. The loop stops at the first
  // length above the limit, at most one 12-byte line over it.
  std::string text;
  while (text.size() <= platform::kMaxListFileBytes) text += "\"ERASE\",\"E\"\n";
  testsupport::WriteFileBytes(path, text);
  aliases::AliasMaps maps;
  EXPECT_FALSE(commandlist::LoadAliases(path, NoneLoaded, maps));
  EXPECT_TRUE(maps.aliasToCommand.empty());
  ASSERT_EQ(Texts(messages).size(), 1u);
  EXPECT_NE(Texts(messages)[0].find(path.string()), std::string::npos) << Texts(messages)[0];
}

TEST(HotKeys, KeysMapToOneCommandEachAndTheLastLineWins) {
  CCadKeys keys;
  const auto report = keys.ReadText(
      "\"F5\",\"m_grid\"\n\"F6\",\"GRID\"\n\"F6\",\"ZOOM\"\n\"F7\",\"ZOOM ALL\"\n\"F8\",\"M_NONE\"\n\"\",\"ZOOM\"\n",
      [](const std::string& name) { return name == "m_grid"; });
  EXPECT_EQ(keys.Lookup("F5"), std::optional<std::string>("m_grid"));
  EXPECT_EQ(keys.Lookup("F6"), std::optional<std::string>("ZOOM"));
  // Key names are matched with their case.
  EXPECT_EQ(keys.Lookup("f6"), std::nullopt);
  EXPECT_EQ(keys.Lookup("F7"), std::nullopt);
  EXPECT_EQ(keys.Lookup("F8"), std::nullopt);
  // An empty key is kept here, whereas the alias file leaves out a line with an empty alias.
  EXPECT_EQ(keys.Lookup(""), std::optional<std::string>("ZOOM"));
  EXPECT_EQ(keys.GetCount(), 3);
  ASSERT_EQ(report.skipped.size(), 2u);
  EXPECT_EQ(report.skipped[0].rfind("CadKeys.acc, line 4: ", 0), 0u) << report.skipped[0];
}

TEST(HotKeys, AMissingFileGivesAnEmptyTableWithoutAMessage) {
  platform::ScopedRecordingSink messages;
  CCadKeys keys;
  // GRID is a command keyword, so this line loads without a predicate and gives the failed Load
  // something to clear.
  keys.ReadText("\"F6\",\"GRID\"\n", nullptr);
  keys.SetFileName(testsupport::FreshDir("no_keys") / "CadKeys.acc");
  EXPECT_FALSE(keys.Load(nullptr));
  EXPECT_EQ(keys.GetCount(), 0);
  EXPECT_TRUE(Texts(messages).empty());
}

TEST(InstalledTables, TheAliasAndHotKeyFilesLoadWhole) {
  platform::ScopedRecordingSink messages;
  const auto install = testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install";
  aliases::AliasMaps maps;
  // With no user command loaded, an "M_" target in the installed files would be skipped and would
  // show up in the messages checked below.
  ASSERT_TRUE(commandlist::LoadAliases(install / "Korvel.als", NoneLoaded, maps));
  EXPECT_FALSE(maps.aliasToCommand.empty());
  CCadKeys keys;
  keys.SetFileName(install / "CadKeys.acc");
  ASSERT_TRUE(keys.Load(NoneLoaded));
  EXPECT_GT(keys.GetCount(), 0);
  // The streamed front() is evaluated only when the check fails, that is, when there is at least
  // one message.
  EXPECT_TRUE(Texts(messages).empty()) << Texts(messages).front();
}

}  // namespace alias_file_test
