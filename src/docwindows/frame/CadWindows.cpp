// The CAD windows of the main frame (see CadWindows.h).
#include "docwindows/frame/CadWindows.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "app/errors/CrashRecord.h"
#include "app/frame/MainFrame.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/document/DocumentPrompts.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/files/FileHelpers.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace fs = std::filesystem;

namespace docwindows {

namespace {

// The ".kw1" filter's pair followed by the DXF filter's: "text|pattern|text|pattern||".
std::string JoinFilters(const std::string& first, const std::string& second) {
  // Only the first filter loses its closing bars: "A|*.a||" and "B|*.b||" give "A|*.a|B|*.b||".
  // Left in place, the first double bar would end the list before the second filter.
  std::string head = first;
  while (!head.empty() && head.back() == '|') head.pop_back();
  return head + "|" + second;
}

}  // namespace

std::string OpenFileFilter() {
  return JoinFilters(platform::LoadString(platform::kStrCadFileFilter),
                     platform::LoadString(platform::kStrDxfFileFilter));
}

// Hooks the frame's commands to this object, builds the View menu, then follows window activation
// and starts the backup timer. The frame keeps lambdas that capture this, so the destructor has to
// clear them.
CadWindows::CadWindows(CMainFrame& frame, CadViewFactory makeView)
    : frame_(frame), makeView_(std::move(makeView)), windows_(frame) {
  CMainFrame::DocumentCommands commands;
  commands.fileNew = [this] { NewDocument(); };
  commands.fileOpen = [this] { OnFileOpen(); };
  commands.fileSave = [this] { SaveActive(); };
  commands.fileSaveAs = [this] { SaveActiveAs(); };
  commands.fileClose = [this] { CloseActive(); };
  commands.closeAll = [this] { return CloseAll(); };
  frame_.SetDocumentCommands(std::move(commands));
  frame_.SetDocumentOpener([this](const fs::path& path) { OpenDocument(path.string()); });
  frame_.SetHandOffOpener([this](const fs::path& path) { return OpenHandedDrawing(path.string()) != nullptr; });

  viewMenu_ = frame_.menuBar()->addMenu(QStringLiteral("&View"));
  viewMenu_->setObjectName(QStringLiteral("CadViewMenu"));
  const auto addZoom = [this](const char* text, const char* name, void (ICadDocumentView::*zoom)()) {
    QAction* action = viewMenu_->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromUtf8(name));
    // The active window is looked up when the action fires, not when the menu is built, so one
    // action serves whichever CAD window is active and does nothing without one.
    QObject::connect(action, &QAction::triggered, viewMenu_, [this, zoom] {
      if (CChildFrameCad* active = ActiveFrame(); active != nullptr && active->GetView() != nullptr)
        (active->GetView()->*zoom)();
    });
  };
  addZoom("Zoom &Extents", "ZoomExtents", &ICadDocumentView::ZoomExtents);
  addZoom("Zoom &In", "ZoomIn", &ICadDocumentView::ZoomIn);
  addZoom("Zoom &Out", "ZoomOut", &ICadDocumentView::ZoomOut);
  // Every window of every kind lets go before the new one takes over (a CAM window's deactivation
  // would otherwise remove the strip and the palette a CAD window just set up).
  windows_.FollowActivation(viewMenu_, [this] { UpdateCommands(); });
  // Sets the starting state without waiting for an activation; with no active window the View menu
  // is hidden.
  UpdateCommands();
  backupClock_ = &docio::Now;
  backupTimer_ = new QTimer(viewMenu_);
  backupTimer_->setInterval(kBackupTickMs);
  // viewMenu_ is the timer's parent as well as the connection's context, so deleting the menu in
  // the destructor also ends the ticks.
  QObject::connect(backupTimer_, &QTimer::timeout, viewMenu_, [this] { BackupTick(); });
  backupTimer_->start();
}

// Activation following stops and the frame's handlers are emptied before the windows are deleted,
// so nothing calls back into an object being taken down. viewMenu_ goes last: StopFollowing needs
// it, and it owns the timer.
CadWindows::~CadWindows() {
  windows_.StopFollowing(viewMenu_);
  frame_.SetDocumentCommands({});
  frame_.SetDocumentOpener(nullptr);
  frame_.SetHandOffOpener(nullptr);
  windows_.DeleteAll();
  crashrecord::SetRecoveryBackups({});
  delete viewMenu_;
}

