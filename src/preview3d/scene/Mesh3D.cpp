// CMesh3D: the fill from an STL part, the materials, the sharp edges and what a draw needs (see
// Mesh3D.h). The vertex data and the smoothing are in MeshVertices.cpp.
#include "preview3d/scene/Mesh3D.h"

#include "preview3d/maths/SquareRoots.h"
#include "wing/mesh/CornerVertices.h"
#include "wing/stl/StlFile.h"

using namespace preview3d;

namespace {

// Faces whose unit normals sum to less than this meet at a sharp edge: more than about 51.7
// degrees apart. Normals shorter than kValidNormal belong to degenerate faces and never count.
constexpr double kSharpEdgeSum = 1.8;
constexpr double kValidNormal = 0.5;

constexpr float kSpecularGreyMaterial = 0.7f;
constexpr float kSpecularPower = 25.0f;

// Whether two faces meet at a sharp edge when they are neighbours.
bool SharpPair(const CMesh3D::FaceNormal& a, const CMesh3D::FaceNormal& b) {
  if (!(a.length >= kValidNormal && b.length >= kValidNormal)) return false;
  // The length of the sum, term by term as CPunto3D::Somma and Modulo form it.
  const double x = a.n.x + b.n.x, y = a.n.y + b.n.y, z = a.n.z + b.n.z;
  return !RootAtLeast(x * x + y * y + z * z, kSharpEdgeSum);
}

// Per vertex: whether some two of the faces at it would meet at a sharp edge. An edge's
// neighbour across has a corner at each end of the edge, so no edge from a vertex without such a
// pair is sharp, and its neighbour need not be looked for. A vertex of more corners than this
// counts as having one (its pairs would cost more than the neighbour searches).
constexpr std::size_t kMostCornersPaired = 32;

std::vector<bool> SharpPairsAt(const wing::CornerVertices& vertices, const std::vector<CMesh3D::FaceNormal>& faces) {
  std::vector<bool> sharp(vertices.VertexCount(), false);
  for (std::uint32_t v = 0; v < sharp.size(); ++v) {
    const auto corners = vertices.CornersAt(v);
    sharp[v] = corners.size() > kMostCornersPaired;
    for (std::size_t p = 0; p < corners.size() && !sharp[v]; ++p)
      for (std::size_t q = p + 1; q < corners.size(); ++q) {
        const std::size_t f = corners[p] / 3, g = corners[q] / 3;
        if (f != g && SharpPair(faces[f], faces[g])) {
          sharp[v] = true;
          break;
        }
      }
  }
  return sharp;
}

}  // namespace

bool CMesh3D::ImpostaTriangoli(std::shared_ptr<const CStlParte> part, bool shared) {
  if (shared && part) {
    shared_ = std::move(part);
  } else {
    shared_.reset();
    own_.RemoveAll();
    if (part) own_.Accoda(part->triangles_);
  }
  countAtFill_ = TrianglesInUse().GetSize();
  numbering_ = {};
  faceNormals_ = {};
  numbered_ = nullptr;
  if (edges_) FindEdges();
  return true;
}

const CArrayOggetti3D& CMesh3D::TrianglesInUse() const { return shared_ ? shared_->triangles_ : own_; }

void CMesh3D::CheckTriangles() {
  // The count catches a shared list that grew or shrank since the fill; the shared ownership
  // keeps it from being deleted under the mesh.
  if (shared_ && shared_->triangles_.GetSize() != countAtFill_) shared_.reset();
}

void CMesh3D::InizializzaMateriali() {
  const double red = colour_ & 0xFF, green = (colour_ >> 8) & 0xFF, blue = (colour_ >> 16) & 0xFF;
  surfaceMaterial_ = Material3D();
  surfaceMaterial_.diffuse = surfaceMaterial_.ambient = ColourF{0.0f, 1.0f, 1.0f, 1.0f};
  surfaceMaterial_.specular = ColourF{kSpecularGreyMaterial, kSpecularGreyMaterial, kSpecularGreyMaterial, 1.0f};
  surfaceMaterial_.emissive =
      ColourF{static_cast<float>(red * emissiveFactor_), static_cast<float>(green * emissiveFactor_),
              static_cast<float>(blue * emissiveFactor_), 1.0f};
  surfaceMaterial_.power = kSpecularPower;
  edgeMaterial_ = Material3D();
  edgeMaterial_.specular = edgeMaterial_.emissive = ColourF{0.0f, 0.0f, 0.0f, 1.0f};
}

void CMesh3D::FindEdges() {
  CheckTriangles();
  edgeStarts_.RemoveAll();
  edgeEnds_.RemoveAll();
  const CArrayOggetti3D& list = TrianglesInUse();
  wing::CornerVertices& vertices = numbering_;
  numbered_ = nullptr;
  faceNormals_ = {};
  if (!vertices.Build(list)) return;
  numbered_ = &list;
  numberedCount_ = list.GetSize();
  faceNormals_ = FaceNormals(list);
  const std::vector<bool> sharpAt = SharpPairsAt(vertices, faceNormals_);
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangolo3D& t = *list.GetAt(i);
    for (int e = 0; e < 3; ++e) {
      if (!sharpAt[vertices.VertexOf(static_cast<std::size_t>(i), e)]) continue;
      // Each edge once, from the first of its two triangles, in that triangle's direction.
      const int other = vertices.NeighbourAcross(static_cast<std::size_t>(i), e);
      if (other <= i) continue;
      if (!SharpPair(faceNormals_[static_cast<std::size_t>(i)], faceNormals_[static_cast<std::size_t>(other)]))
        continue;
      edgeStarts_.Aggiungi(t.v[e]);
      edgeEnds_.Aggiungi(t.v[(e + 1) % 3]);
    }
  }
}

void CMesh3D::BuildEdgeLines() {
  edgeLines_.clear();
  edgeLines_.reserve(static_cast<std::size_t>(edgeStarts_.GetSize()) * 2);
  for (int i = 0; i < edgeStarts_.GetSize(); ++i)
    for (const CPunto3D* p : {edgeStarts_.GetAt(i), edgeEnds_.GetAt(i)})
      edgeLines_.push_back({static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z)});
}

void CMesh3D::ReleaseBlocks() {
  vertices_ = {};
  edgeLines_ = {};
  numbering_ = {};
  faceNormals_ = {};
  numbered_ = nullptr;
  emissiveFactor_ = kEmissiveFactor;
  diffuseFactor_ = kDiffuseFactor;
  specularGrey_ = kSpecularGrey;
}

Culling3D CMesh3D::SurfaceCulling(int alpha) const {
  if (twoSidedIfOpaque_ && alpha == kOpaqueAlpha) return Culling3D::Off;
  return cullCounterClockwise_ ? Culling3D::CounterClockwise : Culling3D::Clockwise;
}

Mat4 CMesh3D::PlacementMatrix() const {
  // The 3x4 placement maps column vectors; transposed, with its translation in the fourth row.
  Mat4 p;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) p.m[col][row] = static_cast<float>(placement_.m[row][col]);
  for (int col = 0; col < 3; ++col) p.m[3][col] = static_cast<float>(placement_.m[col][3]);
  return p;
}

std::vector<Mat4> CMesh3D::DrawingWorlds(const Mat4& world) const {
  const Mat4 placement = PlacementMatrix();
  std::vector<Mat4> worlds;
  if (!onlyMirrored_) worlds.push_back(Multiply(placement, world));
  if (alsoMirrored_ || onlyMirrored_)
    worlds.push_back(Multiply(Multiply(placement, Scaling(1.0f, -1.0f, 1.0f)), world));
  return worlds;
}
