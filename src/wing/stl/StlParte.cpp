// The parts of a triangle surface: transforms, reflections (with the vertex swap that keeps the
// triangles facing outward), the inside-point test, the owning part list and surface assignment.
#include <algorithm>
#include <utility>
#include <vector>

#include "kernel/Tolerance.h"
#include "platform/messages/Message.h"
#include "wing/stl/StlFile.h"

namespace {

// Skew ray directions (unit length): no two share a plane with an axis, so a ray rarely runs
// through an edge or a vertex of a mesh built on axis-aligned sections.
constexpr double kRayMain = 0.9969277961190803;
constexpr double kRaySide = 0.055384877562171135;
constexpr int kRays = 3;
constexpr int kVotesForInside = 2;

void ReflectTriangle(CTriangolo3D& t, double CPunto3D::*coordinate, bool keepOutward) {
  for (CPunto3D& p : t.v) p.*coordinate = -(p.*coordinate);
  if (keepOutward) std::swap(t.v[1], t.v[2]);
  t.Invalida();
}

void Reflect(CArrayOggetti3D& list, int from, double CPunto3D::*coordinate, bool keepOutward) {
  for (int i = from; i < list.GetSize(); ++i) ReflectTriangle(*list.GetAt(i), coordinate, keepOutward);
}

// Crossings of the ray with the surface. A ray through an edge or a vertex hits every triangle
// that meets there at one point: such hits count once, or a ray from the middle of a box through
// a face's diagonal would count two crossings and vote "outside".
int CountCrossings(const CArrayOggetti3D& list, const CPunto3D& origin, const CPunto3D& direction) {
  std::vector<double> distances;
  CPunto3D hit;
  for (int i = 0; i < list.GetSize(); ++i)
    if (list.GetAt(i)->IntersecaRaggio(origin, direction, hit)) distances.push_back(origin.Distanza(hit));
  std::sort(distances.begin(), distances.end());
  int crossings = 0;
  for (std::size_t i = 0; i < distances.size(); ++i)
    if (i == 0 || distances[i] - distances[i - 1] >= tolerance::kZeroLength) ++crossings;
  return crossings;
}

}  // namespace

void CStlParte::Reset() {
  triangles_.Invalida();
  cachedValues_.fill(0);
}

void CStlParte::Trasforma(const CMatrice3D& m) {
  triangles_.Trasforma(m);
  Reset();
}

void CStlParte::SpecchiaX(bool keepOutward) {
  Reflect(triangles_, 0, &CPunto3D::x, keepOutward);
  Reset();
}

void CStlParte::SpecchiaY(bool keepOutward) {
  Reflect(triangles_, 0, &CPunto3D::y, keepOutward);
  Reset();
}

void CStlParte::AggiungiSpecchiataX(bool keepOutward) {
  const int n = triangles_.GetSize();
  triangles_.Accoda(triangles_);
  Reflect(triangles_, n, &CPunto3D::x, keepOutward);
  Reset();
}

bool CStlParte::PuntoInterno(const CPunto3D& p) const {
  if (!GetBox().ContienePunto(p.x, p.y, p.z)) return false;
  static const CPunto3D kDirections[kRays] = {
      {kRayMain, kRaySide, kRaySide}, {kRaySide, kRayMain, kRaySide}, {kRaySide, kRaySide, kRayMain}};
  int insideVotes = 0;
  for (const CPunto3D& direction : kDirections) insideVotes += CountCrossings(triangles_, p, direction) % 2;
  return insideVotes >= kVotesForInside;
}

CStlParte* CArrayStlParti::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? parts_[static_cast<std::size_t>(i)].get() : nullptr;
}

std::shared_ptr<CStlParte> CArrayStlParti::SharedAt(int i) const {
  return i >= 0 && i < GetSize() ? parts_[static_cast<std::size_t>(i)] : nullptr;
}

std::size_t CArrayStlParti::GetTriangleCount() const {
  std::size_t total = 0;
  for (const auto& part : parts_) total += static_cast<std::size_t>(part->triangles_.GetSize());
  return total;
}

CStlParte* CArrayStlParti::Aggiungi() {
  parts_.push_back(std::make_unique<CStlParte>());
  return parts_.back().get();
}

CStlParte* CArrayStlParti::AggiungiCopia(const CStlParte& part) {
  auto copy = std::make_unique<CStlParte>();
  copy->name_ = part.name_;
  copy->triangles_.Copia(part.triangles_);
  parts_.push_back(std::move(copy));
  return parts_.back().get();
}

void CArrayStlParti::Copia(const CArrayStlParti& source) {
  if (&source == this) return;
  RemoveAll();
  for (const auto& part : source.parts_) AggiungiCopia(*part);
}

void CArrayStlParti::Trasforma(const CMatrice3D& m) {
  for (auto& part : parts_) part->Trasforma(m);
}

CBox3D CArrayStlParti::GetBox() const {
  if (parts_.empty()) return CBox3D();
  CBox3D box = parts_.front()->GetBox();
  for (std::size_t i = 1; i < parts_.size(); ++i) box.Unione(box, parts_[i]->GetBox());
  return box;
}

CStlFile& CStlFile::operator=(const CStlFile& source) {
  if (source.auxiliaryData_) platform::ShowMessage(wing::kStlAssignmentWarning, platform::MessageButtons::Ok);
  parts_.Copia(source.parts_);
  return *this;
}
