// The CAD window's command map in the main frame (see CadCommandMap.h).
#include "docwindows/commands/CadCommandMap.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/commands/CommandStates.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/commands/KeywordInterpreter.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CommandPane.h"
#include "docwindows/status/FormatCombos.h"
#include "docwindows/status/StatusDialogBarCad.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/Disegno.h"

namespace docwindows {

namespace {

// The CAD toolbars whose buttons the map serves, in the order of the Show toolbar states.
constexpr int kCadToolbars[] = {278, 294, 295, kToolbarCadFormat};
// The commands the window menu of the windows already offers.
constexpr int kWindowsMenuZooms[] = {kCmdZoomIn, kCmdZoomOut, kCmdZoomExtents};

// The View menu's own action of one of kWindowsMenuZooms (by the name the windows gave it); null
// for none.
QAction* WindowsMenuZoom(const QMenu& viewMenu, int id) {
  const QString name = id == kCmdZoomIn    ? QStringLiteral("ZoomIn")
                       : id == kCmdZoomOut ? QStringLiteral("ZoomOut")
                                           : QStringLiteral("ZoomExtents");
  for (QAction* a : viewMenu.actions())
    if (a->objectName() == name) return a;
  return nullptr;
}
// The pane id the status strip is attached to (its template).
constexpr std::uint32_t kStripPaneId = kTemplateStatusDialogBarCad;

CommandFacts FactsOf(CViewCad& view, const CMainFrame& frame) {
  CommandFacts f;
  FillViewFacts(f, view);
  if (CDisegno* d = view.GetDisegno()) {
    FillDrawingFacts(f, *d);
    f.hasRaster = !d->Content().raster.fileName.empty();
  }
  for (std::size_t i = 0; i < std::size(kCadToolbars); ++i) {
    const QToolBar* bar = frame.Toolbar(kCadToolbars[i]);
    f.toolbarShown[i] = bar != nullptr && bar->isVisible();
  }
  f.interpreterInstalled = GetKeywordInterpreter() != nullptr;
  f.clipboardData = f.interpreterInstalled && GetKeywordInterpreter()->ClipboardHoldsDrawing();
  f.knows = [&view](const std::string& keyword) { return view.KnowsKeyword(keyword); };
  return f;
}

// The CAD view's managers run through the command interpreter, when one is installed.
ComboViewHooks CadComboHooks(CViewCad& view) {
  ComboViewHooks hooks;
  QPointer<CViewCad> target(&view);
  hooks.showPrompt = [target](const std::string& text) {
    if (!target) return;
    if (CommandPane* pane = target->GetEditPanel()) pane->ShowMessage(text);
  };
  if (GetKeywordInterpreter() == nullptr) return hooks;
  hooks.runKeyword = [target](const std::string& keyword) {
    if (target) target->ParseCommand(keyword, 1);
  };
  hooks.chooseFillColour = [target] {
    KeywordInterpreter* interpreter = GetKeywordInterpreter();
    if (target && interpreter != nullptr) interpreter->ChooseFillColour(*target);
  };
  return hooks;
}

}  // namespace

CadCommandMap::CadCommandMap(CMainFrame& frame, CadWindows& windows)
    : CommandMap(frame, ComboSet::Cad), windows_(windows) {
  BuildMenus();
  BindToolbars();
  Start();
}

CadCommandMap::~CadCommandMap() {
  SetIdleCommandUpdate(this, nullptr);
  // The views may outlive the map: none keeps a way back into it.
  for (CChildFrameCad* f : windows_.Frames())
    if (auto* link = dynamic_cast<CadViewLink*>(f->GetView())) link->View().refillCombos = nullptr;
  for (QMenu* m : menus_) delete m;
}

void CadCommandMap::BuildMenus() {
  QMenu* viewMenu = windows_.ViewMenu();
  viewMenu->addSeparator();
  QAction* before = viewMenu->menuAction();
  std::vector<std::pair<CadMenu, QMenu*>> menus;
  for (const CadCommand& c : CadCommands()) {
    if (std::find(std::begin(kWindowsMenuZooms), std::end(kWindowsMenuZooms), c.id) != std::end(kWindowsMenuZooms)) {
      // The windows' item runs the zoom; the row's key (the numeric pad's + and -) is put on it.
      QAction* own = WindowsMenuZoom(*viewMenu, c.id);
      if (own != nullptr && *c.shortcut != '\0') own->setShortcut(QKeySequence(QString::fromUtf8(c.shortcut)));
      continue;
    }
    if (c.menu == CadMenu::None) continue;
    QMenu* menu = c.menu == CadMenu::View ? viewMenu : nullptr;
    for (auto& [kind, m] : menus) {
      if (kind == c.menu) menu = m;
    }
    if (menu == nullptr) {
      menu = new QMenu(QString::fromUtf8(CadMenuTitle(c.menu)));
      menu->setObjectName(QStringLiteral("CadMenu%1").arg(static_cast<int>(c.menu)));
      if (c.menu == CadMenu::Edit) {
        frame_.menuBar()->insertMenu(before, menu);
      } else {
        frame_.menuBar()->addMenu(menu);
      }
      menus.emplace_back(c.menu, menu);
      menus_.push_back(menu);
    }
    QAction* action = menu->addAction(QString::fromUtf8(c.text));
    action->setObjectName(QStringLiteral("command%1").arg(c.id));
    if (*c.shortcut != '\0') action->setShortcut(QKeySequence(QString::fromUtf8(c.shortcut)));
    Bind(c.id, action);
  }
}

void CadCommandMap::BindToolbars() {
  actions_.BindToolbars(frame_, kCadToolbars, CadCommands(), [this](int command, QAction* a) { Bind(command, a); });
}

CViewCad* CadCommandMap::ActiveView() const {
  CChildFrameCad* frame = windows_.ActiveFrame();
  auto* link = frame != nullptr ? dynamic_cast<CadViewLink*>(frame->GetView()) : nullptr;
  return link != nullptr ? &link->View() : nullptr;
}

void CadCommandMap::Run(int id) {
  if (CViewCad* view = ActiveView()) RunCadCommand(*view, id);
  UpdateCommands();
}

void CadCommandMap::UpdateCommands() {
  windows_.RefreshTitles();  // an edit or a save shows in the window's unsaved-changes mark
  CViewCad* view = ActiveView();
  std::optional<CommandFacts> facts;
  if (view != nullptr) facts = FactsOf(*view, frame_);
  if (facts) {
    actions_.Refresh([&facts](int id) { return CadCommandState(id, *facts); });
  } else {
    actions_.Refresh(nullptr);
  }
  for (QMenu* m : menus_) m->menuAction()->setVisible(view != nullptr);
  if (strip_ != nullptr) strip_->SyncPressed();
}

void CadCommandMap::OnActivated() {
  CViewCad* view = ActiveView();
  if (view != nullptr) {
    // Each activation of a CAD window puts a new strip into the status bar for its view (the
    // frame's activation removed the panes after the message pane).
    CStatusBarPanes& bar = frame_.StatusBarPanes();
    bar.RemovePane(kStripPaneId);
    auto* strip = new CStatusDialogBarCad(&bar);
    strip->view_ = view;
    strip->OnInitDialog();
    bar.AddPane(kStripPaneId, bar.GetCount());
    app::PaneInfo info;
    const int index = bar.CommandToIndex(kStripPaneId);
    if (index >= 0 && bar.GetPaneInfo(index, info)) {
      info.width = kStatusStripWidth;
      bar.SetPaneInfo(index, info);
    }
    bar.AttachControl(strip, kStripPaneId, true);
    strip->show();
    view->statusDialogBar_ = strip;
    view->refillCombos = [this](CViewCad& v) {
      if (combos_->View() == &v) combos_->RiempiTutti(v);
    };
    strip_ = strip;
  }
  combos_->Attach(view, view != nullptr ? CadComboHooks(*view) : ComboViewHooks{});
  UpdateCommands();
}

}  // namespace docwindows
