// The main frame's ten toolbars: one QToolBar per row of the toolbar table, with the program's
// own button pictures, and the combo boxes that take the place of buttons in the format bars.
#include <QAbstractItemView>
#include <QComboBox>
#include <QToolBar>

#include "app/controls/ComboSuperLogic.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ToolbarIcons.h"
#include "app/help/ContextHelp.h"
#include "app/toolbars/ToolBarEx.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"

using namespace app;

namespace {

constexpr const char* kToolbarObjectPrefix = "ToolBar";
constexpr int kHelpIndexCommand = 57667;
constexpr int kProjectsCommand = 32771;

// A command's string is "status bar prompt\ntip"; a command without one shows no text at all
// (never its number).
QString CommandTooltip(int commandId) {
  const std::string& prompt = platform::LoadString(commandId);
  const auto nl = prompt.find('\n');
  return QString::fromStdString(nl == std::string::npos ? prompt : prompt.substr(nl + 1));
}

QString CommandPrompt(int commandId) {
  const std::string& prompt = platform::LoadString(commandId);
  return QString::fromStdString(prompt.substr(0, prompt.find('\n')));
}

}  // namespace

void CMainFrame::CreaTutteLeToolbar() {
  for (std::size_t i = 0; i < m_aIdToolbar.size(); ++i) {
    if (!CreaToolbar(m_aIdToolbar[i], m_aNomiToolbar[i])) toolbars_.push_back(nullptr);
  }
}

bool CMainFrame::CreaToolbar(int id, const std::string& name) {
  const ToolbarRow* row = FindToolbar(id);
  if (row == nullptr) return false;
  auto* bar = new CToolBarEx(QString::fromStdString(name), static_cast<int>(toolbars_.size()) + 1, this);
  // The name keys the bar in the saved layout.
  bar->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(kToolbarObjectPrefix)).arg(id));
  bar->setIconSize(QSize(kToolbarButtonSize, kToolbarButtonSize));
  SetControlId(*bar, id);
  for (int command : row->buttons) {
    if (command == kToolbarSeparator) {
      bar->addSeparator();
      continue;
    }
    QAction* action = bar->addAction(ToolbarIcon(command, row->kind), CommandTooltip(command));
    action->setData(command);
    action->setStatusTip(CommandPrompt(command));
    if (command == kHelpIndexCommand)
      connect(action, &QAction::triggered, this, [] { WinHelp(kHelpIndexCommand, 0); });
    else if (command == kProjectsCommand)
      ConnectProjectsCommand(*action);
    // The document windows' commands have no handler until those windows exist.
    else if (row->kind != ToolbarKind::Main)
      action->setEnabled(false);
  }
  bar->InitButtons();
  InsertCombos(*bar, id);
  std::vector<QString> siblings;
  for (const std::string& sibling : m_aNomiToolbar) siblings.push_back(QString::fromStdString(sibling));
  bar->SetSiblingNames(std::move(siblings));
  // The layout the user gave it last time; a missing or damaged one leaves the bar as built.
  CSettingsIni settings;
  bar->RestoreState(settings);
  addToolBar(Qt::TopToolBarArea, bar);
  toolbars_.push_back(bar);
  return true;
}

CToolBarEx* CMainFrame::ToolbarEx(int id) const { return qobject_cast<CToolBarEx*>(Toolbar(id)); }

void CMainFrame::SaveToolbarLayouts() {
  CSettingsIni settings;
  for (QToolBar* bar : toolbars_) {
    if (auto* custom = qobject_cast<CToolBarEx*>(bar)) custom->SaveState(settings);
  }
  settings.Flush();
}

void CMainFrame::InsertCombos(QToolBar& bar, int id) {
  const int screenWidth = screen_.width();  // read once per toolbar
  for (const ToolbarCombo& c : ToolbarCombos()) {
    if (c.toolbarId != id) continue;
    QAction* button = nullptr;
    for (QAction* a : bar.actions()) {
      if (a->data().toInt() == c.commandId) button = a;
    }
    if (button == nullptr) continue;
    auto* combo = new QComboBox(&bar);
    auto* custom = qobject_cast<CToolBarEx*>(&bar);
    SetControlId(*combo, c.commandId);
    combo->setFixedWidth(ComboWidth(c, screenWidth));
    combo->setMaxVisibleItems((c.listHeight - kComboItemHeight) / kComboItemHeight);
    combo->setMinimumHeight(kComboItemHeight);
    if (c.droppedWidth > 0) combo->view()->setMinimumWidth(c.droppedWidth);
    if (!custom || !custom->InsertControl(combo, c.commandId)) {
      bar.insertWidget(button, combo);
      bar.removeAction(button);
    }
    QComboBox** member = nullptr;
    switch (c.slot) {
      case ComboSlot::LayerCad:
        member = &m_pComboLayerCad;
        break;
      case ComboSlot::ColourCad:
        member = &m_pComboColoreCad;
        break;
      case ComboSlot::FillColour:
        member = &m_pComboColoreRiempimento;
        break;
      case ComboSlot::Transparency:
        member = &m_pComboTrasparenza;
        break;
      case ComboSlot::LayerCam:
        member = &m_pComboLayerCam;
        break;
      case ComboSlot::ColourCam:
        member = &m_pComboColoreCam;
        break;
    }
    if (member != nullptr) *member = combo;
  }
}
