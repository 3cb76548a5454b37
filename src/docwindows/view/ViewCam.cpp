// The CAM view: the view-generic half of the CAD view's twin: initial update with the CAM length
// settings by the drawing's unit, the zoom extents request the first timer tick carries out, and
// lengths formatted with the view's decimals.
#include "docwindows/view/ViewCam.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include <QCursor>
#include <QToolTip>

#include "cam/drawing/ToolpathDrawing.h"
#include "docwindows/print/ViewPrinting.h"
#include "docwindows/toolpaths/BridgeDialogs.h"
#include "docwindows/toolpaths/ToolpathParamDialogs.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "editing/picking/ContainerPicking.h"

namespace docwindows {

// Inches get three decimals and millimetres one, so FormatLunghezza shows 12.345 as 12.345 or as
// 12.3.
CamLengthSettings CamLengthSettingsFor(bool inches) {
  CamLengthSettings s;
  s.decimals = inches ? 3 : 1;
  s.bridges = cam::BridgeSizesFor(inches);
  return s;
}

}  // namespace docwindows

CViewCam::CViewCam(docwindows::ViewDocument& document, docwindows::ViewSite site, QWidget* parent)
    : CViewBase(document, site, parent) {}

CViewCam::~CViewCam() { OnDestroy(); }

// The cast is unchecked: the view's document must hold a CAM drawing. A null drawing stays null,
// and callers test for it.
CDisegnoCam* CViewCam::GetDisegno() const { return static_cast<CDisegnoCam*>(GetDisegnoCore()); }

CDialAddBridges& CViewCam::AddBridgesDialog() {
  // Unlike the two toolpath dialogs below, this one gets neither the drawing nor SetDefaults here.
  if (!addBridgesDialog_) addBridgesDialog_ = std::make_unique<CDialAddBridges>(this);
  return *addBridgesDialog_;
}

namespace {

// A view's toolpath dialog starts from its project's defaults: however a command reaches it
// first (also after a selection it waited for), it never shows a record of zeros.
template <typename Dialog>
Dialog& DialogWithDefaults(std::unique_ptr<Dialog>& dialog, CViewCam& view) {
  // Defaults are set only at creation, so later calls keep what the user entered. The drawing is
  // handed over first, so that it is in place when SetDefaults runs.
  if (!dialog) {
    dialog = std::make_unique<Dialog>(&view);
    dialog->camDrawing = view.GetDisegno();
    dialog->SetDefaults();
  }
  return *dialog;
}

}  // namespace

CDialProfilingToolpath& CViewCam::ProfilingDialog() { return DialogWithDefaults(profilingDialog_, *this); }

CDialVectorToolpath& CViewCam::VectorDialog() { return DialogWithDefaults(vectorDialog_, *this); }

void CViewCam::OnInitialUpdate() {
  InitialUpdateCommon();
  RefillCombos();
  const CDisegnoCam* drawing = GetDisegno();
  const CVessaCurves* container = drawing != nullptr ? drawing->GetContainer() : nullptr;
  // Without a drawing or a container the lengths are the millimetre ones.
  lengths_ = docwindows::CamLengthSettingsFor(container != nullptr && container->IsInch());
  zoomExtentsRequest_ = 1;
  TerminaComando();
}

void CViewCam::OnDestroy() { DestroyCommon(); }

void CViewCam::RefillCombos() {
  if (refillCombos) refillCombos(*this);
}

void CViewCam::OnTimer(int timerNumber) {
  try {
    // The request is cleared before the zoom, so a zoom that throws is not tried again on every
    // tick.
    if (zoomExtentsRequest_) {
      zoomExtentsRequest_ = 0;
      State().zoomExtentsDone = 0;
      OnZoomExtents();
    }
    // A steady clock measures the cursor's rest, so a change of the system time cannot shorten or
    // stretch it.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    HoverStep(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    if (onSnapSearch) onSnapSearch();
    TimerCommonSteps(g_GlobalOptions.CAM_BACKUP, g_GlobalOptions.SecondsBetweenBackupsCam);
    if (!viewActive_) ImpostaCursoreClasse(docwindows::kViewOtherCursorResource);
    if (timerNumber == 2) FlashMarkedElement();
  } catch (const std::exception& e) {
    GestisciEccezione("CViewCam::OnTimer", e.what());
  }
}

std::string CViewCam::HoverStep(std::int64_t nowMs) {
  constexpr std::int64_t kHoverRestMs = 1000;
  constexpr int kTooltipOffset = 10;
  constexpr int kTooltipCharacterWidth = 7;
  hoverTooltipShown_ = 0;
  const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
  // Any movement since the last tick restarts the rest. A cursor first seen at its place at 5000
  // ms can show a tooltip from 6000 ms on.
  if (at != hoverAt_) {
    hoverAt_ = at;
    hoverSinceMs_ = nowMs;
    return {};
  }
  if (nowMs - hoverSinceMs_ < kHoverRestMs || State().runningCommand != 0 || !viewport()->rect().contains(at))
    return {};
  CDisegnoCam* drawing = GetDisegno();
  CVessaCurves* container = drawing != nullptr ? drawing->GetContainer() : nullptr;
  if (container == nullptr) return {};
  // The rest is used up even if no element is found below. The start time moves so far ahead that
  // nowMs minus it stays hugely negative without overflowing, and the one-second test fails until
  // the cursor moves.
  hoverTooltipShown_ = 1;
  // One look per rest of the cursor: the tooltip and the redraw are not repeated on every tick
  // until the cursor moves again.
  hoverSinceMs_ = std::numeric_limits<std::int64_t>::max() / 2;
  const CPunto2D world = ClientToWorld(at.x(), at.y());
  // The pick box is turned from pixels into drawing units: a box of 4 at 2 pixels per unit reaches
  // 5 / 2 = 2.5 units. The floor of 1e-12 prevents a division by zero.
  const double reach =
      (g_GlobalOptions.PickBoxSizePixel + 1) / std::max(1e-12, std::fabs(State().viewTransform.scaleX));
  CCadElement* element = PickUniqueAt(*container, world.x, world.y, reach);
  if (element == nullptr) return {};
  const std::string text = cam::HoverText(*element);
  const int n = static_cast<int>(text.size());
  QPoint place(at.x() + kTooltipOffset, at.y() + kTooltipOffset);
  // The text's width is estimated at 7 pixels a character. With 20 characters and the cursor at x
  // 700 in a viewport 800 wide, 700 + 140 + 10 passes 800, so the tooltip starts at 560, left of
  // the cursor, and not at 710.
  if (viewport()->mapToGlobal(at).x() + kTooltipCharacterWidth * n + kTooltipOffset >
      viewport()->mapToGlobal(QPoint(viewport()->width(), 0)).x())
    place.setX(at.x() - kTooltipCharacterWidth * n);
  QToolTip::showText(viewport()->mapToGlobal(place), QString::fromStdString(text), viewport());
  Ridisegna(true);
  return text;
}

std::string CViewCam::FormatLunghezza(double length) const {
  // std::to_chars ignores the locale, so the decimal sign is always a point. It writes no
  // terminating zero, hence the string is built from the end pointer. A number too long for 64
  // characters, such as 1e70 in fixed notation, gives an empty string.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, length, std::chars_format::fixed, lengths_.decimals);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

// The flag true marks the CAM view in the printing calls; the CAD view passes false to the same
// functions.
void CViewCam::OnFilePrint() { print::OnFilePrint(*this, true); }

void CViewCam::OnFilePrintPreview() { print::OnFilePrintPreview(*this, true); }

int CViewCam::ImpostaStampante() { return print::ImpostaStampante(*this, true); }
