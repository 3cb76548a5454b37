// The alias file "Korvel.als": one alias a line, the command (text) and the alias the user types
// (text). Reading fills the alias manager's two maps; a line whose target is not one command
// keyword or one loaded user command, or whose alias is an option word or a command keyword, is
// left out and named in the report.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "commands/commandlist/CommandTargets.h"
#include "settings/lists/AliasListLogic.h"

namespace commandlist {

// The lines a read left out, each named by file and line with the reason ("Korvel.als, line 3:
// ...").
struct ListFileReport {
  std::vector<std::string> skipped;
};

// Empties the maps, then reads the lines of text into them; a later line for the same alias (or
// the same command) replaces the earlier entry in that map.
ListFileReport ReadAliases(const std::string& text, const std::string& fileName, const UserCommandLookup& isUserCommand,
                           aliases::AliasMaps& maps);

// The same from the file at path: false, maps empty and no message, when nothing is at path;
// false with "Failure on <path>" and the reason when it is there but cannot be read (a folder,
// a file past platform::kMaxListFileBytes). The lines left out are shown in one message.
bool LoadAliases(const std::filesystem::path& path, const UserCommandLookup& isUserCommand, aliases::AliasMaps& maps);

// Shows the report's lines, when there are any, in one message.
void ShowReport(const ListFileReport& report);

}  // namespace commandlist
