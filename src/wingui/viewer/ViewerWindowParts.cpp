// The parts shared by the read-only drawing windows (see ViewerWindowParts.h).
#include "wingui/viewer/ViewerWindowParts.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include "annotation/render/CadDC.h"
#include "app/frame/AppWindow.h"
#include "app/frame/MainFrame.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "drawing/values/Rettangolo.h"
#include "platform/files/Folders.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "render/QtCanvas.h"
#include "settings/files/SettingsIni.h"
#include "wingui/viewer/PreviewDialog.h"
#include "wingui/viewer/ViewerExport.h"
#include "wingui/viewer/WindowZoom.h"

namespace viewer {

namespace {

constexpr double kExtentsGrowPercent = 5.0;
constexpr int kReadoutX = 5;
constexpr int kReadoutY = 2;
constexpr int kTextPixels = 13;
constexpr const char* kIniSection = "ChildCadViewer";
constexpr const char* kIniShowTips = "ShowHelpLine";

// "Name (*.ext)|*.ext|...||" as the Qt file dialogs take it: "Name (*.ext);;...".
QString QtFilter(const std::string& filter) {
  // The parts alternate between name and pattern, and the empty ones left by the closing "||" are
  // dropped. Every second part is enough because a name already carries its pattern: "A
  // (*.a)|*.a|B (*.b)|*.b||" becomes "A (*.a);;B (*.b)". An entry with an empty name or pattern
  // would shift the pairs after it.
  const QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
  QStringList names;
  for (int i = 0; i < parts.size(); i += 2) names << parts[i];
  return names.join(";;");
}

// The size is in pixels, so the text height does not follow the screen's resolution and
// PaintReadout can size its box from kTextPixels.
void UseTextFont(QPainter& painter) {
  QFont font("Verdana");
  font.setPixelSize(kTextPixels);
  painter.setFont(font);
  painter.setPen(Qt::black);
}

}  // namespace

// The timer is also the connection's context, so the lambda goes with it. It holds this, so a
// TipLine must stay at its address.
TipLine::TipLine(TipSet set, std::function<void()> redraw) : tips_(set), redraw_(std::move(redraw)) {
  timer_.setInterval(kTipIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Next(); });
}

// The first tip appears at once instead of after kTipIntervalMs. Calling this while the timer runs
// moves on one tip but leaves the running interval alone.
void TipLine::Start() {
  Next();
  if (!timer_.isActive()) timer_.start();
}

// The text is cleared before the redraw, so PaintTipLine finds nothing to draw and the band
// disappears. The place in the cycle is kept: a later Start goes on with the following tip.
void TipLine::Stop() {
  timer_.stop();
  text_.clear();
  if (redraw_) redraw_();
}

void TipLine::Next() {
  text_ = tips_.Next();
  if (redraw_) redraw_();
}

ViewerChrome::ViewerChrome(QAbstractScrollArea& wnd, TipSet set, std::function<void()> redraw,
                           std::function<void()> clearReadout)
    : tips_(set, std::move(redraw)) {
  // Without tracking, Qt sends move events only while a button is held, and the readout and the
  // measuring band have to follow a free pointer.
  wnd.setMouseTracking(true);
  wnd.viewport()->setMouseTracking(true);
  clearTimer_.setSingleShot(true);
  clearTimer_.setInterval(kReadoutClearMs);
  QObject::connect(&clearTimer_, &QTimer::timeout, &clearTimer_, std::move(clearReadout));
}

// A window can be shown many times, for instance after being hidden. Only the first showing may
// start the tips, or a later one would bring back a line the user had switched off.
void ViewerChrome::Shown(bool showTips) {
  if (created_) return;
  created_ = true;
  if (showTips) tips_.Start();
}

// Stopping the tips calls the redraw callback once more, so whatever it uses must still exist
// here.
void ViewerChrome::Close(bool showTips) {
  tips_.Stop();
  clearTimer_.stop();
  StoreShowTips(showTips);
}

bool LoadShowTips() {
  CSettingsIni settings;
  return settings.GetInt(kIniSection, kIniShowTips, 1) != 0;
}

void StoreShowTips(bool on) {
  CSettingsIni settings;
  settings.WriteInt(kIniSection, kIniShowTips, on ? 1 : 0);
  // A first run may not have the settings folder yet; a file that cannot be written only loses
  // the switch for the next viewer.
  std::error_code ec;
  // This overload puts a failure in ec instead of throwing, and the folder has to be made before
  // Flush writes.
  std::filesystem::create_directories(app::UserSettingsPath().parent_path(), ec);
  settings.Flush();
}

