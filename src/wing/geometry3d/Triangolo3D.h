// CTriangolo3D: the triangle every 3-D surface is made of, with its cached normal, box,
// centroid and diagonal, and the point and ray tests the mesh and mold code build on. It stays
// small (surfaces hold hundreds of thousands): rarely used fields live out of line, behind one
// pointer.
#pragma once
#include <limits>

#include "drawing/values/Punto3D.h"
#include "wing/geometry3d/Box3D.h"
#include "wing/geometry3d/Oggetto3D.h"
#include "wing/mesh/OutOfLineArray.h"

class CFile;
class CMatrice3D;

class CTriangolo3D : public COggetto3D {
 public:
  // V0, V1, V2: their order gives the orientation (right-hand normal). Code that writes them
  // directly calls Invalida itself.
  CPunto3D v[3];

  // Assignment copies every field, the cached values and their valid flags included.
  CTriangolo3D() = default;
  CTriangolo3D(const CTriangolo3D&) = default;
  CTriangolo3D& operator=(const CTriangolo3D&) = default;

  // Free for the mesh code (the mesh cutting keeps a state here); 0 until set, cleared by
  // Invalida. Out of line like the cached values (setting 0 allocates nothing).
  int Mark() const;
  void SetMark(int value);
  // Extra point i (0..2): copied with the triangle; no operation here reads them, and they are
  // not in its record. Kept out of line until first written (read before, they are zero).
  CPunto3D& Extra(int i);
  const CPunto3D& Extra(int i) const;
  // User value i (0..2): copied with the triangle; the third is cleared by Invalida. Out of line
  // like the extra points.
  int& UserValue(int i);
  int UserValue(int i) const;

  void Invalida();
  // V0, V1, V2 as point records without flag bytes; false without a file (or, reading, when the
  // data ends early: the vertices are then unchanged).
  bool Scrivi(CFile* f) const;
  // A successful read replaces the geometry, so it invalidates as Invalida does.
  bool Leggi(CFile* f);

  // Cached unit normal of (V1 - V0) x (V2 - V0); a cross product shorter than 1e-10 stays as it is.
  CPunto3D GetNormale() const;
  // Whether that normal is null: the cached one when there is one; otherwise it is worked out and
  // not kept, so that checking and writing a large skin adds no cached values to its triangles.
  bool IsNormaleNulla() const;
  // Some pair of vertices closer than 1e-7 (Manhattan).
  bool HaVerticiCoincidenti() const;
  bool IsDegenere() const { return HaVerticiCoincidenti() || IsNormaleNulla(); }
  // For a flat triangle with distinct vertices: the index of the vertex between the other two.
  bool GetVerticeIntermedio(int& index) const;

  double GetMinX() const;
  double GetMaxX() const;
  double GetMinY() const;
  double GetMaxY() const;
  double GetMinZ() const;
  double GetMaxZ() const;
  const CBox3D& GetBox() const;
  const CPunto3D& GetBaricentro() const;
  // Length of the box diagonal.
  double GetDiagonale() const;

  // The same three vertices in any order or orientation, and centroids within 1e-7 (Manhattan).
  bool Uguale(const CTriangolo3D& other) const;
  // Rounds V0, V1, V2 to the grid; the cached values are left as they were.
  void ArrotondaAGriglia(double step);
  void Trasforma(const CMatrice3D& m);

  // Barycentric test of p's projection on the plane, with slack 1e-9; a triangle whose edge
  // vectors give a zero denominator contains nothing.
  bool ContienePunto(const CPunto3D& p) const;
  bool IsComplanare(const CPunto3D& p) const;
  // p on edge 0 (V0 V1), 1 (V1 V2) or 2 (V2 V0), within the point-on-segment slack.
  bool PuntoSuBordo(const CPunto3D& p) const;
  // The first edge (0, 1, 2) holding both a and b.
  bool LatoConDuePunti(const CPunto3D& a, const CPunto3D& b, int& edge) const;
  // other lies within this triangle (box first, then its vertices); strict: none on an own edge.
  bool ContieneTriangolo(const CTriangolo3D& other, bool strict) const;
  // Ray from origin along the unit direction; hit receives the plane point even when it falls
  // outside the triangle.
  bool IntersecaRaggio(const CPunto3D& origin, const CPunto3D& direction, CPunto3D& hit) const;

 private:
  // The cached values only the cutting and ray code asks for, out of line: the first of their
  // getters allocates them, so the large surfaces that are only stitched and written never do.
  // The extra points and user values hang on them, allocated on their first write.
  static constexpr double kNormalUnset = std::numeric_limits<double>::quiet_NaN();

  struct Extras {
    CPunto3D points[3];
    int userValues[3] = {0, 0, 0};
  };
  struct Derived {
    // The normal's coordinates (a point record would carry a flag byte for nothing); a first
    // coordinate that is not a number means not computed.
    double normal[3] = {kNormalUnset, 0.0, 0.0};
    CBox3D box;
    CPunto3D centroid;
    double diagonal = 0.0;
    bool centroidValid = false;
    bool diagonalValid = false;
    int mark = 0;
    wing::OutOfLineArray<Extras, 1> extras;
  };

  mutable wing::OutOfLineArray<Derived, 1> derived_;
};
