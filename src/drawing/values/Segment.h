// Flat records for walking a path-like element one straight or circular piece at a time (CAM
// toolpaths, grips, dimensions and linetype rendering walk these instead of the kernel curve),
// the ordered lists of them, and the intersection of the lines through two segments.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/Records.h"

// One piece of a path. The end point comes before the start point, as in the stored record;
// both are filled for lines and for arcs. Angles in radians.
struct CSegmento {
  std::uint8_t kind = 0;    // 0 straight, non-zero circular arc
  VessaPoint centre{0, 0};  // arcs only
  VessaPoint end{0, 0};
  VessaPoint start{0, 0};
  VessaPoint mid{0, 0};  // valid after ComputeMid
  double radius = 0;
  double startAngle = 0;         // direction of the start point seen from the centre
  double sweep = 0;              // signed included angle: 4*atan(bulge)
  std::int32_t orientation = 1;  // 1 counter-clockwise (positive bulge), -1 otherwise

  bool IsArc() const { return kind != 0; }
  // Makes the record a line; the other fields stay as they are.
  void Clear() { kind = 0; }
  void ComputeMid();
  double GetLength() const;
  // The point at distance d from the start along the segment: 0 when the segment is shorter than
  // d or than kDrawingZero (or d is negative), else 1.
  int PointAtDistance(double d, double& x, double& y) const;
  // Direction of travel at the start and at the end, radians in (-pi, pi].
  double GetStartAngle() const;
  double GetEndAngle() const;
};

// The segments of one path, in path order; owns them.
class CElencoSegmenti {
 public:
  // Appends a copy; returns its index.
  int Add(const CSegmento& segment);
  // Inserts a copy before index (appends when index is past the end; negative is the front).
  void InsertAt(int index, const CSegmento& segment);
  void RemoveAt(int index);
  void RemoveAll();

  int GetSize() const { return static_cast<int>(segments_.size()); }
  // Segment i, or null outside the list.
  CSegmento* GetAt(int i) const;
  // False for fewer than two segments (even a full circle); otherwise true when the last end
  // meets the first start within kDrawingZero (sum of |dx| and |dy|).
  bool IsClosed() const;

 private:
  std::vector<std::unique_ptr<CSegmento>> segments_;
};

// A list of segment lists (one per element or loop).
class CElencoListeSegmenti {
 public:
  // Appends a new empty list and returns it.
  CElencoSegmenti* AddNew();
  void DeleteAll();
  int GetSize() const { return static_cast<int>(lists_.size()); }
  CElencoSegmenti* GetAt(int i) const;

  // The end point nearest to (x, y) over every list: list index, segment index (-1 for a list's
  // start point, which callers read as the end of its last segment) and the point. Of equally
  // near points the first met wins, so a closed list reports its start point. False when there
  // are no segments at all.
  bool FindNearestEndPoint(double x, double y, int& list, int& segment, VessaPoint& point) const;

 private:
  std::vector<std::unique_ptr<CElencoSegmenti>> lists_;
};

// Intersection of the infinite lines through A = a1-a2 and B = b1-b2 (it need not lie on either
// segment): 1 and the point, or 0 when a segment is a point or the lines are parallel. Collinear
// lines that are not vertical give a point between their ranges; every tolerance is 0.00001.
int IntersectLineSegments(const VessaPoint& a1, const VessaPoint& a2, const VessaPoint& b1, const VessaPoint& b2,
                          VessaPoint& out);
