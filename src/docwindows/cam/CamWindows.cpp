// The CAM windows of the main frame (see CamWindows.h).
#include "docwindows/cam/CamWindows.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "app/frame/MainFrame.h"
#include "cam/project/CamProject.h"
#include "docwindows/cam/CamCommandMap.h"
#include "docwindows/cam/CamViewCommands.h"
#include "docwindows/cam/CamPane.h"
#include "docwindows/cam/CamViewMenus.h"
#include "docwindows/cam/ChildFrameCam.h"
#include "docwindows/cam/ViewCamTree.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/undo/UndoDisegno.h"
#include "docwindows/cam/DocCam.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CadWindows.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/files/FileHelpers.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace docwindows {

namespace {

// Strips every trailing bar, so filters can be joined with a single one: "A (*.a)|*.a||" becomes
// "A (*.a)|*.a". An empty filter stays empty, as the loop tests for that before it looks at the
// last character.
std::string WithoutEnd(std::string filter) {
  while (!filter.empty() && filter.back() == '|') filter.pop_back();
  return filter;
}

// Whether the path ends in the extension (with its dot, lower case), in any case.
bool HasExtension(const fs::path& path, const std::string& extension) {
  std::string e = path.extension().string();
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII letters.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return e == extension;
}

// The backups File > Open recovers (the Crash recovery filter).
constexpr const char* kBackupFileFilter = "Backup of Cad file (*.bck1)|*.bck1|Backup of Cam file (*.bck2)|*.bck2||";

bool IsCamPath(const std::string& path) { return HasExtension(path, cam::kCamFileExtension); }

}  // namespace

// The string-table filters lose their end bars and are joined by one each. The "||" that ends the
// whole list comes from kBackupFileFilter, so that one has to stay last.
std::string OpenAnyFileFilter() {
  return WithoutEnd(platform::LoadString(platform::kStrCadFileFilter)) + "|" +
         WithoutEnd(platform::LoadString(platform::kStrCamFileFilter)) + "|" +
         WithoutEnd(platform::LoadString(platform::kStrDxfFileFilter)) + "|" +
         kBackupFileFilter;
}

// A document with the frame built on it. The document is owned here; the frame belongs to Qt and
// its pointer turns null once it is deleted. The document must outlive the frame, which both the
// destructor and OnFrameClosed see to by their order of steps.
struct CamWindows::Window {
  std::unique_ptr<CDocCam> document;
  QPointer<CChildFrameCam> frame;
};

