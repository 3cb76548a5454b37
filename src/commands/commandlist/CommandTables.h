// The program's command tables, one each, loaded at start-up: the user commands, the hot keys,
// the command list and the alias maps the command lines and the Command Aliases manager share.
#pragma once
#include <filesystem>

#include "commands/commandlist/CommandList.h"
#include "commands/commandlist/HotKeys.h"
#include "commands/usercommands/UserCommands.h"
#include "settings/lists/AliasListLogic.h"

namespace app {
struct ShellHooks;
}

namespace commandlist {

CComandiUtente& UserCommands();
CCadKeys& HotKeys();
CCommandAliases& CommandList();
aliases::AliasMaps& Aliases();

// True when name (upper-cased) is a loaded user command.
bool IsLoadedUserCommand(const std::string& name);

// Loads the user commands of folder; the files left out are shown in one message.
bool LoadUserCommands(const std::filesystem::path& folder);
// Loads, from the application-data folder, the hot keys, the command list and the aliases.
bool LoadCommandTables(const std::filesystem::path& appDataFolder);

// The catalogue the Command Aliases manager lists: the command list and the user commands.
aliases::CommandCatalogue MakeCatalogue();

// Fills the start-up's hooks for the two loads above.
void InstallCommandTables(app::ShellHooks& hooks);

}  // namespace commandlist
