// The read-only drawing viewer; see ChildCadViewer.h.
#include "wingui/ChildCadViewer.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "annotation/render/CadDC.h"
#include "app/AppGlobals.h"
#include "app/Bootstrap.h"
#include "app/SettingsIni.h"
#include "app/SiblingHandoff.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/Folders.h"
#include "platform/Spawn.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "render/QtCanvas.h"
#include "wingui/PreviewDialog.h"
#include "wingui/ViewerExport.h"
#include "wingui/WindowZoom.h"

namespace {

// Shows one drawing in a scrolling window and turns mouse, wheel and menu input into zooming,
// fitting, measuring and exporting. The handlers change shared state such as the canvas size,
// viewRect_, measure_ or tipText_ and then ask for a repaint. OnDraw rebuilds mapping_ from the
// drawing's current extents before it paints the layers. ClientToWorld therefore answers with the
// mapping of the last paint, not with one for a zoom still waiting to be painted. Painting uses
// canvas pixels, which are client pixels plus the scroll position. The save dialog, the preview
// and the hand-over to the other CAD program are callable members that the constructor fills.
constexpr double kExtentsGrowPercent = 5.0;
constexpr int kReadoutX = 5;
constexpr int kReadoutY = 2;
constexpr int kReadoutFontPixels = 13;
constexpr int kRasterLevelWhite = 255;
constexpr const char* kIniSection = "ChildCadViewer";
constexpr const char* kIniShowTips = "ShowHelpLine";

// Resets notZooming to true however the step ends.
struct ZoomingScope {
  // The flag stays false for the whole life of the scope. When ZoomBy falls back to ZoomFit, the
  // inner scope sets it to true first; ZoomBy returns straight after, so no zoom work runs with
  // the flag already reset.
  explicit ZoomingScope(bool& flag) : flag_(flag) { flag_ = false; }
  ~ZoomingScope() { flag_ = true; }
  bool& flag_;
};

// "Name (*.ext)|*.ext|...||" as the Qt file dialogs take it: "Name (*.ext);;...".
QString QtFilter(const std::string& filter) {
  // Skipping empty parts removes the closing "||". What remains alternates name and pattern, so
  // the loop takes every second entry: "A (*.a)|*.a|B (*.b)|*.b||" gives four parts and ends as "A
  // (*.a);;B (*.b)". The bare patterns can go because Qt reads them from the parentheses in the
  // name.
  const QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
  QStringList names;
  for (int i = 0; i < parts.size(); i += 2) names << parts[i];
  return names.join(";;");
}

// A cancelled dialog gives an empty string and so an empty path, which SaveDrawingFile takes as
// "do not save".
std::filesystem::path AskSavePathWithQt(QWidget* parent, const std::string& proposed) {
  const QString file = QFileDialog::getSaveFileName(parent, QString(), QString::fromStdString(proposed),
                                                    QtFilter(platform::LoadString(platform::kStrDrawingFileFilter)));
  return file.toStdString();
}

// The sibling CAD program as its installation entries in the registry stand-in name it.
SiblingCad FindSiblingCad() {
  // The file is opened again on each call, so an installation entry added while the viewer is open
  // is found the next time the menu asks.
  CSettingsIni registry(platform::AppDataProgramFolder() / kRegistryFileName);
  SiblingCad cad;
  cad.Find(registry);
  return cad;
}

}  // namespace

// One counter for all viewers of the process, handed to each export that goes to the other CAD
// program.
int CChildCadViewer::s_handOffCounter = 0;

