// The main frame's creation, its toolbar services and its close; the toolbars themselves are
// built in MainFrameToolbars.cpp.
#include "app/frame/MainFrame.h"

#include <unistd.h>

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "app/frame/AppWindow.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/SplashWnd.h"
#include "app/help/AboutBox.h"
#include "app/help/ContextHelp.h"
#include "app/mdi/SfondoMDI.h"
#include "app/mdi/TabMDI.h"
#include "app/optionsheets/OptionsDocuments.h"
#include "app/optionsheets/OpzioniSheet.h"
#include "app/settings/UnitsDialog.h"
#include "app/shell/AppGlobals.h"
#include "app/toolbars/ToolBarEx.h"
#include "app/windows/ScreenClamp.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"
#include "settings/startup/ShellHooks.h"
#include "settings/startup/StartupNames.h"

using namespace app;

namespace fs = std::filesystem;

namespace {

constexpr int kHelpCommand = 57670;  // the framework's "help": the manual's default page

// Without a screen the size is the invalid QSize of -1 by -1; its height then selects the smallest
// first-run layout.
QSize PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : QSize();
}

// The registry stand-in beside the per-user settings.
fs::path RegistryPath() {
  // The global folder is preferred; while it is still empty the platform's program folder is used.
  const fs::path folder = g_strCartellaAppData.empty() ? platform::AppDataProgramFolder() : g_strCartellaAppData;
  return folder / kRegistryFileName;
}

// The prompt's short form (after the newline), or the whole prompt.
QString CommandTip(int commandId) {
  const std::string& prompt = platform::LoadString(commandId);
  // A prompt "Chooses the unit\nUnits" gives "Units".
  const auto nl = prompt.find('\n');
  return QString::fromStdString(nl == std::string::npos ? prompt : prompt.substr(nl + 1));
}

}  // namespace

// A size passed in replaces the primary screen's for the choice of layout and for the clamping of
// floating toolbars. The tab bar and the background are built on *mdi_, and members are
// initialised in the order of their declaration, so mdi_ must be declared before both.
CMainFrame::CMainFrame(std::optional<QSize> screen, QWidget* parent)
    : QMainWindow(parent),
      screen_(screen ? *screen : PrimaryScreenSize()),
      mdi_(new QMdiArea(this)),
      tabs_(new CTabMDI(*mdi_, this)),
      background_(new CSfondoMDI(*mdi_)),
      m_wndStatusBar(new CStatusBarPanes(this)) {
  setWindowTitle(QString::fromStdString(platform::LoadString(platform::kStrToolbarMain)));
  // Maximised; the normal place covers the screen too, for displays without a window manager
  // (which ignore the maximised state).
  if (const QScreen* primary = QGuiApplication::primaryScreen()) setGeometry(primary->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
  // The program's own tab bar above the child windows in place of the area's tabs.
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  tabs_->setParent(central);
  column->addWidget(tabs_);
  // The stretch factor gives the MDI area all spare height, while the tab bar keeps its own.
  column->addWidget(mdi_, 1);
  mdi_->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(central);
  // The area's child windows are children of its viewport, so eventFilter learns there of windows
  // that come and go.
  mdi_->viewport()->installEventFilter(this);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    // The program losing the focus is no change of window: the current one stays active.
    QMdiSubWindow* active = window != nullptr ? window : mdi_->currentSubWindow();
    // An owner destroyed without removing its handler leaves a null pointer here and is skipped.
    // The loop walks the list itself, so a handler must not add or remove entries.
    for (auto& [owner, deactivate] : deactivations_)
      if (owner) deactivate(active);
    OnSubWindowActivated();
    ScheduleTabUpdate();
  });
  CreateMenus();
  {
    CSettingsIni settings;
    // Stored as shown before anything reads it, so the kShowStored call at the end of this
    // constructor shows the main toolbar whatever the file held before.
    StoreToolbarVisibility(settings, kToolbarMain, 1);
    settings.Flush();
  }
  setStatusBar(m_wndStatusBar);
  // Runs before the toolbars are built and the bar state is read, so an imported layout is already
  // in the registry file by then.
  ImpostaToolbarPrimoAvvio();
  // Ids and names are filled in step, and Toolbar pairs the same index with toolbars_. All three
  // lists must keep the table's order.
  for (const ToolbarRow& row : FrameToolbars()) {
    m_aIdToolbar.push_back(row.id);
    m_aNomiToolbar.push_back(platform::LoadString(row.nameId));
  }
  CreaTutteLeToolbar();
  // restoreState matches toolbars by their object names, so they have to exist before this call.
  RestoreBarState();
  CSplashWnd::BringSplashToTop();  // the start-up's splash stays in front of the new frame
  // The restored state brings places back and may show any bar. All are hidden here so that the
  // frame starts with the main toolbar alone.
  NascondiToolbar();
  MostraToolbar(kToolbarMain, kShowStored, true);
  setAcceptDrops(true);
  // Fires once after each start; a second request within the interval starts the wait anew.
  openRequestTimer_.setSingleShot(true);
  openRequestTimer_.setInterval(kOpenRequestTimerMs);
  connect(&openRequestTimer_, &QTimer::timeout, this, [this] { OnOpenRequestTimer(); });
  // Registered last, so other code that asks for the main window gets a finished frame.
  SetAppMainWindow(this);
}

