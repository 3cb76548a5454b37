// Closed prisms for the mold code: a 2-D outline (polyline or region) or a circle extruded between
// two heights into one new part of side walls and two flat caps, facing outward.
#include <utility>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/PointList.h"
#include "editing/cutting/ElementExplode.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/polylines/PolylineClose.h"
#include "editing/polylines/PolylineFit.h"
#include "editing/polylines/PolylineReverse.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/transforms/ElementTransform.h"
#include "wing/cutting/TaglioMesh.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/stl/StlFile.h"
#include "wing/tessellation/Tessellate.h"

namespace {

// An outline needs three corners to enclose anything; the profile also repeats its first point.
constexpr int kMinAirfoilPoints = 4;
// The outline is simplified and fitted with arcs at this share of the tolerance.
constexpr double kSimplifyHeight = 0.5;
// Element ids of the scratch copies (they never join a drawing).
constexpr std::int32_t kTemporaryElement = 0;

// The profile: the outline as a closed, counter-clockwise chain of straight segments.
bool AirfoilPoints(const CCadElement& outline, double tolerance, CPointList& points) {
  const auto type = outline.GetType();
  if (type != kTypePolyline && type != kTypeRegion) return false;
  CCadElement copy(kTemporaryElement);
  copy.Copy(outline);
  if (type == kTypeRegion && !RegionToPolyline(copy)) return false;
  // Clockwise paths have a positive signed area; the walls face outward about a
  // counter-clockwise profile.
  if (GetPathSignedArea(copy.GetCurve(), false) > 0.0) Reverse(copy);
  if (!copy.IsClosed()) CloseWithVertex(copy);
  SimplifyPolyline(copy, kSimplifyHeight * tolerance);
  FitArcs(copy, kSimplifyHeight * tolerance);
  ArcsToLines(copy, tolerance);
  return copy.GetVertices(points);
}

void AddTriangle(CArrayOggetti3D& list, const CPunto3D& a, const CPunto3D& b, const CPunto3D& c) {
  CTriangolo3D* t = list.AggiungiNuovo();
  t->v[0] = a;
  t->v[1] = b;
  t->v[2] = c;
}

// A cap: the profile at height z, reversed for the bottom, closed and split into convex pieces.
bool Cap(CArrayOggetti3D& list, const CPointList& points, double z, bool reversed) {
  CPoligono3D cap;
  const int n = points.GetSize();
  for (int i = 0; i < n; ++i) {
    const CPunto2D& p = *points.GetAt(reversed ? n - 1 - i : i);
    cap.AggiungiXYZ(p.x, p.y, z);
  }
  cap.Chiudi();
  CTassellatore3D tess;
  if (!tess.Triangola(cap, nullptr, true)) return false;
  list.Accoda(tess.TriangoliTassellati());
  return true;
}

bool Prism(CArrayOggetti3D& list, const CCadElement& outline, double z1, double z2, double tolerance) {
  CPointList points;
  if (!AirfoilPoints(outline, tolerance, points) || points.GetSize() < kMinAirfoilPoints) return false;
  if (z1 > z2) std::swap(z1, z2);
  for (int i = 0; i + 1 < points.GetSize(); ++i) {
    const CPunto2D& p = *points.GetAt(i);
    const CPunto2D& q = *points.GetAt(i + 1);
    const CPunto3D p1(p.x, p.y, z1), q1(q.x, q.y, z1), p2(p.x, p.y, z2), q2(q.x, q.y, z2);
    AddTriangle(list, p1, q1, q2);
    AddTriangle(list, q2, p2, p1);
  }
  return Cap(list, points, z1, true) && Cap(list, points, z2, false);
}

}  // namespace

int CreaPrismaDaProfilo(CArrayStlParti& output, const CCadElement& outline, double z1, double z2, double tolerance) {
  CStlParte* part = output.Aggiungi();
  if (Prism(part->triangles_, outline, z1, z2, tolerance)) return 1;
  output.RemoveAt(output.GetSize() - 1);
  return 0;
}

int CreaPrismaCerchio(CArrayStlParti& output, double cx, double cy, double radius, double z1, double z2,
                      double tolerance) {
  if (radius < GetModelTolerance()) return 0;
  CCadElement circle(kTemporaryElement);
  circle.SetEllipse(VessaPoint{cx, cy}, radius, radius, 0.0);
  {
    // The ellipse becomes a polyline in place, its chords within the given tolerance.
    const ModelToleranceScope keep;
    SetModelTolerance(tolerance);
    CVessaCurves scratch;
    Explode(circle, scratch, nullptr, 0);
  }
  return CreaPrismaDaProfilo(output, circle, z1, z2, tolerance);
}
