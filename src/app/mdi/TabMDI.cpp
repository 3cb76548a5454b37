// The MDI tab bar widget over the tab refresh rules.
#include "app/mdi/TabMDI.h"

#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/mdi/MdiTabsLogic.h"

namespace {
// Keeps the tab bar and the MDI area's active window in step. Each tab carries its window's
// pointer as tab data, from which WindowOf gets the window back for the handlers. Update collects
// the old tabs and the present windows, lets mditabs::RefreshTabs merge them and rebuilds the bar
// from the result. Old pointers are only compared there, not followed, so the tab of a window that
// is gone simply drops out.
QMdiSubWindow* WindowOf(const QTabBar& bar, int index) {
  return static_cast<QMdiSubWindow*>(bar.tabData(index).value<void*>());
}
}  // namespace

CTabMDI::CTabMDI(QMdiArea& mdi, QWidget* parent) : QTabBar(parent), mdi_(mdi) {
  setFocusPolicy(Qt::NoFocus);
  setFixedHeight(mditabs::kTabBarHeight);
  setExpanding(false);
  hide();
  connect(this, &QTabBar::currentChanged, this, [this](int index) {
    if (updating_ || index < 0) return;
    if (QMdiSubWindow* window = WindowOf(*this, index)) mdi_.setActiveSubWindow(window);
  });
}

void CTabMDI::Update() {
  // Removing, adding and selecting tabs emits currentChanged; the flag keeps those signals from
  // activating windows during the rebuild.
  updating_ = true;
  setUpdatesEnabled(false);
  std::vector<mditabs::Tab> existing;
  for (int i = 0; i < count(); ++i) existing.push_back({WindowOf(*this, i), tabText(i).toStdString()});
  // Stacking order lists the top window last; the refresh wants the active one first.
  const QList<QMdiSubWindow*> stack = mdi_.subWindowList(QMdiArea::StackingOrder);
  std::vector<mditabs::Tab> children;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    children.push_back({*it, (*it)->windowTitle().toStdString()});
  if (QMdiSubWindow* active = mdi_.activeSubWindow()) {
    const auto at =
        std::find_if(children.begin(), children.end(), [&](const mditabs::Tab& t) { return t.window == active; });
    // Brings the active window to the front and keeps the others in order: A, B, C with C active
    // becomes C, A, B.
    if (at != children.end()) std::rotate(children.begin(), at, at + 1);
  }
  const mditabs::TabRefresh refresh = mditabs::RefreshTabs(existing, children);
  while (count() > 0) removeTab(count() - 1);
  for (const mditabs::Tab& tab : refresh.tabs) {
    const int index = addTab(QString::fromStdString(tab.text));
    setTabData(index, QVariant::fromValue(const_cast<void*>(tab.window)));
  }
  if (refresh.selected >= 0) setCurrentIndex(refresh.selected);
  setVisible(mditabs::TabBarShown(count()));
  setUpdatesEnabled(true);
  updating_ = false;
  update();
}

void CTabMDI::mouseDoubleClickEvent(QMouseEvent* event) {
  QTabBar::mouseDoubleClickEvent(event);
  if (QMdiSubWindow* window = currentIndex() >= 0 ? WindowOf(*this, currentIndex()) : nullptr) window->showMaximized();
}

void CTabMDI::contextMenuEvent(QContextMenuEvent* event) {
  const int index = tabAt(event->pos());
  if (index < 0) return;  // beside the tabs: nothing
  setCurrentIndex(index);
  QMdiSubWindow* window = WindowOf(*this, index);
  if (!window) return;
  // setCurrentIndex emits nothing for a tab that is already current, so the window is activated
  // here in any case.
  mdi_.setActiveSubWindow(window);
  if (QMenu* menu = window->systemMenu()) menu->exec(event->globalPos());
}
