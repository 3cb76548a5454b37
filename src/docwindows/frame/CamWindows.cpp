// The CAM windows of the main frame (see CamWindows.h).
#include "docwindows/frame/CamWindows.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "app/frame/MainFrame.h"
#include "cam/project/CamProject.h"
#include "docwindows/commands/CamCommandMap.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/commands/CamViewMenus.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/view/ViewCamTree.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/files/FileHelpers.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace docwindows {

namespace {

// Makes the main frame's document commands serve both kinds of window: Save, Save As and Close go
// to the active CAM window, or to the CAD side when there is none, and paths to open are sorted by
// extension. A project is created or read first, then handed to Show, which makes its frame, runs
// the initial update and activates it. Backup lists are published through the CAD side, so that
// object must outlive this one.
std::string WithoutEnd(std::string filter) {
  while (!filter.empty() && filter.back() == '|') filter.pop_back();
  return filter;
}

// The backups File > Open recovers (the Crash recovery filter).
constexpr const char* kBackupFileFilter = "Backup of Cad file (*.bck1)|*.bck1|Backup of Cam file (*.bck2)|*.bck2||";

bool IsCamPath(const std::string& path) { return HasFileExtension(path, cam::kCamFileExtension); }

}  // namespace

std::string OpenAnyFileFilter() {
  // Each string table filter is cut to its bare pairs and followed by one bar. The backup filter
  // comes last and whole, so its double bar ends the list.
  return WithoutEnd(platform::LoadString(platform::kStrCadFileFilter)) + "|" +
         WithoutEnd(platform::LoadString(platform::kStrCamFileFilter)) + "|" +
         WithoutEnd(platform::LoadString(platform::kStrDxfFileFilter)) + "|" + kBackupFileFilter;
}

CamWindows::CamWindows(CMainFrame& frame, CadWindows& cad) : frame_(frame), cad_(cad), windows_(frame) {
  // These replace the commands and the opener that the CadWindows constructor set, so this object
  // has to be built after it. The hand-off opener is not touched and still leads to the CAD
  // windows.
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
  // CAD windows are asked first. If one stays open, the && stops there and no CAM window is asked
  // to close.
  commands.closeAll = [this] { return cad_.CloseAll() && CloseAll(); };

  frame_.SetDocumentCommands(std::move(commands));
  frame_.SetDocumentOpener([this](const fs::path& path) { Open(path.string()); });
  // CadWindows calls this at each publish, so the CAM paths are gathered fresh and not stored
  // there.
  cad_.SetOtherBackups([this] { return BackupPaths(); });

  // File > New Cam Project... right below File > New.
  QAction* open = frame_.findChild<QAction*>(QStringLiteral("command%1").arg(kFileOpenCommand));
  for (QAction* top : frame_.menuBar()->actions()) {
    QMenu* menu = top->menu();
    // When the frame has no Open action every menu is passed over, and no New Cam Project entry is
    // made.
    if (menu == nullptr || open == nullptr || !menu->actions().contains(open)) continue;
    newProject_ = new QAction(QStringLiteral("New Cam Project..."), menu);
    newProject_->setObjectName(QStringLiteral("command%1").arg(kNewCamProjectCommand));
    // insertAction puts the entry before Open, which is right below New as long as Open follows
    // New.
    menu->insertAction(open, newProject_);
    QObject::connect(newProject_, &QAction::triggered, menu, [this] { NewProject(); });
  }
  toolpathsMenu_ = frame_.menuBar()->addMenu(QStringLiteral("&Toolpaths"));
  toolpathsMenu_->setObjectName(QStringLiteral("CamToolpathsMenu"));
  // Filled at each opening, because the undo names and enabled states depend on the window active
  // at that moment.
  QObject::connect(toolpathsMenu_, &QMenu::aboutToShow, toolpathsMenu_, [this] { FillToolpathsMenu(); });
  bridgesMenu_ = frame_.menuBar()->addMenu(QStringLiteral("&Bridges"));
  bridgesMenu_->setObjectName(QStringLiteral("CamBridgesMenu"));
  QObject::connect(bridgesMenu_, &QMenu::aboutToShow, bridgesMenu_, [this] {
    if (CChildFrameCam* f = ActiveFrame()) FillCamBridgesMenu(*bridgesMenu_, *f);
  });
  windows_.FollowActivation(toolpathsMenu_, [this] { UpdateCommands(); });
  // After the windows' own activation (connected before): the combos and states follow.
  commands_ = std::make_unique<CamCommandMap>(frame_, *this);
  // The map's menus before the Toolpaths and Bridges menus.
  for (QAction* own : {toolpathsMenu_->menuAction(), bridgesMenu_->menuAction()}) {
    // Removing and adding again moves an entry to the end of the menu bar without deleting it, so
    // Toolpaths and then Bridges come last.
    frame_.menuBar()->removeAction(own);
    frame_.menuBar()->addAction(own);
  }
  UpdateCommands();
}

