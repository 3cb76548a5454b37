// The CAM windows of the main frame beside the CAD ones: File > New Cam Project..., File > Open
// of ".kw2" files (the one Open dialog offers both kinds), Save, Save As and Close of the active
// CAM window, the View, Toolpaths and Bridges menus while a CAM window is active, and the save question for every
// open project when the program closes, and what the crash record needs of the open projects
// (their backups, saving the modified ones, opening a recovered backup). The frame's document commands go to the CAM
// windows while one is active and to the CAD windows otherwise.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "docwindows/frame/DocumentWindowList.h"

class CChildFrameCam;
class CDocCam;
class CMainFrame;
class QAction;
class QMenu;

namespace docwindows {

class CadWindows;
class CamCommandMap;

// "Halvane Mold Cad file KW1 (*.kw1)|*.kw1|Halvane Mold Cam file KW2 (*.kw2)|*.kw2|DXF file
// (*.dxf)|*.dxf|Backup of Cad file (*.bck1)|*.bck1|Backup of Cam file (*.bck2)|*.bck2||".
std::string OpenAnyFileFilter();

inline constexpr int kNewCamProjectCommand = 34090;

class CamWindows {
 public:
  CamWindows(CMainFrame& frame, CadWindows& cad);
  ~CamWindows();
  CamWindows(const CamWindows&) = delete;
  CamWindows& operator=(const CamWindows&) = delete;

  // File > New Cam Project...: the New CAM Project dialog and a new window; null on Cancel.
  CDocCam* NewProject();
  // Every window's title from its project (path, unsaved-changes mark).
  void RefreshTitles();
  // A ".kw2" file in a new window (an open one comes to the front); null after the document's
  // message on failure.
  CDocCam* OpenProject(const std::string& path);
  // Any file: ".kw2" here, a backup (".bck1", ".bck2") recovered as the crash report recovers it,
  // the rest to the CAD windows.
  void Open(const std::string& path);

  CChildFrameCam* ActiveFrame() const;
  std::vector<CChildFrameCam*> Frames() const;
  bool CloseAll();

  // The crash record's view of the open projects, as the CAD windows' of the drawings.
  int CountModified() const;
  // Save As on each modified project; the paths of all open projects that have one.
  std::vector<std::string> SaveModifiedProjects();
  // The backup files the open projects write (listed in the crash record after the drawings').
  std::vector<std::filesystem::path> BackupPaths() const;
  // A recovered ".bck2" backup copied beside itself under a free ".kw2" name and opened; false
  // for any other kind, and after a message naming the files when it cannot be copied or opened.
  bool OpenBackup(const std::filesystem::path& backup);

  QMenu* ToolpathsMenu() const { return toolpathsMenu_; }
  // The View menu of the command map and the Bridges menu (CamViewMenus.h) of the active window.
  QMenu* ViewMenu() const;
  QMenu* BridgesMenu() const { return bridgesMenu_; }
  CamCommandMap& Commands() const { return *commands_; }

 private:
  CChildFrameCam* Show(std::unique_ptr<CDocCam> document);
  void OnFrameClosed(CChildFrameCam& frame);
  void UpdateCommands();
  void FillToolpathsMenu();

  CMainFrame& frame_;
  CadWindows& cad_;
  DocumentWindowList<CDocCam, CChildFrameCam> windows_;
  QAction* newProject_ = nullptr;
  std::unique_ptr<CamCommandMap> commands_;
  QMenu* toolpathsMenu_ = nullptr;
  QMenu* bridgesMenu_ = nullptr;
};

}  // namespace docwindows