// Takes ownership of the document and returns its frame, or null when no frame could be made. The
// callers pass a document that is already filled, since the initial update runs here.
CChildFrameCad* CadWindows::Show(std::unique_ptr<CDocCad> document) {
  CChildFrameCad* frame = windows_.Add(std::move(document), [this](CDocCad& opened) -> CChildFrameCad* {
    auto* made = new CChildFrameCad(opened, frame_);
    // The closed handler is set only after this succeeds, so deleting a half-made frame does not
    // reach OnFrameClosed.
    if (!made->OnCreateClient(makeView_)) {
      delete made;
      return nullptr;
    }
    made->SetClosedHandler([this](CChildFrameCad& closed) { OnFrameClosed(closed); });
    return made;
  });
  if (frame == nullptr) return nullptr;
  // The initial update comes before the two activation calls, so what they set off finds a view
  // that has had it.
  frame->GetView()->OnInitialUpdate();
  frame->ActivateFrame();
  frame_.MdiArea().setActiveSubWindow(frame);
  // The new document may add a backup path, so the crash record gets a fresh list.
  PublishBackups();
  UpdateCommands();
  return frame;
}

CDocCad* CadWindows::NewDocument() {
  auto document = std::make_unique<CDocCad>();
  if (!document->OnNewDocument()) return nullptr;
  // A second new drawing is told apart from the first in the tabs and the Save As name.
  document->SetTitle(FreeWindowTitle(frame_.MdiArea(), document->GetTitle()));
  // Taken before the move, which leaves the unique_ptr null. It is returned only when Show
  // succeeded; otherwise the caller gets null instead of a pointer to a document without a window.
  CDocCad* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

CDocCad* CadWindows::OpenHandedDrawing(const std::string& path) {
  auto document = std::make_unique<CDocCad>();
  const bool read = document->OpenAsNewDrawing(path);
  // The file was the hand-off's carrier; the drawing lives on in the window until it is saved.
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing, and its result does not affect
  // the opening.
  fs::remove(path, ec);
  if (!read) return nullptr;
  document->SetTitle(FreeWindowTitle(frame_.MdiArea(), document->GetTitle()));
  CDocCad* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

CDocCad* CadWindows::OpenDocument(const std::string& path) {
  // A drawing already open comes to the front instead of a second copy.
  if (CDocCad* open = windows_.Activate(path)) return open;
  auto document = std::make_unique<CDocCad>();
  std::string opened = path;
  // On failure the unique_ptr deletes the document here, before any window is made for it.
  if (!document->OnOpenDocument(opened)) return nullptr;
  CDocCad* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

void CadWindows::OnFileOpen() {
  const auto path = GetDocumentPrompts().askOpenPath(OpenFileFilter());
  if (path) OpenDocument(*path);
}

CChildFrameCad* CadWindows::ActiveFrame() const { return windows_.Active(); }

CDocCad* CadWindows::ActiveDocument() const {
  CChildFrameCad* frame = ActiveFrame();
  return frame != nullptr ? &frame->GetDocument() : nullptr;
}

std::vector<CChildFrameCad*> CadWindows::Frames() const { return windows_.Frames(); }

bool CadWindows::SaveActive() {
  CDocCad* document = ActiveDocument();
  if (document == nullptr) return false;
  // The result is kept while the backup list and the titles are renewed, which happens after a
  // failed save too. SalvaConNome below is handled the same way.
  const bool ok = document->Salva();
  PublishBackups();
  RefreshTitles();
  return ok;
}

bool CadWindows::SaveActiveAs() {
  CDocCad* document = ActiveDocument();
  if (document == nullptr) return false;
  const bool ok = document->SalvaConNome();
  PublishBackups();
  RefreshTitles();
  return ok;
}

bool CadWindows::CloseActive() {
  CChildFrameCad* frame = ActiveFrame();
  // QWidget::close answers false when the window refused to close, so false means either no active
  // window or one that stayed open.
  return frame != nullptr && frame->close();
}

bool CadWindows::CloseAll() { return windows_.CloseAll(); }

void CadWindows::OnFrameClosed(CChildFrameCad& frame) {
  // When Release answers false, backups and commands are left as they are. Otherwise the list is
  // rebuilt after the release, from the windows still held.
  if (!windows_.Release(frame)) return;
  PublishBackups();
  UpdateCommands();
}

void CadWindows::RefreshTitles() { windows_.RefreshTitles(); }

void CadWindows::UpdateCommands() {
  RefreshTitles();
  const bool active = ActiveFrame() != nullptr;
  frame_.EnableActiveDocumentCommands(active);
  // The menu bar shows a menu through its menuAction, so visibility is set on that action and not
  // on the popup.
  viewMenu_->menuAction()->setVisible(active);
  // Its own zooms' keys (given by the command map) are a CAM window's while one is active.
  for (QAction* a : viewMenu_->actions()) {
    const QString name = a->objectName();
    // Other actions in this menu keep their own state; only these three names are switched.
    if (name == QLatin1String("ZoomIn") || name == QLatin1String("ZoomOut") || name == QLatin1String("ZoomExtents"))
      a->setEnabled(active);
  }
}

int CadWindows::CountModified() const { return windows_.CountModified(); }

std::vector<std::string> CadWindows::SaveModifiedDrawings() {
  std::vector<std::string> paths;
  // Save As runs only for a change count above zero, but the path is collected either way. An
  // unmodified drawing with a path is therefore listed, and so is one whose Save As failed if it
  // already had a path.
  windows_.ForEach([&paths](CDocCad& document, CChildFrameCad*) {
    if (document.GetDisegno()->GetChanges() > 0) document.SalvaConNome();
    if (!document.GetPathName().empty()) paths.push_back(document.GetPathName());
  });
  PublishBackups();
  return paths;
}

std::vector<fs::path> CadWindows::BackupPaths() const {
  return windows_.BackupPaths(CDisegno::kUnnamedName, CDisegno::kBackupSuffix);
}

int CadWindows::BackupTick() {
  int started = 0;
  // Read once, so that all documents in this tick are judged by the same moment.
  const std::int64_t now = backupClock_();
  windows_.ForEach([&started, now](CDocCad& document, CChildFrameCad*) {
    // A document that is not due is not asked to start. With three drawings, two of them due and
    // one of those failing to start, the tick returns 1.
    if (document.BackupDue(now) && document.AvviaBackup()) ++started;
  });
  return started;
}

// Hands over a complete list each time, CAD backups first: two CAD paths and one CAM path make
// three entries. Callers run it whenever a window or a path may have changed.
void CadWindows::PublishBackups() const {
  std::vector<fs::path> backups = BackupPaths();
  if (otherBackups_) {
    // Kept in a local because begin and end must come from the same vector; two calls would give
    // two separate ones.
    const std::vector<fs::path> other = otherBackups_();
    backups.insert(backups.end(), other.begin(), other.end());
  }
  crashrecord::SetRecoveryBackups(backups);
}

bool CopyBackupAside(const fs::path& backup, const std::string& extension, std::string& copy) {
  // The extension is appended, not exchanged: "part.bck1" with ".kw1" asks for a free name based
  // on "part.bck1.kw1".
  copy = MakeFreeFileName(backup.string() + extension);
  std::error_code ec;
  // The empty name is tested first, so no copy is tried without a target. In that case ec holds no
  // error, which is why the reason below is chosen by the name.
  if (!copy.empty() && fs::copy_file(backup, copy, fs::copy_options::overwrite_existing, ec)) return true;
  const std::string reason = copy.empty() ? std::string("no free name is left beside it") : ec.message();
  platform::ShowMessage(
      platform::FormatPrintf("The backup '%s' cannot be recovered: it cannot be copied beside itself (%s).",
                             {backup.string(), reason}),
      platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

// Looks at the last extension only: "A.BCK1" matches ".bck1", while "a.bck1.kw1" does not. Just
// the path's side is lowered, so an upper-case argument would not match.
bool HasFileExtension(const fs::path& path, const std::string& extension) {
  std::string e = path.extension().string();
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
  // which a plain char can hold for non-ASCII bytes.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return e == extension;
}

bool RecoverBackup(const fs::path& backup, const std::string& backupExtension, const std::string& fileExtension,
                   const std::function<bool(const std::string&)>& open) {
  // Kind, copy and open are tried in that order, and the first failure ends it. A wrong kind is
  // refused before a file is created.
  if (!HasFileExtension(backup, backupExtension)) return false;
  std::string copy;
  if (!CopyBackupAside(backup, fileExtension, copy)) return false;
  // The opener gets the copy's path, so the document is tied to the copy and the backup file keeps
  // its content.
  return open(copy);
}

bool CadWindows::OpenBackup(const fs::path& backup) {
  // The copy goes through OpenDocument like any other drawing; its null result becomes false here.
  return RecoverBackup(backup, CDisegno::kBackupSuffix, kCadFileExtension,
                       [this](const std::string& copy) { return OpenDocument(copy) != nullptr; });
}

}  // namespace docwindows
