// The scrolling window base over QAbstractScrollArea: the bars are driven from ScrollMath (shown
// only when needed, range 0 .. total - client), their actions go through OnScroll so subclasses
// see the commands, and the wheel is swallowed as the original windows did.
#include "app/windows/ScrollZoomWnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/shell/SystemVersion.h"

using namespace app;

namespace {

// Keeps a scrolled view whose position lives in the two Qt scroll bars themselves, with the
// content, page and line sizes held beside them. SetScrollSizes and each resize lead to
// UpdateBars, which decides on the bars and resets their ranges. A bar action is translated to a
// scroll code and passes through OnBarAction, OnScroll and OnScrollBy, which sets the bar values;
// Qt then calls scrollContentsBy. Painting shifts the painter by the same position before OnDraw.
// An action without a code of its own becomes kScrollEnd, which leaves the position alone.
unsigned CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return kScrollLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
      return kScrollLineDown;
    case QAbstractSlider::SliderPageStepSub:
      return kScrollPageUp;
    case QAbstractSlider::SliderPageStepAdd:
      return kScrollPageDown;
    case QAbstractSlider::SliderMove:
      return kScrollThumbTrack;
    case QAbstractSlider::SliderToMinimum:
      return kScrollTop;
    case QAbstractSlider::SliderToMaximum:
      return kScrollBottom;
    default:
      return kScrollEnd;
  }
}

}  // namespace

CScrollZoomWnd::CScrollZoomWnd(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetEraseBackground(false);
  connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int a) { OnBarAction(true, a); });
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int a) { OnBarAction(false, a); });
  SetScrollSizes({}, {}, {});
}

void CScrollZoomWnd::SetEraseBackground(bool erase) {
  eraseBackground_ = erase;
  viewport()->setAutoFillBackground(erase);
  // Without erasing, Qt is told that painting covers the whole viewport and does not clear it
  // first, so OnDraw then has to fill every pixel or old contents remain.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent, !erase);
}

void CScrollZoomWnd::SetScrollSizes(ScrollSize total, ScrollSize page, ScrollSize line) {
  const ScrollSizes sizes = NormalizeScrollSizes(total, page, line);
  total_ = sizes.total;
  page_ = sizes.page;
  line_ = sizes.line;
  UpdateBars();
}

ScrollPoint CScrollZoomWnd::GetDeviceScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CScrollZoomWnd::ScrollToDevicePosition(int x, int y) {
  horizontalScrollBar()->setValue(ClampScroll(x, horizontalScrollBar()->maximum()));
  verticalScrollBar()->setValue(ClampScroll(y, verticalScrollBar()->maximum()));
}

bool CScrollZoomWnd::GetTrueClientSize(ScrollSize& size, ScrollSize& barSizes) const {
  // The frame's inside is the client with the bars' room (QAbstractScrollArea puts them there).
  const QRect inside = contentsRect();
  size = {inside.width(), inside.height()};
  // The width belongs to the vertical bar and the height to the horizontal one, as
  // ComputeScrollBars subtracts them.
  barSizes = {GetVScrollWidth(), GetHScrollHeight()};
  if (frameWidth() > 0) {
    barSizes.cx -= 1;  // a bordered window's bars overlap the border by a pixel
    barSizes.cy -= 1;
  }
  return size.cx > barSizes.cx && size.cy > barSizes.cy;
}

