// Reading and writing of the alias file (see AliasFile.h).
#include "commands/commandlist/AliasFile.h"

#include "commands/commandlist/ListFile.h"
#include "commands/keywords/KeywordDispatcher.h"
#include "drawing/document/records/DelimitedRecord.h"
#include "platform/files/RegularFile.h"
#include "platform/messages/Message.h"

namespace commandlist {
namespace {

// Turns the text of the alias file into two maps, alias to command and command to alias, and
// collects a reason for each line it leaves out. A load runs from the path through a size-limited
// read to ReadAliases, whose report goes on to ShowReport; the hot-key table uses that same
// message. The user commands have to be loaded beforehand, because a line whose target the lookup
// does not find is dropped.
std::string LineName(const std::string& fileName, int line) {
  return fileName + ", line " + std::to_string(line) + ": ";
}

// Why an alias line is left out, empty when it is kept.
std::string AliasRefusal(const std::string& command, const std::string& alias, const UserCommandLookup& isUserCommand) {
  if (!IsCommandTarget(command, isUserCommand))
    return "\"" + command + "\" is neither a command keyword nor a loaded user command";
  // The first check that fails gives the reported reason, so one line yields one reason even when
  // several apply.
  if (IsOptionWord(alias)) return "the alias \"" + alias + "\" is a word the command line takes as an option";
  // A word that is a keyword in just one of the two views is refused too, since the maps do not
  // record a view.
  if (commands::KnowsKeyword(commands::ViewKind::Cad, alias) || commands::KnowsKeyword(commands::ViewKind::Cam, alias))
    return "the alias \"" + alias + "\" is a command keyword";
  if (alias.find_first_of(" \t") != std::string::npos) return "the alias \"" + alias + "\" holds a blank";
  return {};
}

}  // namespace

ListFileReport ReadAliases(const std::string& text, const std::string& fileName, const UserCommandLookup& isUserCommand,
                           aliases::AliasMaps& maps) {
  ListFileReport report;
  maps.aliasToCommand.clear();
  maps.commandToAlias.clear();
  for (const ListLine& line : SplitListLines(text)) {
    std::string record = line.record;
    CRecordDelimitato reader;
    std::string command, alias;
    if (!reader.ReadString(record, command) || !reader.ReadString(record, alias) || command.empty() || alias.empty()) {
      report.skipped.push_back(LineName(fileName, line.number) + "a command and an alias in double quotes are wanted");
      continue;
    }
    const std::string refusal = AliasRefusal(command, alias, isUserCommand);
    if (!refusal.empty()) {
      report.skipped.push_back(LineName(fileName, line.number) + refusal);
      continue;
    }
    // The two maps need not mirror each other: after "LINE" "L" and "LINE" "LN", aliasToCommand
    // holds both L and LN, while commandToAlias gives only LN for LINE.
    maps.aliasToCommand[alias] = command;
    maps.commandToAlias[command] = alias;
  }
  return report;
}

bool LoadAliases(const std::filesystem::path& path, const UserCommandLookup& isUserCommand, aliases::AliasMaps& maps) {
  // Emptied here as well, because the early returns below never reach ReadAliases and would
  // otherwise keep the aliases of an earlier load.
  maps.aliasToCommand.clear();
  maps.commandToAlias.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  std::string reason;
  const std::optional<std::string> text = platform::ReadRegularFile(path, platform::kMaxListFileBytes, &reason);
  if (!text) {
    ShowListFileFailure(path, reason);
    return false;
  }
  ShowReport(ReadAliases(*text, path.filename().string(), isUserCommand, maps));
  // True means the file was read, even if some or all of its lines were left out.
  return true;
}

void ShowReport(const ListFileReport& report) {
  if (report.skipped.empty()) return;
  std::string text = "These lines were left out:";
  for (const std::string& line : report.skipped) text += "\n" + line;
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

}  // namespace commandlist