CMainFrame::~CMainFrame() {
  // The MDI area outlives this part of the frame while the widgets are destroyed: its last
  // activations and viewport events must not reach the handlers of a frame already gone.
  disconnect(mdi_, nullptr, this, nullptr);
  mdi_->viewport()->removeEventFilter(this);
  deactivations_.clear();
  // Cleared only while this frame is the registered one; another window registered since then
  // keeps its place.
  if (AppMainWindow() == this) SetAppMainWindow(nullptr);
}

void CMainFrame::CreateMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* projects = file->addAction(QStringLiteral("&Projects"));
  projects->setStatusTip(CommandTip(platform::kStrPromptProjects));
  ConnectProjectsCommand(*projects);
  fileNew_ = file->addAction(QStringLiteral("&New"));
  fileNew_->setObjectName(QStringLiteral("command%1").arg(kFileNewCommand));
  fileNew_->setShortcut(QKeySequence::New);
  // Stays off until SetDocumentCommands supplies a handler.
  fileNew_->setEnabled(false);
  connect(fileNew_, &QAction::triggered, this, [this] {
    // The member is looked up at each click and not at connection, so handlers installed later
    // work without connecting again.
    if (documentCommands_.fileNew) documentCommands_.fileNew();
  });
  QAction* open = file->addAction(QStringLiteral("&Open..."));
  open->setObjectName(QStringLiteral("command%1").arg(kFileOpenCommand));
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, [this] { OnFileOpen(); });
  fileSave_ = file->addAction(QStringLiteral("&Save"));
  fileSave_->setObjectName(QStringLiteral("command%1").arg(kFileSaveCommand));
  fileSave_->setShortcut(QKeySequence::Save);
  connect(fileSave_, &QAction::triggered, this, [this] {
    if (documentCommands_.fileSave) documentCommands_.fileSave();
  });
  fileSaveAs_ = file->addAction(QStringLiteral("Save &As..."));
  fileSaveAs_->setObjectName(QStringLiteral("command%1").arg(kFileSaveAsCommand));
  connect(fileSaveAs_, &QAction::triggered, this, [this] {
    if (documentCommands_.fileSaveAs) documentCommands_.fileSaveAs();
  });
  fileClose_ = file->addAction(QStringLiteral("&Close"));
  fileClose_->setObjectName(QStringLiteral("command%1").arg(kFileCloseCommand));
  connect(fileClose_, &QAction::triggered, this, [this] {
    if (documentCommands_.fileClose) documentCommands_.fileClose();
  });
  // The keys and the three document actions must all exist before the next call, which switches
  // them off together.
  CreateDocumentKeys();
  EnableActiveDocumentCommands(false);
  file->addSeparator();
  QAction* archive = file->addAction(QStringLiteral("Go to &airfoils archive"));
  archive->setObjectName(QStringLiteral("command%1").arg(kAirfoilArchiveCommand));
  // The enabled state is read once, here, so the hook has to be set before the frame is built. The
  // handler looks the hook up again at each click.
  archive->setEnabled(static_cast<bool>(GetShellHooks().runAirfoilArchive));
  connect(archive, &QAction::triggered, this, [] {
    if (GetShellHooks().runAirfoilArchive) GetShellHooks().runAirfoilArchive();
  });
  file->addSeparator();
  connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);
  QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
  QAction* units = settings->addAction(QStringLiteral("&Unit of measurement"));
  units->setStatusTip(CommandTip(platform::kStrPromptUnits));
  connect(units, &QAction::triggered, this, [this] { OnUnitaMisura(); });
  settings->addSeparator();
  QAction* cadOptions = settings->addAction(QStringLiteral("CAD &Options..."));
  cadOptions->setObjectName(QStringLiteral("cadOptions"));
  connect(cadOptions, &QAction::triggered, this, [this] { OnOptions(optionsheets::SheetKind::Cad); });
  QAction* camOptions = settings->addAction(QStringLiteral("CA&M Options..."));
  camOptions->setObjectName(QStringLiteral("camOptions"));
  connect(camOptions, &QAction::triggered, this, [this] { OnOptions(optionsheets::SheetKind::Cam); });
  QAction* aliases = settings->addAction(QStringLiteral("Command &aliases..."));
  aliases->setObjectName(QStringLiteral("commandAliases"));
  aliases->setEnabled(static_cast<bool>(GetShellHooks().runCommandAliases));
  connect(aliases, &QAction::triggered, this, [] {
    if (GetShellHooks().runCommandAliases) GetShellHooks().runCommandAliases();
  });
  QAction* customize = settings->addAction(QStringLiteral("&Customize toolbar..."));
  customize->setObjectName(QStringLiteral("customizeToolbar"));
  connect(customize, &QAction::triggered, this, [this] {
    // The toolbar shown last is customised; 0 means none has been shown yet and selects the main
    // one. Nothing happens when that toolbar cannot be found.
    if (CToolBarEx* bar = ToolbarEx(m_nUltimaToolbar != 0 ? m_nUltimaToolbar : kToolbarMain)) bar->Customize();
  });
  CreateLanguageMenu();
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  connect(help->addAction(QStringLiteral("&Manual")), &QAction::triggered, this, [] { WinHelp(kHelpCommand, 0); });
  connect(help->addAction(QStringLiteral("What's &This?")), &QAction::triggered, this,
          [] { QWhatsThis::enterWhatsThisMode(); });
  help->addSeparator();
  connect(help->addAction(QStringLiteral("&About Halvane Mold...")), &QAction::triggered, this,
          [this] { OnAppAbout(this); });
}

