// The start-up's loads of the program's command tables: the user commands come first, so an
// alias or a hot key naming a user command is kept; the Command Aliases manager's catalogue lists
// both the command list and the user commands.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "commands/commandlist/CommandTables.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"

namespace command_tables_test {

namespace fs = std::filesystem;

TEST(CommandTables, AliasesAndKeysOfLoadedUserCommandsAreKept) {
  platform::ScopedRecordingSink sink;
  const fs::path appData = testsupport::FreshDir("command_tables");
  const fs::path userCommands = appData / "UserCommands";
  fs::create_directories(userCommands);
  testsupport::WriteFileBytes(userCommands / "hatch.vbs", "Sub MakeHatch()\nEnd Sub\n");
  testsupport::WriteFileBytes(userCommands / "M_HATCH.ucm",
                              "[Settings]\nScriptFileName=hatch.vbs\nFunction=MakeHatch\nMenuName=Hatch\n");
  testsupport::WriteFileBytes(appData / "CadComm.cmd", "\"ZOOM\",\"Zooms\",0,6\n");
  testsupport::WriteFileBytes(appData / "Korvel.als", "\"M_HATCH\",\"H\"\n\"M_OTHER\",\"O\"\n");
  testsupport::WriteFileBytes(appData / "CadKeys.acc", "\"F5\",\"m_hatch\"\n");

  app::ShellHooks hooks;
  commandlist::InstallCommandTables(hooks);
  ASSERT_TRUE(hooks.loadUserCommands && hooks.loadCommandTables);
  hooks.loadUserCommands(userCommands);
  EXPECT_TRUE(hooks.loadCommandTables(appData));

  EXPECT_EQ(commandlist::Aliases().aliasToCommand, (std::map<std::string, std::string>{{"H", "M_HATCH"}}));
  EXPECT_EQ(commandlist::HotKeys().Lookup("F5"), std::optional<std::string>("m_hatch"));
  const aliases::CommandCatalogue catalogue = commandlist::MakeCatalogue();
  ASSERT_EQ(catalogue.commands.size(), 1u);
  EXPECT_EQ(catalogue.commands[0].type, 6);
  ASSERT_EQ(catalogue.userCommands.size(), 1u);
  EXPECT_EQ(catalogue.userCommands[0].keyword, "M_HATCH");
  EXPECT_EQ(catalogue.userCommands[0].description, "Hatch");
  // The one line left out is named with its file and line.
  const auto messages = sink->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("Korvel.als, line 2: \"M_OTHER\""), std::string::npos) << messages[0].text;

  // Empty folders leave the tables empty again for the tests that follow.
  const fs::path empty = testsupport::FreshDir("command_tables_empty");
  hooks.loadUserCommands(empty);
  hooks.loadCommandTables(empty);
  EXPECT_TRUE(commandlist::Aliases().aliasToCommand.empty());
}

}  // namespace command_tables_test