// Both settings must come before exec, because the dialog's first show event reads them. exec
// returns only when the dialog closes, and the drawing must live until then.
void ShowFullScreenPreview(CDisegno* drawing, bool inches) {
  CDialPreview preview(nullptr);
  preview.fullScreen_ = true;
  preview.SetDrawing(drawing, inches);
  preview.exec();
}

// The returned function keeps the bare parent pointer, so it must not be called once that widget
// is gone. A cancelled dialog gives an empty path, which SaveExportCopyTo takes as nothing to
// write.
std::function<std::filesystem::path(const std::string&)> QtSavePathAsker(QWidget* parent) {
  return [parent](const std::string& proposed) -> std::filesystem::path {
    const QString file = QFileDialog::getSaveFileName(parent, QString(), QString::fromStdString(proposed),
                                                      QtFilter(platform::LoadString(platform::kStrDrawingFileFilter)));
    return file.toStdString();
  };
}

// The main window is looked up on each call, not when the function is made, so the answer follows
// the frame's present state. No main window, or one of another type, counts as not found.
std::function<bool()> OwnCadWindowsFinder() {
  return [] {
    const auto* frame = dynamic_cast<CMainFrame*>(app::AppMainWindow());
    return frame != nullptr && frame->HasHandOffOpener();
  };
}

std::function<bool(const std::filesystem::path&)> OwnCadWindowOpener() {
  return [](const std::filesystem::path& file) {
    auto* frame = dynamic_cast<CMainFrame*>(app::AppMainWindow());
    return frame != nullptr && frame->OpenHandedDrawing(file);
  };
}

std::filesystem::path DefaultHandOffFolder() {
  // The program's temporary folder once start-up has set it.
  return g_strCartellaTemp.empty() ? platform::DataFolderPath() / "Temp" : g_strCartellaTemp;
}

// False covers a missing drawing or asker, a cancelled dialog and a failed write alike; the caller
// cannot tell them apart.
bool SaveExportCopyTo(CDisegno* drawing, bool inches,
                      const std::function<std::filesystem::path(const std::string&)>& askSavePath_) {
  if (drawing == nullptr || !askSavePath_) return false;
  const std::filesystem::path path = askSavePath_(kDrawingCopyName);
  if (path.empty()) return false;
  return SaveExport(*drawing, inches, path);
}

// The finder is asked before SendExport runs, so with no window to take the drawing no file is
// made and counter does not move.
bool SendExportCopyTo(CDisegno* drawing, bool inches, const std::function<bool()>& found,
                      const std::filesystem::path& folder, int& counter,
                      const std::function<bool(const std::filesystem::path&)>& open) {
  if (drawing == nullptr || !found || !found()) return false;
  return SendExport(*drawing, inches, folder, counter, open);
}

