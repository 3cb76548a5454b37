// A leader on the device: its text lines as text elements at the last vertex, the framed texts
// as a tolerance frame element beside it, both turned by the text rotation; the path's display
// list in the dimension-line pen, the arrowhead at the first vertex, the text box frame, extents.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimTolerance.h"
#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/LinePattern.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/text/TextData.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Builds, draws, measures and hit-tests what a leader shows. Draw updates the path when the curve
// is missing or stale, then BuildLines fills parts and displayList, and DrawLines strokes the list
// and adds the arrowhead. displayList also serves as the cache mark: while it holds anything,
// BuildLines keeps the texts and path as they are, so a change shows only once the list is
// emptied. Text placement reads endAngle_ and the arrowhead startAngle_, both left by the last
// update of the path, so that update has to come first.
constexpr int kMeasureAlignment = 2;
constexpr int kPathStride = 3;  // x, y, bulge per path vertex

// Falls back from the context's palette to the current one and then to the default; the pointer is
// borrowed from whichever palette answered.
const ColourRef* PaletteOf(const CCadDC& dc) {
  if (dc.m_pPalette) return dc.m_pPalette->Entries().data();
  if (const ColourRef* current = GetCurrentPalette()) return current;
  return DefaultPalette().data();
}

void Grow(LeaderBox& box, const CRettangolo& r, bool first) {
  if (first) {
    box = {r.left, r.bottom, r.right, r.top};
    return;
  }
  box.left = std::min(box.left, r.left);
  box.right = std::max(box.right, r.right);
  box.bottom = std::min(box.bottom, r.bottom);
  box.top = std::max(box.top, r.top);
}

// The widest row of a frame: its right edge is that far from its insertion point.
double FrameWidth(const CDimToleranceData& frame) {
  const ToleranceFrameLayout layout = frame.Layout();
  // Starting at 0 keeps the width from going negative; rows of 12 and 20 give 20.
  double widest = 0;
  for (int row = 0; row < kFrameRows; ++row) widest = std::max(widest, layout.RowWidth(row));
  return widest;
}

}  // namespace

// One layout serves drawing and measuring, so the text box fits the texts shown. The box is that
// of the unturned text: BuildLines and MakeLeaderTextBox each apply textRotation afterwards. On
// false, box is left untouched.
bool CDimLeaderData::LayoutLeaderText(LeaderBox& box, bool create) {
  if (textLines.empty()) return false;
  const VessaPoint v = LastVertex();
  const double h = double(style->overallScale) * double(style->textHeight);
  const double gap = double(style->overallScale) * double(style->textGap);
  auto setLine = [&](CCadElement& e, const std::string& text, VessaPoint at, int alignment) {
    CTextProperties p;
    p.text = text;
    p.insertion.x = at.x;
    p.insertion.y = at.y;
    p.height = h;
    p.alignment = alignment;
    p.style = style->textStyle;
    e.SetText(p);
  };
  // Only the width and height go back to the planner, so measuring at the last vertex does not fix
  // where the line ends up.
  auto extent = [&](const std::string& line) {
    CCadElement probe(0);
    setLine(probe, line, v, kMeasureAlignment);
    const CRettangolo r = probe.GetExtents();
    return VessaPoint{r.Width(), r.Height()};
  };
  bool first = true;
  for (const LeaderLinePlace& place : PlanLeaderText(textLines, v, endAngle_, options, gap, extent)) {
    CCadElement probe(0);
    // Without create the line is set on the local probe, which leaves parts unchanged.
    CCadElement& e = create ? *parts->NewElement() : probe;
    setLine(e, place.text, place.at, place.alignment);
    Grow(box, e.GetExtents(), first);
    first = false;
  }
  // The gap is added once around all lines together: 10..14 with a gap of 1 becomes 9..15.
  box.left -= gap;
  box.bottom -= gap;
  box.right += gap;
  box.top += gap;
  if (create) parts->RecomputeExtents(false);
  return true;
}