// The program runs in English only: English is checked with nothing to switch to, and Italian
// says that it is not available.
void CMainFrame::CreateLanguageMenu() {
  QMenu* language = menuBar()->addMenu(QStringLiteral("&Language"));
  QAction* english = language->addAction(QStringLiteral("English"));
  english->setObjectName(QStringLiteral("command%1").arg(kEnglishCommand));
  english->setCheckable(true);
  english->setChecked(true);
  english->setEnabled(false);
  QAction* italian = language->addAction(QStringLiteral("Italian (Italiano)"));
  italian->setObjectName(QStringLiteral("command%1").arg(kItalianCommand));
  connect(italian, &QAction::triggered, this, [] {
    platform::ShowMessage(platform::LoadString(platform::kStrItalianNotAvailable), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Information);
  });
}

void CMainFrame::ConnectProjectsCommand(QAction& action) {
  // As with the archive command, the hook must be in place when the menu is built, or the entry
  // stays disabled.
  action.setEnabled(static_cast<bool>(GetShellHooks().runProjectsDialog));
  connect(&action, &QAction::triggered, this, [] {
    if (GetShellHooks().runProjectsDialog) GetShellHooks().runProjectsDialog();
  });
}

void CMainFrame::SetDocumentCommands(DocumentCommands commands) {
  // Replaces the whole set, so a handler left empty in the new one is gone even if it was set
  // before.
  documentCommands_ = std::move(commands);
  fileNew_->setEnabled(static_cast<bool>(documentCommands_.fileNew));
  // New handlers start as if no document were active: Save, Save As and Close stay off until
  // EnableActiveDocumentCommands is called with true.
  EnableActiveDocumentCommands(false);
}

