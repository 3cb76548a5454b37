// The view base: the open-view count, the shared construction, initial update and destruction
// steps, the scroll area of the canvas (bars moved without moving the content when asked), the
// drawing entry, cursors and messages, and the zoom operations over the window.
#include "docwindows/view/ViewBase.h"

#include <QCursor>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <chrono>

#include "app/errors/TraceLog.h"
#include "docwindows/view/ViewZoom.h"
#include "drawing/document/DisegnoCore.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"

namespace docwindows {

namespace {

// Takes a scroll view from construction to destruction and keeps its canvas, world rectangle and
// device facts in state_. Construction only gives the canvas a first size; InitialUpdateCommon
// then registers the view, fits the drawing's extents to a new canvas and starts the timers, and
// DestroyCommon undoes the registration and the timers. Zoom calls hand state_ and the view itself
// to the free zoom functions. Paint events go to the painter, while OnDraw refreshes state_ for
// the target device before the painter draws the document.
int g_openViews = 0;  // user-interface thread only

// The steady clock does not jump when the system time is set; only differences between two values
// mean something.
std::int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QCursor CursorOfResource(int resource) {
  return resource == kViewCursorResource ? QCursor(Qt::CrossCursor) : QCursor(Qt::ArrowCursor);
}

// A COLORREF keeps red in its lowest byte: 0x0000FF gives QColor(255, 0, 0).
QColor ColourOf(std::uint32_t colourRef) {
  return QColor(static_cast<int>(colourRef & 0xFFu), static_cast<int>((colourRef >> 8) & 0xFFu),
                static_cast<int>((colourRef >> 16) & 0xFFu));
}

// Raises an empty or negative side to one pixel: {0, 600} becomes {1, 600}.
app::ScrollSize AtLeastOne(app::ScrollSize s) { return {std::max(1, s.cx), std::max(1, s.cy)}; }

}  // namespace

int ViewCursorResource(bool overClientArea, bool contextMenuOpen) {
  return overClientArea && !contextMenuOpen ? kViewCursorResource : kViewOtherCursorResource;
}

}  // namespace docwindows

using namespace docwindows;

CViewBase::CViewBase(ViewDocument& document, ViewSite site, QWidget* parent)
    : CScrollZoomWnd(parent), document_(&document), site_(site) {
  // Counted before the canvas is sized, because ConstructionCanvas learns from g_openViews == 1
  // whether this is the only open view.
  ++g_openViews;
  // Without tracking, Qt reports mouse moves only while a button is held.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  viewport()->setCursor(CursorOfResource(classCursor_));
  {
    CSettingsIni settings;
    activeSnaps_.Load(settings);
  }
  const app::ScrollSize canvas = AtLeastOne(ConstructionCanvas(MdiClientSize(), GetFrameMetrics(), g_openViews == 1));
  state_.canvasWidth = canvas.cx;
  state_.canvasHeight = canvas.cy;
  // A virtual call in a constructor runs this class's version, whatever a derived view overrides.
  ImpostaAreaScroll(canvas.cx, canvas.cy);
  lastHistoryTime_ = SteadyMilliseconds();
}

// Lowers the count only; the timers and the document's registration are left to DestroyCommon,
// which is not called from here.
CViewBase::~CViewBase() { --g_openViews; }

int CViewBase::OpenViewCount() { return g_openViews; }

// ---- Life cycle

