// Single-curve offset: the dispatch by kind, the one-curve offsets of lines, arcs, zero-radius
// corners and splines, and paths, whose offset outlines each become a new path curve.
#include "kernel/offsets/CurveOffset.h"

#include <cmath>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Corner.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/offsets/PathOffset.h"

namespace {

bool OffsetLine(const VessaCurve* curve, double d, VessaCurve* result) {
  const VessaLine& line = *VessaCurveLine(curve);
  VessaPoint u{0.0, 0.0};
  // A line of no length has no normal; it stays where it is.
  if (!VessaVectorNormalize(VessaPoint{line.x1 - line.x0, line.y1 - line.y0}, u)) u = {0.0, 0.0};
  // The direction turned clockwise by a quarter: for a line from (0, 0) to (10, 0), d = 2 shifts
  // it by (0, -2), so a positive d moves it to the right of its travel.
  const VessaPoint shift{d * u.y, -d * u.x};
  VessaLine* out = VessaLineNew({line.x0 + shift.x, line.y0 + shift.y}, {line.x1 + shift.x, line.y1 + shift.y});
  if (!out) return false;
  result->kind = kVessaLine;
  result->geometry = out;
  return true;
}

bool OffsetArc(const VessaCurve* curve, double d, VessaCurve* result) {
  const VessaArc& arc = *VessaCurveArc(curve);
  VessaArc* out = VessaArcCopy(&arc);
  if (!out) return false;
  // An offset into or through the centre leaves a degenerate (zero-radius) record: no arc.
  if (!VessaArcOffset(arc, d, *out) || out->degenerate) {
    // The copy belongs to this function until result->geometry takes it, so a failure has to free
    // it here.
    VessaArcFree(out);
    return false;
  }
  result->kind = kVessaArc;
  result->geometry = out;
  return true;
}

bool OffsetCorner(const VessaCurve* curve, double d, VessaCurve* result) {
  // The arc round a corner has the offset as its radius, and one within the tolerance would be no
  // arc.
  if (std::fabs(d) <= g_vessaWorkingTolerance) return false;
  VessaArc* out = VessaArcAlloc();
  if (!out) return false;
  out->degenerate = 0;
  if (!VessaCornerOffset(*VessaCurveCorner(curve), d, *out) || out->degenerate) {
    VessaArcFree(out);
    return false;
  }
  result->kind = kVessaArc;
  result->geometry = out;
  // The caller has already copied the corner's range; the result is an arc of a different kind, so
  // it gets the full range 0 to 1 instead.
  result->start = VessaParam{0.0, 0};
  result->end = VessaParam{1.0, 0};
  return true;
}

bool OffsetSpline(const VessaCurve* curve, double d, VessaCurve* result) {
  VessaSpline* copy = VessaSplineCopy(VessaCurveSpline(curve));
  if (!copy) return false;
  // The control points stay as they are and the offsets add up: a spline that already carries 1,
  // offset by 2, carries 3.
  copy->offset += d;
  result->kind = curve->kind;
  result->geometry = copy;
  return true;
}

// A new kind-2 curve that takes over the outline's storage (the record itself is freed).
VessaCurve* PathCurveFromOutline(VessaVertexArray* outline, std::uint32_t userWord) {
  VessaCurve* curve = VessaCurveNew();
  auto* path = static_cast<VessaPath*>(VessaAlloc(sizeof(VessaPath)));
  // On failure the outline is left untouched and still belongs to the caller, which must free it.
  if (!curve || !path) {
    VessaCurveFree(curve);
    VessaFree(path);
    return nullptr;
  }
  path->main = *outline;
  path->subpaths = nullptr;
  VessaFree(outline);
  const int n = path->main.count;
  curve->kind = kVessaPath;
  curve->geometry = path;
  curve->start = VessaParam{0.0, 0};
  // n vertices make n-1 segments, numbered from 0: 5 vertices end at parameter 4 on segment 3.
  curve->end = VessaParam{static_cast<double>(n - 1), n - 2};
  curve->userWord = userWord;
  VessaCurveUpdateExtents(curve);
  return curve;
}

}  // namespace