QMenu* CamWindows::ViewMenu() const { return commands_->Menu(CadMenu::View); }

CamWindows::~CamWindows() {
  // The activation signals are cut first, since deleting the windows changes the active one and
  // would otherwise call into this object while it is taken down.
  windows_.StopFollowing(toolpathsMenu_);
  // commands_ is still alive while the windows are deleted, so its own activation connection has
  // to be cut by hand.
  if (commands_) QObject::disconnect(&frame_.MdiArea(), &QMdiArea::subWindowActivated, commands_.get(), nullptr);
  // The frame's document commands reach these windows: they go with them.
  frame_.SetDocumentCommands({});
  frame_.SetDocumentOpener(nullptr);
  windows_.DeleteAll();
  // Cleared before publishing, so the crash record is left with the CAD backups alone and
  // BackupPaths is not called on this object again.
  cad_.SetOtherBackups(nullptr);
  cad_.PublishBackups();
  commands_.reset();
  delete toolpathsMenu_;
  delete bridgesMenu_;
  delete newProject_;
}

void CamWindows::FillToolpathsMenu() {
  // clear also deletes the actions the menu owns, and their connections with them, so repeated
  // openings do not pile up handlers. Without an active CAM window the menu stays empty.
  toolpathsMenu_->clear();
  if (CChildFrameCam* f = ActiveFrame()) {
    // Undo and Redo named by their steps, run as the typed words U and REDO.
    CPilaUndo& steps = f->GetDocument().GetDisegno()->GetUndoStack();
    // keyword is captured as a bare pointer, which holds because both calls below pass string
    // literals.
    const auto addStep = [this](const QString& text, bool enabled, const char* keyword, const char* name) {
      QAction* a = toolpathsMenu_->addAction(text);
      a->setObjectName(QString::fromUtf8(name));
      a->setEnabled(enabled);
      QObject::connect(a, &QAction::triggered, toolpathsMenu_, [this, keyword] {
        if (CChildFrameCam* active = ActiveFrame()) {
          // The command runs first, so the redraw and the refilled tree show the project after the
          // step.
          active->GetPane()->EseguiComando(keyword);
          active->Commands()->Redraw();
          active->GetTree()->FillTree(-1);
        }
      });
    };
    // With a step to undo, the entry carries its name; otherwise it shows the plain text and is
    // disabled. Redo below follows the same pattern.
    addStep(
        QString::fromStdString(steps.CanUndo() ? platform::FormatString(platform::kStrUndoNamed, {steps.GetUndoName()})
                                               : platform::LoadString(platform::kStrUndoPlain)),
        steps.CanUndo(), "U", "Command33152");
    addStep(
        QString::fromStdString(steps.CanRedo() ? platform::FormatString(platform::kStrRedoNamed, {steps.GetRedoName()})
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

// Takes ownership of the document and returns its frame, or null when no frame could be made, as
// happens without an installed command pane.
CChildFrameCam* CamWindows::Show(std::unique_ptr<CDocCam> document) {
  CChildFrameCam* frame = windows_.Add(std::move(document), [this](CDocCam& opened) -> CChildFrameCam* {
    auto* made = new CChildFrameCam(opened, &frame_);
    // As the closed handler is not set yet, deleting the frame here does not run OnFrameClosed.
    if (!made->OnCreateClient()) {
      delete made;
      return nullptr;
    }
    made->SetClosedHandler([this](CChildFrameCam& closed) { OnFrameClosed(closed); });
    return made;
  });
  if (frame == nullptr) return nullptr;
  // Done before the frame is shown and made active, so the command update at the end works with a
  // view that has had its initial update.
  frame->GetViewLink()->OnInitialUpdate();
  frame->showMaximized();
  frame_.MdiArea().setActiveSubWindow(frame);
  cad_.PublishBackups();
  UpdateCommands();
  return frame;
}

void CamWindows::RefreshTitles() { windows_.RefreshTitles(); }

CDocCam* CamWindows::NewProject() {
  auto document = std::make_unique<CDocCam>();
  if (!document->OnNewDocument()) return nullptr;
  // Told apart from the other new drawings and projects in the tabs and the Save As name.
  document->SetTitle(FreeWindowTitle(frame_.MdiArea(), document->GetTitle()));
  // Kept for the return value, as the move empties the unique_ptr; null is returned instead when
  // Show fails.
  CDocCam* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

CDocCam* CamWindows::OpenProject(const std::string& path) {
  // A project already open under this path is brought forward, so one file does not get two
  // documents.
  if (CDocCam* open = windows_.Activate(path)) return open;
  auto document = std::make_unique<CDocCam>();
  if (!document->OnOpenDocument(path)) return nullptr;
  CDocCam* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

void CamWindows::Open(const std::string& path) {
  // Backups are told apart from ordinary files first: "part.bck2" is copied to a free name such as
  // "part.bck2.kw2" and opened as a project. Whatever matches none of the three tests, DXF files
  // included, goes to the CAD side.
  if (HasFileExtension(path, CDisegnoCam::kBackupSuffix)) {
    OpenBackup(path);
  } else if (HasFileExtension(path, CDisegno::kBackupSuffix)) {
    cad_.OpenBackup(path);
  } else if (IsCamPath(path)) {
    OpenProject(path);
  } else {
    cad_.OpenDocument(path);
  }
}

CChildFrameCam* CamWindows::ActiveFrame() const { return windows_.Active(); }

std::vector<CChildFrameCam*> CamWindows::Frames() const { return windows_.Frames(); }

bool CamWindows::CloseAll() { return windows_.CloseAll(); }

void CamWindows::OnFrameClosed(CChildFrameCam& frame) {
  // When Release answers false nothing more is done; otherwise the backups and menus are renewed
  // from the windows that remain.
  if (!windows_.Release(frame)) return;
  cad_.PublishBackups();
  UpdateCommands();
}

int CamWindows::CountModified() const { return windows_.CountModified(); }

std::vector<std::string> CamWindows::SaveModifiedProjects() {
  std::vector<std::string> paths;
  windows_.ForEach([&paths](CDocCam& document, CChildFrameCam* frame) {
    // The chain saves only a project with changes, and renews the title only after a successful
    // Save As with a frame at hand. The path below is collected in every case, so unmodified
    // projects are listed too.
    if (document.GetDisegno()->GetChanges() > 0 && document.FileSaveAs() && frame != nullptr) frame->RefreshTitle();
    if (!document.GetPathName().empty()) paths.push_back(document.GetPathName());
  });
  cad_.PublishBackups();
  return paths;
}

std::vector<fs::path> CamWindows::BackupPaths() const {
  return windows_.BackupPaths(CDisegnoCam::kUnnamedName, CDisegnoCam::kBackupSuffix);
}

bool CamWindows::OpenBackup(const fs::path& backup) {
  // Refuses other kinds before copying, then opens the copy as a project, so later work is tied to
  // the copy and not to the backup.
  return RecoverBackup(backup, CDisegnoCam::kBackupSuffix, cam::kCamFileExtension,
                       [this](const std::string& copy) { return OpenProject(copy) != nullptr; });
}

void CamWindows::UpdateCommands() {
  const bool active = ActiveFrame() != nullptr;
  for (QMenu* menu : {toolpathsMenu_, bridgesMenu_}) menu->menuAction()->setVisible(active);
  // The activation hook is connected before commands_ is made in the constructor, so a call in
  // between finds it null.
  if (commands_) commands_->UpdateCommands();
  // Passes only true: without an active CAM window a CAD window may be active, and false here
  // would undo what CadWindows::UpdateCommands enabled for it.
  if (active) frame_.EnableActiveDocumentCommands(true);
}

}  // namespace docwindows
