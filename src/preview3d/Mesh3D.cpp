// CMesh3D: the fill from an STL part, the materials, the sharp edges and what a draw needs (see
// Mesh3D.h). The vertex data and the smoothing are in MeshVertici.cpp.
#include "preview3d/Mesh3D.h"

#include <cmath>

#include "wing/mesh/CornerVertices.h"
#include "wing/stl/StlFile.h"

using namespace preview3d;

namespace {

// Faces whose unit normals sum to less than this meet at a sharp edge: more than about 51.7
// degrees apart. Normals shorter than kNormaleValida belong to degenerate faces and never count.
constexpr double kSommaSpigoloVivo = 1.8;
constexpr double kNormaleValida = 0.5;

constexpr float kGrigioSpecularMateriale = 0.7f;
constexpr float kPotenzaSpeculare = 25.0f;

double Modulo(const CPunto3D& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

}  // namespace

bool CMesh3D::ImpostaTriangoli(std::shared_ptr<const CStlParte> part, bool shared) {
  if (shared && part) {
    condivisa_ = std::move(part);
  } else {
    condivisa_.reset();
    propri_.RemoveAll();
    if (part) propri_.Accoda(part->triangles_);
  }
  conteggioAlRiempimento_ = TriangoliInUso().GetSize();
  numerazione_ = {};
  numerata_ = nullptr;
  if (m_Spigoli) TrovaSpigoli();
  return true;
}

const CArrayOggetti3D& CMesh3D::TriangoliInUso() const { return condivisa_ ? condivisa_->triangles_ : propri_; }

void CMesh3D::VerificaTriangoli() {
  // The count catches a shared list that grew or shrank since the fill; the shared ownership
  // keeps it from being deleted under the mesh.
  if (condivisa_ && condivisa_->triangles_.GetSize() != conteggioAlRiempimento_) condivisa_.reset();
}

void CMesh3D::InizializzaMateriali() {
  const double red = m_Colore & 0xFF, green = (m_Colore >> 8) & 0xFF, blue = (m_Colore >> 16) & 0xFF;
  materialeSuperficie_ = Materiale3D();
  materialeSuperficie_.diffuse = materialeSuperficie_.ambient = ColoreF{0.0f, 1.0f, 1.0f, 1.0f};
  materialeSuperficie_.specular =
      ColoreF{kGrigioSpecularMateriale, kGrigioSpecularMateriale, kGrigioSpecularMateriale, 1.0f};
  materialeSuperficie_.emissive =
      ColoreF{static_cast<float>(red * fattoreEmissivo_), static_cast<float>(green * fattoreEmissivo_),
              static_cast<float>(blue * fattoreEmissivo_), 1.0f};
  materialeSuperficie_.power = kPotenzaSpeculare;
  materialeSpigoli_ = Materiale3D();
  materialeSpigoli_.specular = materialeSpigoli_.emissive = ColoreF{0.0f, 0.0f, 0.0f, 1.0f};
}

void CMesh3D::TrovaSpigoli() {
  VerificaTriangoli();
  inizioSpigoli_.RemoveAll();
  fineSpigoli_.RemoveAll();
  const CArrayOggetti3D& list = TriangoliInUso();
  wing::CornerVertices& vertices = numerazione_;
  numerata_ = nullptr;
  if (!vertices.Build(list)) return;
  numerata_ = &list;
  conteggioNumerato_ = list.GetSize();
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangolo3D& t = *list.GetAt(i);
    for (int e = 0; e < 3; ++e) {
      // Each edge once, from the first of its two triangles, in that triangle's direction.
      const int other = vertices.NeighbourAcross(static_cast<std::size_t>(i), e);
      if (other <= i) continue;
      const CPunto3D& na = t.GetNormale();
      const CPunto3D& nb = list.GetAt(other)->GetNormale();
      if (Modulo(na) < kNormaleValida || Modulo(nb) < kNormaleValida) continue;
      if (Modulo(CPunto3D::Somma(na, nb)) >= kSommaSpigoloVivo) continue;
      inizioSpigoli_.Aggiungi(t.v[e]);
      fineSpigoli_.Aggiungi(t.v[(e + 1) % 3]);
    }
  }
}

void CMesh3D::CostruisciLineeSpigoli() {
  lineeSpigoli_.clear();
  lineeSpigoli_.reserve(static_cast<std::size_t>(inizioSpigoli_.GetSize()) * 2);
  for (int i = 0; i < inizioSpigoli_.GetSize(); ++i)
    for (const CPunto3D* p : {inizioSpigoli_.GetAt(i), fineSpigoli_.GetAt(i)})
      lineeSpigoli_.push_back({static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z)});
}

void CMesh3D::RilasciaBlocchi() {
  vertices_ = {};
  lineeSpigoli_ = {};
  numerazione_ = {};
  numerata_ = nullptr;
  fattoreEmissivo_ = kFattoreEmissivo;
  fattoreDiffuso_ = kFattoreDiffuso;
  grigioSpeculare_ = kGrigioSpeculare;
}

Culling3D CMesh3D::CullingSuperficie(int alpha) const {
  if (m_DueFacceSeOpaca && alpha == kAlfaOpaco) return Culling3D::Nessuno;
  return m_CullAntiorario ? Culling3D::Antiorario : Culling3D::Orario;
}

Mat4 CMesh3D::MatricePosizionamento() const {
  // The 3x4 placement maps column vectors; transposed, with its translation in the fourth row.
  Mat4 p;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) p.m[col][row] = static_cast<float>(m_Posizionamento.m[row][col]);
  for (int col = 0; col < 3; ++col) p.m[3][col] = static_cast<float>(m_Posizionamento.m[col][3]);
  return p;
}

std::vector<Mat4> CMesh3D::MondiDisegno(const Mat4& world) const {
  const Mat4 placement = MatricePosizionamento();
  std::vector<Mat4> worlds;
  if (!m_SoloSpecchiata) worlds.push_back(Multiply(placement, world));
  if (m_AncheSpecchiata || m_SoloSpecchiata)
    worlds.push_back(Multiply(Multiply(placement, Scaling(1.0f, -1.0f, 1.0f)), world));
  return worlds;
}
