// Moving a listed set of vertices by one vector, by element type: the replay of a multi-vertex
// drag. Each type's case sits in its own function; a region is edited on a trial copy first.
#include <set>
#include <utility>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/text/RichTextData.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/vertices/SplineRebuild.h"
#include "editing/vertices/VertexEdit.h"
#include "kernel/Point.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

// The listed indices once each, in the order first listed.
std::vector<std::int32_t> Distinct(const std::vector<std::int32_t>& indices) {
  std::set<std::int32_t> seen;
  std::vector<std::int32_t> out;
  for (std::int32_t i : indices)
    if (seen.insert(i).second) out.push_back(i);
  return out;
}

bool MoveLineEnds(CCadElement& e, double dx, double dy, const std::vector<std::int32_t>& indices) {
  VessaPoint ends[2];
  if (!e.GetEndPoint(0, ends[0]) || !e.GetEndPoint(1, ends[1])) return false;
  bool moved = false;
  for (std::int32_t i : indices) {
    if (i != 0 && i != 1) continue;
    ends[i].x += dx, ends[i].y += dy;
    moved = true;
  }
  if (moved) e.SetLineCurve(ends[0], ends[1]);
  return moved;
}

// A fit point moves only where it keeps the drawing tolerance to its neighbour (the previous one;
// fit point 1 for the first) and, unless it is the last, to the last one: closer, the kernel would
// merge the two and the spline would lose a point the user still sees.
bool MoveSplineFitPoints(CCadElement& e, double dx, double dy, const std::vector<std::int32_t>& indices) {
  const CSplineData* spline = e.GetSplineData();
  if (!spline) return false;
  CPointList points = spline->points;
  const int n = points.GetSize();
  const double tolerance = GetModelTolerance();
  const auto keepsDistance = [&](const CPunto2D& p, int other) {
    const CPunto2D* q = points.GetAt(other);
    return !q || VessaPointDistance({p.x, p.y}, {q->x, q->y}) >= tolerance;
  };
  bool moved = false;
  for (std::int32_t g : indices) {
    if (g < 0 || g >= n) continue;
    CPunto2D p = *points.GetAt(g);
    p.x += dx, p.y += dy;
    if (!keepsDistance(p, g == 0 ? 1 : g - 1) || (g != n - 1 && !keepsDistance(p, n - 1))) continue;
    *points.GetAt(g) = p;
    moved = true;
  }
  return moved && RebuildSplineWith(e, points);
}

// Moves the vertices of one region (boundary and holes by overall number); a loop's closing vertex
// is its first, so listing both moves that point once.
bool MoveRegionVertexList(CCadElement& region, double dx, double dy, const std::vector<std::int32_t>& indices) {
  std::set<std::pair<int, int>> done;
  bool moved = false;
  for (std::int32_t i : indices) {
    int loop = -1, base = 0;
    VessaCurve* c = nullptr;
    if (!region.LocateRegionVertex(i, loop, c, base) || !c || c->kind != kVessaPath) continue;
    const VessaVertexArray& a = VessaCurvePath(c)->main;
    int k = i - base;
    if (k < 0 || k >= a.count) continue;
    if (k == a.count - 1) k = 0;
    if (!done.insert({loop, k}).second) continue;
    const double x = a.vertices[3 * k] + dx, y = a.vertices[3 * k + 1] + dy;
    moved = region.MoveRegionVertex(x, y, loop, k, false) != 0 || moved;
  }
  return moved;
}

// The move is made on a copy: a region whose boundary would cross itself or a hole is left alone.
bool MoveRegionVertices(CCadElement& e, double dx, double dy, const std::vector<std::int32_t>& indices) {
  if (!e.GetRegionData()) return false;
  CCadElement trial(e.GetId());
  trial.Copy(e);
  if (!MoveRegionVertexList(trial, dx, dy, indices) || !trial.IsValidRegion()) return false;
  MoveRegionVertexList(e, dx, dy, indices);
  return true;
}

bool MoveInsertion(CCadElement& e, double dx, double dy) {
  CPunto2D* insertion = nullptr;
  if (CRichTextData* box = e.GetRichTextData()) insertion = &box->insertion;
  if (CRasterImageData* picture = e.GetRasterImageData()) insertion = &picture->insertion;
  if (!insertion) return false;
  insertion->x += dx, insertion->y += dy;
  if (e.GetType() == kTypeRichText) {
    e.UpdateRichTextFrame();
  } else {
    e.UpdateImageFrame();
  }
  return true;
}

bool MoveLeaderVertices(CCadElement& e, double dx, double dy, const std::vector<std::int32_t>& indices) {
  DimensionPayload* leader = e.GetDimensionData();
  return leader && leader->MoveVertices(indices.data(), static_cast<int>(indices.size()), dx, dy);
}

bool MovePathVertices(CCadElement& e, double dx, double dy, const std::vector<std::int32_t>& indices) {
  VessaCurve* c = e.GetCurve();
  if (!c || c->kind != kVessaPath || !c->geometry) return false;
  VessaVertexArray& a = VessaCurvePath(c)->main;
  bool moved = false;
  for (std::int32_t i : indices) {
    if (i < 0 || i >= a.count) continue;
    a.vertices[3 * i] += dx;
    a.vertices[3 * i + 1] += dy;
    moved = true;
  }
  if (moved) e.UpdateCurveExtents(c);
  return moved;
}

using VertexMover = bool (*)(CCadElement& e, double dx, double dy, const std::vector<std::int32_t>& indices);

constexpr drawing::PerTypeTable<VertexMover> kVertexMovers{
    {
        {{kTypeLine}, MoveLineEnds},
        {{kTypeSpline}, MoveSplineFitPoints},
        {{kTypeRegion}, MoveRegionVertices},
        {{kTypeRichText, kTypeRasterImage},
         [](CCadElement& e, double dx, double dy, const std::vector<std::int32_t>&) {
           return MoveInsertion(e, dx, dy);
         }},
        {{kTypeDimLeader}, MoveLeaderVertices},
        {{kTypeBlockRef, kTypeXRef},
         [](CCadElement& e, double dx, double dy, const std::vector<std::int32_t>&) {
           Move(e, dx, dy);
           return true;
         }},
        {{kTypePrintArea}, [](CCadElement&, double, double, const std::vector<std::int32_t>&) { return false; }},
        {{kTypeConstructionLine, kTypeRay, kTypeArc, kTypeCircle, kTypePolyline, kTypeEllipse, kTypeEllipticalArc,
          kTypePoint, kTypeSmartShape, kTypeText, kTypeCurveText, kTypeDimLinear, kTypeDimArcLength, kTypeDimOrdinate,
          kTypeDimAngular, kTypeDimRadial, kTypeDimTolerance, kTypeAttribute},
         MovePathVertices},
    },
    MovePathVertices};

bool MoveByType(CCadElement& e, double dx, double dy, const std::vector<std::int32_t>& indices) {
  return kVertexMovers[e.GetType()](e, dx, dy, indices);
}

}  // namespace

bool MoveVertices(CCadElement& element, double dx, double dy, const std::vector<std::int32_t>& indices) {
  if (!MoveByType(element, dx, dy, Distinct(indices))) return false;
  element.InvalidateCaches();
  element.SetModifiedFlag(true);
  return true;
}
