// CChildCadViewer: the read-only drawing viewer the wing dialogs embed. It shows one drawing,
// zooms (wheel, commands), fits (middle button), measures between two clicks and shows the result
// at its top-left; it never changes the drawing. The arithmetic is viewer::PlanZoom and friends.
#pragma once
#include <QTimer>
#include <functional>
#include <string>

#include "app/ScrollZoomWnd.h"
#include "drawing/values/Rettangolo.h"
#include "wingui/ViewerMath.h"

class CDisegno;

class CChildCadViewer : public CScrollZoomWnd {
 public:
  explicit CChildCadViewer(QWidget* parent = nullptr);

  // ---- Set by the host (the drawing is not owned; null paints the bare window).
  CDisegno* m_pDisegno = nullptr;
  bool m_bFullScreenAllowed = true;  // false: double-click does nothing
  bool m_bShowCoordinates = false;   // cursor-coordinate readout
  bool m_bTakeFocus = true;          // take the focus on mouse move, for the wheel
  bool m_bInches = false;            // the display unit of the readouts
  viewer::WorldPoint m_origin;       // subtracted from the pointer in the coordinate readout
  // Opens the full-screen preview; called on a double-click when allowed and a drawing is set.
  std::function<void()> onFullScreen;

  // The host changed the drawing: paint it again.
  void Redraw();
  // The canvas fills the window and the view shows the drawing's extents alone.
  void ZoomFit();
  // One zoom step (viewer::PlanZoom); the cursor anchor uses the pointer's current place.
  void ZoomBy(double factor, viewer::ZoomAnchor anchor);
  // False while a zoom step runs: hosts skip erasing their own background then.
  bool NotZooming() const { return notZooming_; }
  // The measurement readout's end: the owner's timer empties it 6 s after the second click.
  void ClearReadout();

  const CScalaVideo& Mapping() const { return mapping_; }
  const CRettangolo& ViewRect() const { return viewRect_; }
  const viewer::MeasureTool& Measure() const { return measure_; }
  // The text shown at the top-left now (measurement, else coordinates when on, else empty).
  std::string ReadoutText() const;

  static constexpr int kReadoutClearMs = 6000;

 protected:
  void OnDraw(QPainter& painter) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool BandShown() const { return m_bShowCoordinates; }
  // Maps the view rectangle (extents plus 5 %, grown by the previous view) into the canvas.
  void UpdateMapping();
  viewer::WorldPoint ClientToWorld(QPoint client) const;
  void DrawMeasureLine(QPainter& painter) const;
  void DrawReadout(QPainter& painter) const;

  CScalaVideo mapping_;
  CRettangolo viewRect_;
  viewer::MeasureTool measure_;
  bool notZooming_ = true;
  QPoint pointer_{-1, -1};  // last pointer position in client pixels
  QTimer clearTimer_;
};
