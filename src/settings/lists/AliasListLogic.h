// The command alias list's rules without a window: which commands it lists for a type filter,
// which cell may be edited, and how an edited alias is checked and written into the alias manager's
// two maps (alias to command, command to alias).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/lists/ReportListLogic.h"

namespace aliases {

// One command of the command line's table, or one user command (type unused).
struct CommandInfo {
  std::string keyword;
  std::string description;
  int type = 0;
};

// What the list reads: the command table and the user commands, in their own order.
struct CommandCatalogue {
  std::vector<CommandInfo> commands;
  std::vector<CommandInfo> userCommands;
  // Words the command line takes as options (ON, OFF, ...): no alias may take them.
  std::vector<std::string> optionWords;
  // The index of a command table keyword (exact match), -1 when it is no command's keyword.
  int IndexOf(const std::string& keyword) const;
};

// The alias manager's two maps, read and updated directly by the list.
struct AliasMaps {
  std::map<std::string, std::string> aliasToCommand;
  std::map<std::string, std::string> commandToAlias;
};

inline constexpr int kColumnCommand = 0;
inline constexpr int kColumnAlias = 1;
inline constexpr int kColumnDescription = 2;

// The outcome of ending an edit: whether the cell changed, and the message of a refused alias.
struct AliasEditResult {
  bool changed = false;
  std::optional<std::string> refusal;
};

class AliasListLogic {
 public:
  AliasListLogic(app::ReportListModel& rows, const CommandCatalogue& catalogue, AliasMaps& maps)
      : rows_(rows), catalogue_(catalogue), maps_(maps) {}

  // "Command", "Alias" and "Description" at 150, 150 and 350 pixels; in-place editing on.
  void SetupColumns();
  // Rebuilds the rows: type 0 the user commands only, a negative type every command and user
  // command, a positive type the commands of that type. Keywords with a space are left out; the
  // row selected before is selected again when it still exists; sorted by keyword.
  void Fill(int type);
  // Only the Alias cell of a valid row can be edited.
  bool CanEdit(int row, int column) const;
  // Starts the model's edit of the Alias cell of row.
  bool StartEdit(int row, int column);
  // Ends the edit in progress with the editor's text (trimmed, in capitals).
  AliasEditResult EndEdit(bool commit, const std::string& text);

  // The row whose alias is being edited, -1 when none is.
  int EditedRow() const { return rows_.IsEditing() ? rows_.EditRow() : -1; }

 private:
  void AddRow(const CommandInfo& command);
  std::optional<std::string> Refusal(const std::string& alias, const std::string& command) const;

  app::ReportListModel& rows_;
  const CommandCatalogue& catalogue_;
  AliasMaps& maps_;
};

// The text trimmed at both ends and with its small letters in capitals.
std::string NormaliseAlias(const std::string& text);

}  // namespace aliases