void CMainFrame::EnableActiveDocumentCommands(bool enabled) {
  // An entry needs both an active document and a handler, so a missing handler never leaves an
  // enabled entry that does nothing.
  fileSave_->setEnabled(enabled && documentCommands_.fileSave);
  fileSaveAs_->setEnabled(enabled && documentCommands_.fileSaveAs);
  fileClose_->setEnabled(enabled && documentCommands_.fileClose);
  // The extra keys have no such handler test and follow the flag alone.
  for (QAction* key : documentKeys_) key->setEnabled(enabled);
}

void CMainFrame::CreateDocumentKeys() {
  // The keys of the CAD and CAM windows' accelerator table that no menu item carries.
  const auto add = [this](int id, const QKeySequence& key, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("key%1").arg(id));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // No menu carries these actions, so they must be added to the frame itself; a shortcut works
    // only through a widget that holds its action.
    addAction(action);
    connect(action, &QAction::triggered, this, std::move(run));
    documentKeys_.push_back(action);
  };
  // A second key for Open beside the menu's own. Unlike the menu entry it is off while no document
  // is active.
  add(kFileOpenCommand, QKeySequence(Qt::CTRL | Qt::Key_A), [this] { OnFileOpen(); });
  add(kNextPaneCommand, QKeySequence(Qt::Key_F6), [this] { FocusNextPane(1); });
  add(kPreviousPaneCommand, QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { FocusNextPane(-1); });
  add(kContextHelpCommand, QKeySequence(Qt::SHIFT | Qt::Key_F1), [] { QWhatsThis::enterWhatsThisMode(); });
}

namespace {

// The panes of a window: the widgets its splitters hold that are no splitters, in their order.
void CollectPanes(QWidget& widget, std::vector<QWidget*>& panes) {
  auto* splitter = qobject_cast<QSplitter*>(&widget);
  if (splitter == nullptr) {
    // Descends through ordinary widgets until it meets splitters, leaving out children that are
    // windows of their own. Without a splitter anywhere the list stays empty.
    for (QObject* child : widget.children())
      if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow()) CollectPanes(*w, panes);
    return;
  }
  // A nested splitter is expanded in place: one that holds A and a splitter of B and C gives A, B,
  // C. Hidden panes are left out, so the focus never moves to one.
  for (int i = 0; i < splitter->count(); ++i) {
    QWidget* pane = splitter->widget(i);
    if (qobject_cast<QSplitter*>(pane) != nullptr) {
      CollectPanes(*pane, panes);
    } else if (pane->isVisible()) {
      panes.push_back(pane);
    }
  }
}

// The pane itself when it takes the focus, else its first child that does.
QWidget* FocusTarget(QWidget& pane) {
  if (pane.focusPolicy() != Qt::NoFocus) return &pane;
  // findChildren searches all levels below the pane, so a view nested in plain containers is found
  // too.
  for (QWidget* child : pane.findChildren<QWidget*>())
    if (child->focusPolicy() != Qt::NoFocus && child->isVisible()) return child;
  return nullptr;
}

}  // namespace

