// The command list read from a fixture: quoted descriptions with commas, the string-table text
// standing for an empty description, short and broken lines skipped with the reader's messages,
// and a missing file reported by its path.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "commands/commandlist/CommandList.h"
#include "commands/keywords/KeywordDispatcher.h"
#include "platform/messages/Message.h"

namespace command_list_test {

std::vector<std::string> Texts(platform::ScopedRecordingSink& sink) {
  std::vector<std::string> texts;
  for (const auto& m : sink->Messages()) texts.push_back(m.text);
  return texts;
}

TEST(CommandList, ReadsTheFixtureLineByLine) {
  platform::ScopedRecordingSink messages;
  CCommandAliases list;
  ASSERT_TRUE(list.Load(testsupport::FixtureDir() / "commandlist"));
  struct Row {
    std::string keyword, description;
    int category;
  };
  // "CIRCLE" has two fields only and "OPEN" an unclosed quote: both skipped. An unquoted keyword
  // is read as an empty one; a doubled quote is one quote character.
  const std::vector<Row> expected = {{"LINE", "Draws lines, one after the other", 1},
                                     {"ARC", "Impossible to apply the command", 1},
                                     {"", "Layers, all of them", 7},
                                     {"ZOOM", "Zoom \"in\"", 6},
                                     {"MOVE", "Moves", 2}};
  ASSERT_EQ(list.GetCount(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int at = static_cast<int>(i);
    EXPECT_EQ(list.GetKeyword(at), expected[i].keyword) << i;
    EXPECT_EQ(list.GetDescription(at), expected[i].description) << i;
    EXPECT_EQ(list.GetCategory(at), expected[i].category) << i;
  }
  EXPECT_EQ(Texts(messages), (std::vector<std::string>{"Record empty", "Alphanumeric field without delimiter"}));
  EXPECT_EQ(list.FindKeyword("ZOOM"), 3);
  EXPECT_EQ(list.FindKeyword("zoom"), -1);
  ASSERT_EQ(list.GetCategoryCount(), 15);
  EXPECT_EQ(list.GetCategoryName(0), "Macro");
  EXPECT_EQ(list.GetCategoryName(14), "More...");
  EXPECT_EQ(list.GetCategoryName(15), "");
}

TEST(CommandList, AMissingFileIsReportedByItsPathAndLeavesTheListEmpty) {
  platform::ScopedRecordingSink messages;
  CCommandAliases list;
  list.LoadText("\"ZOOM\",\"Zoom\",0,6\n");
  const std::filesystem::path folder = testsupport::FreshDir("no_command_list");
  EXPECT_FALSE(list.Load(folder));
  EXPECT_EQ(list.GetCount(), 0);
  ASSERT_EQ(Texts(messages).size(), 1u);
  EXPECT_NE(Texts(messages)[0].find((folder / "CadComm.cmd").string()), std::string::npos);
}

TEST(CommandList, TheInstalledListHoldsEveryKeywordOfTheViewsAndNothingElse) {
  CCommandAliases list;
  ASSERT_TRUE(list.Load(testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install"));
  for (const auto kind : {commands::ViewKind::Cad, commands::ViewKind::Cam}) {
    for (const std::string& keyword : commands::KeywordSet(kind)) EXPECT_GE(list.FindKeyword(keyword), 0) << keyword;
  }
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::string& keyword = list.GetKeyword(i);
    EXPECT_TRUE(commands::KnowsKeyword(commands::ViewKind::Cad, keyword) ||
                commands::KnowsKeyword(commands::ViewKind::Cam, keyword))
        << keyword;
    EXPECT_FALSE(list.GetCategoryName(list.GetCategory(i)).empty()) << keyword;
  }
}

}  // namespace command_list_test