CChildCadViewer::CChildCadViewer(QWidget* parent) : CScrollZoomWnd(parent) {
  // Without tracking, Qt reports moves only while a button is held. The coordinate readout and the
  // measuring line both follow a free pointer.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  // Starting a running single-shot timer begins its interval anew, so a second measurement gets
  // its full display time even if the first one's has not run out.
  clearTimer_.setSingleShot(true);
  clearTimer_.setInterval(kReadoutClearMs);
  QObject::connect(&clearTimer_, &QTimer::timeout, this, [this] { ClearReadout(); });
  tipTimer_.setInterval(viewer::kTipIntervalMs);
  QObject::connect(&tipTimer_, &QTimer::timeout, this, [this] { NextTip(); });
  CSettingsIni settings;
  // With no stored entry the default of 1 turns the tips on.
  m_bShowTips = settings.GetInt(kIniSection, kIniShowTips, 1) != 0;
  // The drawing and the unit are read when the preview opens, not here, so the host may set them
  // after construction. The null test is left to the callers, Command and mouseDoubleClickEvent.
  onFullScreen = [this] {
    CDialPreview preview(nullptr);
    preview.m_bFullScreen = true;
    preview.SetDrawing(m_pDisegno, m_bInches);
    preview.exec();
  };
  askSavePath = [this](const std::string& proposed) { return AskSavePathWithQt(this, proposed); };
  siblingCadFound = [] { return !FindSiblingCad().executable.empty(); };
  openInSiblingCad = [](const std::filesystem::path& file) {
    return OpenInSiblingCad(FindSiblingCad(), file, platform::FindExecutable("xdg-open"));
  };
  // The program's temporary folder once start-up has set it.
  handOffFolder = g_strCartellaTemp.empty() ? platform::DataFolderPath() / "Temp" : g_strCartellaTemp;
}

// Stopping the tips empties only the text and the timer; m_bShowTips keeps the user's choice,
// which is what gets written.
CChildCadViewer::~CChildCadViewer() {
  StopTips();
  clearTimer_.stop();
  CSettingsIni settings;
  settings.WriteInt(kIniSection, kIniShowTips, m_bShowTips ? 1 : 0);
  // A first run may not have the settings folder yet; a file that cannot be written only loses
  // the switch for the next viewer.
  std::error_code ec;
  // The error_code overload reports a failure through ec instead of throwing, which matters inside
  // a destructor. The folder has to exist before Flush writes the file.
  std::filesystem::create_directories(UserSettingsPath().parent_path(), ec);
  settings.Flush();
}

void CChildCadViewer::showEvent(QShowEvent* event) {
  CScrollZoomWnd::showEvent(event);
  // The window's creation: the tips start with it when they are on.
  if (created_) return;
  // Show events come again each time the window is hidden and shown. The flag keeps a later one
  // from starting the tips a second time.
  created_ = true;
  if (m_bShowTips) StartTips();
}

void CChildCadViewer::SetRasterLevel(int level) {
  rasterLevel_ = level;
  Redraw();
  setFocus();
}

void CChildCadViewer::StartTips() {
  // The first tip appears at once instead of after a whole timer interval. The timer is started
  // only when idle, so a repeated call does not push back the next change.
  NextTip();
  if (!tipTimer_.isActive()) tipTimer_.start();
}

void CChildCadViewer::StopTips() {
  tipTimer_.stop();
  // The empty text is what makes DrawTipLine leave out its band at the next paint.
  tipText_.clear();
  Redraw();
}

void CChildCadViewer::NextTip() {
  tipText_ = tips_.Next();
  Redraw();
}

viewer::MenuState CChildCadViewer::MenuState() const {
  viewer::MenuState state;
  state.fullScreenAllowed = m_bFullScreenAllowed;
  // An empty callback counts as "not found". The question is asked afresh for each menu, since the
  // answer is not kept.
  state.siblingCadFound = siblingCadFound && siblingCadFound();
  state.showTips = m_bShowTips;
  state.showCoordinates = m_bShowCoordinates;
  return state;
}

