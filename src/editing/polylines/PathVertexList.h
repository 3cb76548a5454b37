// PathVertexList: the vertices (x, y, bulge) of a path being rebuilt, gathered in one growing
// array and turned into a kernel path curve in one step. Clean-up and fitting rebuild paths of
// 100,000 vertices; appending them one by one to a kernel path would reallocate at every vertex.
#pragma once
#include <vector>

#include "drawing/values/OwnedCurve.h"
#include "kernel/Records.h"

namespace editing {
class PathVertexList {
 public:
  // The bulge of vertex k belongs to the segment from vertex k to vertex k + 1.
  struct Vertex {
    double x;
    double y;
    double bulge;
  };

  void Reserve(int count) { vertices_.reserve(count > 0 ? static_cast<std::size_t>(count) : 0); }
  int GetCount() const { return static_cast<int>(vertices_.size()); }
  bool IsEmpty() const { return vertices_.empty(); }
  const Vertex& operator[](int i) const { return vertices_[static_cast<std::size_t>(i)]; }
  VessaPoint Point(int i) const { return {(*this)[i].x, (*this)[i].y}; }
  VessaPoint Last() const { return Point(GetCount() - 1); }

  // A straight segment to point; the first call gives the start. With skipRepeat, a point within
  // the geometric zero (|dx| and |dy|) of the last vertex is not appended. False when skipped.
  bool AddPoint(const VessaPoint& point, bool skipRepeat = true);
  // A segment of the given bulge from the last vertex to end (a start point must be there).
  void AddBulge(const VessaPoint& end, double bulge);
  // The arc from the last vertex through middle to end; collinear points give a straight segment.
  void AddArcThrough(const VessaPoint& middle, const VessaPoint& end);
  // Drops the last vertex; the segment that ended there goes with it.
  void RemoveLast();

  // A new path curve of these vertices with its extents computed; empty with no vertex or when the
  // kernel cannot allocate it.
  VessaCurvePtr ToCurve() const;
  // Reads the main outline of a path curve; false (list empty) for any other kind.
  bool ReadFrom(const VessaCurve* path);

 private:
  std::vector<Vertex> vertices_;
};
}  // namespace editing
