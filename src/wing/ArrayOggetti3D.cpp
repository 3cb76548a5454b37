// CArrayOggetti3D: the owning triangle list, its copy paths (vertices only), clean-up, box and
// binary record.
#include "wing/ArrayOggetti3D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/document/MioMemFile.h"
#include "drawing/values/PtrArray.h"
#include "wing/Record3D.h"
#include "wing/Vector3D.h"

namespace {

constexpr std::size_t kTriangleRecordBytes = 3 * kPunto3DRecordBytes;
constexpr double kGridBase = 10.0;

// The copy takes the three corners alone; whatever else a triangle holds stays as a new triangle
// has it.
std::unique_ptr<CTriangolo3D> VerticesOnly(const CTriangolo3D& source) {
  auto t = std::make_unique<CTriangolo3D>();
  for (int i = 0; i < 3; ++i) t->v[i] = source.v[i];
  return t;
}

void Widen(CBox3D& box, const CPunto3D& p) {
  box.xmin = std::min(box.xmin, p.x);
  box.xmax = std::max(box.xmax, p.x);
  box.ymin = std::min(box.ymin, p.y);
  box.ymax = std::max(box.ymax, p.y);
  box.zmin = std::min(box.zmin, p.z);
  box.zmax = std::max(box.zmax, p.z);
}

}  // namespace

// The list keeps ownership of the triangle. Vertices moved through this pointer leave a box
// already worked out by GetBox as it was, until Invalida or another call that clears it.
CTriangolo3D* CArrayOggetti3D::GetAt(int i) const { return PtrArrayGetItem(triangoli_, i); }

bool CArrayOggetti3D::Scrivi(CFile* f) const {
  if (!f) return false;
  ScriviStringaArchivio(*f, GetVersione100());
  WriteInt32(*f, static_cast<std::int32_t>(triangoli_.size()));
  for (const auto& t : triangoli_)
    if (!t->Scrivi(f)) break;
  return true;
}

// Reads in the order Scrivi writes: version, count, triangles. The old content goes first, so each
// false return, a null file included, leaves the list empty.
bool CArrayOggetti3D::Leggi(CFile* f) {
  RemoveAll();
  if (!f) return false;
  if (!ReadRecord3DVersion(*f)) return false;
  std::int32_t count = 0;
  if (!ReadCount(*f, count, kTriangleRecordBytes)) return RefuseDamagedRecord3D();
  triangoli_.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    auto t = std::make_unique<CTriangolo3D>();
    if (!t->Leggi(f)) {
      // Drops the triangles already read, so a damaged record never leaves part of a surface
      // behind.
      RemoveAll();
      return RefuseDamagedRecord3D();
    }
    triangoli_.push_back(std::move(t));
  }
  return true;
}

void CArrayOggetti3D::RemoveAll() {
  PtrArrayDeleteAll(triangoli_);
  box_.Azzera();
}

CTriangolo3D* CArrayOggetti3D::AggiungiNuovo() { return Aggiungi(std::make_unique<CTriangolo3D>()); }

// Takes ownership and returns a plain pointer, which stays good when the vector grows because only
// the owning pointers move.
CTriangolo3D* CArrayOggetti3D::Aggiungi(std::unique_ptr<CTriangolo3D> triangle) {
  box_.Azzera();  // the list's geometry changed
  triangoli_.push_back(std::move(triangle));
  return triangoli_.back().get();
}

void CArrayOggetti3D::Accoda(const CArrayOggetti3D& other) {
  // Counted and pre-sized first: other may be this list, and large surfaces are copied whole.
  const std::size_t count = other.triangoli_.size();
  triangoli_.reserve(triangoli_.size() + count);
  for (std::size_t i = 0; i < count; ++i) triangoli_.push_back(VerticesOnly(*other.triangoli_[i]));
  box_.Azzera();
}

void CArrayOggetti3D::Copia(const CArrayOggetti3D& other) {
  if (&other == this) {
    // Copying a list onto itself leaves its triangles, rebuilt from their vertices.
    std::vector<std::unique_ptr<CTriangolo3D>> fresh;
    fresh.reserve(triangoli_.size());
    for (const auto& t : triangoli_) fresh.push_back(VerticesOnly(*t));
    triangoli_ = std::move(fresh);
    box_.Azzera();
    return;
  }
  // Emptying first is right only because the self-copy returned above; otherwise it would destroy
  // the source.
  RemoveAll();
  Accoda(other);
}

void CArrayOggetti3D::AccodaRibaltati(const CArrayOggetti3D& other) {
  // Taken before Accoda, so only the appended copies are turned: with 4 triangles here and 3
  // added, indices 4 to 6. Swapping the first two corners makes (a, b, c) into (b, a, c), which
  // reverses the winding and so the side the triangle faces.
  const std::size_t first = triangoli_.size();
  Accoda(other);
  for (std::size_t i = first; i < triangoli_.size(); ++i) {
    CTriangolo3D& t = *triangoli_[i];
    const CPunto3D v0 = t.v[0];
    t.v[0] = t.v[1];
    t.v[1] = v0;
  }
}

void CArrayOggetti3D::EliminaDegeneri() {
  std::erase_if(triangoli_, [](const std::unique_ptr<CTriangolo3D>& t) { return t->IsDegenere(); });
  box_.Azzera();
}

void CArrayOggetti3D::ArrotondaAGriglia(int decimals) {
  // The grid step is a power of ten: 2 decimals give 0.01, 0 give 1, and -1 gives 10.
  const double step = std::pow(kGridBase, -decimals);
  for (auto& t : triangoli_) t->ArrotondaAGriglia(step);
}

void CArrayOggetti3D::Trasforma(const CMatrice3D& m) {
  box_.Azzera();
  for (auto& t : triangoli_) t->Trasforma(m);
}

void CArrayOggetti3D::Invalida() {
  box_.Azzera();
  for (auto& t : triangoli_) t->Invalida();
}

const CBox3D& CArrayOggetti3D::GetBox() const {
  // The box is worked out on demand and kept until a change clears it; an empty list returns the
  // cleared box.
  if (!box_.IsVuoto() || triangoli_.empty()) return box_;
  const CPunto3D& first = triangoli_.front()->v[0];
  // Starts from a real corner, not from zero, which would stretch the box to the origin.
  CBox3D box{first.x, first.x, first.y, first.y, first.z, first.z};
  for (const auto& t : triangoli_)
    for (const CPunto3D& p : t->v) Widen(box, p);
  box_ = box;
  return box_;
}