void CViewBase::InitialUpdateCommon() {
  document_->AddViewCount(1);
  // Tells DestroyCommon that there is a registration to take back.
  initialised_ = true;
  CDisegnoCore* drawing = GetDisegnoCore();
  state_.SetWorldRect(drawing != nullptr ? drawing->GetShownExtents() : CRettangolo());
  const bool hasRaster = drawing != nullptr && !drawing->Content().raster.fileName.empty();
  const app::ScrollSize canvas = AtLeastOne(InitialUpdateCanvas(MdiClientSize(), GetFrameMetrics()));
  // The extents stored above are read back and widened or narrowed to the canvas's proportions, so
  // the canvas must be known first.
  state_.SetWorldRect(FitToCanvasProportions(state_.worldRect, canvas));
  state_.canvasWidth = canvas.cx;
  state_.canvasHeight = canvas.cy;
  ImpostaAreaScroll(canvas.cx, canvas.cy);
  // The page scale and the transform are worked out from state_, so they follow the new canvas
  // size and world rectangle.
  CalcolaScalaPagina();
  AggiornaTrasformazione();
  switches_.rasterShown = hasRaster ? 1 : 0;
  timer1_ = startTimer(kViewTimer1Ms);
  timer2_ = startTimer(kViewTimer2Ms);
}

void CViewBase::DestroyCommon() {
  // A second call does nothing, so the view is never taken off the document twice.
  if (destroyed_) return;
  destroyed_ = true;
  if (timer1_ != 0) killTimer(timer1_);
  if (timer2_ != 0) killTimer(timer2_);
  timer1_ = timer2_ = 0;
  // A view destroyed before its initial update was never registered, so it must not lower the
  // count.
  if (initialised_) document_->AddViewCount(-1);
}

// Turns the Qt timer ids into the numbers 1 and 2 that OnTimer expects; an id that is neither goes
// to the base class.
void CViewBase::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timer1_ && timer1_ != 0) {
    OnTimer(1);
  } else if (event->timerId() == timer2_ && timer2_ != 0) {
    OnTimer(2);
  } else {
    CScrollZoomWnd::timerEvent(event);
  }
}

// ---- Scroll area

void CViewBase::ImpostaAreaScroll(int cx, int cy) {
  const app::ScrollSizes sizes = CanvasScrollSizes(MainClientSize(), {cx, cy});
  SetScrollSizes(sizes.total, sizes.page, sizes.line);
}

void CViewBase::ImpostaPosizioneScroll(int x, int y, bool scroll) {
  if (scroll) {
    ScrollToDevicePosition(x, y);
    return;
  }
  // Moving the bars makes Qt call scrollContentsBy during the call below; the flag makes it return
  // early, and must be cleared again or later scrolling would not move the content.
  movingBarsOnly_ = true;
  ScrollToDevicePosition(x, y);
  movingBarsOnly_ = false;
}

void CViewBase::scrollContentsBy(int dx, int dy) {
  if (movingBarsOnly_) return;  // the next paint shows the new position whole
  CScrollZoomWnd::scrollContentsBy(dx, dy);
}

void CViewBase::resizeEvent(QResizeEvent* event) {
  CScrollZoomWnd::resizeEvent(event);
  state_.zoomExtentsDone = 0;
}

app::ScrollSize CViewBase::MdiClientSize() const {
  if (site_.mdiArea != nullptr) {
    const QSize s = site_.mdiArea->viewport()->size();
    return {s.width(), s.height()};
  }
  // window() is the top-level window around the view, or the view itself when it has no parent.
  const QWidget* top = window();
  return {top->width(), top->height()};
}

app::ScrollSize CViewBase::MainClientSize() const {
  const QWidget* main = site_.mainWindow;
  // The main window is looked for in this order: the site's own, the window around the MDI area,
  // then the view's.
  if (main == nullptr && site_.mdiArea != nullptr) main = site_.mdiArea->window();
  if (main == nullptr) main = window();
  return {main->width(), main->height()};
}

FrameMetrics CViewBase::GetFrameMetrics() const {
  const QStyle* st = site_.mdiArea != nullptr ? site_.mdiArea->style() : style();
  FrameMetrics m;
  m.frameBorderHeight = st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  m.captionHeight = st->pixelMetric(QStyle::PM_TitleBarHeight);
  return m;
}

// ---- docwindows::ViewWindow

PixelRect CViewBase::ClientRect() const { return {0, 0, viewport()->width(), viewport()->height()}; }

