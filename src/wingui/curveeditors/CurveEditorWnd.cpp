// The curve editor window: painting (a static layer with the background drawing and picture, and
// on every paint the edit curves, markers, tangent lines, cross-hair and info box), zoom, and the
// mouse and keys handed to wingui::CurveEditCore; see CurveEditorWnd.h.
#include "wingui/curveeditors/CurveEditorWnd.h"
#include "wingui/viewer/WindowZoom.h"

#include <QBitmap>
#include <QCursor>
#include <QPainter>

#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "editing/picking/ContainerPicking.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "render/QtCanvas.h"
#include "wing/panels/WingPanel.h"
#include "wing/project/Progetto.h"

namespace {

// The view grows by these percentages around the drawings' extents, one after the other.
constexpr double kFirstMargin = 5.0;
constexpr double kSecondMargin = 10.0;
// Also serves as the mask that keeps the level within one byte.
constexpr int kRasterWhite = 255;
// The static layer is first tried this many screens a side, shrinking by the step when the
// bitmap cannot be made.
constexpr double kStaticScreens = 4.0;
// The sizes tried are 4, 3, 2.25, 1.69, 1.27 and 0.95 screens. The first one below 1 is the last
// attempt.
constexpr double kStaticReduction = 0.75;
// The cursor is a single black pixel at its hot spot: the window draws its own cross-hair.
constexpr int kCursorSide = 32;
// The centre of the 32 x 32 cursor.
constexpr int kHotPoint = 16;

// Resets notZooming to true however the step ends.
struct ZoomingScope {
  // Scopes may nest, as when ZoomBy calls ZoomFit, but the inner one already sets the flag back to
  // true. ZoomBy therefore returns right after that call.
  explicit ZoomingScope(bool& flag) : flag_(flag) { flag_ = false; }
  ~ZoomingScope() { flag_ = true; }
  bool& flag_;
};

// An empty box counts as nothing and not as a point at the origin. Uniting an empty box with one
// from 100 to 200 gives 100 to 200, not 0 to 200.
void UniteBox(CRettangolo& into, const CRettangolo& other) {
  if (other.IsEmpty()) return;
  if (into.IsEmpty())
    into = other;
  else
    into.SetUnion(into, other);
}

// Gives an empty box for a drawing without a container or without elements, which UniteBox then
// passes over. The extents are recomputed first, so edited curves count at their present size.
CRettangolo Extension(CDisegno& drawing) {
  CVessaCurves* container = drawing.GetContainer();
  if (container == nullptr || container->GetSize() == 0) return {};
  container->RecomputeExtents(false);
  return container->GetExtents(false);
}

// In a QCursor a pixel set in both bitmap and mask is black, and one set in neither is
// transparent. The painters are temporaries, so they have finished with the bitmaps before the
// cursor is made.
QCursor PointCursor() {
  QBitmap shape(kCursorSide, kCursorSide), mask(kCursorSide, kCursorSide);
  shape.fill(Qt::color0);
  mask.fill(Qt::color0);
  QPainter(&shape).drawPoint(kHotPoint, kHotPoint);
  QPainter(&mask).drawPoint(kHotPoint, kHotPoint);
  return QCursor(shape, mask, kHotPoint, kHotPoint);
}

}  // namespace

CurveEditorWnd::CurveEditorWnd(int trackCount, QWidget* parent)
    : CScrollZoomWnd(parent), core_(trackCount), promptId_(platform::kStrOutlinePrompt) {
  options_.Load();
  // Without tracking Qt reports moves only while a button is held, and the cross-hair and the
  // hover square would stand still.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  viewport()->setCursor(PointCursor());
  setFocusPolicy(Qt::StrongFocus);
}

CurveEditorWnd::~CurveEditorWnd() = default;

// Null is allowed: the static layer then stays white and the view is taken from the edit curves
// alone.
void CurveEditorWnd::SetBackground(CDisegno* drawing) {
  background_ = drawing;
  Redraw();
}

void CurveEditorWnd::SetRasterLevel(int level) {
  rasterLevel_ = level;
  Redraw();
  setFocus();
}

// Answers null without a project, with no panel chosen, or when the number lies past the end of
// the project's present panels.
CPannello* CurveEditorWnd::Panel() const {
  if (project_ == nullptr || selectedPanel_ < 0 || selectedPanel_ >= project_->Pannelli.GetSize()) return nullptr;
  return project_->Pannelli.GetAt(selectedPanel_);
}

