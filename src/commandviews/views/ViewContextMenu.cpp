// The context menu of the drawing views (see ViewContextMenu.h).
#include "commandviews/views/ViewContextMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "commandviews/views/CadCommandLine.h"
#include "commandviews/views/CamCommandLine.h"
#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamViewMap.h"
#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/view/ViewCad.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"

namespace commands {
namespace {

// The arrow in OptionIcon has fixed coordinates inside this square, so a new size needs new points
// there.
constexpr int kOptionPicturePixels = 20;

// The picture of the option items: a small arrow pointing at the text.
QIcon OptionIcon() {
  QPixmap pixmap(kOptionPicturePixels, kOptionPicturePixels);
  // A new pixmap has undefined content; without this fill, stray pixels could show round the
  // arrow.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 96, 160));
  painter.setPen(Qt::NoPen);
  const QPointF arrow[] = {{6, 4}, {15, 10}, {6, 16}};
  painter.drawPolygon(arrow, 3);
  return QIcon(pixmap);
}

// Calls itself for popups, so submenus can nest to any depth the items describe.
void AddItems(QMenu& menu, const std::vector<contextmenu::MenuItem>& items) {
  using Kind = contextmenu::MenuItem::Kind;
  for (const contextmenu::MenuItem& item : items) {
    if (item.kind == Kind::Separator) {
      menu.addSeparator();
      continue;
    }
    if (item.kind == Kind::Popup) {
      // The submenu belongs to the menu that creates it, so deleting the top menu frees the whole
      // tree.
      AddItems(*menu.addMenu(QString::fromStdString(item.text)), item.children);
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(item.text));
    // The id travels as the action's data and is read back after the popup closes; 0 there stands
    // for no choice.
    action->setData(item.command);
    action->setEnabled(item.enabled);
    if (item.kind == Kind::Option) {
      action->setIcon(OptionIcon());
    } else if (item.checked) {
      // Only items that are on become checkable. An option item takes the picture instead, and its
      // checked state is not looked at.
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
}

// A snapshot taken before the menu opens: the items show the switches as they were at that moment.
contextmenu::MenuSwitches Switches(const CViewBase& view, int selected) {
  const CSnapAttivi& snaps = view.activeSnaps_;
  contextmenu::MenuSwitches s;
  s.objectSnap = snaps.ObjectSnap != 0;
  s.objectSnapModes = static_cast<std::uint32_t>(snaps.ObjectSnapModes);
  s.gridSnap = snaps.GridSnap != 0;
  s.polarSnap = snaps.PolarSnap != 0;
  s.smartPolarSnap = snaps.SmartPolarSnap != 0;
  s.orthoSnap = snaps.OrthoSnap != 0;
  s.selectedCount = selected;
  return s;
}

}  // namespace

QMenu* BuildMenu(const std::vector<contextmenu::MenuItem>& items, QWidget* parent) {
  auto* menu = new QMenu(parent);
  AddItems(*menu, items);
  return menu;
}

// The callbacks hold references to line and its view, so the result must not outlive the command
// line. The widget is dereferenced here and has to exist already.
MenuLine MenuLineOf(CadCommandLine& line) {
  CViewCad& view = line.View();
  return {view, line.Pane(), *line.Widget(), [&line](const std::string& keyword) { line.ParseCommand(keyword, true); },
          [&view](int id) { docwindows::RunCadCommand(view, id); }};
}

MenuLine MenuLineOf(CamCommandLine& line) {
  CViewCam& view = line.View();
  return {view, line.Pane(), line.PaneWidget(),
          [&line](const std::string& keyword) { line.ParseCommand(keyword, true); },
          [&view, &line](int id) { docwindows::RunCamCommand(view, &line, id); }};
}

// Reads the last line once and derives both the items and the options from that copy, so the
// chosen id is matched against the options the menu was built with, even if the pane's text
// changes while it is open.
void MenuContestuale(const MenuLine& line, int x, int y, const std::function<void(QMenu&)>& shown) {
  CViewBase& view = line.view;
  docwindows::SetCursorDrawingAllowed(0);
  const std::string lastLine = line.pane.GetCurrentLine();
  const CVessaCurves* container = view.GetDisegnoCore() ? view.GetDisegnoCore()->GetContainer() : nullptr;
  const int selected = container ? container->CountSelected() : 0;
  const std::vector<contextmenu::PromptOption> options = contextmenu::PromptOptions(lastLine);
  QMenu* menu = BuildMenu(contextmenu::BuildContextMenu(lastLine, Switches(view, selected)), &view);
  // exec() blocks in its own event loop, so the call is queued to run inside it. With menu as the
  // timer's context, the call is dropped if the menu is gone first.
  if (shown) QTimer::singleShot(0, menu, [menu, shown] { shown(*menu); });
  view.contextMenuOpen = 1;
  const QAction* chosen = menu->exec(view.mapToGlobal(QPoint(x, y)));
  // The id must be read before the delete, because the action belongs to the menu.
  const int id = chosen ? chosen->data().toInt() : 0;
  delete menu;
  view.contextMenuOpen = 0;
  docwindows::SetCursorDrawingAllowed(1);
  view.RepaintNow();
  // Runs last, with the popup gone and both flags put back, so a command that opens a dialog
  // starts from the normal state.
  if (id != 0) RunMenuCommand(line, id, options);
}

// Option ids are tried first, then Enter, Esc and PROPERTY; whatever is left goes to the view's
// own command map. An empty callback makes its command do nothing.
void RunMenuCommand(const MenuLine& line, int id, const std::vector<contextmenu::PromptOption>& options) {
  namespace m = contextmenu;
  std::string keyword;
  if (m::OptionOfCommand(options, id, keyword)) {
    line.pane.AppendInput(keyword, kPaneTextLimit);
    line.widget.onEnter();  // as Enter: the line typed so far runs
  } else if (id == m::kCommandEnter) {
    line.widget.onEnter();
  } else if (id == m::kCommandEsc) {
    line.widget.onEsc();
  } else if (id == m::kCommandProperties) {
    if (line.parseCommand) line.parseCommand("PROPERTY");
  } else if (line.runViewCommand) {
    line.runViewCommand(id);
  }
}

}  // namespace commands
