// CScena3D and its group list: bounding box, transparency split, materials and the axes (see
// Scena3D.h). The tree binding is in SceneTree.cpp.
#include "preview3d/Scena3D.h"

#include <algorithm>
#include <limits>

namespace {

// The box of a scene with nothing to measure, on every axis (mm).
constexpr float kBoxVuotoMin = 0.0f;
constexpr float kBoxVuotoMax = 1000.0f;
// Axis length: the largest box extent over this, and never below the minimum (mm).
constexpr double kDivisoreAssi = 15.0;
constexpr double kLunghezzaAssiMinima = 20.0;
// Arrow strokes of an axis, in units of the axis length.
constexpr float kPuntaArretrata = 0.9f;
constexpr float kPuntaLargo = 0.1f;

// Extremes of the points met so far, in double; empty until the first point.
struct Estremi {
  // These zeros never count as a point: the first Aggiungi overwrites them, so a model far from
  // the origin gets a box that doesn't reach back to it.
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool vuoto = true;
  void Estendi(int axis, double minimum, double maximum) {
    lo[axis] = std::min(lo[axis], minimum);
    hi[axis] = std::max(hi[axis], maximum);
  }
  // Each pair must hold the minimum first, because the first call copies the pairs as they are.
  void Aggiungi(double xs[2], double ys[2], double zs[2]) {
    if (vuoto) {
      lo[0] = xs[0], hi[0] = xs[1], lo[1] = ys[0], hi[1] = ys[1], lo[2] = zs[0], hi[2] = zs[1];
      vuoto = false;
      return;
    }
    Estendi(0, xs[0], xs[1]);
    Estendi(1, ys[0], ys[1]);
    Estendi(2, zs[0], zs[1]);
  }
};

// Widens the box by each triangle in use, in the positions where the mesh is shown: straight,
// mirrored across y = 0, or both.
void AggiungiMesh(CMesh3D& mesh, Estremi& box) {
  mesh.VerificaTriangoli();
  const CArrayOggetti3D& list = mesh.TriangoliInUso();
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangolo3D& t = *list.GetAt(i);
    double xs[2] = {t.GetMinX(), t.GetMaxX()}, zs[2] = {t.GetMinZ(), t.GetMaxZ()};
    double straight[2] = {t.GetMinY(), t.GetMaxY()};
    // The change of sign also swaps the ends: y from 100 to 600 becomes -600 to -100.
    double mirrored[2] = {-straight[1], -straight[0]};
    if (!mesh.m_SoloSpecchiata) box.Aggiungi(xs, straight, zs);
    if (mesh.m_SoloSpecchiata || mesh.m_AncheSpecchiata) box.Aggiungi(xs, mirrored, zs);
  }
}

}  // namespace

// Null for an index outside the list.
CGruppo3D* CArrayGruppi3D::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? gruppi_[static_cast<std::size_t>(i)].get() : nullptr;
}

CGruppo3D* CArrayGruppi3D::Aggiungi() {
  gruppi_.push_back(std::make_unique<CGruppo3D>(scena_));
  // The pointer stays good when the list grows, since the vector moves only the owning pointers;
  // RemoveAll ends it.
  return gruppi_.back().get();
}

CGruppo3D* CArrayGruppi3D::TrovaOAggiungi(const std::string& name) {
  for (const auto& g : gruppi_)
    if (g->name_ == name) return g.get();
  CGruppo3D* g = Aggiungi();
  g->name_ = name;
  return g;
}

// Run this after the meshes change and before CostruisciAssi and SequenzaDisegno, which use the
// box and the highest pass. Both are worked out afresh; raster planes count for neither.
void CScena3D::CalcolaBoundingBox() {
  m_PassoMassimo = 0;
  Estremi box;
  for (int g = 0; g < m_Gruppi.GetSize(); ++g)
    for (const auto& mesh : m_Gruppi.GetAt(g)->m_Mesh) {
      m_PassoMassimo = std::max(m_PassoMassimo, static_cast<int>(mesh->m_Passo));
      AggiungiMesh(*mesh, box);
    }
  for (int axis = 0; axis < 3; ++axis) {
    m_Box[axis * 2] = box.vuoto ? kBoxVuotoMin : static_cast<float>(box.lo[axis]);
    m_Box[axis * 2 + 1] = box.vuoto ? kBoxVuotoMax : static_cast<float>(box.hi[axis]);
    m_Centro[axis] = static_cast<float>((static_cast<double>(m_Box[axis * 2]) + m_Box[axis * 2 + 1]) * 0.5);
  }
}

