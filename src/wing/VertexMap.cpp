// CMappaVertici3D: building the vertex map over a triangle list and reading it back.
#include "wing/VertexMap.h"

#include <limits>

#include "wing/ArrayOggetti3D.h"

namespace {

// Each triangle adds its three corners to the map one by one.
constexpr int kCorners = 3;

}  // namespace

bool CMappaVertici3D::Costruisci(const CArrayOggetti3D& list) {
  Svuota();
  // References are 32-bit numbers, so the bound is worked out in 64 bits, where the product cannot
  // wrap. A list that is too long returns false with the map already emptied.
  const std::uint64_t largest = static_cast<std::uint64_t>(list.GetSize()) * kRiferimentiPerTriangolo;
  if (largest > std::numeric_limits<std::uint32_t>::max()) return false;
  ImpostaFormati(list.GetBox());
  keys_.reserve(static_cast<std::size_t>(list.GetSize()));
  for (int i = 0; i < list.GetSize(); ++i)
    for (int c = 0; c < kCorners; ++c) AggiungiVertice(list.GetAt(i)->v[c], i, c);
  return true;
}

void CMappaVertici3D::AggiungiVertice(const CPunto3D& p, int position, int corner) {
  // A new key takes GetSize() as its value, which must be the index of the list appended next. A
  // known key keeps its index and its list grows.
  const auto [it, inserted] = keys_.try_emplace(grid_.Vertex(p), GetSize());
  if (inserted) liste_.emplace_back();
  liste_[static_cast<std::size_t>(it->second)].push_back(static_cast<std::uint32_t>(position) * kRiferimentiPerTriangolo +
                                                         static_cast<std::uint32_t>(corner));
}

const CMappaVertici3D::Riferimenti* CMappaVertici3D::Trova(const CPunto3D& p) const {
  const auto it = keys_.find(grid_.Vertex(p));
  // The pointer leads into liste_, so a rebuild or Svuota ends its validity.
  return it == keys_.end() ? nullptr : &liste_[static_cast<std::size_t>(it->second)];
}

void CMappaVertici3D::DecodificaRiferimento(std::uint32_t reference, int& position, int& corner) {
  // Undoes the packing in AggiungiVertice, which needs corner to stay below
  // kRiferimentiPerTriangolo.
  position = static_cast<int>(reference / kRiferimentiPerTriangolo);
  corner = static_cast<int>(reference % kRiferimentiPerTriangolo);
}

void CMappaVertici3D::Svuota() {
  keys_.clear();
  liste_.clear();
  punti_.RemoveAll();
}