int RunContextMenu(QWidget* owner, const MenuState& state, QContextMenuEvent* event) {
  QMenu menu(owner);
  for (const MenuItem& item : ContextMenu(state)) {
    QAction* action = menu.addAction(QString::fromUtf8(item.text));
    action->setData(item.id);
    // Only a ticked entry is made checkable; the others stay plain commands. Qt may flip the tick
    // on a click, but the menu is thrown away, so the caller must act on the id.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
  }
  const QAction* chosen = menu.exec(event->globalPos());
  // 0 stands for a menu closed without a choice, so no command may use it as its id.
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

// Example: a 636 x 476 canvas in a 640 x 480 window grows by 1.5 to 954 x 714, but a step by
// 0.66666 would give 423 x 317, smaller than the window, so fit runs instead. redraw is not called
// on that path; a repaint there is left to fit.
void ApplyZoomStep(CScrollZoomWnd& wnd, double factor, ZoomAnchor anchor, const std::function<void()>& fit,
                   const std::function<void()>& redraw) {
  const ZoomPlan plan = PlanZoom(ZoomRequestOf(wnd, factor, anchor));
  if (plan.action == ZoomAction::kFit) {
    fit();
    return;
  }
  if (plan.action == ZoomAction::kNothing) return;
  // The new size goes first: the planned position belongs to the new canvas and could be clamped
  // by the old scroll range.
  wnd.SetScrollSizes(plan.canvas);
  wnd.ScrollToDevicePosition(plan.scroll.x, plan.scroll.y);
  redraw();
}

// A 640 x 480 window gets a canvas of 636 x 476, or 636 x 460 with the band shown. Emptying
// viewRect lets the next MapViewRect start again from the drawing's extents alone.
void FitToWindow(CScrollZoomWnd& wnd, bool bandShown, CRettangolo& viewRect) {
  wnd.SetScrollSizes(FitCanvas({wnd.width(), wnd.height()}, bandShown));
  viewRect.SetEmpty();
}

// The global position is used because the event may have been passed on by another widget, as
// CDialPreview does, and its local position would then refer to that widget.
bool WheelInside(const QWidget& wnd, const QWheelEvent& event) {
  return wnd.rect().contains(wnd.mapFromGlobal(event.globalPosition().toPoint()));
}

// extents is a copy, so growing it leaves the caller's rectangle alone, while viewRect is both
// read and updated. The mapping covers the whole canvas from 0, 0, not just the part scrolled into
// view.
void MapViewRect(CRettangolo extents, CRettangolo& viewRect, CScalaVideo& mapping, app::ScrollSize canvas,
                 bool bandShown) {
  extents.InflatePercent(kExtentsGrowPercent);
  // The area shown only grows until the next fit empties it.
  if (!viewRect.IsEmpty()) extents.SetUnion(extents, viewRect);
  viewRect = extents;
  mapping.ZoomToRect({0, 0, canvas.cx, canvas.cy}, viewRect, 1, MappingMargin(bandShown));
}

void PaintDrawing(QPainter& painter, CDisegno& drawing, const CScalaVideo& mapping, const CRettangolo& visible) {
  render::QtCanvas canvas(painter);
  CCadDC dc;
  // The context only points at the local canvas and the caller's objects, so it must not be kept
  // after Draw returns.
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  dc.m_pRettVisibile = &visible;
  drawing.Draw(dc.DocumentContext());
}

// The bottom edge stays fixed. With bandTop 379 and wrapped text 32 high, the height is 32 + 4 =
// 36 and the top 379 + 20 - 36 = 363, so the band still ends at 399. The floor of 1 keeps the wrap
// width positive in a very narrow window.
QRect TipBand(const QFontMetrics& metrics, const QString& text, int visibleWidth, int bandTop, int canvasWidth) {
  const int wrapWidth = std::max(1, visibleWidth - 2 * kTipTextX);
  const int textHeight = metrics.boundingRect(QRect(0, 0, wrapWidth, kTipBandHeight), Qt::TextWordWrap, text).height();
  const int height = std::max(kTipBandHeight, textHeight + kTipBandLift);
  return QRect(0, bandTop + kTipBandHeight - height, std::max(canvasWidth, visibleWidth), height);
}

void PaintTipLine(QPainter& painter, const CScrollZoomWnd& wnd, const std::string& text) {
  if (text.empty()) return;
  app::ScrollSize client, bars;
  wnd.GetTrueClientSize(client, bars);
  const int bar = wnd.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const app::ScrollSize canvas = wnd.GetTotalSize();
  // The font must be set before the band is measured, or the lines would be counted in a different
  // font from the one drawn.
  UseTextFont(painter);
  const QString tip = QString::fromStdString(text);
  // A tip wider than the window wraps; the band grows upwards to hold its lines.
  const int visible = wnd.viewport()->width();
  const QRect band = TipBand(painter.fontMetrics(), tip, visible, TipBandTop(canvas.cy, client.cy, bar), canvas.cx);
  painter.fillRect(band, Qt::white);
  painter.drawText(QRect(kTipTextX, band.top(), visible - 2 * kTipTextX, band.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, tip);
}

void PaintReadout(QPainter& painter, const CScrollZoomWnd& wnd, QPoint pointer, const std::string& text) {
  // Only while the pointer is over the window: it belongs to the pointer's place.
  if (text.empty() || !wnd.viewport()->rect().contains(pointer)) return;
  // The painter works in canvas coordinates, so adding the scroll position keeps the text in the
  // view's corner: scrolled to 300, 120 it is drawn at 305, 122.
  const app::ScrollPoint scroll = wnd.GetDeviceScrollPosition();
  UseTextFont(painter);
  painter.setBackground(Qt::white);
  painter.setBackgroundMode(Qt::OpaqueMode);
  const QPoint at(scroll.x + kReadoutX, scroll.y + kReadoutY);
  painter.drawText(QRect(at, QSize(wnd.viewport()->width(), kTextPixels * 2)), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(text));
  // The painter belongs to the caller, and the opaque mode would otherwise carry over to what is
  // drawn next.
  painter.setBackgroundMode(Qt::TransparentMode);
}

// The second click ends the measurement and so removes the line, though the text remains. The
// points go through the mapping passed in, which must be the one the drawing was painted with for
// the line to meet it.
void PaintMeasureLine(QPainter& painter, const CScalaVideo& mapping, const MeasureTool& measure) {
  if (!measure.Measuring()) return;
  const WorldPoint a = measure.Start();
  const WorldPoint b = measure.End();
  // Width 0 is Qt's cosmetic pen, one pixel wide under any painter scaling.
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(mapping.WorldToScreenX(a.x), mapping.WorldToScreenY(a.y), mapping.WorldToScreenX(b.x),
                   mapping.WorldToScreenY(b.y));
}

}  // namespace viewer
