// Point and segment predicates of the 3-D code: point on segment, projection inside a segment,
// aligned middle points, turning angles and the segment-segment intersection.
#pragma once

#include "drawing/values/Punto3D.h"
#include "drawing/values/Tolerances3D.h"

// |(p - a) x (b - a)| <= tolerance and p projects within a..b with the same slack. The tolerance
// bounds a cross-product length (mm^2), not a distance.
bool PuntoSuSegmento(const CPunto3D& p, const CPunto3D& a, const CPunto3D& b, double tolerance = wing3d::kSlack);
// area = |(p - a) x (b - a)|; true when p projects within a..b (slack 1e-9).
bool ProiezioneSuSegmento(const CPunto3D& p, const CPunto3D& a, const CPunto3D& b, double& area);
// a, p, b pairwise at least 0.1 apart (Manhattan), p projects within a..b and lies on its line.
bool IsPuntoIntermedioAllineato(const CPunto3D& a, const CPunto3D& p, const CPunto3D& b);
// The angle on the left of a path that runs along q - p and then on along s - r, seen from the
// side n points to: 0..2 pi, pi for straight on (radians).
double AngoloSvolta3D(const CPunto3D& p, const CPunto3D& q, const CPunto3D& r, const CPunto3D& s, const CPunto3D& n);
// p between a and b on the first axis along which a and b differ (x, then y, then z), ends included.
bool TraDueValori(const CPunto3D& p, const CPunto3D& a, const CPunto3D& b);

namespace wing {

// Result of IntersecaSegmenti3D.
enum SegmentCrossing3D : int {
  kSegmentsApart = 0,
  // One point in out1 (a crossing inside the second segment, or a one-point contact).
  kSegmentsOnePoint = 1,
  // A crossing exactly at Q1 (out1), or a collinear overlap from out1 to out2; a zero-length
  // second segment lying on the first also answers 2, with its point in out1.
  kSegmentsTwoOrAtEnd = 2,
};

}  // namespace wing

// Segment P0 P1 against Q0 Q1, solved in the coordinate plane that best holds both. Callers that
// count crossings along a chain count only kSegmentsOnePoint, so a crossing exactly at the end of
// the second segment belongs to the next one.
int IntersecaSegmenti3D(const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& q0, const CPunto3D& q1, CPunto3D& out1,
                        CPunto3D& out2);