void CMainFrame::FocusNextPane(int step) {
  QMdiSubWindow* window = mdi_->currentSubWindow();
  if (window == nullptr || window->widget() == nullptr) return;
  std::vector<QWidget*> panes;
  CollectPanes(*window->widget(), panes);
  if (panes.empty()) return;
  const QWidget* focus = QApplication::focusWidget();
  // The step wraps round at both ends. C++ keeps the sign in a remainder, hence the added count:
  // with 3 panes, one step back from pane 0 gives (-1 % 3 + 3) % 3 = 2.
  const int count = static_cast<int>(panes.size());
  // Stays -1 when no pane holds the focus. The focus usually sits on a widget inside the pane, so
  // ancestors count as a match as well.
  int current = -1;
  for (int i = 0; i < count && current < 0; ++i)
    if (focus != nullptr &&
        (panes[static_cast<std::size_t>(i)] == focus || panes[static_cast<std::size_t>(i)]->isAncestorOf(focus)))
      current = i;
  // Without a pane in focus the first (forward) or the last (backward) takes it.
  const int next = current < 0 ? (step > 0 ? 0 : count - 1) : ((current + step) % count + count) % count;
  if (QWidget* target = FocusTarget(*panes[static_cast<std::size_t>(next)])) target->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::OnFileOpen() {
  // Without an installed handler the command stays usable and answers with a message.
  if (documentCommands_.fileOpen) {
    documentCommands_.fileOpen();
    return;
  }
  platform::ShowMessage(platform::kStrNoDrawingWindows, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Information);
}

void CMainFrame::OnUnitaMisura() {
  // The start-up makes the program's units object after the frame; until then the settings
  // file's unit is the one chosen.
  CUnitaMisura fromSettings;
  RunUnitsDialog(g_pUnitaMisura != nullptr ? *g_pUnitaMisura : fromSettings, this);
}

int CMainFrame::OnOptions(optionsheets::SheetKind kind) {
  // Passed as a function and not as a finished list, so the sheet gets the documents registered at
  // the moment it asks.
  const optionsheets::DocumentList documents = [kind] { return optionsheets::RegisteredDocuments(kind); };
  optionsheets::OptionsDocument* active = optionsheets::ActiveDocument(kind);
  // Null when no document of this kind is active; the sheet is opened all the same.
  CVessaCurves* container = active ? active->Container() : nullptr;
  // The sheet is a temporary that lives until DoModal has returned, so nothing of it remains
  // afterwards.
  if (kind == optionsheets::SheetKind::Cad) return COpzioniSheet(g_GlobalOptions, documents, container, this).DoModal();
  return COpzioniCamSheet(g_GlobalOptions, documents, container, this).DoModal();
}

void CMainFrame::ImpostaToolbarPrimoAvvio() {
  CSettingsIni registry(RegistryPath());
  const auto layout = FirstRunLayoutToImport(registry, g_strCartellaInstallazione, screen_.height());
  // Leaves before the flush, so when there is no layout or it is refused the registry file stays
  // untouched and importedLayout_ stays unset.
  if (!layout || !ImportLayoutFile(*layout, registry)) return;
  registry.Flush();
  importedLayout_ = layout;
}

void CMainFrame::RestoreBarState() {
  CSettingsIni registry(RegistryPath());
  const auto state = LoadBarState(registry);
  // With no state stored, or one that LoadBarState refuses, the toolbars keep the arrangement they
  // were built with.
  if (!state) return;
  // The toolkit checks the stream as it reads it and applies nothing from a damaged one.
  barStateRestored_ = restoreState(QByteArray(state->data(), static_cast<qsizetype>(state->size())));
  if (!barStateRestored_) return;
  // A floating toolbar saved on a screen that is gone comes back onto this one.
  const ScreenRect screen{0, 0, screen_.width(), screen_.height()};
  for (QToolBar* bar : toolbars_) {
    // Docked toolbars are placed by the frame's layout; only floating ones have a screen position
    // to correct.
    if (bar == nullptr || !bar->isFloating()) continue;
    const QRect g = bar->geometry();
    // The right and bottom edges are computed from the size because QRect::right() is one pixel
    // less: left 10 and width 100 give 110 here, not 109.
    const ScreenRect r = ClampRectOntoScreen({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}, screen);
    bar->move(r.left, r.top);
  }
}

void CMainFrame::SaveBarState() {
  CSettingsIni registry(RegistryPath());
  const QByteArray state = saveState();
  // This also sets the marker, so the next start restores this state and imports no first-run
  // layout.
  StoreBarState(registry, std::vector<char>(state.begin(), state.end()));
  registry.Flush();
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  // Every document window first, each through its save question.
  if (documentCommands_.closeAll && !documentCommands_.closeAll()) {
    // One refused save question keeps the frame open, and nothing below has been stored yet.
    e->ignore();
    return;
  }
  {
    CSettingsIni settings;
    StoreToolbarVisibility(settings, kToolbarMain, 1);
    settings.Flush();
  }
  // Saved before the base class handles the event, while the toolbars are still arranged as the
  // user left them.
  SaveBarState();
  SaveToolbarLayouts();
  // A splash still up would keep the program running after its last real window.
  CSplashWnd::HideSplashScreen();
  QMainWindow::closeEvent(e);
}

QToolBar* CMainFrame::Toolbar(int id) const {
  // Bounded by both lists: the ids are filled before the toolbars are built, so a lookup in
  // between gives null and does not read past the end.
  for (std::size_t i = 0; i < m_aIdToolbar.size() && i < toolbars_.size(); ++i) {
    if (m_aIdToolbar[i] == id) return toolbars_[i];
  }
  return nullptr;
}

std::string CMainFrame::GetNomeToolbar(int id) const {
  for (std::size_t i = 0; i < m_aIdToolbar.size(); ++i) {
    if (m_aIdToolbar[i] == id) return m_aNomiToolbar[i];
  }
  // An unknown id gives an empty name.
  return {};
}

void CMainFrame::MostraToolbar(int id, int mode, bool recalc) {
  QToolBar* bar = Toolbar(id);
  if (bar == nullptr) return;
  CSettingsIni settings;
  const int stored = StoredToolbarVisibility(settings, id);
  // isVisible is also false while the frame itself is not on screen, so a toggle at that time
  // shows the bar.
  const ToolbarModeResult result = ApplyToolbarMode(mode, stored, bar->isVisible());
  // The file is written only when the value changes, so modes such as kHideOnly never touch it.
  if (result.stored != stored) {
    StoreToolbarVisibility(settings, id, result.stored);
    settings.Flush();
  }
  if (result.show == ToolbarShow::Unchanged) return;
  if (result.show == ToolbarShow::Show) {
    // Only showing a bar records it as the last one; hiding leaves the record alone. The customise
    // command and OnSubWindowActivated rely on it.
    m_nUltimaToolbar = id;
    bar->show();
  } else {
    bar->hide();
  }
  if (recalc) updateGeometry();
}

QToolBar* CMainFrame::AttivaToolbar(int id) {
  CSettingsIni settings;
  // A bar stored as shown is not touched here, even when it is hidden at the moment.
  if (StoredToolbarVisibility(settings, id) == 0) MostraToolbar(id, kShowStore, true);
  return Toolbar(id);
}

void CMainFrame::NascondiToolbar() {
  // The stored values survive, so a later kShowStored brings back the bars the user had.
  for (int id : m_aIdToolbar) MostraToolbar(id, kHideOnly, false);
}

void CMainFrame::SetFullScreenState(std::vector<int> savedToolbars) {
  fullScreen_ = 1;
  // The caller names the toolbars to hide; the same list brings them back in MostraToolbarSalvate.
  savedToolbars_ = std::move(savedToolbars);
  // Read before the flag changes, because afterwards the window is hidden and would always report
  // false.
  const bool shown = isVisible();
  setWindowFlag(Qt::FramelessWindowHint, true);
  if (shown) show();  // changing the window flags hides the window
  for (int id : savedToolbars_) MostraToolbar(id, kHideOnly, false);
}

void CMainFrame::MostraToolbarSalvate() {
  // The list is emptied as it is taken, so a second call shows nothing.
  const std::vector<int> saved = std::exchange(savedToolbars_, {});
  for (int id : saved) MostraToolbar(id, kShowOnly, false);
  updateGeometry();
}

bool CMainFrame::LeaveFullScreen() {
  // False tells the caller that the frame was not in full screen and nothing was changed.
  if (fullScreen_ == 0) return false;
  fullScreen_ = 0;
  // Changing the window flags hides the window; it comes back maximised below.
  setWindowFlag(Qt::FramelessWindowHint, false);
  MostraToolbarSalvate();
  hide();
  showMaximized();
  return true;
}

void CMainFrame::RimuoviPannelliStatusBar() {
  PaneInfo info;
  // Pane 0 stays. Each removal moves the next pane down to index 1, so the loop asks for that
  // index every time.
  while (m_wndStatusBar->GetCount() > 1 && m_wndStatusBar->GetPaneInfo(1, info)) {
    // A pane that cannot be removed would stay at index 1 and keep the loop running for ever.
    if (!m_wndStatusBar->RemovePane(info.id)) break;
  }
}

void CMainFrame::RemoveWindowDeactivation(QObject* owner) {
  // Removes all handlers of this owner, since one owner may have added several.
  std::erase_if(deactivations_, [owner](const auto& entry) { return entry.first.data() == owner; });
}

void CMainFrame::AddWindowDeactivation(QObject* owner, std::function<void(QMdiSubWindow* active)> handler) {
  // Held through a QPointer, so an owner destroyed without calling RemoveWindowDeactivation is
  // noticed and its handler is no longer run.
  deactivations_.emplace_back(QPointer<QObject>(owner), std::move(handler));
}

void CMainFrame::OnSubWindowActivated() {
  // With the last document window gone the main toolbar comes back alone (once, not each time).
  if (mdi_->activeSubWindow() == nullptr && m_nUltimaToolbar != kToolbarMain) {
    NascondiToolbar();
    // Showing the bar makes it the last one shown, and that is what keeps the condition above from
    // holding again.
    MostraToolbar(kToolbarMain, kShowStored, true);
  }
}

void CMainFrame::ScheduleTabUpdate() {
  // Several events before control returns to the event loop lead to one update: opening a window
  // may add a child, set its title and activate it.
  if (tabUpdatePending_) return;
  tabUpdatePending_ = true;
  // Runs from the event loop, when a child that was just added has finished its construction. With
  // this as the context, the call is dropped if the frame is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the update, so a change that happens during it schedules another one.
    tabUpdatePending_ = false;
    tabs_->Update();
  });
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // This filter serves the viewport, for windows that come and go, and each child window, for
  // changes of its title.
  if (watched == mdi_->viewport() && (type == QEvent::ChildAdded || type == QEvent::ChildRemoved)) {
    auto* child = static_cast<QChildEvent*>(event)->child();
    // Watches the new child for title changes. A child may also be a plain object without a window
    // title, hence the test.
    if (type == QEvent::ChildAdded && child->isWidgetType()) child->installEventFilter(this);
    ScheduleTabUpdate();
  } else if (watched != mdi_->viewport() && type == QEvent::WindowTitleChange) {
    ScheduleTabUpdate();
  }
  // Events are only observed here; each one goes on to its usual handling.
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::SetDocumentOpener(std::function<void(const fs::path&)> opener) { openDocument_ = std::move(opener); }

