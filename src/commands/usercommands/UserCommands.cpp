// Loading of the user-command registry (see UserCommands.h).
#include "commands/usercommands/UserCommands.h"

#include <algorithm>
#include <cctype>

#include "commands/usercommands/ScriptScanner.h"
#include "settings/files/SettingsIni.h"

namespace user_commands {

// Builds the in-memory registry of user commands from the ".ucm" files of one folder and answers
// lookups in it. Load empties the registry, sorts the files and hands them one by one to
// AddCommand, which checks the script before it stores anything and then fills the lists, the two
// maps and the menu slots. The five lists are parallel: one index stands for the same command in
// each, which GetAt and Find rely on. Load has to set the folder before AddCommand runs, because
// script names are resolved against it.
std::string Upper(std::string text) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char above 127 may have.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The script named in a ".ucm" file, resolved inside folder; empty when it leads out of it.
std::filesystem::path ResolveInside(const std::filesystem::path& folder, const std::string& script) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
  if (ec || script.empty()) return {};
  std::string portable = script;
  // Outside Windows a backslash is an ordinary character, so "sub\cut.bas" would name one odd file
  // there instead of a file in sub.
  std::replace(portable.begin(), portable.end(), '\\', '/');
  // An absolute script name replaces base in this join, so the comparison below has to judge the
  // result and not the text.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(base / portable, ec);
  if (ec) return {};
  // Inside means below the folder: every element of the folder's path starts the script's.
  const auto mismatch = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
  // Whole elements are compared: for the folder /u/cmd, the script path /u/cmd2/a.bas fails at
  // "cmd2", and "../a.bas", which resolves to /u/a.bas, fails at "a.bas".
  if (mismatch.first != base.end() || resolved == base) return {};
  return resolved;
}

}  // namespace user_commands

void CComandiUtente::Clear() {
  names_.clear();
  scripts_.clear();
  functions_.clear();
  languages_.clear();
  menuNames_.clear();
  routineMap_.clear();
  menuMap_.clear();
  menuSlots_.fill(std::string());
  highestSlot_ = -1;
}

std::vector<std::string> CComandiUtente::Load(const std::filesystem::path& folder) {
  Clear();
  folder_ = folder;
  std::vector<std::string> reasons;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    // A failed type query gets its own error code, since an error in ec would end the loop and
    // lose the remaining files.
    std::error_code typeError;
    if (it->is_directory(typeError) || path.extension() != kUserCommandExtension) continue;
    files.push_back(path);
  }
  // The directory iterator promises no order, and order counts: a later file overwrites equal map
  // keys and goes behind an earlier one that claimed the same menu slot.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::string reason = AddCommand(file);
    if (!reason.empty()) reasons.push_back(file.filename().string() + ": " + reason);
  }
  return reasons;
}

std::string CComandiUtente::AddCommand(const std::filesystem::path& file) {
  CSettingsIni ini(file);
  const std::string section = "Settings";
  const std::string script = ini.GetString(section, "ScriptFileName", "");
  const std::string function = ini.GetString(section, "Function", "");
  const int language = ini.GetInt(section, "ScriptLanguage", 0);
  const std::string menuName = ini.GetString(section, "MenuName", "");
  // Without an entry the position is 999, outside the slots 0 to 39, so PlaceInMenu ignores the
  // command although menuMap_ still lists its menu name.
  const int position = ini.GetInt(section, "MenuNamePos", 999);
  if (language != kScriptLanguageBasic && language != kScriptLanguageC)
    return "the script language " + std::to_string(language) + " is unknown (0 Basic-style, 1 C-style)";
  const std::filesystem::path scriptPath = user_commands::ResolveInside(folder_, script);
  if (scriptPath.empty()) return "the script \"" + script + "\" is not a file inside " + folder_.string();
  std::error_code ec;
  if (!std::filesystem::exists(scriptPath, ec)) return "the script " + scriptPath.string() + " does not exist";
  CScriptScanner scanner;
  std::string error;
  if (!scanner.Read(scriptPath, language, &error))
    return "the script " + scriptPath.string() + " cannot be read: " + error;
  if (scanner.FindRoutine(function) < 0)
    return "the script " + scriptPath.string() + " declares no routine \"" + function + "\"";
  const std::string stem = file.filename().string();
  // "Cut.ucm" has 7 characters; less the 4 of the extension, "Cut" is left and stored as "CUT",
  // the form Find compares with.
  const std::string name =
      user_commands::Upper(stem.substr(0, stem.size() - std::string(kUserCommandExtension).size()));
  // The checks are over, so a rejected file has left no trace; the five lists must grow together
  // to keep their indexes in step.
  names_.push_back(name);
  scripts_.push_back(script);
  functions_.push_back(function);
  languages_.push_back(language);
  menuNames_.push_back(menuName);
  if (name.empty()) return {};
  std::string key = script;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string routine = function;
  // Basic-style routines are keyed without regard to case, C-style ones exactly: Main in Cut.bas
  // gives "cut.bas#main" for the first and "cut.bas#Main" for the second.
  if (language == kScriptLanguageBasic)
    for (char& c : routine) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  key += "#" + routine;
  for (auto at = key.find("\\\\"); at != std::string::npos; at = key.find("\\\\", at + 1)) key.erase(at, 1);
  routineMap_[key] = name;
  if (!menuName.empty()) {
    menuMap_[menuName] = name;
    PlaceInMenu(name, position);
  }
  return {};
}

void CComandiUtente::PlaceInMenu(const std::string& name, int position) {
  if (position < 0 || position >= kUserCommandMenuSlots) return;
  const auto slot = static_cast<std::size_t>(position);
  if (menuSlots_[slot].empty()) {
    menuSlots_[slot] = name;
    highestSlot_ = std::max(highestSlot_, position);
    return;
  }
  // Taken: the name goes in after it, the later entries move up and the last drops off.
  const std::size_t next = slot + 1;
  if (next >= menuSlots_.size()) return;
  // Moving from the back keeps an entry from being overwritten before it has moved. With A in slot
  // 5 and B in 6, a new C for 5 gives A, C, B in 5, 6 and 7.
  std::move_backward(menuSlots_.begin() + static_cast<std::ptrdiff_t>(next), menuSlots_.end() - 1, menuSlots_.end());
  menuSlots_[next] = name;
  highestSlot_ = std::max(highestSlot_, position + 1);
}

int CComandiUtente::Find(const std::string& name, std::string* script, std::string* function, int* language,
                         std::string* menuName) const {
  const std::string wanted = user_commands::Upper(name);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // The first match in load order wins; without a match the outputs stay as the caller left
    // them.
    if (names_[i] != wanted) continue;
    GetAt(static_cast<int>(i), nullptr, script, function, language, menuName);
    return static_cast<int>(i);
  }
  return -1;
}

bool CComandiUtente::GetAt(int index, std::string* name, std::string* script, std::string* function, int* language,
                           std::string* menuName) const {
  if (index < 0 || index >= GetCount()) return false;
  const auto i = static_cast<std::size_t>(index);
  if (name) *name = names_[i];
  if (script) *script = scripts_[i];
  if (function) *function = functions_[i];
  if (language) *language = languages_[i];
  if (menuName) *menuName = menuNames_[i];
  return true;
}
