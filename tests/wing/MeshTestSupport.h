// Small closed solids for the mesh and STL tests: a tetrahedron and a cube with their triangles
// facing outward, built into a triangle list at an offset.
#pragma once
#include <array>

#include "drawing/values/Punto3D.h"
#include "wing/geometry3d/ArrayOggetti3D.h"

namespace meshtest {

inline CTriangolo3D* AddTriangle(CArrayOggetti3D& list, const CPunto3D& a, const CPunto3D& b, const CPunto3D& c) {
  CTriangolo3D* t = list.AggiungiNuovo();
  t->v[0] = a;
  t->v[1] = b;
  t->v[2] = c;
  return t;
}

inline CPunto3D At(const CPunto3D& origin, double x, double y, double z) {
  return CPunto3D(origin.x + x, origin.y + y, origin.z + z);
}

// Corners O, X, Y, Z at origin + (0,0,0), (s,0,0), (0,s,0), (0,0,s). Faces in order: bottom
// (O Y X), y = 0 (O X Z), x = 0 (O Z Y), slanted (X Y Z); volume s^3 / 6. The face numbered
// leaveOut (0..3) is not added.
inline void AddTetrahedron(CArrayOggetti3D& list, double s, const CPunto3D& origin = CPunto3D(), int leaveOut = -1) {
  const CPunto3D o = At(origin, 0, 0, 0), x = At(origin, s, 0, 0), y = At(origin, 0, s, 0), z = At(origin, 0, 0, s);
  const CPunto3D faces[4][3] = {{o, y, x}, {o, x, z}, {o, z, y}, {x, y, z}};
  for (int f = 0; f < 4; ++f)
    if (f != leaveOut) AddTriangle(list, faces[f][0], faces[f][1], faces[f][2]);
}

// The cube [0, s]^3 + origin as 12 triangles, two per face in the order -z, +z, -y, +y, -x, +x;
// each face quad (a, b, c, d) runs counter-clockwise seen from outside and gives (a b c), (a c d).
inline void AddCube(CArrayOggetti3D& list, double s, const CPunto3D& origin = CPunto3D()) {
  using Q = std::array<std::array<double, 3>, 4>;
  const std::array<Q, 6> faces{{
      {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
      {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
      {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
      {{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
      {{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
      {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
  }};
  for (const Q& q : faces) {
    CPunto3D p[4];
    for (int i = 0; i < 4; ++i) p[i] = At(origin, q[i][0] * s, q[i][1] * s, q[i][2] * s);
    AddTriangle(list, p[0], p[1], p[2]);
    AddTriangle(list, p[0], p[2], p[3]);
  }
}

}  // namespace meshtest
