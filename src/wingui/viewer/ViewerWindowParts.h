// The parts the two read-only drawing windows (the wing dialogs' viewer and the mold holes page's
// picture) share: the tip line with its timer, the kept tip switch, the default services of the
// context menu (save dialog, sibling CAD program, full-screen preview), the menu and its common
// commands, the zoom step, the view mapping and the texts painted over the drawing.
#pragma once
#include <QRect>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "app/windows/ScrollZoomWnd.h"
#include "wingui/viewer/ViewerMath.h"
#include "wingui/viewer/ViewerTips.h"

class CDisegno;
class CRettangolo;
class CScalaVideo;
class QContextMenuEvent;
class QFontMetrics;
class QPainter;
class QWheelEvent;
class QWidget;

namespace viewer {

// Clears a flag for the time of a zoom step and sets it again however the step ends.
struct ZoomingScope {
  explicit ZoomingScope(bool& flag) : flag_(flag) { flag_ = false; }
  ~ZoomingScope() { flag_ = true; }
  ZoomingScope(const ZoomingScope&) = delete;
  ZoomingScope& operator=(const ZoomingScope&) = delete;
  bool& flag_;
};

// The tip line: the next tip now and then every few seconds while running; redraw is called
// whenever the text changed.
class TipLine {
 public:
  TipLine(TipSet set, std::function<void()> redraw);
  void Start();
  void Stop();
  void Next();
  const std::string& Text() const { return text_; }
  bool Running() const { return timer_.isActive(); }

 private:
  TipCycle tips_;
  std::function<void()> redraw_;
  QTimer timer_;
  std::string text_;
};

// The services a viewer offers through its context menu, set to their real forms.
template <class Viewer>
void InstallDefaultServices(Viewer& viewer);

// What runs beside a viewer for its whole life: the tip line, the timer that clears the
// measurement's readout a while after the second click, and the start of the tips when the
// window first shows.
class ViewerChrome {
 public:
  static constexpr int kReadoutClearMs = 6000;

  // Turns on the window's mouse tracking (the readouts follow the pointer) and gives the viewer
  // its default services (InstallDefaultServices) and the kept tip switch.
  template <class Viewer>
  ViewerChrome(Viewer& viewer, TipSet set, std::function<void()> redraw, std::function<void()> clearReadout)
      : ViewerChrome(static_cast<QAbstractScrollArea&>(viewer), set, std::move(redraw), std::move(clearReadout)) {
    InstallDefaultServices(viewer);
  }
  TipLine& Tips() { return tips_; }
  const TipLine& Tips() const { return tips_; }
  void StartClearTimer() { clearTimer_.start(); }
  void StopClearTimer() { clearTimer_.stop(); }
  // The window showed: the first time it starts the tips when they are on.
  void Shown(bool showTips);
  // The window goes: both timers stop and the tip switch is kept for the next viewer.
  void Close(bool showTips);

 private:
  ViewerChrome(QAbstractScrollArea& wnd, TipSet set, std::function<void()> redraw, std::function<void()> clearReadout);

