// The program's command tables and their start-up loads (see CommandTables.h).
#include "commands/commandlist/CommandTables.h"

#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "settings/startup/StartupNames.h"

namespace commandlist {

// Holds one instance of each command table as a function-local static, built on first use, and
// fills them through two start-up hooks. LoadUserCommands has to run before LoadCommandTables,
// because hot-key and alias targets are checked against the loaded user commands through
// IsLoadedUserCommand. MakeCatalogue later gathers the command list and the user commands for the
// alias manager.
CComandiUtente& UserCommands() {
  static CComandiUtente commands;
  return commands;
}

CCadKeys& HotKeys() {
  static CCadKeys keys;
  return keys;
}

CCommandAliases& CommandList() {
  static CCommandAliases list;
  return list;
}

aliases::AliasMaps& Aliases() {
  static aliases::AliasMaps maps;
  return maps;
}

// Find gives an index, so 0 is a hit as well.
bool IsLoadedUserCommand(const std::string& name) { return UserCommands().Find(name) >= 0; }

bool LoadUserCommands(const std::filesystem::path& folder) {
  const std::vector<std::string> reasons = UserCommands().Load(folder);
  if (!reasons.empty()) {
    std::string text = "These user commands were not loaded (their files are kept):";
    for (const std::string& reason : reasons) text += "\n" + reason;
    platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Warning);
  }
  // Files that were left out are reported above but do not make the load fail.
  return true;
}

bool LoadCommandTables(const std::filesystem::path& appDataFolder) {
  // The name has to be set first, since Load returns false at once on an empty path.
  HotKeys().SetFileName(appDataFolder / kHotKeysFileName);
  HotKeys().Load(IsLoadedUserCommand);
  const bool listed = CommandList().Load(appDataFolder);
  LoadAliases(appDataFolder / kAliasFileName, IsLoadedUserCommand, Aliases());
  // Only the command list decides the result; a missing hot-key or alias file does not turn it
  // false.
  return listed;
}

aliases::CommandCatalogue MakeCatalogue() {
  aliases::CommandCatalogue catalogue;
  const CCommandAliases& list = CommandList();
  for (int i = 0; i < list.GetCount(); ++i)
    catalogue.commands.push_back({list.GetKeyword(i), list.GetDescription(i), list.GetCategory(i)});
  const CComandiUtente& users = UserCommands();
  for (int i = 0; i < users.GetCount(); ++i) {
    std::string name, menuName;
    users.GetAt(i, &name, nullptr, nullptr, nullptr, &menuName);
    // Category 0 is the index of "Macro" in the command list's category table, the one for user
    // commands.
    catalogue.userCommands.push_back({name, menuName, 0});
  }
  catalogue.optionWords = OptionWords();
  return catalogue;
}

void InstallCommandTables(app::ShellHooks& hooks) {
  hooks.loadUserCommands = LoadUserCommands;
  hooks.loadCommandTables = LoadCommandTables;
}

}  // namespace commandlist
