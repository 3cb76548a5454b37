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

constexpr const char* kBackupExtension = ".bck1";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The ".kw1" filter's pair followed by the DXF filter's: "text|pattern|text|pattern||".
std::string JoinFilters(const std::string& first, const std::string& second) {
  std::string head = first;
  while (!head.empty() && head.back() == '|') head.pop_back();
  return head + "|" + second;
}

}  // namespace

std::string OpenFileFilter() {
  return JoinFilters(platform::LoadString(platform::kStrCadFileFilter), platform::LoadString(platform::kStrDxfFileFilter));
}

struct CadWindows::Window {
  std::unique_ptr<CDocCad> document;
  QPointer<CChildFrameCad> frame;
};

CadWindows::CadWindows(CMainFrame& frame, CadViewFactory makeView) : frame_(frame), makeView_(std::move(makeView)) {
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
  frame_.AddWindowDeactivation(viewMenu_, [this](QMdiSubWindow* active) {
    for (CChildFrameCad* f : Frames()) {
      if (f != active) f->OnMDIActivate(false);
    }
  });
  QObject::connect(&frame_.MdiArea(), &QMdiArea::subWindowActivated, viewMenu_, [this](QMdiSubWindow* window) {
    // The program losing the focus is no change of window: the current one stays active.
    if (window == nullptr) window = frame_.MdiArea().currentSubWindow();
    if (auto* cad = dynamic_cast<CChildFrameCad*>(window)) cad->OnMDIActivate(true);
    UpdateCommands();
  });
  UpdateCommands();
  backupClock_ = &docio::Now;
  backupTimer_ = new QTimer(viewMenu_);
  backupTimer_->setInterval(kBackupTickMs);
  QObject::connect(backupTimer_, &QTimer::timeout, viewMenu_, [this] { BackupTick(); });
  backupTimer_->start();
}

CadWindows::~CadWindows() {
  // Deleting a frame activates another one: no activation may reach frames half destroyed.
  QObject::disconnect(&frame_.MdiArea(), &QMdiArea::subWindowActivated, viewMenu_, nullptr);
  frame_.RemoveWindowDeactivation(viewMenu_);
  frame_.SetDocumentCommands({});
  frame_.SetDocumentOpener(nullptr);
  frame_.SetHandOffOpener(nullptr);
  // The frames go first: their views still reach the documents.
  for (auto& w : windows_) delete w->frame.data();
  windows_.clear();
  // Closed windows whose deletion no event loop ran any more take their documents with them now.
  for (QPointer<CChildFrameCad>& closed : closing_) delete closed.data();
  closing_.clear();
  crashrecord::SetRecoveryBackups({});
  delete viewMenu_;
}

CChildFrameCad* CadWindows::Show(std::unique_ptr<CDocCad> document) {
  auto window = std::make_unique<Window>();
  window->document = std::move(document);
  auto* frame = new CChildFrameCad(*window->document, frame_);
  window->frame = frame;
  if (!frame->OnCreateClient(makeView_)) {
    delete frame;
    return nullptr;
  }
  frame->SetClosedHandler([this](CChildFrameCad& closed) { OnFrameClosed(closed); });
  frame_.MdiArea().addSubWindow(frame);
  windows_.push_back(std::move(window));
  frame->GetView()->OnInitialUpdate();
  frame->ActivateFrame();
  frame_.MdiArea().setActiveSubWindow(frame);
  PublishBackups();
  UpdateCommands();
  return frame;
}