// Carries out a menu choice by its id; contextMenuEvent passes the id it stored in the chosen
// action. Unknown ids do nothing.
void CChildCadViewer::Command(int id) {
  switch (id) {
    case viewer::kCmdFit: ZoomFit(); break;
    case viewer::kCmdZoomIn: ZoomBy(viewer::kZoomInFactor, viewer::ZoomAnchor::kCentre); break;
    case viewer::kCmdZoomOut: ZoomBy(viewer::kZoomOutFactor, viewer::ZoomAnchor::kCentre); break;
    case viewer::kCmdSaveDrawing: SaveDrawingFile(); break;
    case viewer::kCmdSendToCad: SendToCadProgram(); break;
    case viewer::kCmdFullScreen:
      // All three conditions are needed: the default handler opens a preview of m_pDisegno without
      // testing it, and calling an empty std::function throws.
      if (m_bFullScreenAllowed && m_pDisegno != nullptr && onFullScreen) onFullScreen();
      break;
    case viewer::kCmdShowTips:
      m_bShowTips = !m_bShowTips;
      if (m_bShowTips) StartTips();
      else StopTips();
      break;
    case viewer::kCmdShowCoordinates:
      // The switch also changes BandShown, so the repaint picks up another margin in UpdateMapping
      // as well as the text itself.
      m_bShowCoordinates = !m_bShowCoordinates;
      Redraw();
      break;
    default: break;
  }
}

// Returns false when there is no drawing, no path callback or a cancelled dialog; otherwise the
// result is that of the export.
bool CChildCadViewer::SaveDrawingFile() {
  if (m_pDisegno == nullptr || !askSavePath) return false;
  const std::filesystem::path path = askSavePath(viewer::kNomeCopiaDisegno);
  if (path.empty()) return false;
  return viewer::SalvaEsportazione(*m_pDisegno, m_bInches, path);
}

bool CChildCadViewer::SendToCadProgram() {
  // The other program is looked up again here, because the command can arrive without the menu
  // having tested for it.
  if (m_pDisegno == nullptr || !siblingCadFound || !siblingCadFound()) return false;
  return viewer::InviaEsportazione(*m_pDisegno, m_bInches, handOffFolder, s_handOffCounter, openInSiblingCad);
}

void CChildCadViewer::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (m_pDisegno == nullptr) return;
  QMenu menu(this);
  for (const viewer::MenuItem& item : viewer::ContextMenu(MenuState())) {
    QAction* action = menu.addAction(QString::fromUtf8(item.text));
    action->setData(item.id);
    // Only an entry that is on becomes checkable, so one that is off shows as a plain line without
    // an empty check box.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
  }
  // exec blocks until the menu closes and gives null when it is dismissed without a choice.
  if (const QAction* chosen = menu.exec(event->globalPos())) Command(chosen->data().toInt());
}

// update only queues a paint, and several calls before it are merged into one. Code that runs
// right after Redraw still sees the old mapping_ and viewRect_.
void CChildCadViewer::Redraw() { viewport()->update(); }

void CChildCadViewer::ZoomFit() {
  ZoomingScope scope(notZooming_);
  // The size is that of the whole widget, not of the viewport, which is smaller while scroll bars
  // are showing.
  SetScrollSizes(viewer::FitCanvas({width(), height()}, BandShown()));
  // An empty rectangle tells UpdateMapping to skip the union with the earlier view. Without this a
  // fit would keep any area the view had grown to before.
  viewRect_.SetEmpty();
  Redraw();
}

// Collects the present state, lets PlanZoom decide, then applies the plan. The plan may ask for a
// full fit, for no change, or for a new canvas with a scroll position.
void CChildCadViewer::ZoomBy(double factor, viewer::ZoomAnchor anchor) {
  ZoomingScope scope(notZooming_);
  const viewer::ZoomRequest request = viewer::ZoomRequestOf(*this, factor, anchor);
  const viewer::ZoomPlan plan = viewer::PlanZoom(request);
  if (plan.action == viewer::ZoomAction::kFit) {
    ZoomFit();
    return;
  }
  if (plan.action == viewer::ZoomAction::kNothing) return;
  // The canvas is resized before scrolling because the planned position refers to the new canvas
  // and may lie outside the old scroll range.
  SetScrollSizes(plan.canvas);
  ScrollToDevicePosition(plan.scroll.x, plan.scroll.y);
  Redraw();
}

void CChildCadViewer::ClearReadout() {
  // A host may call this before the time is up. Stopping the timer keeps a leftover timeout from
  // wiping the text of a later measurement.
  clearTimer_.stop();
  measure_.ClearText();
  Redraw();
}