void CMainFrame::SetHandOffOpener(std::function<bool(const fs::path&)> opener) {
  openHandedDrawing_ = std::move(opener);
}

// False when no opener is installed as well as when the opener declines the file.
bool CMainFrame::OpenHandedDrawing(const fs::path& path) { return openHandedDrawing_ && openHandedDrawing_(path); }

OpenRequestStatus CMainFrame::OnOpenRequest() {
  // The effective user id both selects the object's name and is the owner the object must have.
  const OpenRequest request = ReadOpenRequest(OpenRequestObjectName(geteuid()), geteuid());
  if (request.status == OpenRequestStatus::NoRequest || request.status == OpenRequestStatus::ForeignOwner) {
    return request.status;  // nothing this user asked for
  }
  // A malformed request or a missing path opens nothing, yet the frame still comes to the front as
  // for a good one.
  if (request.status == OpenRequestStatus::Ready && openDocument_) openDocument_(request.path);
  raise();
  activateWindow();
  // Raises the frame a second time after the interval, through OnOpenRequestTimer.
  openRequestTimer_.start();
  return request.status;
}

void CMainFrame::OnOpenRequestTimer() {
  raise();
  activateWindow();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
  // Any URL is accepted at this stage; dropEvent picks out the local files.
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
  activateWindow();
  // Several files dropped together are opened one after another in the order of the list; URLs
  // that are not local files are passed over without a message.
  for (const QUrl& url : e->mimeData()->urls()) {
    if (url.isLocalFile() && openDocument_) openDocument_(url.toLocalFile().toStdString());
  }
}

namespace documents {
void RefuseToOpen(const fs::path& file) {
  platform::ShowMessage(platform::FormatString(platform::kStrCannotOpenDrawing, {file.string()}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Information);
}
}  // namespace documents