// Without a panel the core is handed no curves and a span of zero. LoadCurves still runs, so the
// former panel's curves do not stay on show.
void CurveEditorWnd::LoadPanelCurves() {
  CPannello* panel = Panel();
  if (panel == nullptr)
    core_.SetPanel({}, 0.0, 0.0);
  else
    core_.SetPanel(PanelCurves(*panel), panel->xStartMM, panel->xEndMM);
  core_.LoadCurves();
}

// The command is dropped and the curves are reloaded before the repaint, which therefore shows the
// panel as it is stored. The prompt is set last and so replaces any text the command left behind.
void CurveEditorWnd::ResetState(bool recomputeExtents, bool redraw, bool redrawNow) {
  core_.Reset();
  // Deselects everything in the background drawing.
  if (background_ != nullptr && background_->GetContainer() != nullptr)
    SelectAll(*background_->GetContainer(), false, kSelectPlain);
  LoadPanelCurves();
  if (recomputeExtents && background_ != nullptr && background_->GetContainer() != nullptr)
    background_->GetContainer()->RecomputeExtents(false);
  if (redraw) {
    if (!redrawNow) staticValid_ = false;
    viewport()->repaint();
  }
  emit undoStateChanged();
  SetPrompt(promptId_);
}

void CurveEditorWnd::AbortCommand() {
  LoadPanelCurves();
  ResetState(false, true, true);
}

// update() merges requests, so several calls in a row cost one paint. The layer itself is drawn
// again in OnDraw.
void CurveEditorWnd::Redraw() {
  staticValid_ = false;
  viewport()->update();
}

void CurveEditorWnd::showEvent(QShowEvent* event) {
  CScrollZoomWnd::showEvent(event);
  if (fitted_) return;
  // Later showings leave the user's zoom as it was.
  fitted_ = true;
  ZoomFit();
}

void CurveEditorWnd::ZoomFit() {
  ZoomingScope scope(notZooming_);
  SetScrollSizes(viewer::FitCanvas({width(), height()}, false));
  // Emptied because UpdateMapping unites the new extents with the old view. Otherwise a fit could
  // not get smaller than an area shown before.
  viewRect_.SetEmpty();
  Redraw();
}

// The request is taken from the window before the canvas changes, since the plan starts from the
// present size and scroll.
void CurveEditorWnd::ZoomBy(double factor, viewer::ZoomAnchor anchor) {
  ZoomingScope scope(notZooming_);
  const viewer::ZoomRequest request = viewer::ZoomRequestOf(*this, factor, anchor);
  const viewer::ZoomPlan plan = viewer::PlanZoom(request);
  if (plan.action == viewer::ZoomAction::kFit) {
    ZoomFit();
    return;
  }
  if (plan.action == viewer::ZoomAction::kNothing) return;
  // The canvas is resized before scrolling, because the planned position belongs to the new
  // canvas.
  SetScrollSizes(plan.canvas);
  ScrollToDevicePosition(plan.scroll.x, plan.scroll.y);
  Redraw();
}

void CurveEditorWnd::StartMeasure() {
  core_.StartMeasure();
  StatusMayHaveChanged();
}

void CurveEditorWnd::StartAddPoint() {
  core_.StartAddPoint();
  StatusMayHaveChanged();
}

void CurveEditorWnd::StartDeletePoint() {
  core_.StartDeletePoint();
  StatusMayHaveChanged();
}

// Sends the text out even if it is the same as before, unlike StatusMayHaveChanged, which runs on
// each mouse move and stays silent until the text differs.
void CurveEditorWnd::SetPrompt(int stringId) {
  core_.SetStatus(platform::LoadString(stringId));
  lastStatus_ = StatusText();
  emit statusTextChanged(lastStatus_);
}

void CurveEditorWnd::StatusMayHaveChanged() {
  const QString now = StatusText();
  if (now == lastStatus_) return;
  lastStatus_ = now;
  emit statusTextChanged(now);
}

// The mapping yields canvas pixels, and taking off the scroll gives client pixels: canvas x 900 at
// scroll 600 is client x 300. ClientToWorld adds the scroll back before it maps.
QPoint CurveEditorWnd::WorldToClient(VessaPoint world) const {
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  return {mapping_.WorldToScreenX(world.x) - scroll.x, mapping_.WorldToScreenY(world.y) - scroll.y};
}

VessaPoint CurveEditorWnd::ClientToWorld(QPoint client) const {
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  return {mapping_.ScreenToWorldX(client.x() + scroll.x), mapping_.ScreenToWorldY(client.y() + scroll.y)};
}

