// wing::CornerVertices: the vertices of a triangle list numbered on the edge map's key grid, each
// with the corners that meet there, in flat arrays; the neighbour across an edge found through
// them, as the edge map finds it, without an index of edges.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CArrayOggetti3D;

namespace wing {

class CornerVertices {
 public:
  // Numbers the vertices of list (grid from its box). False, empty, when its corners do not fit
  // 32-bit numbers.
  bool Build(const CArrayOggetti3D& list);
  std::size_t VertexCount() const { return firstCorner_.empty() ? 0 : firstCorner_.size() - 1; }
  std::uint32_t VertexOf(std::size_t triangle, int corner) const { return vertexOfCorner_[triangle * 3 + corner]; }
  // The corners at vertex v as triangle * 3 + corner, in list order.
  std::span<const std::uint32_t> CornersAt(std::uint32_t v) const {
    return {corners_.data() + firstCorner_[v], corners_.data() + firstCorner_[v + 1]};
  }
  // The triangle across edge e (V0 V1, V1 V2, V2 V0) of triangle t, as CMappaSpigoli3D's
  // GetEdgeNeighbour gives it: -1 unless exactly two triangle edges run between its ends and the
  // other one belongs to another triangle.
  int NeighbourAcross(std::size_t t, int e) const;

 private:
  std::vector<std::uint32_t> vertexOfCorner_;  // triangle * 3 + corner -> vertex
  std::vector<std::uint32_t> firstCorner_;     // vertex -> its first entry in corners_; one more at the end
  std::vector<std::uint32_t> corners_;
};

}  // namespace wing
