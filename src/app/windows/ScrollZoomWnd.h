// CScrollZoomWnd: the base of the embedded drawing and picture windows that scroll, in pixels,
// something larger than themselves: bars only when needed, the scroll position as the painter's
// origin before OnDraw. Zooming is the subclasses' own: they set the total size and scroll.
#pragma once
#include <QAbstractScrollArea>
#include <QString>

#include "app/windows/ScrollMath.h"

class QPainter;

class CScrollZoomWnd : public QAbstractScrollArea {
 public:
  explicit CScrollZoomWnd(QWidget* parent = nullptr);

  // Stores the sizes (NormalizeScrollSizes) and updates the bars.
  void SetScrollSizes(app::ScrollSize total, app::ScrollSize page = {}, app::ScrollSize line = {});
  app::ScrollSize GetTotalSize() const { return total_; }
  app::ScrollSize GetPageSize() const { return page_; }
  app::ScrollSize GetLineSize() const { return line_; }
  app::ScrollPoint GetDeviceScrollPosition() const;
  // Clamps x and y to the bars' limits and scrolls there.
  void ScrollToDevicePosition(int x, int y);

  // Takes the place of the parent's child widget named controlName (its rectangle in the parent)
  // and scrolls that rectangle's size less the scroll bars, with default page and line. An empty
  // name moves the window to (-1, -1) at size 0 x 0. False, nothing moved, when there is no
  // parent or no such child.
  bool PlaceOverControl(const QString& controlName);
  // Takes the keyboard focus: at once from a list, a combo box or a slider; otherwise only when
  // the focus is neither here nor in a sibling (typing in a neighbouring field goes on).
  void TakeFocus();
  // The client size with the room of the bars shown now added back; true when it is larger than
  // the bar sizes in both directions.
  bool GetTrueClientSize(app::ScrollSize& size, app::ScrollSize& barSizes) const;
  // Whether the framework clears the background before painting (off at construction).
  void SetEraseBackground(bool erase);

 protected:
  // The scroll commands of the two bars: horizontal code in the low byte, vertical in the high
  // byte (kScrollNoCode for the other direction). True when the window scrolled.
  virtual bool OnScroll(unsigned codes, int trackPosition, bool doScroll);
  // Moves by dx, dy within the limits of the bars shown; false when nothing moved.
  virtual bool OnScrollBy(int dx, int dy, bool doScroll);
  // Puts the painter's origin at minus the scroll position.
  virtual void OnPrepareDC(QPainter& painter);
  // Draws the content in scrolled coordinates (nothing in the base).
  virtual void OnDraw(QPainter& painter);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateBars();
  void OnBarAction(bool horizontal, int action);

  app::ScrollSize total_, page_, line_;
  bool insideUpdate_ = false;
  bool eraseBackground_ = false;
};