// At least one of the two kinds is opaque at any time: the flag decides which one gets the stored
// alpha.
int CScena3D::AlfaSolidi() const { return m_PianiTrasparenti ? kAlfaOpaco : m_Trasparenza; }
int CScena3D::AlfaPiani() const { return m_PianiTrasparenti ? m_Trasparenza : kAlfaOpaco; }

void CScena3D::ImpostaTrasparenza(int alpha) {
  // The undivided value is kept, so that ImpostaTrasparenzaPiani can hand it to the other kind
  // later.
  m_Trasparenza = alpha;
  for (int g = 0; g < m_Gruppi.GetSize(); ++g) {
    m_Gruppi.GetAt(g)->m_Mesh.ImpostaTrasparenza(AlfaSolidi());
    m_Gruppi.GetAt(g)->m_PianiRaster.ImpostaTrasparenza(AlfaPiani());
  }
}

void CScena3D::ImpostaTrasparenzaPiani(bool planes) {
  m_PianiTrasparenti = planes ? 1 : 0;
  // Setting the same alpha again swaps the roles in every group: the kind that was transparent
  // becomes opaque.
  ImpostaTrasparenza(m_Trasparenza);
}

void CScena3D::InizializzaMateriali() {
  for (int g = 0; g < m_Gruppi.GetSize(); ++g) {
    m_Gruppi.GetAt(g)->m_PianiRaster.InizializzaMateriali();
    m_Gruppi.GetAt(g)->m_Mesh.InizializzaMateriali();
  }
  m_MaterialeAssi = Materiale3D();
  m_MaterialeAssi.diffuse = m_MaterialeAssi.ambient = ColoreF{0.0f, 1.0f, 1.0f, 1.0f};
  // The glow gives the axes their colour, as they are drawn without normals and the lights add
  // nothing.
  m_MaterialeAssi.specular = m_MaterialeAssi.emissive = ColoreF{1.0f, 1.0f, 0.0f, 1.0f};
}

void CScena3D::CostruisciAssi() {
  const double extent = std::max({static_cast<double>(m_Box[1]) - m_Box[0], static_cast<double>(m_Box[3]) - m_Box[2],
                                  static_cast<double>(m_Box[5]) - m_Box[4]});
  // A largest extent of 900 mm gives axes of 60 mm; 150 mm would give 10, so the minimum of 20
  // applies.
  m_LunghezzaAssi = static_cast<float>(std::max(extent / kDivisoreAssi, kLunghezzaAssiMinima));
  const float l = m_LunghezzaAssi, back = kPuntaArretrata * l, side = kPuntaLargo * l;
  // Each two points are one line: the shaft, then two strokes from the tip. With a length of 60
  // the strokes end at 54 along the axis and 6 to either side.
  verticiAssi_ = {
      {0, 0, 0}, {l, 0, 0},    {l, 0, 0}, {back, -side, 0}, {l, 0, 0}, {back, side, 0},     // x
      {0, 0, 0}, {0, l, 0},    {0, l, 0}, {side, back, 0},  {0, l, 0}, {-side, back, 0},    // y
      {0, 0, 0}, {0, 0, l},    {0, 0, l}, {-side, 0, back}, {0, 0, l}, {side, 0, back},     // z
  };
}

// One visible plane in any group is enough to turn the bias off, even if the group's own flag is
// clear. A scene without planes keeps it.
bool CScena3D::UsaBiasProfondita() const {
  for (int g = 0; g < m_Gruppi.GetSize(); ++g)
    for (const auto& plane : m_Gruppi.GetAt(g)->m_PianiRaster)
      if (plane->m_Visibile) return false;
  return true;
}
