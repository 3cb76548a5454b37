// The program's start-up and shut-down without a window (CHalvaneMoldApp's InitInstance and
// ExitInstance): single instance, folders, first-run seed files and sample projects, settings,
// options and units, style and command tables, kernel tolerances. The GUI runs it around its
// main window; tests run it on a temporary home with a fixture install folder.
#pragma once
#include <filesystem>
#include <string>

#include "app/shell/SingleInstance.h"
#include "settings/startup/StartupNames.h"

class CHalvaneMoldApp {
 public:
  // installFolder: the folder of the seed files and samples; empty takes the program's own.
  explicit CHalvaneMoldApp(std::filesystem::path installFolder = {});
  ~CHalvaneMoldApp();
  CHalvaneMoldApp(const CHalvaneMoldApp&) = delete;
  CHalvaneMoldApp& operator=(const CHalvaneMoldApp&) = delete;

  // The start-up sequence; false ends the program at once (a second instance, no main frame).
  bool InitInstance();
  // The shut-down: saves the options only when this run loaded them, deletes the units object,
  // releases the single-instance lock. Returns the exit code (0).
  int ExitInstance();

  int GetLanguageCode() const { return languageCode_; }
  bool OptionsLoaded() const { return optionsLoaded_; }

 private:
  void SetUpFolders();
  void CopySeedFiles();
  void WriteInstallationKeys();
  void LoadOptions();
  void CreateDataFolders();
  void InstallSampleProjects();
  void FillLibraryFolders();
  void LoadStyleFolders();
  void LoadCommandTables();
  void LoadCaptions();

  std::filesystem::path install_;
  app::SingleInstanceLock instance_;
  int languageCode_ = 0;
  bool optionsLoaded_ = false;
};
