// CPoligono3D: a closed planar outline in space (rib sections closing the wing, faces of cut
// triangles, border loops of open meshes) with its cached plane normal, area and centroid, point
// containment, and the program's own triangulation (a fan, or convex pieces and fans).
#pragma once

#include "drawing/values/Punto3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Box3D.h"
#include "wing/geometry3d/Oggetto3D.h"

class CArrayOggetti3D;
class CCadElement;
class CMatrice3D;

// A closed polygon repeats its first point as its last one: a closed triangle holds 4 points, and
// every count below counts that way.
//
// The point-changing calls of the array are wrapped here so that they drop the cached values;
// code that writes a point through GetAt (or through a CArrayPunti3D reference) calls Invalida
// itself, as with the vertices of a triangle.
class CPoligono3D : public CArrayPunti3D, public COggetto3D {
 public:
  CPoligono3D() = default;

  void Invalida();

  // Cached box of the points, computed from their extremes when empty.
  const CBox3D& GetBox() const;
  // Unit normal of the polygon's plane: the cross product of the first two edges for a closed
  // triangle, Newell's sums for more points. False (and computed again on the next request)
  // with fewer than 4 points or when the sums are not longer than 1e-7. The polygon runs
  // counter-clockwise about it.
  bool GetNormale(CPunto3D& normal) const;
  // Area of the planar polygon, measured in the coordinate plane that drops the normal's largest
  // component and scaled back; its sign is that of the projection's orientation in that plane.
  // 0 with fewer than 3 points or without a normal.
  double GetArea() const;
  double GetAreaAssoluta() const;
  // Signed areas of the projections, positive counter-clockwise; 0 with fewer than 3 points.
  double AreaXY() const;
  double AreaXZ() const;
  double AreaYZ() const;
  // The area centroid, lifted onto the polygon's plane through the first point. With 1 or 2
  // points or without a normal, the first point (not cached); with none, the stored centroid.
  CPunto3D GetBaricentro() const;

  // Some vertex lies between its two neighbours on a straight line (IsPuntoIntermedioAllineato),
  // the first point's neighbours included.
  bool HaPuntoIntermedio() const;
  // Removes every point whose Manhattan distance to the previous kept point is at most distance.
  void EliminaPuntiVicini(double distance);
  // p lies on some edge (point-on-segment slack).
  bool PuntoSuBordo(const CPunto3D& p) const;
  // Winding test about the normal; a point on the border answers resultOnBorder. False with 3
  // points or fewer or without a normal.
  bool ContienePunto(const CPunto3D& p, bool resultOnBorder) const;
  // other's box lies within the own box and every point of other is strictly inside.
  bool Contiene(const CPoligono3D& other) const;
  void Trasforma(const CMatrice3D& m);
  // With at least 2 points: appends a copy of the first point when the last point is at least
  // 1e-7 (Manhattan) from it.
  void Chiudi();
  // Makes the element a polyline through the points' x and y (z is dropped); nothing with fewer
  // than 2 points. In PoligonoElemento.cpp.
  void CopiaInElemento(CCadElement& element) const;

  // Fan from the centroid: with 2 points or fewer nothing, true; with 3 or 4 the one triangle
  // P0 P1 P2; else a triangle (Pi, Pi+1, centroid) per edge. With check, false and nothing added
  // when there is no normal or the centroid is not strictly on the left of every edge.
  bool Ventaglio(CArrayOggetti3D& triangles, bool checkConvex) const;
  // Splits the polygon into convex pieces (CArrayPoligoni3D::DividiInConvessi) and fans them
  // into triangles. On failure false and triangles is left exactly as it was.
  bool TriangolaConvessi(CArrayOggetti3D& triangles) const;

  // The point-changing calls of the array, dropping the cached values.
  void RemoveAll();
  void RemoveAt(int i);
  CPunto3D* AggiungiNuovo();
  int Aggiungi(const CPunto3D& p);
  int AggiungiXYZ(double x, double y, double z, unsigned char flag = 0);
  void InserisciAt(int i, const CPunto3D& p);
  int Accoda(const CArrayPunti3D& other);
  void AccodaInverso(const CArrayPunti3D& other);
  void Copia(const CArrayPunti3D& other);
  void Inverti();
  bool Leggi(CFile* f, bool withFlags);

 private:
  mutable CBox3D box_;
  mutable double area_ = 0.0;
  mutable int areaValid_ = 0;
  mutable CPunto3D normal_;
  mutable int normalValid_ = 0;
  mutable CPunto3D centroid_;
  mutable int centroidValid_ = 0;
};

// Appends copies of source's points first..last to target, closes target, and answers whether it
// then holds more than 3 points (a polygon with some area).
bool CopiaTratto(CPoligono3D& target, const CArrayPunti3D& source, int first, int last);
