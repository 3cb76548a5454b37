// CArrayOggetti3D: the owning triangle list, its copy paths (vertices only), clean-up, box and
// binary record.
#include "wing/geometry3d/ArrayOggetti3D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/document/records/MioMemFile.h"
#include "wing/geometry3d/Record3D.h"
#include "wing/geometry3d/Vector3D.h"

namespace {

// Keeps a surface as a list of raw triangle pointers in order, while the storage behind them sits
// in shared blocks or, for triangles taken over from outside, in single allocations. Reading,
// appending and copying all draw storage from the same block allocator, and copies pass on
// vertices only. The pointers stay good while the list grows, and end when it is emptied, re-read
// or replaced. The box is a cache that GetBox fills on request, so code that moves vertices
// through a stored pointer must call Invalida afterwards.
constexpr std::size_t kTriangleRecordBytes = 3 * wing::kPointRecordBytes;
constexpr double kGridBase = 10.0;
// Blocks start small (many lists hold a handful of triangles) and double up to the largest.
constexpr std::size_t kFirstBlockTriangles = 16;
constexpr std::size_t kLargestBlockTriangles = 4096;

void CopyVertices(const CTriangolo3D& source, CTriangolo3D& target) {
  for (int i = 0; i < 3; ++i) target.v[i] = source.v[i];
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

CTriangolo3D* CArrayOggetti3D::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? triangles_[static_cast<std::size_t>(i)] : nullptr;
}

// Hands out the next free triangle of the last block. A fresh or emptied list has both counters at
// 0, so the first call also makes a block. Block sizes run 16, 32, 64 up to 4096 unless expected
// is larger: with 10 of 16 places used, appending 100 triangles fills 6 places and then makes one
// block of 94.
CTriangolo3D* CArrayOggetti3D::NewTriangle(std::size_t expected) {
  if (lastBlockUsed_ == lastBlockSize_) {
    const std::size_t grown = std::min(std::max(lastBlockSize_ * 2, kFirstBlockTriangles), kLargestBlockTriangles);
    lastBlockSize_ = std::max(grown, expected);
    blocks_.push_back(std::make_unique<CTriangolo3D[]>(lastBlockSize_));
    lastBlockUsed_ = 0;
  }
  return &blocks_.back()[lastBlockUsed_++];
}

// The counters must go back to 0 together with the blocks, or NewTriangle would look for a free
// place in a block that is gone.
void CArrayOggetti3D::ForgetAll() {
  triangles_.clear();
  blocks_.clear();
  adopted_.clear();
  lastBlockSize_ = lastBlockUsed_ = 0;
}

bool CArrayOggetti3D::Scrivi(CFile* f) const {
  if (!f) return false;
  ScriviStringaArchivio(*f, GetVersione100());
  WriteInt32(*f, static_cast<std::int32_t>(triangles_.size()));
  for (const CTriangolo3D* t : triangles_)
    if (!t->Scrivi(f)) break;
  return true;
}

// The list is emptied before the file pointer is tested, so even a call without a file loses the
// old triangles.
bool CArrayOggetti3D::Leggi(CFile* f) {
  RemoveAll();
  if (!f) return false;
  if (!wing::ReadRecord3DVersion(*f)) return false;
  std::int32_t count = 0;
  // The size of one triangle lets the count be checked against the bytes left, before the count
  // decides how much memory is reserved.
  if (!ReadCount(*f, count, kTriangleRecordBytes)) return wing::RefuseDamagedRecord3D();
  triangles_.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    CTriangolo3D* t = NewTriangle(static_cast<std::size_t>(count - i));
    // A triangle joins the list only once it is read completely; a failure also drops the ones
    // read before it, so no partial surface remains.
    if (!t->Leggi(f)) {
      RemoveAll();
      return wing::RefuseDamagedRecord3D();
    }
    triangles_.push_back(t);
  }
  return true;
}

void CArrayOggetti3D::RemoveAll() {
  ForgetAll();
  box_.Azzera();
}

