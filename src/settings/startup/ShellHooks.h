// What the start-up asks of subsystems built later than the shell (the main frame, the command
// tables, the dimension-style table, the Projects dialog): each fills its hook when it arrives.
// An unset hook never answers success: a missing main frame ends the start, a table that no one
// loads is reported as not loaded. The dimension-style table has arrived: its hook starts filled.
#pragma once
#include <filesystem>
#include <functional>

namespace app {
// Replaces the program-wide dimension-style table (g_DimStyleTable) by the ".qst" files of
// folder; false, table unchanged, when the folder does not exist.
bool LoadDimensionStyleFolder(const std::filesystem::path& folder);
}  // namespace app

namespace app {
struct ShellHooks {
  // Creates the main frame; false ends the start without a message.
  std::function<bool()> createMainFrame;
  // Loads the dimension-style table from the folder of ".qst" files.
  std::function<bool(const std::filesystem::path& folder)> loadDimensionStyles = LoadDimensionStyleFolder;
  // Loads the user commands (".ucm" files) of the folder.
  std::function<bool(const std::filesystem::path& folder)> loadUserCommands;
  // Loads the hot keys ("CadKeys.acc"), the command list ("CadComm.cmd") and the command aliases
  // of the application-data folder.
  std::function<bool(const std::filesystem::path& appDataFolder)> loadCommandTables;
  // Shows the main window maximised.
  std::function<void()> showMainWindow;
  // Runs the Projects management dialog modally; its answer is not used.
  std::function<void()> runProjectsDialog;
  // "Go to airfoils archive": runs the airfoil archive dialog modally in browse mode. The menu
  // command is disabled while it is unset.
  std::function<void()> runAirfoilArchive;
  // Runs the command aliases dialog modally; the menu command is disabled while it is unset.
  std::function<void()> runCommandAliases;
};
}  // namespace app

namespace app {
// The program's hooks (empty until filled).
ShellHooks& GetShellHooks();
}  // namespace app