PixelRect CViewBase::WindowRect() const {
  // The viewport's screen rectangle: the cursor's offset from it is its client position.
  const QPoint origin = viewport()->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), origin.x() + viewport()->width(), origin.y() + viewport()->height()};
}

app::ScrollPoint CViewBase::CursorPos() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

app::ScrollPoint CViewBase::ScrollPosition() const { return GetDeviceScrollPosition(); }

void CViewBase::RepaintNow() { viewport()->repaint(); }

void CViewBase::Ridisegna(bool force) {
  // The cache goes first, so that the repaint cannot show the old picture. With force, repaint()
  // paints before returning; update() only queues a paint and merges repeated requests.
  if (painter_) painter_->InvalidateCache();
  if (force) {
    viewport()->repaint();
  } else {
    viewport()->update();
  }
}

int CViewBase::TransformMargin() const {
  return docwindows::TransformMargin(g_GlobalOptions.GripSizePixel, g_GlobalOptions.AutosnapmarkerSizePixel);
}

// Points into the drawing's own content, so ask again instead of keeping it. Null means no limits,
// which is also how GrowPastEnd reads it.
const CRettangolo* CViewBase::WorkingAreaLimits() const {
  CDisegnoCore* drawing = GetDisegnoCore();
  if (drawing == nullptr || drawing->Content().viewLimitsOn == 0) return nullptr;
  return &drawing->Content().viewLimits;
}

// ---- Zoom

void CViewBase::ZoomFattore(double factor, bool anchorAtCursor) {
  // The namespace is needed: inside the class the bare name would find this method.
  docwindows::ZoomFattore(state_, *this, factor, anchorAtCursor);
}

void CViewBase::ZoomFinestra(const CRettangolo& r, bool redraw) { docwindows::ZoomFinestra(state_, *this, r, redraw); }

void CViewBase::ZoomCentrato(double factor) { docwindows::ZoomCentrato(state_, *this, factor); }

int CViewBase::ZoomPercentuale(int percent) { return docwindows::ZoomPercentuale(state_, *this, percent); }

void CViewBase::ZoomOltreLimite(double factor, double cx, double cy) {
  docwindows::ZoomOltreLimite(state_, factor, cx, cy);
}

void CViewBase::OnZoomExtents() {
  // resizeEvent clears this flag, because a fit made for the old window size no longer holds.
  if (state_.zoomExtentsDone) return;
  // The canvas fits the client, so the bars shown now go: their room counts as client.
  app::ScrollSize client, bars;
  GetTrueClientSize(client, bars);
  FitZoomExtents(state_, *this, ZoomExtentsRect(), client);
}

void CViewBase::OnZoomPrevious() {
  CRettangolo previous;
  if (viewHistory_.IsEmpty()) return;
  // The area shown now is passed along with the request; when StepBack returns false the view
  // stays as it is.
  if (viewHistory_.StepBack(GetAreaVisibile(), previous)) ZoomFinestra(previous, true);
}

CRettangolo CViewBase::ZoomExtentsRect() {
  // The world rectangle is the starting value and, without a drawing, the result.
  CRettangolo r = state_.worldRect;
  if (CDisegnoCore* drawing = GetDisegnoCore()) drawing->GetZoomExtents(r);
  return r;
}

// ---- The running command

void CViewBase::TerminaComando() {
  state_.runningCommand = 0;
  state_.commandStep = 0;
  state_.commandOption.clear();
  currentCommand_.clear();
}

void CViewBase::GestisciEccezione(const std::string& traceText, const std::string& what) {
  // "Zoom" and "no memory" give the line "Zoom: no memory"; an empty what leaves no trailing
  // colon.
  AddTraceLine(what.empty() ? traceText : traceText + ": " + what);
  TerminaComando();
}

// ---- Messages

std::string CViewBase::FormatMessaggio1(int formatId, int argumentId) {
  return platform::FormatString(formatId, {platform::LoadString(argumentId)});
}

std::string CViewBase::FormatMessaggio2(int formatId, int argumentId) {
  const std::string& argument = platform::LoadString(argumentId);
  return platform::FormatString(formatId, {argument, argument});
}

