// CMesh3D's surface vertex data: positions, colours and normals, smoothed across folds gentle
// enough to be one curved surface, and the transparency written into the built data.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "preview3d/maths/SquareRoots.h"
#include "preview3d/scene/Mesh3D.h"
#include "wing/mesh/CornerVertices.h"
#include "wing/mesh/VertexMap.h"

using namespace preview3d;

namespace {

// Two unit face normals summing to more than this are under about 25.7 degrees apart: the faces
// are smoothed into each other at their common corners.
constexpr double kSmoothSum = 1.95;
constexpr double kValidNormal = 0.5;
// A face whose normal has a component this close to +-1 is square to an axis and stays flat.
constexpr double kAxialComponent = 0.9999999;
constexpr int kMaxChannel = 255;

double Modulo(const CPunto3D& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

std::uint32_t Argb(int alpha, int red, int green, int blue) {
  return (static_cast<std::uint32_t>(alpha & kMaxChannel) << 24) | (static_cast<std::uint32_t>(red) << 16) |
         (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}

bool IsAxisAligned(const CPunto3D& n) {
  return std::fabs(n.x) >= kAxialComponent || std::fabs(n.y) >= kAxialComponent || std::fabs(n.z) >= kAxialComponent;
}

Vec3 Vec3Of(const CPunto3D& n) { return {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)}; }

// The normal at corner c of face i: its own, summed with those of the faces meeting it at the
// corner's vertex within the smoothing angle (in list order), and normalised; its own alone for
// a degenerate face or one square to an axis.
Vec3 SmoothedNormal(const std::vector<CMesh3D::FaceNormal>& faces, const wing::CornerVertices& vertices, std::size_t i,
                    int c) {
  const CPunto3D& n = faces[i].n;
  if (faces[i].length <= kValidNormal || IsAxisAligned(n)) return Vec3Of(n);
  // Plain sums and lengths, term by term as CPunto3D::Somma and Modulo form them.
  double sx = n.x, sy = n.y, sz = n.z;
  for (const std::uint32_t k : vertices.CornersAt(vertices.VertexOf(i, c))) {
    const std::size_t other = k / 3;
    if (other == i) continue;
    const CMesh3D::FaceNormal& f = faces[other];
    const double px = n.x + f.n.x, py = n.y + f.n.y, pz = n.z + f.n.z;
    if (f.length <= kValidNormal || RootAtMost(px * px + py * py + pz * pz, kSmoothSum)) continue;
    sx += f.n.x;
    sy += f.n.y;
    sz += f.n.z;
  }
  const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
  return {static_cast<float>(sx / length), static_cast<float>(sy / length), static_cast<float>(sz / length)};
}

}  // namespace

std::vector<CMesh3D::FaceNormal> CMesh3D::FaceNormals(const CArrayOggetti3D& list) {
  std::vector<FaceNormal> faces;
  faces.reserve(static_cast<std::size_t>(list.GetSize()));
  for (int i = 0; i < list.GetSize(); ++i) {
    const CPunto3D& n = list.GetAt(i)->GetNormale();
    faces.push_back({n, Modulo(n)});
  }
  return faces;
}

std::uint32_t CMesh3D::DiffuseColour(int alpha) const {
  const int red = colour_ & 0xFF, green = (colour_ >> 8) & 0xFF, blue = (colour_ >> 16) & 0xFF;
  return Argb(alpha, static_cast<int>(red * diffuseFactor_), static_cast<int>(green * diffuseFactor_),
              static_cast<int>(blue * diffuseFactor_));
}

std::uint32_t CMesh3D::SpecularColour(int alpha) const {
  const int grey = static_cast<int>(specularGrey_ * kMaxChannel);
  return Argb(alpha, grey, grey, grey);
}

void CMesh3D::BuildVertices(int alpha) {
  CheckTriangles();
  const CArrayOggetti3D& list = TrianglesInUse();
  const std::size_t n = static_cast<std::size_t>(list.GetSize());
  vertices_.clear();
  vertices_.reserve(n * 3);
  // Corners that meet on the vertex map's grid share their neighbours' normals (not for a list
  // too long for the vertex map's corner references).
  wing::CornerVertices vertices = std::move(numbering_);
  std::vector<FaceNormal> faces = std::move(faceNormals_);
  const bool numbered = numbered_ == &list && numberedCount_ == list.GetSize();
  numbering_ = {};
  faceNormals_ = {};
  numbered_ = nullptr;
  const bool smooth = smoothing_ &&
                      static_cast<std::uint64_t>(n) * CMappaVertici3D::kReferencesPerTriangle <=
                          std::numeric_limits<std::uint32_t>::max() &&
                      (numbered || vertices.Build(list));
  if (!smooth || !numbered || faces.size() != n) faces = smooth ? FaceNormals(list) : std::vector<FaceNormal>();
  const std::uint32_t diffuse = DiffuseColour(alpha), specular = SpecularColour(alpha);
  for (std::size_t i = 0; i < n; ++i) {
    const CTriangolo3D& t = *list.GetAt(static_cast<int>(i));
    for (int c = 0; c < 3; ++c) {
      const Vec3 normal = smooth ? SmoothedNormal(faces, vertices, i, c) : Vec3Of(t.GetNormale());
      vertices_.push_back({static_cast<float>(t.v[c].x), static_cast<float>(t.v[c].y), static_cast<float>(t.v[c].z),
                           normal.x, normal.y, normal.z, diffuse, specular});
    }
  }
}

void CMesh3D::ImpostaTrasparenza(int alpha) {
  constexpr std::uint32_t kRgb = 0x00FFFFFF;
  const std::uint32_t top = static_cast<std::uint32_t>(alpha & kMaxChannel) << 24;
  for (MeshVertex3D& v : vertices_) {
    v.diffuse = (v.diffuse & kRgb) | top;
    v.specular = (v.specular & kRgb) | top;
  }
}
