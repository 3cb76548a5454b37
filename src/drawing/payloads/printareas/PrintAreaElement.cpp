// The print-area element's own operations: the default layout, the current mark, the frame built
// from the drawing or from the paper, and the page grid laid by the tiling calculator.
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/values/TilingCalculator.h"
#include "kernel/Transform.h"
#include "kernel/construction/Construct.h"

namespace {

// Below this an angle or a window size is nothing (radians, world units).
constexpr double kZero = 0.0000001;
// Colour index of the page rectangles.
constexpr std::int16_t kPageColour = 1;

// Closed polyline through the four corners given, back to the first.
VessaCurvePtr ClosedQuad(const VessaPoint (&corners)[4]) {
  const VessaPoint pts[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
  return VessaCurvePtr(VessaCurveNewPathFromVertices(pts, 5));
}

}  // namespace

void CCadElement::SetDefaultPrintArea(CVessaCurvesBase* container) {
  FreeGeometry();
  if (!std::holds_alternative<PayloadBox<CPrintAreaData>>(Data())) Data() = PayloadBox<CPrintAreaData>();
  type = kTypePrintArea;
  layer = -1;
  CPrintAreaData& d = *std::get<PayloadBox<CPrintAreaData>>(Data());
  const CPrintAreaData defaults;
  d.name = defaults.name;
  d.description = defaults.description;
  d.spareByte1 = 1;
  d.printAll = 1;
  d.current = 1;
  d.formatName.clear();
  d.spareByte2 = 0;
  d.width = d.height = 0;
  d.rotation = 0;
  d.centred = 1;
  d.marginLeft = d.marginBottom = 0;
  d.scale = 1.0;
  if (container) d.unitsFactor = container->GetUnitsFactor();
  BuildPrintAreaFrame(container, nullptr);
  SetModifiedFlag(true);
  InvalidateCaches();
}

bool CCadElement::IsCurrentPrintArea() const {
  const CPrintAreaData* d = GetPrintAreaData();
  return d && d->current != 0;
}

void CCadElement::SetPrintAreaCurrent(bool on) {
  if (CPrintAreaData* d = GetPrintAreaData()) d->current = on ? 1 : 0;
}

void CCadElement::RebuildPrintAreaIfNeeded(CVessaCurvesBase* container, RenderContext* context) {
  const CPrintAreaData* d = GetPrintAreaData();
  if (d && (d->printAll == 1 || !curve)) BuildPrintAreaFrame(container, context);
}

void CCadElement::BuildPrintAreaFrame(CVessaCurvesBase* container, RenderContext* context) {
  CPrintAreaData* d = GetPrintAreaData();
  if (!d) return;
  curve.reset();
  FreeDisplayCurve();
  layer = -1;
  d->ClearPageGrid();
  if (container) d->unitsFactor = container->GetUnitsFactor();

  VessaCurvePtr frame;
  if (d->printAll == 1) {
    CRettangolo r;
    if (container) r = container->GetExtents(false);
    if (context) {
      const CRettangolo& window = context->printWindow;
      if (window.Width() > kZero || window.Height() > kZero) {
        if (r.IsEmpty())
          r = window;
        else
          r.SetUnion(r, window);
      }
    }
    if (r.IsEmpty()) r.Set(0, 0, 10, 10);
    // A fraction of the mean side on every side: a border that looks the same on long and on
    // square drawings.
    const double border = (r.Width() + r.Height()) / 2.0 * GetPrintAllWidening();
    r.Inflate(border, border);
    d->centre = r.GetCenter();
    d->centre.flag = 1;
    d->width = container ? container->DrawingToPaper(r.Width(), d->scale) : d->WorldToPaper(r.Width());
    d->height = container ? container->DrawingToPaper(r.Height(), d->scale) : d->WorldToPaper(r.Height());
    d->formatName.clear();
    frame = ClosedQuad({{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}});
  } else {
    const double w = d->ScaleLength(d->width) / 2.0, h = d->ScaleLength(d->height) / 2.0;
    const double cx = d->centre.x, cy = d->centre.y;
    frame = ClosedQuad({{cx - w, cy + h}, {cx + w, cy + h}, {cx + w, cy - h}, {cx - w, cy - h}});
    if (frame && std::fabs(d->rotation) > kZero) VessaCurveRotate(frame.get(), VessaPoint{cx, cy}, d->rotation);
  }
  SetCurve(std::move(frame), kTypePrintArea);
  // The container keeps the print areas' extents apart; they follow the new frame.
  if (container) container->RecomputeExtents(false);
}

void CCadElement::BuildPageGrid(RenderContext* context) {
  CPrintAreaData* d = GetPrintAreaData();
  if (!d || !context || !context->showPageGrid) return;
  CVessaCurves& grid = d->PageGrid();
  grid.RemoveAll();
  // A raster file is one image of the area: its "paper" is the area itself.
  double paperW = d->width, paperH = d->height;
  bool landscape = false;
  d->GetPaperSize(paperW, paperH, landscape);

  TilingInput in;
  in.centreX = d->centre.x;
  in.centreY = d->centre.y;
  in.width = d->ScaleLength(d->width);
  in.height = d->ScaleLength(d->height);
  in.paperWidth = d->ScaleLength(paperW);
  in.paperHeight = d->ScaleLength(paperH);
  in.marginX = -d->ScaleLength(d->marginLeft);
  in.marginY = -d->ScaleLength(d->marginBottom);
  in.overlapX = -d->ScaleLength(d->overlapX);
  in.overlapY = -d->ScaleLength(d->overlapY);
  in.centred = d->centred != 0;
  in.fanfold = d->fanfold != 0;
  TilingResult t;
  if (!CTilingCalculator::Calculate(in, t)) return;

  const bool rotated = std::fabs(d->rotation) > kZero;
  for (int row = 0; row < t.rows; ++row) {
    for (int col = 0; col < t.columns; ++col) {
      const double x0 = t.firstX + col * t.stepX, y0 = t.firstY - row * t.stepY;
      const double x1 = x0 + t.pageWidth, y1 = y0 + t.pageHeight;
      VessaCurvePtr page = ClosedQuad({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
      if (!page) continue;
      if (rotated) VessaCurveRotate(page.get(), VessaPoint{d->centre.x, d->centre.y}, d->rotation);
      CCadElement* e = grid.NewElement();
      e->SetGeometry(kTypePolyline, std::move(page), std::monostate{});
      e->SetColor(kPageColour);
      e->Select(true, 0);
    }
  }
  grid.RecomputeExtents(false);
}
