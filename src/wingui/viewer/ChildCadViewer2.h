// CChildCadViewer2: the read-only picture of the mold holes page. It zooms, fits, scrolls and
// measures like CChildCadViewer, draws no raster, keeps a static layer of up to four screens of
// the drawing, and has a pick mode in which a hole marker follows the pointer and a left click
// hands the clicked point to the page.
#pragma once
#include <QImage>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "app/windows/ScrollZoomWnd.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/Rettangolo.h"
#include "wingui/viewer/ViewerMath.h"
#include "wingui/viewer/ViewerTips.h"
#include "wingui/viewer/ViewerWindowParts.h"

class CDisegno;

class CChildCadViewer2 : public CScrollZoomWnd {
 public:
  // Click modes: nothing pending, first measure point taken, picking hole places.
  static constexpr int kClickIdle = 0;
  static constexpr int kClickMeasuring = 1;
  static constexpr int kClickPick = 3;

  explicit CChildCadViewer2(QWidget* parent = nullptr);
  // Keeps the tip line's switch in the per-user settings for the next viewer.
  ~CChildCadViewer2() override;

  // ---- Set by the host (the drawing is not owned; null paints the bare window).
  CDisegno* drawing_ = nullptr;
  int clickMode_ = kClickIdle;
  double markerDiameter_ = 0.0;  // mm, the pick marker's circle
  // The measure start, or in pick mode the world point of the last click; the host reads it.
  viewer::WorldPoint clickedPoint_;
  bool inches_ = false;            // the display unit of the readouts and of the exported copy
  bool fullScreenAllowed_ = true;  // false: double-click does nothing
  bool showCoordinates_ = false;   // cursor-coordinate readout (no menu command toggles it here)
  bool takeFocus_ = true;          // take the focus on mouse move, for the wheel
  bool showTips_ = true;           // tip line; read from the per-user settings
  viewer::WorldPoint origin_;      // subtracted from the pointer in the coordinate readout
  // A left click in pick mode, after clickedPoint_ was stored; runs before the click returns.
  std::function<void()> onPicked_;
  // Opens the full-screen preview of the drawing (the Preview dialog by default).
  std::function<void()> onFullScreen_;
  // The save dialog of the export copy: the chosen path, empty when cancelled.
  std::function<std::filesystem::path(const std::string& proposedName)> askSavePath_;
  // Whether "the CAD program" (the program's own CAD document windows) can open a drawing, and
  // opening a file there.
  std::function<bool()> cadFound_;
  std::function<bool(const std::filesystem::path&)> openInCad_;
  // Where hand-off copies are written (the program's temporary folder).
  std::filesystem::path handOffFolder_;
  // Makes the static layer's image; a null image counts as a failed allocation. Tests replace it.
  std::function<QImage(QSize)> createLayer_;

  // The pick marker and anything else drawn over the drawing on every paint.
  CVessaCurves& DynamicElements() { return dynamic_; }

  // The host changed the drawing: the static layer is made again at the next paint.
  void Redraw();
  // The canvas fills the window and the view shows the drawing's extents alone.
  void ZoomFit();
  // One zoom step (viewer::PlanZoom); the cursor anchor uses the pointer's current place.
  void ZoomBy(double factor, viewer::ZoomAnchor anchor);
  // Frees both layers (hosts call it when their page is left); the next paint makes them again.
  void FreeBitmaps();
  // False while a zoom step runs: the host skips erasing its own background then.
  bool ParentMayErase() const { return parentMayErase_; }
  // The measurement readout's end: the owner's timer empties it 6 s after the second click.
  void ClearReadout();

  // The tip line: the next tip now and every few seconds; stopping empties it.
  void StartTips() { chrome_.Tips().Start(); }
  void StopTips() { chrome_.Tips().Stop(); }
  void NextTip() { chrome_.Tips().Next(); }  // the tip timer's step
  const std::string& TipText() const { return chrome_.Tips().Text(); }
  bool TipsRunning() const { return chrome_.Tips().Running(); }

  // The context menu's commands (viewer::kCmd*) with the state they depend on.
  void Command(int id);
  viewer::MenuState MenuState() const;
  // The export copy saved where the save dialog says, or handed to the CAD program. True
  // when written (and, for the hand-off, opened).
  bool SaveDrawingFile();
  bool SendToCadProgram();
  // Full-screen preview of the drawing, when allowed and a drawing is set.
  void OnFullScreenPreview();

  // The world point under a client pixel, through the mapping of the last static draw.
  viewer::WorldPoint ClientToWorld(QPoint client) const;
  const CScalaVideo& Mapping() const { return mapping_; }
  const CRettangolo& ViewRect() const { return viewRect_; }
  const viewer::MeasureTool& Measure() const { return measure_; }
  // The world position of the pointer at its last move.
  viewer::WorldPoint PointerPosition() const { return pointerWorld_; }
  // The text shown at the top-left now (measurement, else coordinates when on and the drawing has
  // elements, else empty).
  std::string ReadoutText() const;
  // How many screens the static layer covers per side (0 before the first paint; 0 after a paint
  // when no layer could be made and the drawing is painted directly).
  double StaticLayerFactor() const { return layerFactor_; }

  static constexpr int kReadoutClearMs = viewer::ViewerChrome::kReadoutClearMs;
  // The hand-off files of this window class are numbered on from here, apart from the drawing
  // viewer's.
  static int s_handOffCounter;

 protected:
  // The static layer, then the marker, measurement, tips and readout over it.
  void OnDraw(QPainter& painter) override;
  // Measuring, picking and the marker.
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Zoom about the pointer, the menu, the tips' start.
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The band at the bottom is kept while the tip line or the coordinate readout is on.
  bool BandShown() const { return showCoordinates_ || !chrome_.Tips().Text().empty(); }
  void LeftClick(const viewer::WorldPoint& world);
  void PlaceMarker(const viewer::WorldPoint& at);
  // Maps the view rectangle (extents plus 5 %, grown by the previous view) into the canvas.
  void UpdateMapping();
  bool EnsureStaticLayer();
  void RenderStaticLayer(const QRect& client);
  void DrawVessa_Video(QPainter& painter);
  void DisegnaElementiDinamici(QPainter& painter);
  void DrawReadout(QPainter& painter) const;
  void DrawTipLine(QPainter& painter) const;
  // A repaint of the dynamic part only: the static layer stays.
  void Refresh();

  CScalaVideo mapping_;
  CRettangolo viewRect_;
  viewer::MeasureTool measure_;
  CVessaCurves dynamic_;
  bool parentMayErase_ = true;
  QPoint pointer_{-1, -1};  // last pointer position in client pixels
  viewer::WorldPoint pointerWorld_;
  viewer::ViewerChrome chrome_;
  QImage staticLayer_;
  QRect staticRect_;             // the canvas part the static layer holds
  app::ScrollSize layerCanvas_;  // the canvas size the static layer was drawn for
  bool staticValid_ = false;
  double layerFactor_ = 0.0;
  bool paintDirect_ = false;  // no static layer could be made: the drawing is painted each time
};