void CArrayOggetti3D::Reserve(std::size_t more) {
  triangles_.reserve(triangles_.size() + more);
  // Only the last block is ever filled, so free places left in it are given up when a new one is
  // added. With 6 free places, Reserve(5) adds no block and Reserve(20) adds one of 20.
  if (lastBlockSize_ - lastBlockUsed_ >= more) return;
  blocks_.push_back(std::make_unique<CTriangolo3D[]>(more));
  lastBlockSize_ = more;
  lastBlockUsed_ = 0;
}

// The caller sets the vertices after the box was dropped; a GetBox call in between would cache the
// box without them.
CTriangolo3D* CArrayOggetti3D::AggiungiNuovo() {
  box_.Azzera();  // the list's geometry changed
  triangles_.push_back(NewTriangle());
  return triangles_.back();
}

// The triangle must not be null, because the loops over the list dereference each entry.
CTriangolo3D* CArrayOggetti3D::Aggiungi(std::unique_ptr<CTriangolo3D> triangle) {
  box_.Azzera();
  adopted_.push_back(std::move(triangle));
  triangles_.push_back(adopted_.back().get());
  return triangles_.back();
}

void CArrayOggetti3D::Accoda(const CArrayOggetti3D& other) {
  // Counted and pre-sized first: other may be this list, and large surfaces are copied whole.
  const std::size_t count = other.triangles_.size();
  triangles_.reserve(triangles_.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    CTriangolo3D* t = NewTriangle(count - i);
    CopyVertices(*other.triangles_[i], *t);
    triangles_.push_back(t);
  }
  box_.Azzera();
}

void CArrayOggetti3D::Copia(const CArrayOggetti3D& other) {
  if (&other == this) {
    // Copying a list onto itself leaves its triangles, rebuilt from their vertices.
    CArrayOggetti3D fresh;
    // The copies are made while the old triangles still exist; the move then frees those, so
    // pointers to them taken earlier no longer hold.
    fresh.Accoda(*this);
    *this = std::move(fresh);
    return;
  }
  RemoveAll();
  Accoda(other);
}

void CArrayOggetti3D::AccodaRibaltati(const CArrayOggetti3D& other) {
  // Only triangles from this index on are turned: A, B, C becomes B, A, C. When other is this
  // list, the originals keep their orientation and the turned copies follow them.
  const std::size_t first = triangles_.size();
  Accoda(other);
  for (std::size_t i = first; i < triangles_.size(); ++i) {
    CTriangolo3D& t = *triangles_[i];
    const CPunto3D v0 = t.v[0];
    t.v[0] = t.v[1];
    t.v[1] = v0;
  }
}

void CArrayOggetti3D::EliminaDegeneri() {
  // A removed triangle's storage stays with the list until it is emptied; its address is not reused.
  std::erase_if(triangles_, [](const CTriangolo3D* t) { return t->IsDegenere(); });
  box_.Azzera();
}

void CArrayOggetti3D::ArrotondaAGriglia(int decimals) {
  // Decimals 3 gives a step of 0.001, 0 gives 1, and -1 gives 10.
  const double step = std::pow(kGridBase, -decimals);
  for (CTriangolo3D* t : triangles_) t->ArrotondaAGriglia(step);
}

void CArrayOggetti3D::Trasforma(const CMatrice3D& m) {
  // The box is computed anew rather than transformed, since a turned box no longer gives the
  // extremes along the axes.
  box_.Azzera();
  for (CTriangolo3D* t : triangles_) t->Trasforma(m);
}

void CArrayOggetti3D::Invalida() {
  box_.Azzera();
  for (CTriangolo3D* t : triangles_) t->Invalida();
}

const CBox3D& CArrayOggetti3D::GetBox() const {
  if (!box_.IsVuoto() || triangles_.empty()) return box_;
  const CPunto3D& first = triangles_.front()->v[0];
  // Starting from a real vertex keeps the origin out of the box: vertices with x from 5 to 8 give
  // xmin 5, where a start from zeros would give 0.
  CBox3D box{first.x, first.x, first.y, first.y, first.z, first.z};
  for (const CTriangolo3D* t : triangles_)
    for (const CPunto3D& p : t->v) Widen(box, p);
  box_ = box;
  return box_;
}
