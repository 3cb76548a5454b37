// CMesh3D's surface vertex data: positions, colours and normals, smoothed across folds gentle
// enough to be one curved surface, and the transparency written into the built data.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "preview3d/Mesh3D.h"
#include "wing/VertexMap.h"
#include "wing/mesh/CornerVertices.h"

using namespace preview3d;

namespace {

// Two unit face normals summing to more than this are under about 25.7 degrees apart: the faces
// are smoothed into each other at their common corners.
constexpr double kSommaLiscia = 1.95;
constexpr double kNormaleValida = 0.5;
// A face whose normal has a component this close to +-1 is square to an axis and stays flat.
constexpr double kComponenteAssiale = 0.9999999;
constexpr int kMaxCanale = 255;

double Modulo(const CPunto3D& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

std::uint32_t Argb(int alpha, int red, int green, int blue) {
  return (static_cast<std::uint32_t>(alpha & kMaxCanale) << 24) | (static_cast<std::uint32_t>(red) << 16) |
         (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}

bool QuadraAdAsse(const CPunto3D& n) {
  return std::fabs(n.x) >= kComponenteAssiale || std::fabs(n.y) >= kComponenteAssiale ||
         std::fabs(n.z) >= kComponenteAssiale;
}

}  // namespace

std::uint32_t CMesh3D::ColoreDiffuso(int alpha) const {
  const int red = m_Colore & 0xFF, green = (m_Colore >> 8) & 0xFF, blue = (m_Colore >> 16) & 0xFF;
  return Argb(alpha, static_cast<int>(red * fattoreDiffuso_), static_cast<int>(green * fattoreDiffuso_),
              static_cast<int>(blue * fattoreDiffuso_));
}

std::uint32_t CMesh3D::ColoreSpeculare(int alpha) const {
  const int grey = static_cast<int>(grigioSpeculare_ * kMaxCanale);
  return Argb(alpha, grey, grey, grey);
}

Vec3 CMesh3D::NormaleVertice(int triangle, int corner, const wing::CornerVertices* vertices) const {
  const CArrayOggetti3D& list = TriangoliInUso();
  const CPunto3D& n = list.GetAt(triangle)->GetNormale();
  if (!vertices || Modulo(n) <= kNormaleValida || QuadraAdAsse(n)) {
    return {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
  }
  CPunto3D sum = n;
  for (const std::uint32_t k : vertices->CornersAt(vertices->VertexOf(static_cast<std::size_t>(triangle), corner))) {
    const int other = static_cast<int>(k / 3);
    if (other == triangle) continue;
    const CPunto3D& n2 = list.GetAt(other)->GetNormale();
    if (Modulo(n2) <= kNormaleValida || Modulo(CPunto3D::Somma(n, n2)) <= kSommaLiscia) continue;
    sum = CPunto3D::Somma(sum, n2);
  }
  const double length = Modulo(sum);
  return {static_cast<float>(sum.x / length), static_cast<float>(sum.y / length), static_cast<float>(sum.z / length)};
}

void CMesh3D::CostruisciVertici(int alpha) {
  VerificaTriangoli();
  const CArrayOggetti3D& list = TriangoliInUso();
  vertici_.assign(static_cast<std::size_t>(list.GetSize()) * 3, VerticeMesh3D{});
  // Corners that meet on the vertex map's grid share their neighbours' normals (not for a list
  // too long for the vertex map's corner references).
  wing::CornerVertices vertices;
  const bool smooth = m_Smussatura &&
                      static_cast<std::uint64_t>(list.GetSize()) * CMappaVertici3D::kRiferimentiPerTriangolo <=
                          std::numeric_limits<std::uint32_t>::max() &&
                      vertices.Build(list);
  const std::uint32_t diffuse = ColoreDiffuso(alpha), specular = ColoreSpeculare(alpha);
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangolo3D& t = *list.GetAt(i);
    for (int c = 0; c < 3; ++c) {
      const Vec3 n = NormaleVertice(i, c, smooth ? &vertices : nullptr);
      vertici_[static_cast<std::size_t>(i) * 3 + c] = {
          static_cast<float>(t.v[c].x), static_cast<float>(t.v[c].y), static_cast<float>(t.v[c].z), n.x, n.y, n.z,
          diffuse, specular};
    }
  }
}

void CMesh3D::ImpostaTrasparenza(int alpha) {
  constexpr std::uint32_t kRgb = 0x00FFFFFF;
  const std::uint32_t top = static_cast<std::uint32_t>(alpha & kMaxCanale) << 24;
  for (VerticeMesh3D& v : vertici_) {
    v.diffuse = (v.diffuse & kRgb) | top;
    v.specular = (v.specular & kRgb) | top;
  }
}