// ---- Cursor

void CViewBase::ImpostaCursoreClasse(int cursorResource) {
  // Returning early also leaves a cursor set by OnSetCursor alone: with class 134 and 352 shown,
  // asking for 134 keeps the arrow.
  if (cursorResource == classCursor_) return;
  classCursor_ = cursorResource;
  shownCursor_ = cursorResource;
  viewport()->setCursor(CursorOfResource(cursorResource));
}

void CViewBase::OnSetCursor(bool overClientArea) {
  shownCursor_ = ViewCursorResource(overClientArea, contextMenuOpen != 0);
  viewport()->setCursor(CursorOfResource(shownCursor_));
}

void CViewBase::enterEvent(QEnterEvent* event) {
  OnSetCursor(true);
  CScrollZoomWnd::enterEvent(event);
}

void CViewBase::leaveEvent(QEvent* event) {
  OnSetCursor(false);
  CScrollZoomWnd::leaveEvent(event);
}

// Qt sends this event in place of the second press, so without the hand-over onMouse would get a
// release with no press before it.
void CViewBase::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CViewBase::mouseMoveEvent(QMouseEvent* event) {
  // The base class gets every move, but presses and releases only while onMouse is empty.
  CScrollZoomWnd::mouseMoveEvent(event);
  if (onMouse) onMouse(ViewMouseEventOf(MouseAction::Move, *event));
}

void CViewBase::mousePressEvent(QMouseEvent* event) {
  if (!onMouse) {
    CScrollZoomWnd::mousePressEvent(event);
    return;
  }
  onMouse(ViewMouseEventOf(MouseAction::Press, *event));
  event->accept();
}

void CViewBase::mouseReleaseEvent(QMouseEvent* event) {
  if (!onMouse) {
    CScrollZoomWnd::mouseReleaseEvent(event);
    return;
  }
  onMouse(ViewMouseEventOf(MouseAction::Release, *event));
  event->accept();
}

// ---- Painting

void CViewBase::SetPainter(std::unique_ptr<ViewPainter> painter) { painter_ = std::move(painter); }

void CViewBase::OnBeginPrinting(const QPaintDevice& device) {
  // Tenths of a millimetre: a page 210 mm wide is stored as 2100, and OnDraw turns it back into
  // 210.
  state_.pageWidth = device.widthMM() * 10;
  state_.pageHeight = device.heightMM() * 10;
}

void CViewBase::OnDraw(QPainter& painter) {
  if (state_.printingBusy) return;
  lastPrintDrawTime_ = SteadyMilliseconds();
  // Valid only during this call; it is set to null at the end because the painter belongs to the
  // caller.
  currentDC_ = &painter;
  painter.setBackgroundMode(Qt::TransparentMode);
  QPaintDevice* device = painter.device();
  state_.printing = device != nullptr && device->devType() == QInternal::Printer ? 1 : 0;
  if (!state_.printing) state_.preview = 0;
  state_.clientRect = ClientRect();
  // Only a device of one bit per pixel or less counts as monochrome; a missing device counts as
  // colour.
  state_.colourDevice = device == nullptr || device->depth() > 1 ? 1 : 0;
  // Must come before the paper size, which on screen is copied from the world size.
  state_.RecomputeWorldSize();
  if (state_.printing || state_.preview) {
    state_.paperWidth = state_.pageWidth * 0.1;
    state_.paperHeight = state_.pageHeight * 0.1;
  } else {
    state_.paperWidth = state_.worldWidth;
    state_.paperHeight = state_.worldHeight;
  }
  if (painter_) painter_->DrawDocument(*this, painter);
  currentDC_ = nullptr;
}

void CViewBase::paintEvent(QPaintEvent* event) {
  // The painter handles the whole event itself; without one the window shows just the background
  // colour.
  if (painter_) {
    painter_->Paint(*this, *event);
    return;
  }
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ColourOf(backgroundColour));
}
