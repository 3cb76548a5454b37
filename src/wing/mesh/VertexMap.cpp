// CMappaVertici3D: building the vertex map over a triangle list and reading it back.
#include "wing/mesh/VertexMap.h"

#include <limits>

#include "wing/geometry3d/ArrayOggetti3D.h"

namespace {

constexpr int kCorners = 3;

}  // namespace

bool CMappaVertici3D::Costruisci(const CArrayOggetti3D& list) {
  Svuota();
  // The product is taken in 64 bits, since in 32 it could wrap and pass the test. 286331153
  // triangles give exactly 4294967295 and are accepted; one more is refused, with the map already
  // emptied above.
  const std::uint64_t largest = static_cast<std::uint64_t>(list.GetSize()) * kReferencesPerTriangle;
  if (largest > std::numeric_limits<std::uint32_t>::max()) return false;
  ImpostaFormati(list.GetBox());
  keys_.Reserve(static_cast<std::size_t>(list.GetSize()));
  vertexOfCorner_.assign(static_cast<std::size_t>(list.GetSize()) * kCorners, -1);
  // First the vertex of every corner and how many corners meet there, so each vertex's list is
  // made once at its size instead of growing corner by corner.
  std::vector<std::uint32_t> counts;
  for (int i = 0; i < list.GetSize(); ++i) {
    for (int c = 0; c < kCorners; ++c) {
      // GetSize() is the index the next list will have, so a new key must get its list and its
      // count at once to keep keys_, lists_ and counts in step. A known key gives back its earlier
      // index.
      const auto [at, inserted] = keys_.TryEmplace(grid_.Vertex(list.GetAt(i)->v[c]), GetSize());
      if (inserted) {
        lists_.emplace_back();
        counts.push_back(0);
      }
      vertexOfCorner_[static_cast<std::size_t>(i) * kCorners + static_cast<std::size_t>(c)] = *at;
      ++counts[static_cast<std::size_t>(*at)];
    }
  }
  for (std::size_t v = 0; v < lists_.size(); ++v) lists_[v].reserve(counts[v]);
  // Every slot was filled above, so no -1 is left to index with. Walking k upward leaves each list
  // in ascending order: k = 7 is corner 1 of triangle 2, reference 2 x 15 + 1 = 31.
  for (std::size_t k = 0; k < vertexOfCorner_.size(); ++k)
    lists_[static_cast<std::size_t>(vertexOfCorner_[k])].push_back(
        static_cast<std::uint32_t>(k / kCorners) * kReferencesPerTriangle + static_cast<std::uint32_t>(k % kCorners));
  return true;
}

// Uses the grid as it stands, so ImpostaFormati or Costruisci has to come first. A corner outside
// the range Costruisci sized joins its vertex's list, where Trova sees it, but gets no slot for
// FindCorner.
void CMappaVertici3D::AggiungiVertice(const CPunto3D& p, int position, int corner) {
  const auto [at, inserted] = keys_.TryEmplace(grid_.Vertex(p), GetSize());
  if (inserted) lists_.emplace_back();
  const std::size_t corner3 = static_cast<std::size_t>(position) * kCorners + static_cast<std::size_t>(corner);
  if (position >= 0 && corner >= 0 && corner < kCorners && corner3 < vertexOfCorner_.size())
    vertexOfCorner_[corner3] = *at;
  lists_[static_cast<std::size_t>(*at)].push_back(static_cast<std::uint32_t>(position) * kReferencesPerTriangle +
                                                  static_cast<std::uint32_t>(corner));
}

// The pointer leads into lists_: adding a new vertex, rebuilding or emptying the map can
// invalidate it.
const CMappaVertici3D::References* CMappaVertici3D::Trova(const CPunto3D& p) const {
  const int* at = keys_.Find(grid_.Vertex(p));
  return at ? &lists_[static_cast<std::size_t>(*at)] : nullptr;
}

const CMappaVertici3D::References* CMappaVertici3D::FindCorner(int position, int corner) const {
  const std::size_t at = static_cast<std::size_t>(position) * kCorners + static_cast<std::size_t>(corner);
  // A negative position or corner has wrapped in the unsigned index, so the sign tests come before
  // anything is read through it.
  if (position < 0 || corner < 0 || corner >= kCorners || at >= vertexOfCorner_.size() || vertexOfCorner_[at] < 0)
    return nullptr;
  return &lists_[static_cast<std::size_t>(vertexOfCorner_[at])];
}

void CMappaVertici3D::DecodificaRiferimento(std::uint32_t reference, int& position, int& corner) {
  position = static_cast<int>(reference / kReferencesPerTriangle);
  corner = static_cast<int>(reference % kReferencesPerTriangle);
}

// grid_ keeps its last setting; only the contents go.
void CMappaVertici3D::Svuota() {
  keys_.Clear();
  lists_.clear();
  vertexOfCorner_.clear();
  points_.RemoveAll();
}
