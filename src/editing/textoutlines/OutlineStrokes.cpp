// Engraving-font outlines back into strokes: coincident outlines merged, outlines folded flat read
// between their two cusps, and everything else taken segment by segment with retraced segments
// dropped; or the outlines simply opened. Tolerances are the drawing tolerance unless named.
#include "editing/textoutlines/OutlineStrokes.h"

#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Rettangolo.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/cutting/ContainerJoin.h"
#include "editing/polylines/PolylineFit.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/textoutlines/OutlineSegments.h"
#include "kernel/Tolerance.h"

using namespace editing;

namespace {

bool SameExtents(const CRettangolo& a, const CRettangolo& b) {
  return std::fabs(a.left - b.left) <= tolerance::kZeroLength &&
         std::fabs(a.right - b.right) <= tolerance::kZeroLength &&
         std::fabs(a.bottom - b.bottom) <= tolerance::kZeroLength && std::fabs(a.top - b.top) <= tolerance::kZeroLength;
}

double Manhattan(const VessaPoint& a, const VessaPoint& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

std::vector<CSegmento> Segments(CCadElement& e) {
  CElencoSegmenti list;
  if (e.IsErased() || !e.GetSegments(list, true)) return {};
  return SegmentsOf(list);
}

// A new polyline of target at start with the source's style.
CCadElement& NewPolyline(CVessaCurves& target, const CCadElement& source, const VessaPoint& start) {
  CCadElement& polyline = *target.NewElement(nullptr);
  StartPolyline(polyline, start.x, start.y);
  polyline.CopyAttributes(source);
  return polyline;
}

// A polyline copy of the source's display path in target, its arcs fitted at the tolerance.
void AddFittedPolylineCopy(CVessaCurves& target, CCadElement& source) {
  const VessaCurve* display = source.GetCurve(0);
  if (!display) return;
  CCadElement& copy = *target.NewElement(nullptr);
  if (!SetPolylineCurve(copy, display)) {
    target.RemoveById(copy.GetId());
    return;
  }
  copy.CopyAttributes(source);
  FitArcs(copy, GetModelTolerance());
}

// Pass 2 for one outline: true when it was read as a folded stroke and its stroke added to output.
bool AddFoldedStroke(CCadElement& outline, CVessaCurves& output) {
  const std::vector<CSegmento> segments = Segments(outline);
  if (segments.size() == 2) {
    // Forth and back: the first pass is the stroke (an arc stays an arc). Two arcs that close a
    // circle are no fold and are left to the last pass.
    std::vector<CSegmento> once = segments;
    RemoveReversedSegments(once, GetModelTolerance());
    if (once.size() != 1) return false;
    NewPolyline(output, outline, segments[0].start).AddSegment(segments[0]);
    return true;
  }
  const std::vector<int> cusps = FindPathCusps(segments);
  if (segments.size() < 2 || cusps.size() != 2) return false;
  CCadElement& stroke = NewPolyline(output, outline, segments[static_cast<std::size_t>(cusps[0])].start);
  for (int i = cusps[0]; i < cusps[1]; ++i) stroke.AddVertex(segments[static_cast<std::size_t>(i)].end);
  FitArcs(stroke, GetModelTolerance());
  return true;
}

void StrokesFromFoldedOutlines(CVessaCurves& outlines, CVessaCurves& output) {
  for (int i = 0; i < outlines.GetSize();) {
    if (AddFoldedStroke(*outlines.GetAt(i), output)) {
      outlines.RemoveAt(i);
    } else {
      ++i;
    }
  }
}

// The segments in order as polylines of target; a gap above tolerance starts a new polyline.
void ChainSegments(const std::vector<CSegmento>& segments, const CCadElement& source, CVessaCurves& target,
                   double tolerance) {
  CCadElement* polyline = nullptr;
  VessaPoint last{0, 0};
  for (const CSegmento& s : segments) {
    if (!polyline || Manhattan(s.start, last) > tolerance) polyline = &NewPolyline(target, source, s.start);
    polyline->AddSegment(s);
    last = s.end;
  }
}

void StrokesFromSegments(CVessaCurves& outlines, CVessaCurves& output) {
  const double tolerance = GetModelTolerance();
  outlines.RecomputeExtents(false);
  const double minLength = kMinStrokeShare * outlines.GetExtents(false).Height();
  CVessaCurves strokes(CVessaCurves::ShareTables{}, output);
  for (int i = 0; i < outlines.GetSize();) {
    CCadElement& outline = *outlines.GetAt(i);
    std::vector<CSegmento> segments = Segments(outline);
    if (segments.empty()) {
      ++i;  // nothing to read: left where it is
      continue;
    }
    if (segments.size() < static_cast<std::size_t>(kMaxSplitSegments))
      SplitAtTouchingEnds(segments, minLength, tolerance, kMaxStrokeSplits);
    RemoveReversedSegments(segments, tolerance);
    ChainSegments(segments, outline, strokes, tolerance);
    outlines.RemoveAt(i);
  }
  JoinTouching(strokes, tolerance::kZeroLength);
  for (int i = 0; i < strokes.GetSize(); ++i)
    if (!strokes.GetAt(i)->IsErased()) output.AddCopy(*strokes.GetAt(i), nullptr, CVessaCurves::kCurrentLayer);
}

}  // namespace

int MergeCoincidentOutlines(CVessaCurves& outlines, CVessaCurves& output) {
  if (outlines.GetSize() < 2) return 0;
  const double tolerance = GetModelTolerance();
  std::vector<std::int32_t> shapes;
  for (int i = 0; i < outlines.GetSize(); ++i) {
    CCadElement& e = *outlines.GetAt(i);
    if (!e.IsErased() && GetArea(e) > kOutlineAreaFactor * tolerance * tolerance) shapes.push_back(e.GetId());
  }
  int merged = 0;
  std::vector<bool> gone(shapes.size(), false);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (gone[i]) continue;
    CCadElement& first = *outlines.FindById(shapes[i]);
    const CRettangolo box = first.GetExtents();
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      if (gone[j] || !SameExtents(outlines.FindById(shapes[j])->GetExtents(), box)) continue;
      outlines.RemoveById(shapes[j]);
      gone[j] = true;
      AddFittedPolylineCopy(output, first);
      outlines.RemoveById(shapes[i]);
      ++merged;
      break;
    }
  }
  return merged;
}

void StrokesFromOutlines(CVessaCurves& outlines, CVessaCurves& output) {
  MergeCoincidentOutlines(outlines, output);
  StrokesFromFoldedOutlines(outlines, output);
  StrokesFromSegments(outlines, output);
}

void OpenOutlines(CVessaCurves& outlines, CVessaCurves& output, bool openNonNegative) {
  CVessaCurves opened(CVessaCurves::ShareTables{}, output);
  while (outlines.GetSize() > 0) {
    CCadElement& copy = *opened.GetAt(opened.AddCopy(*outlines.GetAt(0), nullptr, CVessaCurves::kKeepLayer));
    outlines.RemoveAt(0);
    const int segments = copy.GetSegmentCount(copy.GetCurve());
    const bool nonNegative = GetPathSignedArea(copy.GetCurve(), false) >= 0;
    if (segments == 2 || (segments > 2 && nonNegative == openNonNegative)) RemoveLastVertex(copy);
  }
  JoinTouching(opened, tolerance::kZeroLength);
  for (int i = 0; i < opened.GetSize(); ++i)
    if (!opened.GetAt(i)->IsErased()) output.AddCopy(*opened.GetAt(i), nullptr, CVessaCurves::kCurrentLayer);
}