// The old geometry of result is released before the new one is built, so result must not be the
// source curve, and after a failure its former geometry is gone. Paths are not handled here and
// return false.
bool VessaCurveOffsetGeometry(const VessaCurve* curve, double d, VessaCurve* result) {
  if (!curve || !result || !curve->geometry || !std::isfinite(d)) return false;
  VessaCurveFreeGeometry(result);
  result->start = curve->start;
  result->end = curve->end;
  bool ok = false;
  switch (curve->kind) {
    case kVessaLine:
      ok = OffsetLine(curve, d, result);
      break;
    case kVessaArc:
      ok = OffsetArc(curve, d, result);
      break;
    case kVessaCorner:
      ok = OffsetCorner(curve, d, result);
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      ok = OffsetSpline(curve, d, result);
      break;
    default:
      break;
  }
  if (!ok) return false;
  if (VessaKindIsSpline(curve->kind)) {
    // The offset curve lies within |d| of the source, whose box covers its control points.
    const double grow = std::fabs(d);
    // The box grows outward for either sign of d: a side from 0 to 10 with d = -2 becomes -2 to
    // 12.
    result->extents = {curve->extents.minX - grow, curve->extents.minY - grow, curve->extents.maxX + grow,
                       curve->extents.maxY + grow};
  } else {
    VessaCurveUpdateExtents(result);
  }
  return true;
}

VessaCurve* VessaCurveOffset(const VessaCurve* curve, double d) {
  if (!curve || !std::isfinite(d)) return nullptr;
  if (curve->kind == kVessaPath) {
    VessaList* list = VessaListNew();
    if (!list) return nullptr;
    VessaCurve* single = nullptr;
    // One curve can stand for the offset only if the path gave exactly one outline. Then the list
    // alone is freed and the curve passes to the caller; with several, the curves are freed too
    // and the result is null.
    if (VessaPathOffsetToList(curve, d, list) == 1 && VessaListCount(list) == 1) {
      single = static_cast<VessaCurve*>(VessaListFirstData(list));
      VessaListFree(list);
    } else {
      VessaListFreeAll(list, VessaCurveFreeData);
    }
    return single;
  }
  VessaCurve* result = VessaCurveNew();
  if (!result) return nullptr;
  VessaCurveCopyUserWord(curve, result);
  if (!VessaCurveOffsetGeometry(curve, d, result)) {
    VessaCurveFree(result);
    return nullptr;
  }
  return result;
}

int VessaCurveOffsetToList(const VessaCurve* curve, double d, VessaList* list) {
  if (!curve || !list || !std::isfinite(d)) return 0;
  switch (curve->kind) {
    case kVessaLine:
    case kVessaArc:
    case kVessaCorner: {
      VessaCurve* offset = VessaCurveOffset(curve, d);
      if (!offset) return 0;
      if (!VessaListAppend(list, offset)) {
        // A failed append leaves the new curve with no owner but this function.
        VessaCurveFree(offset);
        return 0;
      }
      return 1;
    }
    case kVessaPath:
      return VessaPathOffsetToList(curve, d, list);
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      return VessaSplineOffsetToList(curve, d, list);
    default:
      return 0;
  }
}

int VessaPathOffsetToList(const VessaCurve* path, double d, VessaList* list) {
  if (!path || path->kind != kVessaPath || !path->geometry || !list || !std::isfinite(d)) return 0;
  // An offset within the tolerance yields an unchanged clone, and no outlines are built.
  if (std::fabs(d) <= g_vessaWorkingTolerance) {
    VessaCurve* clone = VessaCurveClone(path);
    if (!clone) return 0;
    if (!VessaListAppend(list, clone)) {
      VessaCurveFree(clone);
      return 0;
    }
    return 1;
  }
  VessaList* outlines = VessaPathOffsetPieces(VessaCurvePath(path), d);
  if (!outlines) return 0;
  int appended = 0;
  while (VessaListCount(outlines) > 0) {
    auto* outline = static_cast<VessaVertexArray*>(VessaListFirstData(outlines));
    // The outline leaves the list before it is converted, because PathCurveFromOutline frees its
    // record on success and the final VessaListFreeAll would otherwise reach it again.
    VessaListRemoveFirst(outlines);
    VessaCurve* curve = PathCurveFromOutline(outline, path->userWord);
    if (!curve) {
      VessaVertexArrayFree(outline);
      break;
    }
    if (!VessaListAppend(list, curve)) {
      // By now the curve owns the outline's storage, so the curve is what must be freed, not the
      // outline.
      VessaCurveFree(curve);
      break;
    }
    ++appended;
  }
  // After a break this frees the outlines not yet converted. Curves appended before the break stay
  // in the caller's list and are counted in the return value.
  VessaListFreeAll(outlines, VessaVertexArrayFreeData);
  return appended;
}