// Turns pixel sizes into world lengths, so picking feels the same on screen at each zoom. At 10
// pixels per millimetre a pick box of 4 reaches (4 + 1) / 10 = 0.5 mm.
wingui::PickReach CurveEditorWnd::Reach() const {
  wingui::PickReach reach;
  reach.pick = mapping_.ScreenToWorldLengthX(options_.PickBoxSizePixel + 1);
  reach.grip = mapping_.ScreenToWorldLengthX(options_.GripSizePixel);
  reach.view = editing::GripViewFor(mapping_, false, kDefaultPolylineHandleLimit);
  return reach;
}

// Fits the background, its picture and the edit curves into the canvas. With nothing to show, the
// view and the mapping stay as they were.
void CurveEditorWnd::UpdateMapping() {
  CRettangolo extents;
  if (background_ != nullptr) {
    UniteBox(extents, Extension(*background_));
    const DocumentRaster& raster = background_->Content().raster;
    if (raster.image) UniteBox(extents, raster.rect);
  }
  for (int i = 0; i < core_.TrackCount(); ++i) UniteBox(extents, Extension(*core_.Track(i).drawing));
  if (extents.IsEmpty()) return;
  // The margins are added before the old view is united in. The other way round, the view would
  // widen with each redraw.
  extents.InflatePercent(kFirstMargin);
  extents.InflatePercent(kSecondMargin);
  // The area shown only grows while editing, until the next fit empties it.
  UniteBox(extents, viewRect_);
  viewRect_ = extents;
  // The zoom lies in the canvas size: the same view mapped onto a larger canvas gives a larger
  // scale.
  const app::ScrollSize canvas = GetTotalSize();
  mapping_.ZoomToRect({0, 0, canvas.cx, canvas.cy}, viewRect_, 1, viewer::MappingMargin(false));
}

// Draws more than the visible part, so that short scrolls can reuse the image. The mapping is
// brought up to date first, because both the layer and DrawDynamic draw through it.
void CurveEditorWnd::DrawStatic(const QRect& visible) {
  UpdateMapping();
  const QRect canvas(0, 0, GetTotalSize().cx, GetTotalSize().cy);
  for (double s = kStaticScreens;; s *= kStaticReduction) {
    const int w = static_cast<int>(visible.width() * s), h = static_cast<int>(visible.height() * s);
    QRect rect(visible.center().x() - w / 2, visible.center().y() - h / 2, w, h);
    // A viewport of 800 x 600 at 4 screens asks for 3200 x 2400 about its centre. What lies off
    // the canvas is cut away, and uniting with the visible part keeps that covered when the canvas
    // is smaller than the window.
    rect = rect.intersected(canvas).united(visible);
    static_ = QImage(rect.size(), QImage::Format_RGB32);
    staticRect_ = rect;
    if (!static_.isNull() || s < 1.0) break;
  }
  // If no image could be made, OnDraw fills the visible part with white and tries again on the
  // next paint.
  staticValid_ = !static_.isNull();
  if (!staticValid_) return;
  static_.fill(Qt::white);
  if (background_ == nullptr || background_->GetContainer() == nullptr) return;
  QPainter painter(&static_);
  // From here on the image is drawn in canvas pixels, like the window itself.
  painter.translate(-staticRect_.topLeft());
  render::QtCanvas target(painter);
  DocumentRaster& raster = background_->Content().raster;
  // At 255 the picture would be plain white, so it is left out. It goes in before the drawing,
  // whose lines then lie over it.
  if (raster.image && rasterLevel_ < kRasterWhite) {
    CCadDC dc;
    dc.Begin(target, mapping_, RenderContext::kNoColour);
    ::DrawRaster(raster, dc, rasterLevel_ & kRasterWhite);
    dc.End();
  }
  CCadDC dc;
  dc.m_pDC = &target;
  dc.m_pScala = &mapping_;
  dc.m_pRettVisibile = &viewRect_;
  background_->Draw(dc.DocumentContext());
}

// The static layer is drawn again if it was marked stale or if scrolling has left the area it
// covers. Otherwise a paint copies the image and adds the moving parts.
void CurveEditorWnd::OnDraw(QPainter& painter) {
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  const QRect visible(scroll.x, scroll.y, viewport()->width(), viewport()->height());
  if (!staticValid_ || !staticRect_.contains(visible)) DrawStatic(visible);
  if (staticValid_)
    painter.drawImage(staticRect_.topLeft(), static_);
  else
    painter.fillRect(visible, Qt::white);
  DrawDynamic(painter);
}
