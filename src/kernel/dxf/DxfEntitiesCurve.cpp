// DXF entities turned into kernel curves (x and y of every point, z ignored): lines, circles,
// arcs, traces, solids, 3D faces, polylines with bulges as paths and spline-frame polylines as
// splines; and the reading of the curves of a whole file or block.
#include <cmath>
#include <cstring>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfEntities.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace {

// Degrees in the file to radians: the decimal factor of the format, not pi/180 in full precision.
constexpr double kDegrees = 0.0174532925199433;
// Full precision, unlike kDegrees; it serves to bring a negative sweep back into range.
constexpr double kTwoPi = 6.283185307179586;
// One outline holds at most this many vertices; a longer polyline continues in sub-paths.
constexpr int kChunk = 10000;

// Corner i uses groups 10 + i and 20 + i, so corner 2 reads 12 and 22. A field the type does not
// have reads as 0.
VessaPoint Corner(const VessaDxfEntity* e, int i) {
  return {VessaDxfEntityDouble(e, 10 + i), VessaDxfEntityDouble(e, 20 + i)};
}

// Compares each axis on its own, so the points may differ by the tolerance in x and in y at once.
bool SamePoint(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) <= g_vessaWorkingTolerance && std::fabs(a.y - b.y) <= g_vessaWorkingTolerance;
}

VessaCurve* Arc(const VessaDxfEntity* e) {
  const double start = VessaDxfEntityDouble(e, 50) * kDegrees;
  double sweep = (VessaDxfEntityDouble(e, 51) - VessaDxfEntityDouble(e, 50)) * kDegrees;
  // The arc runs counter-clockwise and may cross the zero angle: from 350 to 10 degrees the
  // difference is -340, and a full turn makes it 20.
  if (sweep < 0.0) sweep += kTwoPi;
  return VessaCurveNewArcByAngles(Corner(e, 0), VessaDxfEntityDouble(e, 40), start, sweep, 1);
}

VessaCurve* Solid(const VessaDxfEntity* e) {
  const VessaPoint p0 = Corner(e, 0), p1 = Corner(e, 1), p2 = Corner(e, 2), p3 = Corner(e, 3);
  // A solid's third and fourth corners lie across from each other: the outline visits 13 before 12.
  if (SamePoint(p2, p3)) {
    // Equal third and fourth corners mean a triangle, closed by repeating p0: four vertices, three
    // segments.
    const VessaPoint v[] = {p0, p1, p2, p0};
    return VessaCurveNewPathFromVertices(v, 4);
  }
  // With corners (0,0), (1,0), (0,1), (1,1) in file order, the outline goes (0,0), (1,0), (1,1),
  // (0,1) and back, instead of crossing itself.
  const VessaPoint v[] = {p0, p1, p3, p2, p0};
  return VessaCurveNewPathFromVertices(v, 5);
}

VessaCurve* Face(const VessaDxfEntity* e) {
  const VessaPoint v[] = {Corner(e, 0), Corner(e, 1), Corner(e, 2), Corner(e, 3)};
  // A triangular face repeats its third corner as the fourth; dropping the repeat avoids a segment
  // of zero length.
  return VessaCurveNewPathFromVertices(v, SamePoint(v[2], v[3]) ? 3 : 4);
}

// A polyline vertex that is a point of the outline: face records of a polyface mesh (flag 128
// without 64) carry vertex indices, not a position.
bool IsOutlineVertex(const VessaDxfEntity* v) {
  // Flags of 128 alone mark a face record and are refused; 192 (128 + 64) is a mesh vertex with a
  // real position and is kept.
  const int flags = VessaDxfEntityInt(v, 70);
  return !((flags & 128) && !(flags & 64));
}

// The bulge of vertex i shapes the segment from i to i + 1. The last place of the capacity starts
// no segment and has no slot for one, so capacity must be set before this is called.
void PutVertex(VessaVertexArray& a, int i, const VessaDxfEntity* v) {
  a.vertices[i * 3] = VessaDxfEntityDouble(v, 10);
  a.vertices[i * 3 + 1] = VessaDxfEntityDouble(v, 20);
  if (i + 1 < a.capacity) a.vertices[i * 3 + 2] = VessaDxfEntityDouble(v, 42);
}

