// The kernel's plain records: points, boxes, curve positions, the curve record and the geometry
// records of its seven kinds. Plain data allocated with VessaAlloc and freed by their owners; the
// functions that work on them live in the topic headers (Curve.h, Spline.h, Arc.h, Path.h ...).
#pragma once
#include <cstdint>

// A point or a vector in drawing units (millimetres).
struct VessaPoint {
  double x;
  double y;
};

// Extents: min x, min y, max x, max y.
struct VessaBox {
  double minX;
  double minY;
  double maxX;
  double maxY;
};

// A position on a curve: the parameter and the piece (segment or knot span) it falls in.
// The segment is a hint that operations start from and write back.
struct VessaParam {
  double t;
  int segment;
};

// 2x3 affine matrix in the order a, b, tx, c, d, ty: (x, y) -> (a*x + b*y + tx, c*x + d*y + ty).
// Shared by the curve transforms and the homogeneous control-point transforms of splines.
struct VessaMatrix {
  double a, b, tx, c, d, ty;
};

enum VessaCurveKind : int {
  kVessaLine = 0,
  kVessaArc = 1,
  kVessaPath = 2,
  kVessaRationalSpline = 3,
  kVessaBSpline = 4,
  kVessaSplineVariant = 5,
  kVessaCorner = 6,
};

inline bool VessaKindIsSpline(int kind) { return kind >= kVessaRationalSpline && kind <= kVessaSplineVariant; }

// Kind 0 geometry: point = (1 - t)*start + t*end, t not clamped.
struct VessaLine {
  double x0, y0, x1, y1;
};

// The five numbers every circular arc is held in (also one segment of a path, read from its
// vertex storage): start point, bulge = tan(sweep/4), end point.
struct VessaArcGeom {
  VessaPoint start;
  double bulge;
  VessaPoint end;
};

// Kind 1 geometry. A full circle stores its first half (bulge +-1) and runs to parameter 2.
// degenerate = 1: zero radius; the record is a proxy arc that only carries the corner directions.
struct VessaArc {
  VessaPoint start;
  double bulge;
  VessaPoint end;
  unsigned char degenerate;
};

// Vertex storage of a path: capacity vertices of (x, y, bulge) without a bulge slot for the last,
// i.e. capacity*3 - 1 doubles. Segment i is x_i, y_i, b_i, x_{i+1}, y_{i+1}.
struct VessaVertexArray {
  double* vertices;
  int count;
  int capacity;
};

struct VessaList;

// Kind 2 geometry: the main outline and an optional list of further outlines (VessaVertexArray*).
struct VessaPath {
  VessaVertexArray main;
  VessaList* subpaths;
};

// Kind 6 geometry: a zero-radius corner with its entry and exit directions (any length).
struct VessaCorner {
  VessaPoint point;
  VessaPoint entry;
  VessaPoint exit;
};

struct VessaCurvatureExtremum {
  double curvature;
  VessaParam position;
};

// Kinds 3, 4, 5 geometry: a rational B-spline in homogeneous form (w*x, w*y, w per point),
// optionally displaced by a signed offset distance to the right of the direction of travel.
struct VessaSpline {
  double* points;                   // 3*count doubles
  double* knots;                    // count + order doubles, non-decreasing
  VessaCurvatureExtremum* extrema;  // cache, null until computed
  double offset;
  int count;
  int order;
  int extremaCount;  // -1 while the cache has not been computed
};

// The kernel's curve record. geometry is owned and its type follows kind.
struct VessaCurve {
  int kind;
  void* geometry;
  VessaBox extents;
  VessaParam start;
  VessaParam end;
  std::uint32_t userWord;
};

// Typed views of a curve's geometry; the caller has checked the kind.
inline VessaLine* VessaCurveLine(const VessaCurve* c) { return static_cast<VessaLine*>(c->geometry); }
inline VessaArc* VessaCurveArc(const VessaCurve* c) { return static_cast<VessaArc*>(c->geometry); }
inline VessaPath* VessaCurvePath(const VessaCurve* c) { return static_cast<VessaPath*>(c->geometry); }
inline VessaSpline* VessaCurveSpline(const VessaCurve* c) { return static_cast<VessaSpline*>(c->geometry); }
inline VessaCorner* VessaCurveCorner(const VessaCurve* c) { return static_cast<VessaCorner*>(c->geometry); }

// Doubly linked list of untyped data pointers; it never owns its data.
struct VessaListNode {
  VessaListNode* previous;
  VessaListNode* next;
  void* data;
};

struct VessaList {
  VessaListNode* first;
  VessaListNode* last;
  int count;
};

// One intersection of two kernel curves. multiplicity: 1 crossing, 2 touching, 3+ higher contact,
// -1 pieces of one carrier meeting end to end, -2 an end of a common stretch.
struct VessaIntersection {
  VessaPoint point;
  double distance;  // residual distance the finding method measured; 0 from closed forms
  VessaParam param1;
  VessaParam param2;
  int multiplicity;
  unsigned char nearTangent;
};