CamWindows::CamWindows(CMainFrame& frame, CadWindows& cad) : frame_(frame), cad_(cad) {
  // Save, Save As and Close go to the active CAM window when there is one and otherwise to the CAD
  // windows, so one set of frame commands serves both kinds.
  CMainFrame::DocumentCommands commands;
  commands.fileNew = [this] { cad_.NewDocument(); };
  commands.fileOpen = [this] {
    if (const auto path = GetDocumentPrompts().askOpenPath(OpenAnyFileFilter())) Open(*path);
  };
  commands.fileSave = [this] {
    if (CChildFrameCam* f = ActiveFrame()) {
      f->GetDocument().FileSave();
      f->RefreshTitle();
      cad_.PublishBackups();  // a new path names a new backup
    } else {
      cad_.SaveActive();
    }
  };
  commands.fileSaveAs = [this] {
    if (CChildFrameCam* f = ActiveFrame()) {
      f->GetDocument().FileSaveAs();
      f->RefreshTitle();
      cad_.PublishBackups();  // a new path names a new backup
    } else {
      cad_.SaveActiveAs();
    }
  };
  commands.fileClose = [this] {
    if (CChildFrameCam* f = ActiveFrame()) {
      f->close();
    } else {
      cad_.CloseActive();
    }
  };
  // The CAD windows are closed first; if one of them refuses, the CAM windows are not asked at
  // all.
  commands.closeAll = [this] { return cad_.CloseAll() && CloseAll(); };

  frame_.SetDocumentCommands(std::move(commands));
  frame_.SetDocumentOpener([this](const fs::path& path) { Open(path.string()); });
  // The CAM backup paths reach cad_ through this callback, which is why the methods here call
  // cad_.PublishBackups() whenever a window or a path changes.
  cad_.SetOtherBackups([this] { return BackupPaths(); });

  // File > New Cam Project... right below File > New.
  QAction* open = frame_.findChild<QAction*>(QStringLiteral("command%1").arg(kFileOpenCommand));
  for (QAction* top : frame_.menuBar()->actions()) {
    QMenu* menu = top->menu();
    // Only a menu that holds the frame's Open action gets the new item; without that action none
    // is made.
    if (menu == nullptr || open == nullptr || !menu->actions().contains(open)) continue;
    newProject_ = new QAction(QStringLiteral("New Cam Project..."), menu);
    newProject_->setObjectName(QStringLiteral("command%1").arg(kNewCamProjectCommand));
    menu->insertAction(open, newProject_);
    QObject::connect(newProject_, &QAction::triggered, menu, [this] { NewProject(); });
  }
  toolpathsMenu_ = frame_.menuBar()->addMenu(QStringLiteral("&Toolpaths"));
  toolpathsMenu_->setObjectName(QStringLiteral("CamToolpathsMenu"));
  // The menu is filled anew each time it opens, so the undo names and enabled states are those of
  // the window active at that moment.
  QObject::connect(toolpathsMenu_, &QMenu::aboutToShow, toolpathsMenu_, [this] { FillToolpathsMenu(); });
  bridgesMenu_ = frame_.menuBar()->addMenu(QStringLiteral("&Bridges"));
  bridgesMenu_->setObjectName(QStringLiteral("CamBridgesMenu"));
  QObject::connect(bridgesMenu_, &QMenu::aboutToShow, bridgesMenu_, [this] {
    if (CChildFrameCam* f = ActiveFrame()) FillCamBridgesMenu(*bridgesMenu_, *f);
  });
  // Each CAM frame except the newly active one is told it is inactive. The menu serves as the key
  // under which the destructor removes this handler again.
  frame_.AddWindowDeactivation(toolpathsMenu_, [this](QMdiSubWindow* active) {
    for (CChildFrameCam* f : Frames())
      if (f != active) f->OnMDIActivate(false);
  });
  QObject::connect(&frame_.MdiArea(), &QMdiArea::subWindowActivated, toolpathsMenu_, [this](QMdiSubWindow* window) {
    // Qt passes null when no sub-window is active any more, for instance when the main window
    // loses activation. currentSubWindow() still gives the one in front then, so its commands stay
    // usable.
    if (window == nullptr) window = frame_.MdiArea().currentSubWindow();
    if (auto* camFrame = dynamic_cast<CChildFrameCam*>(window)) camFrame->OnMDIActivate(true);
    UpdateCommands();
  });
  // After the windows' own activation (connected before): the combos and states follow.
  commands_ = std::make_unique<CamCommandMap>(frame_, *this);
  // The map's menus before the Toolpaths and Bridges menus.
  for (QAction* own : {toolpathsMenu_->menuAction(), bridgesMenu_->menuAction()}) {
    // removeAction only detaches the action without deleting it, so adding it back moves the menu
    // to the end of the bar.
    frame_.menuBar()->removeAction(own);
    frame_.menuBar()->addAction(own);
  }
  UpdateCommands();
}

QMenu* CamWindows::ViewMenu() const { return commands_->Menu(CadMenu::View); }

CamWindows::~CamWindows() {
  // Deleting a frame activates another one: no activation may reach frames half destroyed.
  QObject::disconnect(&frame_.MdiArea(), &QMdiArea::subWindowActivated, toolpathsMenu_, nullptr);
  frame_.RemoveWindowDeactivation(toolpathsMenu_);
  if (commands_) QObject::disconnect(&frame_.MdiArea(), &QMdiArea::subWindowActivated, commands_.get(), nullptr);
  // The frame's document commands reach these windows: they go with them.
  frame_.SetDocumentCommands({});
  frame_.SetDocumentOpener(nullptr);
  // Frames go before windows_ is cleared, because clearing frees the documents they refer to.
  // Deleting a frame that is already gone is a delete of null.
  for (auto& w : windows_) delete w->frame.data();
  windows_.clear();
  // Frames closed earlier may still wait for their deferred deletion; deleting them now cancels it
  // and frees the document each one holds through its destroyed signal.
  for (QPointer<CChildFrameCam>& closed : closing_) delete closed.data();
  closing_.clear();
  // The callback is removed before publishing, so the list published last no longer asks these
  // windows for their paths.
  cad_.SetOtherBackups(nullptr);
  cad_.PublishBackups();
  commands_.reset();
  delete toolpathsMenu_;
  delete bridgesMenu_;
  delete newProject_;
}

