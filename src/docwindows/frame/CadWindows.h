// The CAD windows of the main frame: File > New, Open, Save, Save As and Close, the open request
// of another process and dropped files, the window menu's zoom commands, the save question for
// every open drawing when the program closes, and what the crash record needs of the open
// drawings (their backups, saving the modified ones, opening a recovered backup).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/frame/DocumentWindowList.h"

class CDocCad;
class CMainFrame;
class QMenu;

namespace docwindows {

// The period of the automatic backup's check (the views' second timer), in milliseconds.
inline constexpr int kBackupTickMs = 250;

// "Halvane Mold Cad file KW1 (*.kw1)|*.kw1|DXF file (*.dxf)|*.dxf||": what File > Open offers.
std::string OpenFileFilter();

// A recovered backup's copy beside it under a free name with extension (".kw1", ".kw2"), into
// copy; false after a message naming the backup and why when it cannot be copied.
bool CopyBackupAside(const std::filesystem::path& backup, const std::string& extension, std::string& copy);
// Whether the path ends in extension (with its dot, lower case), in any case.
bool HasFileExtension(const std::filesystem::path& path, const std::string& extension);
// A recovered backup of the kind backupExtension (".bck1", ".bck2") copied beside itself under a
// free name with fileExtension (CopyBackupAside) and the copy opened by open; false for a backup of
// another kind, after CopyBackupAside's message, or when open fails.
bool RecoverBackup(const std::filesystem::path& backup, const std::string& backupExtension,
                   const std::string& fileExtension, const std::function<bool(const std::string&)>& open);

class CadWindows {
 public:
  // Adds the document commands to the frame's menus; makeView makes each window's view.
  CadWindows(CMainFrame& frame, CadViewFactory makeView);
  ~CadWindows();
  CadWindows(const CadWindows&) = delete;
  CadWindows& operator=(const CadWindows&) = delete;

  // File > New: a new drawing in a new window; null when the document refused.
  CDocCad* NewDocument();
  // Opens path in a new window (an already open path activates its window); null on failure,
  // after the document's message.
  CDocCad* OpenDocument(const std::string& path);
  // The drawing viewers' hand-off: the drawing of path, a file written for this open alone, in a
  // new window as a new unnamed drawing (told apart from the other new ones like File > New's);
  // the file is removed once read, also when it could not be read. Null on failure, after the
  // document's message.
  CDocCad* OpenHandedDrawing(const std::string& path);
  // File > Open: the Open file dialog, then OpenDocument.
  void OnFileOpen();
  // File > Save, Save As and Close on the active window; false when there is none or it refused.
  bool SaveActive();
  bool SaveActiveAs();
  bool CloseActive();
  // The program closes: every window through its save question; false when one stays open.
  bool CloseAll();

  CDocCad* ActiveDocument() const;
  CChildFrameCad* ActiveFrame() const;
  std::vector<CChildFrameCad*> Frames() const;

  // The crash record's view of the open drawings.
  int CountModified() const;
  // Save As on each modified drawing; the paths of all open drawings that have one.
  std::vector<std::string> SaveModifiedDrawings();
  // The backup files the open drawings write.
  std::vector<std::filesystem::path> BackupPaths() const;
  // A recovered ".bck1" backup copied beside itself under a free ".kw1" name and opened; false
  // for any other kind, and after a message when it cannot be copied or opened.
  bool OpenBackup(const std::filesystem::path& backup);
  // The automatic backup, on the timer of the CAD windows (kBackupTickMs): each document whose
  // backup is due takes one (its snapshot here, written on a worker). The clock gives seconds on
  // the drawings' backup clock (docio::Now unless a test sets another). Returns how many started.
  int BackupTick();
  void SetBackupClock(std::function<std::int64_t()> clock) { backupClock_ = std::move(clock); }
  // Hands the current backup list to the crash record, followed by the other windows' backups
  // (the CAM windows', when they set their list).
  void PublishBackups() const;
  void SetOtherBackups(std::function<std::vector<std::filesystem::path>()> other) { otherBackups_ = std::move(other); }

  QMenu* ViewMenu() const { return viewMenu_; }
  // Every window's title from its drawing (path, unsaved-changes mark).
  void RefreshTitles();

 private:
  CChildFrameCad* Show(std::unique_ptr<CDocCad> document);
  void UpdateCommands();
  void OnFrameClosed(CChildFrameCad& frame);

  CMainFrame& frame_;
  CadViewFactory makeView_;
  DocumentWindowList<CDocCad, CChildFrameCad> windows_;
  QMenu* viewMenu_ = nullptr;
  class QTimer* backupTimer_ = nullptr;
  std::function<std::int64_t()> backupClock_;
  std::function<std::vector<std::filesystem::path>()> otherBackups_;
  std::vector<class QAction*> documentActions_;  // enabled while a CAD window is active
};

}  // namespace docwindows