  TipLine tips_;
  QTimer clearTimer_;
  bool created_ = false;
};

// The tip line's switch kept in the per-user settings between viewers.
bool LoadShowTips();
void StoreShowTips(bool on);

// The program's own forms of those services.
void ShowFullScreenPreview(CDisegno* drawing, bool inches);
std::function<std::filesystem::path(const std::string&)> QtSavePathAsker(QWidget* parent);
// The drawing handed to "the CAD program" opens in one of the program's own CAD document
// windows as a new unnamed drawing, through the main frame's hand-off opening.
std::function<bool()> OwnCadWindowsFinder();
std::function<bool(const std::filesystem::path&)> OwnCadWindowOpener();
std::filesystem::path DefaultHandOffFolder();

// The menu's state, its commands other than the coordinate switch, the save and the hand-off
// (counter: the window class's own hand-off number), and the menu itself.
template <class Viewer>
MenuState MenuStateOf(const Viewer& viewer);
template <class Viewer>
void RunCommonCommand(Viewer& viewer, int id);
template <class Viewer>
bool SaveExportCopy(Viewer& viewer);
template <class Viewer>
bool SendExportCopy(Viewer& viewer, int& counter);
// The chosen command id, 0 when none.
int RunContextMenu(QWidget* owner, const MenuState& state, QContextMenuEvent* event);

// One zoom step of the window (PlanZoom): fit when the plan says so, else the new canvas and
// scroll position and a redraw.
void ApplyZoomStep(CScrollZoomWnd& wnd, double factor, ZoomAnchor anchor, const std::function<void()>& fit,
                   const std::function<void()>& redraw);
// The canvas fills the window (less the readout band when shown) and the view rectangle is
// emptied, so the next draw shows the drawing's extents alone.
void FitToWindow(CScrollZoomWnd& wnd, bool bandShown, CRettangolo& viewRect);
// True when the wheel event's pointer lies inside the window: only then does the wheel zoom.
bool WheelInside(const QWidget& wnd, const QWheelEvent& event);

// The view rectangle: extents grown by 5 percent, united with the previous view when it is not
// empty; the mapping puts it into the canvas with the readout margin when the band is shown.
void MapViewRect(CRettangolo extents, CRettangolo& viewRect, CScalaVideo& mapping, app::ScrollSize canvas,
                 bool bandShown);
// The drawing's elements through the render context, culled to the visible world rectangle.
void PaintDrawing(QPainter& painter, CDisegno& drawing, const CScalaVideo& mapping, const CRettangolo& visible);
// The tip band whose normal top is bandTop: one line high, or higher (growing upwards) when the
// text, wrapped within the visible width less the text's margins, needs more lines.
QRect TipBand(const QFontMetrics& metrics, const QString& text, int visibleWidth, int bandTop, int canvasWidth);
// The tip band at the bottom of the canvas with the text on it, wrapped within the visible part.
void PaintTipLine(QPainter& painter, const CScrollZoomWnd& wnd, const std::string& text);
// The readout at the top-left of the visible part, only while the pointer is over the window.
void PaintReadout(QPainter& painter, const CScrollZoomWnd& wnd, QPoint pointer, const std::string& text);
// The measurement's rubber band from its start to its end.
void PaintMeasureLine(QPainter& painter, const CScalaVideo& mapping, const MeasureTool& measure);

// ---- templates

template <class Viewer>
void InstallDefaultServices(Viewer& viewer) {
  viewer.showTips_ = LoadShowTips();
  viewer.onFullScreen_ = [&viewer] { ShowFullScreenPreview(viewer.drawing_, viewer.inches_); };
  viewer.askSavePath_ = QtSavePathAsker(&viewer);
  viewer.cadFound_ = OwnCadWindowsFinder();
  viewer.openInCad_ = OwnCadWindowOpener();
  viewer.handOffFolder_ = DefaultHandOffFolder();
}

template <class Viewer>
MenuState MenuStateOf(const Viewer& viewer) {
  MenuState state;
  state.fullScreenAllowed = viewer.fullScreenAllowed_;
  state.cadFound = viewer.cadFound_ && viewer.cadFound_();
  state.showTips = viewer.showTips_;
  state.showCoordinates = viewer.showCoordinates_;
  return state;
}

// The menu's common commands, one row each; an id without a row does nothing.
template <class Viewer>
struct CommonCommandRow {
  int id;
  void (*run)(Viewer& viewer);
};

template <class Viewer>
inline constexpr CommonCommandRow<Viewer> kCommonCommands[] = {
    {kCmdFit, [](Viewer& v) { v.ZoomFit(); }},
    {kCmdZoomIn, [](Viewer& v) { v.ZoomBy(kZoomInFactor, ZoomAnchor::kCentre); }},
    {kCmdZoomOut, [](Viewer& v) { v.ZoomBy(kZoomOutFactor, ZoomAnchor::kCentre); }},
    {kCmdSaveDrawing, [](Viewer& v) { v.SaveDrawingFile(); }},
    {kCmdSendToCad, [](Viewer& v) { v.SendToCadProgram(); }},
    {kCmdFullScreen,
     [](Viewer& v) {
       if (v.fullScreenAllowed_ && v.drawing_ != nullptr && v.onFullScreen_) v.onFullScreen_();
     }},
    {kCmdShowTips,
     [](Viewer& v) {
       v.showTips_ = !v.showTips_;
       if (v.showTips_)
         v.StartTips();
       else
         v.StopTips();
     }},
};

template <class Viewer>
void RunCommonCommand(Viewer& viewer, int id) {
  for (const CommonCommandRow<Viewer>& row : kCommonCommands<Viewer>)
    if (row.id == id) return row.run(viewer);
}

bool SaveExportCopyTo(CDisegno* drawing, bool inches,
                      const std::function<std::filesystem::path(const std::string&)>& askSavePath_);
bool SendExportCopyTo(CDisegno* drawing, bool inches, const std::function<bool()>& found,
                      const std::filesystem::path& folder, int& counter,
                      const std::function<bool(const std::filesystem::path&)>& open);

template <class Viewer>
bool SaveExportCopy(Viewer& viewer) {
  return SaveExportCopyTo(viewer.drawing_, viewer.inches_, viewer.askSavePath_);
}

template <class Viewer>
bool SendExportCopy(Viewer& viewer, int& counter) {
  return SendExportCopyTo(viewer.drawing_, viewer.inches_, viewer.cadFound_, viewer.handOffFolder_, counter,
                          viewer.openInCad_);
}

}  // namespace viewer