// The outline vertices are first gathered as pointers, since closing and splitting both need them
// by index. The pointers are borrowed from the entity's children, so just the array is freed at
// the end.
VessaCurve* PolylinePath(const VessaDxfEntity* e) {
  if (!e->children) return nullptr;
  const int count = VessaListCount(e->children);
  // One place more than there are children, for the repeated first vertex of a closed polyline.
  const VessaDxfEntity** vertices =
      static_cast<const VessaDxfEntity**>(VessaAlloc(sizeof(VessaDxfEntity*) * static_cast<std::size_t>(count + 1)));
  if (!vertices) return nullptr;
  int n = 0;
  for (VessaListNode* node = VessaListFirst(e->children); node; node = VessaListNext(node)) {
    const auto* v = static_cast<const VessaDxfEntity*>(VessaListData(node));
    if (v->type == kVessaDxfVertex && IsOutlineVertex(v)) vertices[n++] = v;
  }
  // Four vertices become five entries and so four segments; the fourth vertex's own bulge then
  // shapes the closing segment.
  if (n > 0 && (VessaDxfEntityInt(e, 70) & 1)) vertices[n++] = vertices[0];  // closed: back to the start
  VessaCurve* c = nullptr;
  if (n > 0) {
    const int first = n < kChunk ? n : kChunk;
    c = VessaCurveNewPath(first, first);
    VessaPath* path = c ? VessaCurvePath(c) : nullptr;
    for (int i = 0; path && i < first; ++i) PutVertex(path->main, i, vertices[i]);
    // Each further chunk starts with the vertex that ended the one before, so nothing is lost.
    for (int begin = first - 1; path && begin < n - 1; begin += kChunk - 1) {
      // For n = 25000 the main outline takes vertices 0 to 9999, the next chunk 9999 to 19998, and
      // the last one has size 5002 and takes 19998 to 24999.
      const int size = (n - begin) < kChunk ? (n - begin) : kChunk;
      VessaVertexArray* a = VessaVertexArrayNew(nullptr, size);
      // Until the append succeeds the new array belongs to this loop, so on failure it is freed
      // apart from the curve.
      if (!a || (!path->subpaths && !(path->subpaths = VessaListNew())) || !VessaListAppend(path->subpaths, a)) {
        VessaVertexArrayFree(a);
        VessaCurveFree(c);
        c = nullptr;
        break;
      }
      a->count = size;
      for (int i = 0; i < size; ++i) PutVertex(*a, i, vertices[begin + i]);
    }
    if (c) {
      c->start = VessaParam{0.0, 0};
      // The parameter runs on through the sub-paths, one unit per segment: five vertices end at
      // 4.0 in segment 3, and 25000 vertices end at 24999.
      c->end = VessaParam{static_cast<double>(n - 1), n - 2};
      VessaCurveUpdateExtents(c);
    }
  }
  VessaFree(vertices);
  return c;
}

VessaCurve* SplineFrame(const VessaDxfEntity* e) {
  const int surface = VessaDxfEntityInt(e, 75);
  // k is the order, one above the degree: surface type 5 is quadratic (3), 6 is cubic (4). Any
  // other type gives no curve.
  const int k = surface == 5 ? 3 : surface == 6 ? 4 : 0;
  if (!k || !e->children) return nullptr;
  const int count = VessaListCount(e->children);
  const bool closed = (VessaDxfEntityInt(e, 70) & 1) != 0;
  // Every child may be a control point, and closing adds k - 1 more, so count + k is enough.
  auto* points = static_cast<VessaPoint*>(VessaAlloc(sizeof(VessaPoint) * static_cast<std::size_t>(count + k)));
  if (!points) return nullptr;
  int n = 0;
  for (VessaListNode* node = VessaListFirst(e->children); node; node = VessaListNext(node)) {
    const auto* v = static_cast<const VessaDxfEntity*>(VessaListData(node));
    // Flag 16 marks the control points of the frame; the other vertices are left out, so n may be
    // below the number of children.
    if (VessaDxfEntityInt(v, 70) & 16) points[n++] = {VessaDxfEntityDouble(v, 10), VessaDxfEntityDouble(v, 20)};
  }
  VessaCurve* c = nullptr;
  // At least k - 1 points are needed, because that many are copied from the front to the end.
  if (closed && n >= k - 1) {
    // The first k - 1 points again close the curve smoothly under uniform knots; the piece over the
    // same parameter range is then clamped.
    for (int i = 0; i < k - 1; ++i) points[n + i] = points[i];
    const int m = n + k - 1;
    c = VessaCurveNewSpline(m, k, 1);
    if (c) {
      VessaSpline* s = VessaCurveSpline(c);
      VessaSplineSetPoints(s, points);
      // The curve's own range runs from knot k - 1 to knot m. With k = 4 and five points, m is 8,
      // so it covers knots 3 to 8: five spans, one for each frame point.
      VessaSpline* clamped = VessaSplineExtract(s, VessaParam{s->knots[k - 1], k - 1}, VessaParam{s->knots[m], m - 1});
      if (clamped) {
        // The unclamped spline is released after the extraction that reads it, and the curve then
        // takes over the clamped one.
        VessaSplineFree(s);
        c->geometry = clamped;
      } else {
        VessaCurveFree(c);
        c = nullptr;
      }
    }
  } else if (!closed && n >= k) {
    c = VessaCurveNewSpline(n, k, 2);
    if (c) VessaSplineSetPoints(VessaCurveSpline(c), points);
  }
  VessaFree(points);
  if (c && VessaCurveFinishSpline(c)) {
    const VessaSpline* s = VessaCurveSpline(c);
    // With equal weights a B-spline stays within the hull of its control points, so their box
    // encloses the curve, though it may be larger.
    VessaSplineControlBox(s->points, s->count, c->extents);
  }
  return c;
}

}  // namespace

