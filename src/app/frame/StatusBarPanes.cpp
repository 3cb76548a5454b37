// The pane status bar: the pane list and its geometry come from StatusPanes; this file places
// the attached windows and paints the texts of the panes after the message pane.
#include "app/frame/StatusBarPanes.h"

#include <QPainter>
#include <QResizeEvent>

#include "platform/strings/StringTable.h"

using namespace app;

namespace {
// Combines a pane list with the widgets attached to its panes. A change to the panes goes to
// panes_ first; only when that accepts it are the attached windows placed again and the bar
// redrawn. Placement, painting and PaneRectAt each compute the rectangles afresh through
// LayoutPanes with the same arguments, so text and controls agree without a stored layout. Windows
// are tied to panes by id, not index, so inserting a pane does not detach them.
QRect ToQRect(const PaneRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
}  // namespace

CStatusBarPanes::CStatusBarPanes(QWidget* parent) : QStatusBar(parent) { setMinimumHeight(kStatusBarMinHeight); }

CStatusBarPanes::~CStatusBarPanes() {
  // Runs before the base destructor, which deletes the children still parented to the bar. Release
  // may delete a window, which clears the QPointer, so only the survivors are unparented.
  for (Attached& a : attached_) {
    Release(a);
    // A window the bar may not destroy goes back to its owner instead of dying with the bar.
    if (a.window) a.window->setParent(nullptr);
  }
}

void CStatusBarPanes::Release(Attached& a) {
  if (!a.window) return;  // its owner destroyed it already
  a.window->hide();
  if (a.autoDestroy) delete a.window.data();
}

bool CStatusBarPanes::AddPane(std::uint32_t id, int index) {
  // The text serves only to measure the pane; the new pane's own text starts empty.
  const QString text = QString::fromStdString(platform::LoadString(static_cast<int>(id)));
  if (!panes_.AddPane(id, index, fontMetrics().horizontalAdvance(text))) return false;
  PositionControls();
  update();
  return true;
}

bool CStatusBarPanes::RemovePane(std::uint32_t id) {
  if (!panes_.RemovePane(id)) return false;
  for (auto it = attached_.begin(); it != attached_.end();) {
    if (it->id == id) {
      // Release must come first, as erase discards the entry with its pointer and autoDestroy
      // flag.
      Release(*it);
      it = attached_.erase(it);
    } else {
      ++it;
    }
  }
  PositionControls();
  update();
  return true;
}

bool CStatusBarPanes::AttachControl(QWidget* window, std::uint32_t id, bool autoDestroy) {
  if (window == nullptr || panes_.CommandToIndex(id) < 0) return false;
  window->setParent(this);
  attached_.push_back({window, id, autoDestroy});
  PositionControls();
  return true;
}

bool CStatusBarPanes::GetPaneInfo(int index, PaneInfo& info) const { return panes_.GetPaneInfo(index, info); }

bool CStatusBarPanes::SetPaneInfo(int index, const PaneInfo& info) {
  if (!panes_.SetPaneInfo(index, info)) return false;
  for (Attached& a : attached_) {
    if (a.window && a.id == info.id) a.window->setEnabled((info.style & SBPS_DISABLED) == 0);
  }
  // QStatusBar itself draws the message text, so the text of pane 0 is handed to it; paintEvent
  // starts at pane 1 for the same reason.
  if (index == 0) showMessage(QString::fromStdString(info.text));
  PositionControls();
  repaint();
  return true;
}

QRect CStatusBarPanes::PaneRectAt(int index) const {
  const auto rects = LayoutPanes(panes_.Panes(), width(), height(), isSizeGripEnabled());
  if (index < 0 || index >= static_cast<int>(rects.size())) return {};
  return ToQRect(rects[static_cast<std::size_t>(index)]);
}

void CStatusBarPanes::PositionControls() {
  const auto rects = LayoutPanes(panes_.Panes(), width(), height(), isSizeGripEnabled());
  for (Attached& a : attached_) {
    const int index = panes_.CommandToIndex(a.id);
    // Skips entries whose window has been destroyed or whose id no pane has; past this point
    // rects[i] exists because LayoutPanes returns one rectangle per pane.
    if (!a.window || index < 0) continue;
    const auto i = static_cast<std::size_t>(index);
    const PaneRect r =
        AttachedControlRect(rects[i], panes_.Panes()[i], index == panes_.Count() - 1, width(), isSizeGripEnabled());
    a.window->setGeometry(ToQRect(r));
    a.window->show();
    a.window->update();
  }
}

void CStatusBarPanes::resizeEvent(QResizeEvent* e) {
  QStatusBar::resizeEvent(e);
  PositionControls();
}

void CStatusBarPanes::paintEvent(QPaintEvent* e) {
  QStatusBar::paintEvent(e);  // the message pane's text
  QPainter painter(this);
  const auto rects = LayoutPanes(panes_.Panes(), width(), height(), isSizeGripEnabled());
  for (std::size_t i = 1; i < rects.size(); ++i) {
    const PaneInfo& pane = panes_.Panes()[i];
    const QRect r = ToQRect(rects[i]).adjusted(0, kStatusEdge, 0, -kStatusEdge);
    if ((pane.style & SBPS_NOBORDERS) == 0) {
      painter.setPen(palette().color(QPalette::Mid));
      // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
      // so the outline is made one smaller to stay inside r.
      painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter.setPen(
        palette().color((pane.style & SBPS_DISABLED) ? QPalette::Disabled : QPalette::Active, QPalette::WindowText));
    painter.drawText(r.adjusted(kStatusEdge, 0, -kStatusEdge, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromStdString(pane.text));
  }
}