VessaCurvePtr CDimLeaderData::MakeLeaderTextBox() {
  LeaderBox box;
  // The layout runs first because box has no usable values until it succeeds. The width tested
  // already includes the gap on both sides.
  if (!LayoutLeaderText(box, false) || box.right - box.left <= tolerance::kZeroLength) return nullptr;
  const std::vector<VessaPoint> path = LeaderTextBoxPath(box, LastVertex(), textRotation);
  VessaCurvePtr curve(VessaCurveNewPathFromVertices(path.data(), static_cast<int>(path.size())));
  if (curve) VessaCurveUpdateExtents(curve.get());
  return curve;
}

void CDimLeaderData::BuildLines(CCadDC& dc, const CCadElement& element) {
  if (!displayList) displayList = std::make_unique<CLinePattern>();
  // Anything in the list means that texts and path are still current.
  if (!displayList->IsEmpty()) return;
  const VessaPoint v = LastVertex();
  parts->RemoveAll();
  LeaderBox box;
  LayoutLeaderText(box, true);
  CPunto2D pivot;
  pivot.x = v.x;
  pivot.y = v.y;
  // The lines are turned before the framed texts join parts, since the frame is turned through its
  // own data below and would otherwise turn twice.
  for (int i = 0; i < parts->GetSize(); ++i) RotateElement(*parts->GetAt(i), pivot, textRotation);
  if (framed) {
    CCadElement& frame = *parts->NewElement();
    // Placed at the vertex first, so that there is a layout to take the width from. With the
    // vertex at x = 100 and a width of 30, a frame on the left is then set again at x = 70.
    SetToleranceFrame(frame, v, 0, *framed, *style);
    // On the left the frame's right edge touches the vertex.
    if (LeaderTextOnLeft(endAngle_))
      SetToleranceFrame(frame, {v.x - FrameWidth(*GetToleranceFrameData(frame)), v.y}, 0, *framed, *style);
    // Fetched after the last SetToleranceFrame, which may have given the element new data.
    CDimToleranceData& data = *GetToleranceFrameData(frame);
    data.Rotate(v, textRotation);
    data.RebuildElementCurve(frame);
  }
  for (int i = 0; i < parts->GetSize(); ++i) parts->GetAt(i)->SetLayer(element.GetLayer());
  SetPartsColour(element.GetColor());
  parts->RecomputeExtents(false);

  const DimPen pen = GetDimLinePen(dc, element);
  const double scale = pen.linetype ? element.GetLinetypeScale() * pen.linetype->scale * dc.m_dScalaTipiLinea /
                                          dc.m_dMmPerUnita * dc.m_dScalaSpessori
                                    : 1.0;
  CCadElement flattener(0);
  const VessaCurvePtr flat = element.GetCurve() ? flattener.BuildDisplayCurve(element.GetCurve()) : nullptr;
  // Leaving here keeps the list empty, so the next call builds the texts again too.
  if (!flat || flat->kind != kVessaPath) return;
  const VessaVertexArray& a = VessaCurvePath(flat.get())->main;
  // Each vertex from the second on ends one straight segment, so 4 vertices give 3 and a single
  // vertex none. The bulge is not read.
  for (int i = 1; i < a.count; ++i) {
    const VessaPoint end{a.vertices[kPathStride * i], a.vertices[kPathStride * i + 1]};
    if (i == 1)
      displayList->AddLineWithLinetype({a.vertices[0], a.vertices[1]}, end, pen.linetype, scale, pen.colour);
    else
      displayList->LineToWithLinetype(end, pen.linetype);
  }
}

void CDimLeaderData::SetPartsColour(short colour) {
  // A style colour of 3 wins over an element colour of 7; kDimColourByElement lets the 7 through.
  const std::int16_t text = style->textColour == kDimColourByElement ? colour : style->textColour;
  for (int i = 0; i < parts->GetSize(); ++i) {
    CCadElement* part = parts->GetAt(i);
    if (part && (part->GetType() == kTypeText || part->GetType() == kTypeDimTolerance)) part->SetColor(text);
  }
}