// Null stands both for a type without a curve and for a conversion that failed; the caller cannot
// tell them apart.
VessaCurve* VessaDxfEntityToCurve(const VessaDxfEntity* entity) {
  if (!entity) return nullptr;
  switch (entity->type) {
    case kVessaDxfLine:
    case kVessaDxf3DLine:
      return VessaCurveNewLine(Corner(entity, 0), Corner(entity, 1));
    case kVessaDxfCircle:
      return VessaCurveNewCircle(Corner(entity, 0), VessaDxfEntityDouble(entity, 40));
    case kVessaDxfArc:
      return Arc(entity);
    case kVessaDxfTrace: {
      const VessaPoint v[] = {Corner(entity, 0), Corner(entity, 1), Corner(entity, 2), Corner(entity, 3)};
      return VessaCurveNewPathFromVertices(v, 4);
    }
    case kVessaDxfSolid:
      return Solid(entity);
    case kVessaDxf3DFace:
      return Face(entity);
    case kVessaDxfPolyline:
      // A non-zero group 75 commits to the spline form: if SplineFrame refuses it, the vertices
      // are not tried as a path.
      return VessaDxfEntityInt(entity, 75) != 0 ? SplineFrame(entity) : PolylinePath(entity);
    default:
      return nullptr;
  }
}

VessaCurve* VessaDxfReadCurve(VessaDxfFile* file, const VessaDxfFilter* filter) {
  VessaDxfFilter fallback{kVessaDxfCurveMask, {}, 15};
  const VessaDxfFilter* f = filter ? filter : &fallback;
  // Entities that give no curve are passed over, so null means that the reading ended, not that
  // one entity was unsuitable.
  for (;;) {
    VessaDxfEntity* e = VessaDxfReadEntity(file, f);
    if (!e) return nullptr;
    VessaCurve* c = VessaDxfEntityToCurve(e);
    VessaDxfEntityFree(e);
    if (c) return c;
  }
}

// When nothing follows the result is an empty list, not null. If an append fails, a list passed in
// stays with the caller and keeps the curves added so far.
VessaList* VessaDxfReadCurves(VessaDxfFile* file, const VessaDxfFilter* filter, VessaList* list) {
  VessaList* result = list ? list : VessaListNew();
  if (!result) return nullptr;
  while (VessaCurve* c = VessaDxfReadCurve(file, filter)) {
    if (!VessaListAppend(result, c)) {
      VessaCurveFree(c);
      if (!list) VessaListFreeAll(result, VessaCurveFreeData);
      return nullptr;
    }
  }
  return result;
}

VessaList* VessaDxfReadFileCurvesReported(const char* path, const char* blockName, const VessaDxfFilter* filter,
                                          VessaList* list, VessaDxfReadReport* report) {
  // Cleared before opening, so a file that cannot be opened leaves zeros instead of old values.
  if (report) *report = VessaDxfReadReport{};
  VessaDxfFile* file = VessaDxfOpen(path, kVessaDxfRead);
  if (!file) return nullptr;
  VessaList* result = nullptr;
  if (VessaDxfSeek(file, blockName, 0)) result = VessaDxfReadCurves(file, filter, list);
  // Has to come before the close, since the counters live in the file object. It also runs when
  // the block or section was not found.
  if (report) {
    *report = VessaDxfReadReport{file->skippedEntities, file->damagedEntities, file->damageAt,
                                 (file->mode & kVessaDxfBinary) ? 1 : 0, file->stoppedAtDamage};
  }
  VessaDxfClose(file);
  return result;
}

VessaList* VessaDxfReadFileCurvesCounted(const char* path, const char* blockName, const VessaDxfFilter* filter,
                                         VessaList* list, int* skipped) {
  // A local report is always passed down, so *skipped is set even when the result is null.
  VessaDxfReadReport report{};
  VessaList* result = VessaDxfReadFileCurvesReported(path, blockName, filter, list, &report);
  if (skipped) *skipped = report.skippedEntities;
  return result;
}

VessaList* VessaDxfReadFileCurves(const char* path, const char* blockName, const VessaDxfFilter* filter,
                                  VessaList* list) {
  return VessaDxfReadFileCurvesCounted(path, blockName, filter, list, nullptr);
}