void CScrollZoomWnd::UpdateBars() {
  // Changing a bar policy can resize the viewport, and resizeEvent calls this method again; the
  // flag stops that recursion, so each way out below must clear it.
  if (insideUpdate_) return;
  insideUpdate_ = true;
  ScrollSize client, bars;
  const bool roomForBars = GetTrueClientSize(client, bars);
  // Both bars are switched off when the window cannot hold them. The ranges and values stay as
  // they were, so the position survives until there is room again.
  if (!roomForBars && width() > 0 && height() > 0) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    insideUpdate_ = false;
    return;
  }
  // The position is read before the ranges change, since setRange would already cut the bars'
  // values down to the new maximum.
  const ScrollBarState s = ComputeScrollBars(total_, client, bars, GetDeviceScrollPosition());
  setHorizontalScrollBarPolicy(s.needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(s.needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // The limits follow the client the bars really leave (the style's bars may differ by a pixel
  // from the sizes the choice was made with).
  const QSize shown = viewport()->size();
  horizontalScrollBar()->setRange(0, s.needH ? std::max(0, total_.cx - shown.width()) : 0);
  // This only sizes the thumb: page moves use page_, because OnBarAction undoes Qt's own step.
  horizontalScrollBar()->setPageStep(std::max(1, shown.width()));
  verticalScrollBar()->setRange(0, s.needV ? std::max(0, total_.cy - shown.height()) : 0);
  verticalScrollBar()->setPageStep(std::max(1, shown.height()));
  ScrollToDevicePosition(s.position.x, s.position.y);
  insideUpdate_ = false;
}

void CScrollZoomWnd::OnBarAction(bool horizontal, int action) {
  QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
  const unsigned code = CodeOf(action);
  const unsigned codes = horizontal ? PackScrollCodes(code, kScrollNoCode) : PackScrollCodes(kScrollNoCode, code);
  const int track = bar->sliderPosition();
  // Qt announces an action after moving the slider position but before changing the value, and
  // applies the slider position afterwards. It is therefore saved in track first and then put
  // back, so that if OnScroll moves nothing the bar stays where it was.
  bar->setSliderPosition(bar->value());  // the move is ours to make, by our steps
  OnScroll(codes, track, true);
}

// Returns whether the position changes, or would change when doScroll is false. A horizontal line
// down arrives as 0xFF01: the low byte 1 adds line_.cx and the high byte 0xFF keeps the vertical
// position.
bool CScrollZoomWnd::OnScroll(unsigned codes, int trackPosition, bool doScroll) {
  const ScrollPoint pos = GetDeviceScrollPosition();
  const unsigned h = codes & 0xFFu;
  const unsigned v = (codes >> 8) & 0xFFu;
  const int x = h == kScrollNoCode ? pos.x : ScrollTarget(h, pos.x, line_.cx, page_.cx, trackPosition);
  const int y = v == kScrollNoCode ? pos.y : ScrollTarget(v, pos.y, line_.cy, page_.cy, trackPosition);
  // INT_MAX - pos stays in range; the bottom is clamped by OnScrollBy.
  const bool scrolled = OnScrollBy(x - pos.x, y - pos.y, doScroll);
  // Painted at once rather than queued, so the view keeps up with a dragged thumb.
  if (scrolled && doScroll) viewport()->repaint();
  return scrolled;
}

bool CScrollZoomWnd::OnScrollBy(int dx, int dy, bool doScroll) {
  const ScrollPoint pos = GetDeviceScrollPosition();
  QScrollBar* hb = horizontalScrollBar();
  QScrollBar* vb = verticalScrollBar();
  // A direction whose bar is hidden or disabled does not move, whatever distance is asked for.
  const bool hMoves = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && hb->isEnabled();
  const bool vMoves = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn && vb->isEnabled();
  // Summed in 64 bits before clamping: for the bottom code the sum is INT_MAX again, which becomes
  // the bar's maximum.
  const int x = hMoves ? ClampScroll(static_cast<int>(static_cast<long long>(pos.x) + dx), hb->maximum()) : pos.x;
  const int y = vMoves ? ClampScroll(static_cast<int>(static_cast<long long>(pos.y) + dy), vb->maximum()) : pos.y;
  if (x == pos.x && y == pos.y) return false;
  if (doScroll) {
    hb->setValue(x);
    vb->setValue(y);
  }
  return true;
}

void CScrollZoomWnd::OnPrepareDC(QPainter& painter) {
  const ScrollPoint pos = GetDeviceScrollPosition();
  // OnDraw can therefore work in content coordinates: scrolled to (100, 40), the content point
  // (100, 40) lands on the viewport's top left corner.
  painter.translate(-pos.x, -pos.y);
}

void CScrollZoomWnd::OnDraw(QPainter&) {}

void CScrollZoomWnd::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  OnPrepareDC(painter);
  OnDraw(painter);
}

void CScrollZoomWnd::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateBars();
}

// Accepting the event without acting on it also keeps it from reaching the parent widget.
void CScrollZoomWnd::wheelEvent(QWheelEvent* event) { event->accept(); }

// Shifts the pixels already drawn, leaving the uncovered strip to be painted.
void CScrollZoomWnd::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

bool CScrollZoomWnd::PlaceOverControl(const QString& controlName) {
  QWidget* parent = parentWidget();
  if (parent == nullptr) return false;
  if (controlName.isEmpty()) {
    setGeometry(-1, -1, 0, 0);
    return true;
  }
  QWidget* control = parent->findChild<QWidget*>(controlName);
  if (control == nullptr || control == this) return false;
  // findChild also finds nested controls, so the position is converted to the parent's
  // coordinates, which setGeometry expects.
  const QRect rect(control->mapTo(parent, QPoint(0, 0)), control->size());
  setGeometry(rect);
  // Comes after setGeometry because UpdateBars measures the window as it is now. A control of 300
  // by 200 with bars of 17 gives a total of 283 by 183.
  SetScrollSizes({rect.width() - GetVScrollWidth(), rect.height() - GetHScrollHeight()});
  return true;
}

void CScrollZoomWnd::TakeFocus() {
  QWidget* focus = QApplication::focusWidget();
  // Lists, combo boxes and sliders give up the focus even when they are siblings, so this test has
  // to precede the sibling rule below. With no focus widget the casts yield null and the last line
  // takes the focus.
  const bool fromPicker = qobject_cast<QAbstractItemView*>(focus) != nullptr ||
                          qobject_cast<QComboBox*>(focus) != nullptr ||
                          qobject_cast<QAbstractSlider*>(focus) != nullptr;
  if (fromPicker) {
    setFocus();
    return;
  }
  if (hasFocus() || viewport()->hasFocus()) return;
  if (focus != nullptr && focus->parentWidget() == parentWidget()) return;  // a sibling keeps it
  setFocus();
}