void CDimLeaderData::DrawLines(CCadDC& dc, const CCadElement& element) {
  const std::int32_t savedHighlight = dc.m_bEvidenzia;
  const std::int32_t savedWidth = dc.m_nSpessoreForzato;
  if (element.IsSelected()) dc.m_bEvidenzia = 1;
  dc.m_crColoreFisso = dc.GetElementColour(element);
  // The style's lineweight applies only when the caller forces no width (-1) and the style sets
  // one (0 or more).
  if (savedWidth == -1 && style->dimLineLineweight >= 0)
    dc.m_nSpessoreForzato = dc.LineweightToPixels(style->dimLineLineweight);
  displayList->Draw(dc, &element);
  DimArrowheadReport arrow, none;
  ArrowheadFor(style->arrow1Kind, arrow);
  if (arrow.kind >= 0) {
    dc.SetPenForElement(element);
    const ColourRef fill =
        ResolvePaletteColour(PaletteOf(dc), GetDimLinePen(dc, element).colour, dc.m_bSfondoScuro != 0);
    DrawArrowhead(dc, arrow.kind, arrow.size, arrow.tip, arrow.angle, fill);
  }
  dc.m_nSpessoreForzato = savedWidth;
  dc.m_bEvidenzia = savedHighlight;
}

void CDimLeaderData::ArrowheadFor(int kind, DimArrowheadReport& report) const {
  report = DimArrowheadReport{};
  // Size is filled in before the early return, so a report without an arrowhead still carries it.
  report.size = double(style->overallScale) * double(style->arrowSize);
  if (vertices.GetSize() < 2 || !hasStartAngle_) return;
  report.kind = kind;
  report.tip = {vertices.GetAt(0)->x, vertices.GetAt(0)->y};
  // The sum is not brought back into one turn: a start direction of 3 pi / 2 gives 5 pi / 2.
  report.angle = startAngle_ + std::numbers::pi;  // away from the path
}

void CDimLeaderData::GetArrowheads(DimArrowheadReport& first, DimArrowheadReport& second) const {
  ArrowheadFor(style->leaderArrowKind, first);
  // A leader has one arrowhead, so the second report carries only the size.
  second = DimArrowheadReport{};
  second.size = first.size;
}

int CDimLeaderData::Draw(CCadDC& dc, CCadElement& element) {
  if (!element.GetCurve() || curveStale_) Update(&element);
  BuildLines(dc, element);
  DrawLines(dc, element);
  if (options.frame == 1 && textBox) dc.DrawPath(textBox.get());
  DrawDimTexts(dc, element);
  return 1;
}

void CDimLeaderData::ExtendExtents(VessaBox& box) {
  // A leader of one vertex still shows its texts: its extents take them in as well.
  if (!vertices.IsEmpty() && !textBox && displayList->IsEmpty()) Update(nullptr);
  auto merge = [&](double left, double bottom, double right, double top) {
    box.minX = std::min(box.minX, left);
    box.minY = std::min(box.minY, bottom);
    box.maxX = std::max(box.maxX, right);
    box.maxY = std::max(box.maxY, top);
  };
  for (int i = 0; i < parts->GetSize(); ++i) {
    const CRettangolo r = parts->GetAt(i)->GetExtents();
    // Extents of negative width or height are skipped, as merging them would distort the box.
    if (r.Width() >= 0 && r.Height() >= 0) merge(r.left, r.bottom, r.right, r.top);
  }
  if (textBox) merge(textBox->extents.minX, textBox->extents.minY, textBox->extents.maxX, textBox->extents.maxY);
}

bool CDimLeaderData::HitTestBeyondCurve(double x, double y, double distance) const {
  const VessaCurve* box = textBox.get();
  if (!box || box->kind != kVessaPath) return false;
  const VessaVertexArray& v = VessaCurvePath(box)->main;
  auto corner = [&v](int i) { return VessaPoint{v.vertices[kPathStride * i], v.vertices[kPathStride * i + 1]}; };
  const VessaPoint p{x, y};
  bool inside = false;  // crossings of a ray to the right: the box may be turned and runs either way
  for (int i = 1; i < v.count; ++i) {
    const VessaPoint a = corner(i - 1), b = corner(i);
    if (DimDistanceToSegment(p, a, b) <= distance) return true;
    // The first test passes only for edges that straddle the point's height, so b.y - a.y is never
    // 0 in the division. For a square from (0, 0) to (4, 4) and the point (1, 2), only the edge at
    // x = 4 lies to the right: one crossing, so inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}