// Rebuilds the menu for the active CAM window and leaves it empty without one. The handlers don't
// keep the frame found here but ask for the active one when triggered, since that frame may be
// closed by then.
void CamWindows::FillToolpathsMenu() {
  toolpathsMenu_->clear();
  if (CChildFrameCam* f = ActiveFrame()) {
    // Undo and Redo named by their steps, run as the typed words U and REDO.
    CPilaUndo& steps = f->GetDocument().GetDisegno()->GetUndoStack();
    // The keyword is captured as a bare pointer, so callers must pass a string that outlives the
    // menu item, as the literals below do.
    const auto addStep = [this](const QString& text, bool enabled, const char* keyword, const char* name) {
      QAction* a = toolpathsMenu_->addAction(text);
      a->setObjectName(QString::fromUtf8(name));
      a->setEnabled(enabled);
      QObject::connect(a, &QAction::triggered, toolpathsMenu_, [this, keyword] {
        if (CChildFrameCam* active = ActiveFrame()) {
          // The word runs first; the redraw and the refilled tree then show the drawing as the
          // step left it.
          active->GetPane()->EseguiComando(keyword);
          active->Commands()->Redraw();
          active->GetTree()->FillTree(-1);
        }
      });
    };
    // The step's name is asked for only when there is a step; otherwise the plain text is shown
    // and the item is greyed out.
    addStep(QString::fromStdString(steps.CanUndo() ? platform::FormatString(platform::kStrUndoNamed, {steps.GetUndoName()})
                                                   : platform::LoadString(platform::kStrUndoPlain)),
            steps.CanUndo(), "U", "Command33152");
    addStep(QString::fromStdString(steps.CanRedo() ? platform::FormatString(platform::kStrRedoNamed, {steps.GetRedoName()})
                                                   : platform::LoadString(platform::kStrRedoPlain)),
            steps.CanRedo(), "REDO", "Command33227");
    toolpathsMenu_->addSeparator();
    f->Commands()->FillToolpathMenu(*toolpathsMenu_);
    toolpathsMenu_->addSeparator();
    QAction* simulate = toolpathsMenu_->addAction(QStringLiteral("Simulate Toolpaths"));
    simulate->setObjectName(QStringLiteral("Command%1").arg(kCamCmdSimulate));
    QObject::connect(simulate, &QAction::triggered, toolpathsMenu_, [this] {
      if (CChildFrameCam* active = ActiveFrame()) active->Commands()->Run(kCamCmdSimulate);
    });
  }
}

// Takes over the document and returns its new frame, or null when the client can't be created. The
// Window lives on the heap, so the document's address stays the same when windows_ grows.
CChildFrameCam* CamWindows::Show(std::unique_ptr<CDocCam> document) {
  auto window = std::make_unique<Window>();
  window->document = std::move(document);
  auto* frame = new CChildFrameCam(*window->document, &frame_);
  window->frame = frame;
  if (!frame->OnCreateClient()) {
    // The frame is deleted by hand before the return, which then frees the document along with the
    // local window.
    delete frame;
    return nullptr;
  }
  frame->SetClosedHandler([this](CChildFrameCam& closed) { OnFrameClosed(closed); });
  frame_.MdiArea().addSubWindow(frame);
  // The window is listed before it is shown and activated, so the activation handlers already find
  // it through Frames().
  windows_.push_back(std::move(window));
  frame->GetViewLink()->OnInitialUpdate();
  frame->showMaximized();
  frame_.MdiArea().setActiveSubWindow(frame);
  cad_.PublishBackups();
  UpdateCommands();
  return frame;
}

void CamWindows::RefreshTitles() {
  for (const auto& w : windows_) {
    if (w->frame) w->frame->RefreshTitle();
  }
}

