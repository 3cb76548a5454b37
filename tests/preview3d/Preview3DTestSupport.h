// Small triangle fixtures of the preview tests: single triangles, a hinge of two faces at a
// chosen angle, and a closed cube of 12 outward triangles.
#pragma once
#include <cmath>
#include <memory>
#include <numbers>

#include "wing/stl/StlFile.h"

namespace preview3dtest {

inline void AddTriangle(CArrayOggetti3D& list, const CPunto3D& a, const CPunto3D& b, const CPunto3D& c) {
  CTriangolo3D* t = list.AggiungiNuovo();
  t->v[0] = a;
  t->v[1] = b;
  t->v[2] = c;
}

// Two faces on the common edge (0,0,0)-(1,0,0), each tilted by its own angle (degrees) from the
// xy plane: face 0 on the +y side with normal (0, sin a0, cos a0), face 1 on the -y side with
// normal (0, -sin a1, cos a1). The faces' normals differ by a0 + a1.
inline void AddHinge(CArrayOggetti3D& list, double tilt0Deg, double tilt1Deg) {
  const double a0 = tilt0Deg * std::numbers::pi / 180, a1 = tilt1Deg * std::numbers::pi / 180;
  AddTriangle(list, {0, 0, 0}, {1, 0, 0}, {0, std::cos(a0), -std::sin(a0)});
  AddTriangle(list, {0, 0, 0}, {0, -std::cos(a1), -std::sin(a1)}, {1, 0, 0});
}

// The cube [0, s]^3, two outward triangles per face.
inline void AddCube(CArrayOggetti3D& list, double s) {
  const CPunto3D p[8] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
  // Each face counter-clockwise seen from outside.
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  for (const auto& f : faces) {
    AddTriangle(list, p[f[0]], p[f[1]], p[f[2]]);
    AddTriangle(list, p[f[0]], p[f[2]], p[f[3]]);
  }
}

inline std::shared_ptr<CStlParte> CubePart(double s) {
  auto part = std::make_shared<CStlParte>();
  AddCube(part->triangles_, s);
  return part;
}

}  // namespace preview3dtest
