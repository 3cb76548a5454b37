// The working state and the steps of the mesh cutting (CTaglioMesh): cut-triangle lists of the
// two operands, their intersection, re-triangulation, inside/outside classification and the
// plane cut with its closing faces. Shared by the TaglioMesh*.cpp files only.
#pragma once
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Punto3D.h"
#include "kernel/Tolerance.h"
#include "wing/cutting/TriangoloTaglio3D.h"
#include "wing/geometry3d/ArrayOggetti3D.h"

class CStlParte;

namespace meshcut {

// Classification of a cut-triangle record (its first further value).
inline constexpr int kUnclassified = 0;
inline constexpr int kInside = 1;
inline constexpr int kOutside = 2;
// A record's face group when it belongs to none.
inline constexpr int kNoGroup = -1;
// Triangles whose boxes overlap by at least minus this (mm) are tested against each other.
inline constexpr double kBoxTouchTolerance = 0.0001;
// Unit normals this close to parallel (|dot| within it of 1), and points this close to a plane
// or to each other (mm), count as coplanar or equal.
inline constexpr double kCoplanarTolerance = tolerance::kZeroFactor;

// The operation a working state serves.
enum class Mode { kDifference, kIntersection, kPlaneCut };

struct Work {
  Mode mode = Mode::kDifference;
  CArrayTriangoliTaglio3D listA, listB;
  CArrayOggetti3D output;  // triangles of the result, before packing into parts
  int intersectingPairs = 0;
  int coplanarPairs = 0;
};

// The value of a record's classification field.
inline int& ClassOf(CTriangoloTaglio3D& t) { return t.cutValues[0]; }

// A new triangle of list with t's vertices only.
inline CTriangolo3D* CopyRecordVertices(CArrayOggetti3D& list, const CTriangolo3D& t) {
  CTriangolo3D* copy = list.AggiungiNuovo();
  for (int i = 0; i < 3; ++i) copy->v[i] = t.v[i];
  return copy;
}

// A new record of list holding the three vertices (reversed: V2, V1, V0).
CTriangoloTaglio3D* AddRecord(CArrayTriangoliTaglio3D& list, const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& p2,
                              bool reversed = false);

// Step "preparation": the overlapping triangles of a and b become records (b's reversed in the
// difference); a's others go straight to the result in the difference.
void Prepare(Work& w, const CArrayOggetti3D& a, const CArrayOggetti3D& b);
// Every overlapping record pair: coplanar overlaps, crossing segments, touching vertices.
void IntersectLists(Work& w);
// Divides every record that carries cut segments into the faces they bound and triangulates
// those; false when a triangulation fails.
bool Retriangulate(CArrayTriangoliTaglio3D& list);
// Classifies the cut-marked records of both lists that lie on each other's faces.
void ClassifyCoplanar(Work& w);
// Classifies the rest of list by the centre of its records against the closed part other.
void Classify(CArrayTriangoliTaglio3D& list, const CStlParte& other);
// No record of either list lies inside the other solid.
bool AllOutside(const Work& w);
// Moves the kept records of both lists into the result.
void Keep(Work& w);

// Plane cut: records of list crossed by the plane y = c get their cut segment; returns how many.
int CutWithPlane(CArrayTriangoliTaglio3D& list, double c);
// The records on the kept side go to result (side 1: centre y > c; 0: y <= c).
void KeepSide(CArrayTriangoliTaglio3D& list, double c, int side, CArrayOggetti3D& result);
// Fills the openings of result in the plane y = c with flat faces; loops receives the number of
// closed border loops found. False when a triangulation fails.
bool CloseCut(CArrayOggetti3D& result, double c, int& loops);

}  // namespace meshcut
