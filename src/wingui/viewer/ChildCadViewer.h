// CChildCadViewer: the read-only drawing viewer the wing dialogs embed. It shows one drawing,
// zooms (wheel, commands), fits (middle button), measures between two clicks and shows the result
// at its top-left; it never changes the drawing. The arithmetic is viewer::PlanZoom and friends.
#pragma once
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "app/windows/ScrollZoomWnd.h"
#include "drawing/values/Rettangolo.h"
#include "wingui/viewer/ViewerMath.h"
#include "wingui/viewer/ViewerTips.h"
#include "wingui/viewer/ViewerWindowParts.h"

class CDisegno;

class CChildCadViewer : public CScrollZoomWnd {
 public:
  explicit CChildCadViewer(QWidget* parent = nullptr);
  // Keeps the tip line's switch in the per-user settings for the next viewer.
  ~CChildCadViewer() override;

  // ---- Set by the host (the drawing is not owned; null paints the bare window).
  CDisegno* drawing_ = nullptr;
  bool fullScreenAllowed_ = true;  // false: double-click does nothing
  bool showCoordinates_ = false;   // cursor-coordinate readout
  bool takeFocus_ = true;          // take the focus on mouse move, for the wheel
  bool inches_ = false;            // the display unit of the readouts and of the exported copy
  bool showTips_ = true;           // tip line; read from the per-user settings
  viewer::WorldPoint origin_;      // subtracted from the pointer in the coordinate readout
  // Opens the full-screen preview; called on a double-click and by the menu when allowed and a
  // drawing is set. The Preview dialog by default.
  std::function<void()> onFullScreen_;
  // The save dialog of the export copy: the chosen path, empty when cancelled.
  std::function<std::filesystem::path(const std::string& proposedName)> askSavePath_;
  // Whether "the CAD program" (the program's own CAD document windows) can open a drawing, and
  // opening a file there.
  std::function<bool()> cadFound_;
  std::function<bool(const std::filesystem::path&)> openInCad_;
  // Where hand-off copies are written (the program's temporary folder).
  std::filesystem::path handOffFolder_;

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
  // The fade of the drawing's raster background (0 its own colours .. 255 white); hosts call it
  // when their transparency slider is released.
  void SetRasterLevel(int level);
  int RasterLevel() const { return rasterLevel_; }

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

  const CScalaVideo& Mapping() const { return mapping_; }
  const CRettangolo& ViewRect() const { return viewRect_; }
  const viewer::MeasureTool& Measure() const { return measure_; }
  // The text shown at the top-left now (measurement, else coordinates when on, else empty).
  std::string ReadoutText() const;

  static constexpr int kReadoutClearMs = viewer::ViewerChrome::kReadoutClearMs;
  // Every viewer of the process counts its hand-off files on from here.
  static int s_handOffCounter;

 protected:
  void OnDraw(QPainter& painter) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The band at the bottom is kept while the tip line or the coordinate readout is on.
  bool BandShown() const { return showCoordinates_ || !chrome_.Tips().Text().empty(); }
  // Maps the view rectangle (extents plus 5 %, grown by the previous view) into the canvas.
  void UpdateMapping();
  viewer::WorldPoint ClientToWorld(QPoint client) const;
  void DrawMeasureLine(QPainter& painter) const;
  void DrawReadout(QPainter& painter) const;
  void DrawTipLine(QPainter& painter) const;
  void DrawRaster(QPainter& painter);

  CScalaVideo mapping_;
  CRettangolo viewRect_;
  viewer::MeasureTool measure_;
  bool notZooming_ = true;
  QPoint pointer_{-1, -1};  // last pointer position in client pixels
  viewer::ViewerChrome chrome_;
  int rasterLevel_ = -1;  // -1 paints the picture white: hosts set a level first
};
