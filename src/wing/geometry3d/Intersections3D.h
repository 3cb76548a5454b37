// Plane and triangle cuts of the 3-D code (segment-plane, triangle-plane, triangle-triangle) and
// the removal of repeated points from the cut point lists.
#pragma once

#include "drawing/values/Punto3D.h"

class CArrayPunti3D;
class CTriangolo3D;

// Appends the point where segment P0 P1 crosses the plane through q with normal n, when it lies
// within the segment (slack 1e-9). A segment within 1e-7 of parallel gives a point only when its
// start lies exactly in the plane, and then the point is its start; exactly parallel gives none.
void IntersecaSegmentoPiano(const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& q, const CPunto3D& n,
                            CArrayPunti3D& points);
// True, with the ends of the cut in edge order, when the plane cuts the triangle in a segment.
bool IntersecaTriangoloPiano(const CTriangolo3D& t, const CPunto3D& q, const CPunto3D& n, CPunto3D& a, CPunto3D& b);
// True, with the common segment, when triangles a and b cross each other.
bool IntersecaTriangoli(const CTriangolo3D& a, const CTriangolo3D& b, CPunto3D& start, CPunto3D& end);
// Removes every point equal (CPunto3D::Uguale) to an earlier one.
void EliminaDoppi(CArrayPunti3D& points);
// While more than 2 points remain, removes the first later duplicate of the first point that has
// one, and starts again; stops when a pass removes nothing.
void EliminaDoppiOltreDue(CArrayPunti3D& points);
