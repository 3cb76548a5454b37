// The command alias list's filling and its alias checks over the alias manager's maps.
#include "settings/lists/AliasListLogic.h"

#include <cctype>
#include <cstdio>

#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace aliases {

namespace {
// Fills a three-column list with commands and their aliases and carries each accepted edit back
// into two maps that mirror each other. SetupColumns has to run before Fill, because the row model
// takes no row while it has no column. An edit opens through StartEdit and closes through EndEdit,
// which normalises the text, has Refusal check it and then updates the cell and both maps. Rows,
// catalogue and maps are held by reference, so they must outlive this object.
constexpr int kCommandColumnWidth = 150;
constexpr int kAliasColumnWidth = 150;
constexpr int kDescriptionColumnWidth = 350;
}  // namespace

int CommandCatalogue::IndexOf(const std::string& keyword) const {
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].keyword == keyword) return static_cast<int>(i);
  }
  return -1;
}

// Blanks inside the text stay: " l a " becomes "L A". Text of blanks alone becomes empty, which
// EndEdit takes as removing the alias.
std::string NormaliseAlias(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  std::string result = text.substr(first, last - first);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

void AliasListLogic::SetupColumns() {
  const auto entry = [](int id, int width) { return platform::LoadString(id) + "," + std::to_string(width) + ";"; };
  rows_.SetColumns(entry(platform::kStrColumnCommand, kCommandColumnWidth) +
                   entry(platform::kStrColumnAlias, kAliasColumnWidth) +
                   entry(platform::kStrColumnDescription, kDescriptionColumnWidth));
  rows_.SetEditable(true);
}

// Rows go in at the top, so they arrive in reverse order, and each insertion clears the sort
// state; Fill therefore sorts once at the end.
void AliasListLogic::AddRow(const CommandInfo& command) {
  const int row = rows_.InsertItem(0, command.keyword);
  const auto alias = maps_.commandToAlias.find(command.keyword);
  rows_.SetItemText(row, kColumnAlias, alias == maps_.commandToAlias.end() ? std::string() : alias->second);
  rows_.SetItemText(row, kColumnDescription, command.description);
}

void AliasListLogic::Fill(int type) {
  // The selection is remembered as a row index, since DeleteAllItems discards the row states; it
  // is not tied to a keyword.
  const int selected = rows_.FindNextItem(kStateSelected, -1);
  rows_.DeleteAllItems();
  if (type != 0) {
    for (const CommandInfo& command : catalogue_.commands) {
      if (command.keyword.find(' ') != std::string::npos) continue;
      if (type < 0 || type == command.type) AddRow(command);
    }
  }
  if (type <= 0) {
    for (const CommandInfo& command : catalogue_.userCommands) {
      if (command.keyword.find(' ') == std::string::npos) AddRow(command);
    }
  }
  // Sorted first, so the position selected again is the one the user saw before.
  rows_.SortItems(kColumnCommand, true);
  if (selected >= 0 && selected < rows_.RowCount()) rows_.SetItemStates(selected, kStateSelected | kStateFocused);
}

bool AliasListLogic::CanEdit(int row, int column) const {
  return column == kColumnAlias && row >= 0 && row < rows_.RowCount();
}

bool AliasListLogic::StartEdit(int row, int column) {
  if (!CanEdit(row, column)) return false;
  return rows_.StartEdit(row, column);
}

// Expects an alias already normalised, because the comparisons are exact. An alias its own command
// holds in the map passes: if "L" belongs to LINE, it is refused for LAYER but not for LINE.
std::optional<std::string> AliasListLogic::Refusal(const std::string& alias, const std::string& command) const {
  if (alias.empty()) return std::nullopt;
  if (catalogue_.IndexOf(alias) >= 0) return platform::LoadString(platform::kStrAliasIsCommand);
  for (const std::string& word : catalogue_.optionWords) {
    if (word == alias) return "You cannot use this Alias, " + alias + " is an option word of the command line";
  }
  const auto owner = maps_.aliasToCommand.find(alias);
  if (owner != maps_.aliasToCommand.end() && owner->second != command) {
    return platform::FormatString(platform::kStrAliasUsedBy, {owner->second});
  }
  return std::nullopt;
}

AliasEditResult AliasListLogic::EndEdit(bool commit, const std::string& text) {
  AliasEditResult result;
  if (!rows_.IsEditing()) return result;
  // Row and command are read before the model ends the edit, which resets its edit row to -1.
  const int row = rows_.EditRow();
  const std::string alias = NormaliseAlias(text);
  const std::string command = rows_.ItemText(row, kColumnCommand);
  const bool changed = commit && alias != rows_.ItemText(row, kColumnAlias);
  // Only a change is checked: closing the edit with Escape or with the same alias says nothing.
  if (changed) result.refusal = Refusal(alias, command);
  if (changed && !result.refusal) {
    const auto old = maps_.commandToAlias.find(command);
    if (old != maps_.commandToAlias.end()) {
      // The reverse entry goes first: it is looked up through old, which the next erase
      // invalidates.
      if (!old->second.empty()) maps_.aliasToCommand.erase(old->second);
      maps_.commandToAlias.erase(old);
    }
    // The model writes the cell, clears the sort state and tells the owner of the edited cell.
    rows_.SetEditText(alias);
    rows_.EndEdit(true);
    if (!alias.empty()) {
      maps_.aliasToCommand[alias] = command;
      maps_.commandToAlias[command] = alias;
    }
    result.changed = true;
  } else {
    // A refused alias ends here too, so the edit closes and the cell keeps its former text.
    rows_.EndEdit(false);
  }
  return result;
}

}  // namespace aliases
