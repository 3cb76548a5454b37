// CArrayPoligoni3D: ownership, the sort by area, the removal of polygons facing away from a
// direction, and the separation of lone outlines from outlines that nest.
#include "wing/geometry3d/ArrayPoligoni3D.h"

#include <utility>

#include "drawing/values/PtrArray.h"
#include "drawing/values/Tolerances3D.h"
#include "wing/geometry3d/Vector3D.h"

// Owns polygons through pointers, so sorting and growth move the pointers while each polygon keeps
// its address. Additions all end in Aggiungi, and the area sort supplies the descending order on
// which the separation of nested outlines depends.
CPoligono3D* CArrayPoligoni3D::GetAt(int i) const { return PtrArrayGetItem(polygons_, i); }

CPoligono3D* CArrayPoligoni3D::AggiungiNuovo() { return Aggiungi(std::make_unique<CPoligono3D>()); }

CPoligono3D* CArrayPoligoni3D::AggiungiCopia(const CArrayPunti3D& points) {
  auto polygon = std::make_unique<CPoligono3D>();
  polygon->Copia(points);
  return Aggiungi(std::move(polygon));
}

CPoligono3D* CArrayPoligoni3D::Aggiungi(std::unique_ptr<CPoligono3D> polygon) {
  polygons_.push_back(std::move(polygon));
  return polygons_.back().get();
}

void CArrayPoligoni3D::RemoveAt(int i) {
  if (i < 0 || i >= GetSize()) return;
  polygons_.erase(polygons_.begin() + i);
}

void CArrayPoligoni3D::RemoveLast() {
  if (!polygons_.empty()) polygons_.pop_back();
}

void CArrayPoligoni3D::DeleteAllObjects() { PtrArrayDeleteAll(polygons_); }

// Each gap is repeated until a pass exchanges nothing, and the last gap of 1 completes the order.
// Descending, areas 1, 3, 2, 4 become 2, 4, 1, 3 with gap 2 and then 4, 3, 2, 1 with gap 1. A
// polygon without a normal counts as area 0.
void CArrayPoligoni3D::OrdinaPerArea(bool ascending) {
  const int count = GetSize();
  for (int gap = count / 2; gap >= 1; gap /= 2) {
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      for (int i = 0; i + gap < count; ++i) {
        const double earlier = polygons_[i]->GetAreaAssoluta();
        const double later = polygons_[i + gap]->GetAreaAssoluta();
        // The comparison is strict: exchanging equal areas would keep the passes running forever.
        if (ascending ? later < earlier : later > earlier) {
          std::swap(polygons_[i], polygons_[i + gap]);
          exchanged = true;
        }
      }
    }
  }
}

void CArrayPoligoni3D::EliminaNonOrientati(const CPunto3D& direction) {
  if (direction.IsNullo()) return;
  // Runs backwards because RemoveAt shifts the later polygons down by one.
  for (int i = GetSize() - 1; i >= 0; --i) {
    CPunto3D n;
    // A polygon without a normal stays. For direction (0, 0, 1), a normal of (1, 0, 0) gives 0 and
    // is removed too, not only normals pointing the opposite way.
    if (polygons_[i]->GetNormale(n) && wing::Dot3D(n, direction) < wing3d::kPointEqual) RemoveAt(i);
  }
}

void CArrayPoligoni3D::Trasforma(const CMatrice3D& m) {
  for (auto& polygon : polygons_) polygon->Trasforma(m);
}

// The other list must not be this one, or the loop would keep meeting the copies it appends. With
// A holding B and a separate C, areas 100, 10 and 50, the order is A, C, B; C moves and A, B stay.
void CArrayPoligoni3D::SeparaSemplici(CArrayPoligoni3D& other) {
  if (GetSize() == 1) {
    other.AggiungiCopia(*polygons_[0]);
    RemoveAt(0);
    return;
  }
  OrdinaPerArea(false);
  for (int i = 0; i < GetSize();) {
    bool nested = false;
    // Sorted by descending area: only an earlier polygon can hold this one, only a later one can
    // lie in it.
    for (int j = 0; j < i && !nested; ++j) nested = polygons_[j]->Contiene(*polygons_[i]);
    for (int j = i + 1; j < GetSize() && !nested; ++j) nested = polygons_[i]->Contiene(*polygons_[j]);
    if (nested) {
      ++i;
      continue;
    }
    other.AggiungiCopia(*polygons_[i]);
    // The index stays put because the next polygon slides into this place. The removed one had no
    // nesting with the rest, so their results do not change.
    RemoveAt(i);
  }
}
