// CArrayPunti3D: the owning 3-D point array, its copy paths (which differ in whether they keep
// the flag byte) and its binary record.
#include "wing/geometry3d/ArrayPunti3D.h"

#include <algorithm>
#include <cstdint>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/PtrArray.h"
#include "wing/geometry3d/Record3D.h"
#include "wing/geometry3d/Vector3D.h"

namespace {

// CPunto3D's copy constructor clears the flag; these paths must keep it.
std::unique_ptr<CPunto3D> CopyKeepingFlag(const CPunto3D& p) {
  auto copy = std::make_unique<CPunto3D>(p);
  copy->flag = p.flag;
  return copy;
}

}  // namespace

CPunto3D* CArrayPunti3D::GetAt(int i) const { return PtrArrayGetItem(points_, i); }

// The record does not say whether flags were written, so Leggi must be called with the same
// withFlags. A false return in the middle leaves the count and the earlier points already in the
// file.
bool CArrayPunti3D::Scrivi(CFile* f, bool withFlags) const {
  if (!f) return false;
  ScriviStringaArchivio(*f, GetVersione100());
  WriteInt32(*f, static_cast<std::int32_t>(points_.size()));
  for (const auto& p : points_)
    if (!p->Scrivi(f, withFlags)) return false;
  return true;
}

bool CArrayPunti3D::Leggi(CFile* f, bool withFlags) {
  if (!f) return false;
  if (!wing::ReadRecord3DVersion(*f)) return false;
  std::int32_t count = 0;
  // The flag byte is part of the size by which the count is checked against the bytes left.
  const std::size_t pointBytes = wing::kPointRecordBytes + (withFlags ? wing::kPointFlagBytes : 0);
  if (!ReadCount(*f, count, pointBytes)) return wing::RefuseDamagedRecord3D();
  // Points gather in a local list, so a failure at any point leaves the present content alone.
  std::vector<std::unique_ptr<CPunto3D>> read;
  read.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    auto p = std::make_unique<CPunto3D>();
    if (!p->Leggi(f, withFlags)) return wing::RefuseDamagedRecord3D();
    read.push_back(std::move(p));
  }
  // The old points are deleted here, and pointers to them end with a successful read.
  points_ = std::move(read);
  return true;
}

void CArrayPunti3D::RemoveAt(int i) {
  if (i < 0 || i >= GetSize()) return;
  // Only the owning pointers shift: later points lose one from their index but keep their address.
  points_.erase(points_.begin() + i);
}

CPunto3D* CArrayPunti3D::AggiungiNuovo() {
  points_.push_back(std::make_unique<CPunto3D>());
  return points_.back().get();
}

int CArrayPunti3D::Aggiungi(const CPunto3D& p) {
  points_.push_back(CopyKeepingFlag(p));
  return GetSize() - 1;
}

int CArrayPunti3D::AggiungiXYZ(double x, double y, double z, unsigned char flag) {
  // Filling the stored point directly sets the flag without a copy that would clear it.
  CPunto3D* p = AggiungiNuovo();
  p->x = x;
  p->y = y;
  p->z = z;
  p->flag = flag;
  return GetSize() - 1;
}

void CArrayPunti3D::InserisciAt(int i, const CPunto3D& p) {
  // With 4 points, index -1 inserts at the front and index 9 at the end, so no index is refused.
  const int at = std::clamp(i, 0, GetSize());
  points_.insert(points_.begin() + at, CopyKeepingFlag(p));
}

int CArrayPunti3D::Accoda(const CArrayPunti3D& other) {
  // Counted first: other may be this array, which grows in the loop.
  const int count = other.GetSize();
  points_.reserve(points_.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) points_.push_back(CopyKeepingFlag(*other.points_[static_cast<std::size_t>(i)]));
  return count;
}

// The count is taken before the loop and new points go behind it, so the indexes read stay valid
// when other is this array: 1, 2, 3 becomes 1, 2, 3, 3, 2, 1.
void CArrayPunti3D::AccodaInverso(const CArrayPunti3D& other) {
  const int count = other.GetSize();
  points_.reserve(points_.size() + static_cast<std::size_t>(count));
  for (int i = count - 1; i >= 0; --i) points_.push_back(CopyKeepingFlag(*other.points_[static_cast<std::size_t>(i)]));
}

void CArrayPunti3D::Copia(const CArrayPunti3D& other) {
  // Clearing first would delete the source. Resetting the flags gives the same values as a copy
  // from another array, and the points even keep their addresses.
  if (&other == this) {
    for (auto& p : points_) p->flag = 0;
    return;
  }
  points_.clear();
  points_.reserve(other.points_.size());
  for (const auto& p : other.points_) points_.push_back(std::make_unique<CPunto3D>(*p));  // flag 0
}

void CArrayPunti3D::Inverti() {
  const std::size_t n = points_.size();
  // With 5 points, 0 trades with 4 and 1 with 3, while the middle one stays. A pointer held by a
  // caller then shows the coordinates of the mirrored point.
  for (std::size_t i = 0; i < n / 2; ++i) {
    CPunto3D& a = *points_[i];
    CPunto3D& b = *points_[n - 1 - i];
    // Not std::swap: its temporary would go through the flag-clearing copy constructor.
    std::swap(a.x, b.x);
    std::swap(a.y, b.y);
    std::swap(a.z, b.z);
    std::swap(a.flag, b.flag);
  }
}

// Points change in place, so order and addresses hold.
void CArrayPunti3D::Trasforma(const CMatrice3D& m) {
  for (auto& p : points_) p->Trasforma(m);
}