CDocCad* CadWindows::NewDocument() {
  auto document = std::make_unique<CDocCad>();
  if (!document->OnNewDocument()) return nullptr;
  // A second new drawing is told apart from the first in the tabs and the Save As name.
  document->SetTitle(FreeTitle(document->GetTitle()));
  CDocCad* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

std::string CadWindows::FreeTitle(const std::string& base) const {
  std::vector<std::string> taken;
  for (const QMdiSubWindow* w : frame_.MdiArea().subWindowList()) taken.push_back(w->windowTitle().toStdString());
  return UnusedTitle(base, taken);
}

CDocCad* CadWindows::OpenHandedDrawing(const std::string& path) {
  auto document = std::make_unique<CDocCad>();
  const bool read = document->OpenAsNewDrawing(path);
  // The file was the hand-off's carrier; the drawing lives on in the window until it is saved.
  std::error_code ec;
  fs::remove(path, ec);
  if (!read) return nullptr;
  document->SetTitle(FreeTitle(document->GetTitle()));
  CDocCad* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

CDocCad* CadWindows::OpenDocument(const std::string& path) {
  // A drawing already open comes to the front instead of a second copy.
  std::error_code ec;
  for (auto& w : windows_) {
    const std::string& open = w->document->GetPathName();
    if (!open.empty() && fs::equivalent(open, path, ec)) {
      frame_.MdiArea().setActiveSubWindow(w->frame);
      return w->document.get();
    }
  }
  auto document = std::make_unique<CDocCad>();
  std::string opened = path;
  if (!document->OnOpenDocument(opened)) return nullptr;
  CDocCad* made = document.get();
  return Show(std::move(document)) != nullptr ? made : nullptr;
}

void CadWindows::OnFileOpen() {
  const auto path = GetDocumentPrompts().askOpenPath(OpenFileFilter());
  if (path) OpenDocument(*path);
}

CChildFrameCad* CadWindows::ActiveFrame() const {
  // The current window also while the program has not the focus (a menu run from a script).
  return dynamic_cast<CChildFrameCad*>(frame_.MdiArea().currentSubWindow());
}

CDocCad* CadWindows::ActiveDocument() const {
  CChildFrameCad* frame = ActiveFrame();
  return frame != nullptr ? &frame->GetDocument() : nullptr;
}

std::vector<CChildFrameCad*> CadWindows::Frames() const {
  std::vector<CChildFrameCad*> frames;
  for (const auto& w : windows_) {
    if (w->frame) frames.push_back(w->frame.data());
  }
  return frames;
}

bool CadWindows::SaveActive() {
  CDocCad* document = ActiveDocument();
  if (document == nullptr) return false;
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
  return frame != nullptr && frame->close();
}

bool CadWindows::CloseAll() {
  for (CChildFrameCad* frame : Frames()) {
    if (!frame->close()) return false;
  }
  return true;
}

void CadWindows::OnFrameClosed(CChildFrameCad& frame) {
  const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->frame == &frame; });
  if (it == windows_.end()) return;
  // The frame leaves the area at once and is deleted once its close has returned; the document
  // goes with it, after the view.
  std::shared_ptr<CDocCad> document(std::move((*it)->document));
  windows_.erase(it);
  frame_.MdiArea().removeSubWindow(&frame);
  QObject::connect(&frame, &QObject::destroyed, [document]() mutable { document.reset(); });
  closing_.erase(std::remove_if(closing_.begin(), closing_.end(), [](const auto& p) { return p.isNull(); }),
                 closing_.end());
  closing_.emplace_back(&frame);
  frame.deleteLater();
  PublishBackups();
  UpdateCommands();
}

void CadWindows::RefreshTitles() {
  for (const auto& w : windows_) {
    if (w->frame) w->frame->RefreshTitle();
  }
}

void CadWindows::UpdateCommands() {
  RefreshTitles();
  const bool active = ActiveFrame() != nullptr;
  frame_.EnableActiveDocumentCommands(active);
  viewMenu_->menuAction()->setVisible(active);
  // Its own zooms' keys (given by the command map) are a CAM window's while one is active.
  for (QAction* a : viewMenu_->actions()) {
    const QString name = a->objectName();
    if (name == QLatin1String("ZoomIn") || name == QLatin1String("ZoomOut") || name == QLatin1String("ZoomExtents"))
      a->setEnabled(active);
  }
}

int CadWindows::CountModified() const {
  int count = 0;
  for (const auto& w : windows_) count += w->document->GetDisegno()->GetChanges() > 0 ? 1 : 0;
  return count;
}

std::vector<std::string> CadWindows::SaveModifiedDrawings() {
  std::vector<std::string> paths;
  for (auto& w : windows_) {
    CDocCad& document = *w->document;
    if (document.GetDisegno()->GetChanges() > 0) document.SalvaConNome();
    if (!document.GetPathName().empty()) paths.push_back(document.GetPathName());
  }
  PublishBackups();
  return paths;
}

std::vector<fs::path> CadWindows::BackupPaths() const {
  std::vector<fs::path> paths;
  for (const auto& w : windows_) {
    const auto names = docio::BackupState::NamesFor(w->document->GetDisegno()->GetPathName(), CDisegno::kUnnamedName,
                                                    CDisegno::kBackupSuffix);
    if (names) paths.push_back(names->final);
  }
  return paths;
}

int CadWindows::BackupTick() {
  int started = 0;
  const std::int64_t now = backupClock_();
  for (auto& w : windows_) {
    if (w->document->BackupDue(now) && w->document->AvviaBackup()) ++started;
  }
  return started;
}

void CadWindows::PublishBackups() const {
  std::vector<fs::path> backups = BackupPaths();
  if (otherBackups_) {
    const std::vector<fs::path> other = otherBackups_();
    backups.insert(backups.end(), other.begin(), other.end());
  }
  crashrecord::SetRecoveryBackups(backups);
}

bool CopyBackupAside(const fs::path& backup, const std::string& extension, std::string& copy) {
  copy = MakeFreeFileName(backup.string() + extension);
  std::error_code ec;
  if (!copy.empty() && fs::copy_file(backup, copy, fs::copy_options::overwrite_existing, ec)) return true;
  const std::string reason = copy.empty() ? std::string("no free name is left beside it") : ec.message();
  platform::ShowMessage(platform::FormatPrintf("The backup '%s' cannot be recovered: it cannot be copied beside itself (%s).",
                                               {backup.string(), reason}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

bool CadWindows::OpenBackup(const fs::path& backup) {
  if (Lower(backup.extension().string()) != kBackupExtension) return false;
  std::string copy;
  if (!CopyBackupAside(backup, kCadFileExtension, copy)) return false;
  return OpenDocument(copy) != nullptr;
}

}  // namespace docwindows