std::string CChildCadViewer::ReadoutText() const {
  // A measurement takes precedence over the coordinates; once ClearReadout has emptied it, the
  // coordinates come back if they are switched on.
  if (!measure_.Text().empty()) return measure_.Text();
  if (!m_bShowCoordinates) return {};
  return viewer::CoordinateText(ClientToWorld(pointer_), m_origin, m_bInches);
}

// Needs a drawing with a container; OnDraw tests both first. It runs at each paint, so changes the
// host made to the curves are taken in without any separate notice.
void CChildCadViewer::UpdateMapping() {
  CVessaCurves* container = m_pDisegno->GetContainer();
  container->RecomputeExtents(false);
  CRettangolo extents = container->GetExtents(false);
  const DocumentRaster& raster = m_pDisegno->Content().raster;
  // The background image may reach beyond the curves, so its rectangle has to count towards the
  // area shown.
  if (raster.image) extents.SetUnion(extents, raster.rect);
  // The margin is added before the union with viewRect_, which already carries its own. In the
  // other order each repaint would add a further 5 percent and the drawing would shrink by itself.
  extents.InflatePercent(kExtentsGrowPercent);
  // The area shown only grows until the next fit empties it.
  if (!viewRect_.IsEmpty()) extents.SetUnion(extents, viewRect_);
  viewRect_ = extents;
  const ScrollSize canvas = GetTotalSize();
  // The target is the whole scrollable canvas starting at 0,0, not the visible window. That is why
  // ClientToWorld has to add the scroll position.
  mapping_.ZoomToRect({0, 0, canvas.cx, canvas.cy}, viewRect_, 1,
                      viewer::MappingMargin(BandShown()));
}

viewer::WorldPoint CChildCadViewer::ClientToWorld(QPoint client) const {
  const ScrollPoint scroll = GetDeviceScrollPosition();
  // Client pixels become canvas pixels first: a pointer at x 40 in a window scrolled by 300 is
  // looked up at canvas x 340.
  return {mapping_.ScreenToWorldX(client.x() + scroll.x),
          mapping_.ScreenToWorldY(client.y() + scroll.y)};
}

// The order sets what covers what: the image lies under the curves, with the measuring line, the
// tip band and the readout on top.
void CChildCadViewer::OnDraw(QPainter& painter) {
  const ScrollPoint scroll = GetDeviceScrollPosition();
  // The painter works in canvas coordinates, so the visible part begins at the scroll position.
  // The fill precedes the null test, which leaves a white window when there is no drawing.
  painter.fillRect(QRect(scroll.x, scroll.y, viewport()->width(), viewport()->height()), Qt::white);
  if (m_pDisegno == nullptr || m_pDisegno->GetContainer() == nullptr) return;
  UpdateMapping();
  DrawRaster(painter);
  {
    render::QtCanvas canvas(painter);
    CCadDC dc;
    dc.m_pDC = &canvas;
    dc.m_pScala = &mapping_;
    dc.m_pRettVisibile = &viewRect_;
    m_pDisegno->Draw(dc.DocumentContext());
  }
  DrawMeasureLine(painter);
  DrawTipLine(painter);
  DrawReadout(painter);
}

void CChildCadViewer::DrawRaster(QPainter& painter) {
  DocumentRaster& raster = m_pDisegno->Content().raster;
  // An image faded to 255 would be plain white on the white background, so it is not drawn. The
  // unset level -1 passes this test and reaches 255 only through the mask below.
  if (!raster.image || rasterLevel_ >= kRasterLevelWhite) return;
  render::QtCanvas canvas(painter);
  CCadDC dc;
  dc.Begin(canvas, mapping_, RenderContext::kNoColour);
  // -1, the level before a host set one, fades to white like 255.
  ::DrawRaster(raster, dc, rasterLevel_ & kRasterLevelWhite);
  dc.End();
}

