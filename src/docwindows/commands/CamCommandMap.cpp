// The CAM window's command map in the main frame (see CamCommandMap.h).
#include "docwindows/commands/CamCommandMap.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/frame/MainFrame.h"
#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamCommandStates.h"
#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/commands/CamViewMap.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/status/FormatCombos.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewTimers.h"

namespace docwindows {

namespace {

// The CAM view's managers run as the pane's COLOR and LAYER.
ComboViewHooks CamComboHooks(CChildFrameCam& frame) {
  ComboViewHooks hooks;
  QPointer<CChildFrameCam> target(&frame);
  hooks.showPrompt = [target](const std::string& text) {
    if (target && target->GetPane() != nullptr) target->GetPane()->ShowMessage(text);
  };
  if (frame.GetPane() == nullptr) return hooks;
  hooks.runKeyword = [target](const std::string& keyword) {
    if (target && target->GetPane() != nullptr) target->GetPane()->ParseCommand(keyword, true);
  };
  return hooks;
}

}  // namespace

CamCommandMap::CamCommandMap(CMainFrame& frame, CamWindows& windows)
    : CommandMap(frame, ComboSet::Cam), windows_(windows) {
  BuildMenus();
  BindToolbars();
  Start();
}

CamCommandMap::~CamCommandMap() {
  SetIdleCommandUpdate(this, nullptr);
  // The views may outlive the map: none keeps a way back into it.
  for (CChildFrameCam* f : windows_.Frames())
    if (CViewCam* view = f->GetView()) view->refillCombos = nullptr;
  for (auto& [kind, menu] : menus_) delete menu;
}

void CamCommandMap::BuildMenus() {
  for (const CadCommand& c : CamCommands()) {
    if (c.menu == CadMenu::None) continue;
    QMenu* menu = Menu(c.menu);
    if (menu == nullptr) {
      menu = frame_.menuBar()->addMenu(QString::fromUtf8(CadMenuTitle(c.menu)));
      menu->setObjectName(QStringLiteral("CamMenu%1").arg(static_cast<int>(c.menu)));
      // An opened menu shows the states of now, not of the last tick.
      connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
      menus_.emplace_back(c.menu, menu);
    }
    QAction* action = menu->addAction(QString::fromUtf8(c.text));
    action->setObjectName(QStringLiteral("Command%1").arg(c.id));
    // The CAD window's keys: its actions are disabled while a CAM window is active, and these
    // while a CAD window is.
    if (*c.shortcut != '\0') action->setShortcut(QKeySequence(QString::fromUtf8(c.shortcut)));
    Bind(c.id, action);
  }
}

void CamCommandMap::BindToolbars() {
  static constexpr int kCamToolbars[] = {469, 131, 130, 134, 135};
  actions_.BindToolbars(frame_, kCamToolbars, CamCommands(), [this](int command, QAction* a) { Bind(command, a); });
}

void CamCommandMap::Run(int id) {
  if (CChildFrameCam* frame = windows_.ActiveFrame()) RunCamCommand(*frame, id);
  UpdateCommands();
}

void CamCommandMap::UpdateCommands() {
  windows_.RefreshTitles();  // an edit or a save shows in the window's unsaved-changes mark
  CChildFrameCam* frame = windows_.ActiveFrame();
  std::optional<CamCommandFacts> facts;
  if (frame != nullptr && frame->GetView() != nullptr) facts = CamFactsOf(*frame, frame_);
  if (facts) {
    actions_.Refresh([&facts](int id) { return CamCommandState(id, *facts); });
  } else {
    actions_.Refresh(nullptr);
  }
  for (auto& [kind, menu] : menus_) menu->menuAction()->setVisible(facts.has_value());
}

void CamCommandMap::OnActivated() {
  CChildFrameCam* frame = windows_.ActiveFrame();
  CViewCam* view = frame != nullptr ? frame->GetView() : nullptr;
  if (view != nullptr) {
    view->refillCombos = [this](CViewCam& v) {
      if (combos_->View() == &v) combos_->RiempiTutti(v);
    };
  }
  combos_->Attach(view, frame != nullptr ? CamComboHooks(*frame) : ComboViewHooks{});
  UpdateCommands();
}

QMenu* CamCommandMap::Menu(CadMenu menu) const {
  for (const auto& [kind, m] : menus_)
    if (kind == menu) return m;
  return nullptr;
}

}  // namespace docwindows