CDocCam* CamWindows::NewProject() {
  auto document = std::make_unique<CDocCam>();
  if (!document->OnNewDocument()) return nullptr;
  // Told apart from the other new drawings and projects in the tabs and the Save As name.
  std::vector<std::string> taken;
  for (const QMdiSubWindow* w : frame_.MdiArea().subWindowList()) taken.push_back(w->windowTitle().toStdString());
  document->SetTitle(UnusedTitle(document->GetTitle(), taken));
  // The pointer is taken before the move, after which the unique_ptr is null. It is handed out
  // only if Show kept the document.
  CDocCam* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

// A project that is already open is brought to the front instead of being loaded twice. Returns
// null when loading fails or no window can be made.
CDocCam* CamWindows::OpenProject(const std::string& path) {
  std::error_code ec;
  for (auto& w : windows_) {
    const std::string& open = w->document->GetPathName();
    // Projects without a path are skipped. equivalent compares the files themselves, so two
    // spellings of one path match, and with ec a missing file yields false instead of an
    // exception.
    if (!open.empty() && fs::equivalent(open, path, ec)) {
      frame_.MdiArea().setActiveSubWindow(w->frame);
      return w->document.get();
    }
  }
  auto document = std::make_unique<CDocCam>();
  if (!document->OnOpenDocument(path)) return nullptr;
  CDocCam* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

// Chooses by extension in any case: CAM backup, CAD backup, CAM project. Whatever is left, a DXF
// file or a name without extension included, goes to the CAD windows.
void CamWindows::Open(const std::string& path) {
  if (HasExtension(path, CDisegnoCam::kBackupSuffix)) {
    OpenBackup(path);
  } else if (HasExtension(path, CDisegno::kBackupSuffix)) {
    cad_.OpenBackup(path);
  } else if (IsCamPath(path)) {
    OpenProject(path);
  } else {
    cad_.OpenDocument(path);
  }
}

CChildFrameCam* CamWindows::ActiveFrame() const {
  // currentSubWindow() also answers while the application itself is not active, unlike
  // activeSubWindow(). The cast gives null for a CAD window or no window.
  return dynamic_cast<CChildFrameCam*>(frame_.MdiArea().currentSubWindow());
}

// Returns a copy of the pointers, so a caller may close frames in its loop although OnFrameClosed
// erases from windows_ meanwhile.
std::vector<CChildFrameCam*> CamWindows::Frames() const {
  std::vector<CChildFrameCam*> frames;
  for (const auto& w : windows_)
    if (w->frame) frames.push_back(w->frame.data());
  return frames;
}

bool CamWindows::CloseAll() {
  for (CChildFrameCam* frame : Frames())
    if (!frame->close()) return false;
  return true;
}

void CamWindows::OnFrameClosed(CChildFrameCam& frame) {
  const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->frame == &frame; });
  // A frame no longer listed has been dealt with already, so a repeated call does nothing.
  if (it == windows_.end()) return;
  // Ownership leaves the entry before it is erased, as the frame still needs its document. The
  // destroyed signal comes from QObject's destructor, after the frame's own has run, and only then
  // is the document released. It is shared so that the lambda can be copied.
  std::shared_ptr<CDocCam> document(std::move((*it)->document));
  windows_.erase(it);
  frame_.MdiArea().removeSubWindow(&frame);
  QObject::connect(&frame, &QObject::destroyed, [document]() mutable { document.reset(); });
  // Entries whose frames are gone are dropped here, so the list holds just those still awaiting
  // deletion.
  closing_.erase(std::remove_if(closing_.begin(), closing_.end(), [](const auto& p) { return p.isNull(); }),
                 closing_.end());
  closing_.emplace_back(&frame);
  // Deletion waits for the event loop, because the frame's own code may still be running while it
  // reports its closing.
  frame.deleteLater();
  cad_.PublishBackups();
  UpdateCommands();
}

// Counts projects, not changes: three projects with 0, 2 and 5 changes give 2.
int CamWindows::CountModified() const {
  int count = 0;
  for (const auto& w : windows_) count += w->document->GetDisegno()->GetChanges() > 0 ? 1 : 0;
  return count;
}

// Every modified project goes through Save As, even one that has a path. The result lists the path
// of each project that has one, unmodified ones too; a project without any is left out.
std::vector<std::string> CamWindows::SaveModifiedProjects() {
  std::vector<std::string> paths;
  for (auto& w : windows_) {
    CDocCam& document = *w->document;
    if (document.GetDisegno()->GetChanges() > 0 && document.FileSaveAs() && w->frame)
      w->frame->RefreshTitle();
    if (!document.GetPathName().empty()) paths.push_back(document.GetPathName());
  }
  cad_.PublishBackups();
  return paths;
}

std::vector<fs::path> CamWindows::BackupPaths() const {
  std::vector<fs::path> paths;
  for (const auto& w : windows_) {
    const auto names = docio::BackupState::NamesFor(w->document->GetDisegno()->GetPathName(),
                                                    CDisegnoCam::kUnnamedName, CDisegnoCam::kBackupSuffix);
    // A drawing for which no backup names can be formed adds nothing to the list.
    if (names) paths.push_back(names->final);
  }
  return paths;
}

bool CamWindows::OpenBackup(const fs::path& backup) {
  if (!HasExtension(backup, CDisegnoCam::kBackupSuffix)) return false;
  std::string copy;
  // The project is opened from a copy with the CAM extension, so the backup file itself does not
  // become the project's file.
  if (!CopyBackupAside(backup, cam::kCamFileExtension, copy)) return false;
  return OpenProject(copy) != nullptr;
}

void CamWindows::UpdateCommands() {
  const bool active = ActiveFrame() != nullptr;
  for (QMenu* menu : {toolpathsMenu_, bridgesMenu_}) menu->menuAction()->setVisible(active);
  // The map is still null while the constructor runs and it is being built, and an update may come
  // in then.
  if (commands_) commands_->UpdateCommands();
  // This comes after the map's update and only ever enables; without an active CAM window the
  // frame's states are left as they are.
  if (active) frame_.EnableActiveDocumentCommands(true);
}

}  // namespace docwindows
