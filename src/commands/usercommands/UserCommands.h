// CComandiUtente: the registry of user commands. Each ".ucm" file of the user-commands folder
// names a script file inside that folder, the routine to call, the script language and an
// optional menu text and position; a command is kept when its script declares the routine. A
// ".ucm" that cannot be kept is left on disk and named in the load's report. No script is run.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

inline constexpr const char* kUserCommandExtension = ".ucm";
inline constexpr int kUserCommandMenuSlots = 40;

class CComandiUtente {
 public:
  CComandiUtente() = default;
  virtual ~CComandiUtente() = default;

  // Empties the registry and reads every ".ucm" file of folder, in name order. Returns the
  // reasons, one a file, why files were left out (the caller shows them). A missing or empty
  // folder gives no commands and no reasons.
  std::vector<std::string> Load(const std::filesystem::path& folder);

  // The index of the command named name (upper-cased first), or -1; the outputs given are filled.
  int Find(const std::string& name, std::string* script = nullptr, std::string* function = nullptr,
           int* language = nullptr, std::string* menuName = nullptr) const;
  bool GetAt(int index, std::string* name, std::string* script = nullptr, std::string* function = nullptr,
             int* language = nullptr, std::string* menuName = nullptr) const;
  int GetCount() const { return static_cast<int>(names_.size()); }

  // The command name at each menu position (empty when free) and the highest position used.
  const std::array<std::string, kUserCommandMenuSlots>& MenuSlots() const { return menuSlots_; }
  int HighestSlot() const { return highestSlot_; }
  // Routine key (script name in lower case, "#", routine) -> command name; menu name -> command.
  const std::map<std::string, std::string>& RoutineMap() const { return routineMap_; }
  const std::map<std::string, std::string>& MenuMap() const { return menuMap_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  void Clear();
  // Why the ".ucm" file cannot be kept, empty when it is added.
  std::string AddCommand(const std::filesystem::path& file);
  void PlaceInMenu(const std::string& name, int position);

  std::vector<std::string> names_;
  std::array<std::string, kUserCommandMenuSlots> menuSlots_;
  std::vector<std::string> scripts_;
  std::vector<std::string> functions_;
  std::vector<std::int32_t> languages_;
  std::vector<std::string> menuNames_;
  std::map<std::string, std::string> routineMap_;
  std::map<std::string, std::string> menuMap_;
  std::filesystem::path folder_;
  int highestSlot_ = -1;
};
