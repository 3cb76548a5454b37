// Plane and triangle cuts of the 3-D code and the duplicate removal their cut point lists need.
// The mesh cutting and mold code call these for every pair of nearby triangles.
#include "wing/geometry3d/Intersections3D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/values/Tolerances3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Triangolo3D.h"
#include "wing/geometry3d/Vector3D.h"

using wing3d::kPointEqual;

namespace {

constexpr int kEdgeEnds[3][2] = {{0, 1}, {1, 2}, {2, 0}};

double Coord(const CPunto3D& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

// The three edges of t cut with the plane, in edge order.
void CutEdges(const CTriangolo3D& t, const CPunto3D& q, const CPunto3D& n, CArrayPunti3D& points) {
  for (const auto& e : kEdgeEnds) IntersecaSegmentoPiano(t.v[e[0]], t.v[e[1]], q, n, points);
}

// The axis along which the two cut segments P Q and R S spread most (x first on near ties).
int OverlapAxis(const CPunto3D& p, const CPunto3D& q, const CPunto3D& r, const CPunto3D& s) {
  const double ex = std::fabs(p.x - q.x) + std::fabs(r.x - s.x);
  const double ey = std::fabs(r.y - s.y) + std::fabs(p.y - q.y);
  const double ez = std::fabs(r.z - s.z) + std::fabs(p.z - q.z);
  const double m = std::max({ex, ey, ez});
  if (ex > m - kPointEqual) return 0;
  if (ey > m - kPointEqual) return 1;
  return 2;
}

}  // namespace

void IntersecaSegmentoPiano(const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& q, const CPunto3D& n,
                            CArrayPunti3D& points) {
  const CPunto3D d = CPunto3D::Differenza(p1, p0);
  const double e = wing::Dot3D(n, d);
  const double b = -wing::Dot3D(n, CPunto3D::Differenza(p0, q));
  if (std::fabs(e) < kPointEqual && b != 0.0) return;
  if (e == 0.0) return;  // in the plane or parallel to it: no single crossing to divide out
  const double t = b / e;
  if (t < -wing3d::kSlack || t > wing3d::kOneWithSlack) return;
  points.AggiungiXYZ(p0.x + t * d.x, p0.y + t * d.y, p0.z + t * d.z);
}

bool IntersecaTriangoloPiano(const CTriangolo3D& t, const CPunto3D& q, const CPunto3D& n, CPunto3D& a, CPunto3D& b) {
  CArrayPunti3D cut;
  CutEdges(t, q, n, cut);
  EliminaDoppi(cut);
  if (cut.GetSize() != 2) return false;
  a = *cut.GetAt(0);
  b = *cut.GetAt(1);
  return true;
}

bool IntersecaTriangoli(const CTriangolo3D& a, const CTriangolo3D& b, CPunto3D& start, CPunto3D& end) {
  if (!a.GetBox().Interseca(b.GetBox())) return false;
  CArrayPunti3D sa, sb;
  CutEdges(a, b.v[0], b.GetNormale(), sa);
  CutEdges(b, a.v[0], a.GetNormale(), sb);
  EliminaDoppiOltreDue(sa);
  EliminaDoppiOltreDue(sb);
  if (sa.GetSize() != 2 || sb.GetSize() != 2) return false;
  CPunto3D p = *sa.GetAt(0), q = *sa.GetAt(1), r = *sb.GetAt(0), s = *sb.GetAt(1);
  const int axis = OverlapAxis(p, q, r, s);
  if (Coord(p, axis) > Coord(q, axis)) std::swap(p, q);
  if (Coord(r, axis) > Coord(s, axis)) std::swap(r, s);
  // Each cut runs from its lower to its upper end on the axis; the shared stretch starts at the
  // later start and ends at the earlier end.
  start = Coord(p, axis) > Coord(r, axis) ? p : r;
  end = Coord(q, axis) >= Coord(s, axis) ? s : q;
  return Coord(end, axis) - Coord(start, axis) > -kPointEqual;
}

void EliminaDoppi(CArrayPunti3D& points) {
  for (int i = 0; i < points.GetSize(); ++i)
    for (int j = points.GetSize() - 1; j > i; --j)
      if (points.GetAt(j)->Uguale(*points.GetAt(i))) points.RemoveAt(j);
}

void EliminaDoppiOltreDue(CArrayPunti3D& points) {
  bool removed = true;
  while (removed && points.GetSize() > 2) {
    removed = false;
    for (int i = 0; i < points.GetSize() && !removed; ++i)
      for (int j = i + 1; j < points.GetSize(); ++j)
        if (points.GetAt(j)->Uguale(*points.GetAt(i))) {
          points.RemoveAt(j);
          removed = true;
          break;
        }
  }
}