void CChildCadViewer::DrawTipLine(QPainter& painter) const {
  if (tipText_.empty()) return;
  ScrollSize client, bars;
  GetTrueClientSize(client, bars);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int top = viewer::TipBandTop(GetTotalSize().cy, client.cy, bar);
  // The larger width is used so the band has no gap at its right: a canvas of 1500 in a window of
  // 800 gives 1500, and a canvas of 600 gives 800.
  const QRect band(0, top, std::max(GetTotalSize().cx, client.cx), viewer::kTipBandHeight);
  painter.fillRect(band, Qt::white);
  QFont font("Verdana");
  font.setPixelSize(kReadoutFontPixels);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(band.adjusted(viewer::kTipTextX, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(tipText_));
}

void CChildCadViewer::DrawMeasureLine(QPainter& painter) const {
  if (!measure_.Measuring()) return;
  const viewer::WorldPoint a = measure_.Start();
  const viewer::WorldPoint b = measure_.End();
  // Width 0 is Qt's cosmetic pen, one pixel wide at any scale. The end points are kept in world
  // units, so the line stays on the same spots of the drawing after a zoom.
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(mapping_.WorldToScreenX(a.x), mapping_.WorldToScreenY(a.y),
                   mapping_.WorldToScreenX(b.x), mapping_.WorldToScreenY(b.y));
}

void CChildCadViewer::DrawReadout(QPainter& painter) const {
  const std::string text = ReadoutText();
  // Only while the pointer is over the window: it belongs to the pointer's place.
  if (text.empty() || !viewport()->rect().contains(pointer_)) return;
  const ScrollPoint scroll = GetDeviceScrollPosition();
  QFont font("Verdana");
  font.setPixelSize(kReadoutFontPixels);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackground(Qt::white);
  // The text paints its own white background, which keeps curves from showing through the letters.
  // The mode is set back afterwards because the painter keeps it for whatever is drawn next.
  painter.setBackgroundMode(Qt::OpaqueMode);
  // Adding the scroll position holds the text at the window's top-left corner while the drawing
  // moves beneath it.
  const QPoint at(scroll.x + kReadoutX, scroll.y + kReadoutY);
  painter.drawText(QRect(at, QSize(viewport()->width(), kReadoutFontPixels * 2)),
                   Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
  painter.setBackgroundMode(Qt::TransparentMode);
}

void CChildCadViewer::wheelEvent(QWheelEvent* event) {
  event->accept();
  // Only while the pointer is over this window: hosts forward their own wheel here.
  if (!rect().contains(mapFromGlobal(event->globalPosition().toPoint()))) return;
  ZoomBy(viewer::WheelFactor(event->angleDelta().y()), viewer::ZoomAnchor::kCursor);
}

void CChildCadViewer::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The context menu comes through contextMenuEvent.
    CScrollZoomWnd::mousePressEvent(event);
    return;
  }
  if (event->button() == Qt::MiddleButton) {
    ZoomFit();
  } else if (event->button() == Qt::LeftButton && m_pDisegno != nullptr) {
    // Read before Click, which changes the state. True means that this click is the second one and
    // ends the measurement, so only then does the clearing time begin.
    const bool wasMeasuring = measure_.Measuring();
    measure_.Click(ClientToWorld(event->position().toPoint()));
    if (wasMeasuring) clearTimer_.start();
    Redraw();
  }
  event->accept();
}

void CChildCadViewer::mouseMoveEvent(QMouseEvent* event) {
  if (m_bTakeFocus) TakeFocus();
  // Stored first, because the measurement below and the readout at the next paint both work from
  // this position.
  pointer_ = event->position().toPoint();
  if (measure_.Measuring()) {
    measure_.Move(ClientToWorld(pointer_), (event->modifiers() & Qt::ShiftModifier) != 0,
                  m_bInches);
  }
  // Without a measurement text or the coordinate readout nothing on screen depends on the pointer
  // here, so the repaint is spared.
  if (!measure_.Text().empty() || m_bShowCoordinates) Redraw();
}

void CChildCadViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (m_bFullScreenAllowed && m_pDisegno != nullptr && onFullScreen) onFullScreen();
  // Qt delivers the first press of a double-click as an ordinary press, which has already gone to
  // measure_ as a click. Cancelling keeps that click from leaving a measurement open.
  measure_.Cancel();
  event->accept();
}
