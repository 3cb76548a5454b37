// CMappaSpigoli3D: building the edge map over a triangle list, the neighbour queries across an
// edge, the closed-and-oriented check and the open border edges.
#include "wing/mesh/EdgeMap.h"

#include <algorithm>

#include "wing/cutting/TriangoloTaglio3D.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Box3D.h"
#include "wing/geometry3d/Triangolo3D.h"

namespace {

constexpr int kEdgesPerTriangle = 3;
// A closed mesh has 3n/2 edges; an open one up to 3n. Room for the usual case, growth beyond it.
constexpr int kSlotsPerTriangle = 2;

}  // namespace

// The grid is set before the triangles go in because each edge key is made on it, and slotOfEdge_
// is sized after Alloca because Alloca empties it.
void CMappaSpigoli3D::Costruisci(const CArrayOggetti3D& list, int keyForm) {
  keyForm_ = keyForm;
  ImpostaFormati(list.GetBox());
  Alloca(list.GetSize());
  // Edge 2 of triangle 5 has entry 5 * 3 + 2 = 17. The entries of a null triangle stay -1.
  slotOfEdge_.assign(static_cast<std::size_t>(list.GetSize()) * kEdgesPerTriangle, -1);
  for (int i = 0; i < list.GetSize(); ++i) AggiungiTriangolo(list.GetAt(i), i);
}

// slotOfEdge_ stays empty here, so the neighbour query by position falls back to the key lookup.
// Positions still count the unmarked triangles.
void CMappaSpigoli3D::CostruisciDaMarcati(const CArrayTriangoliTaglio3D& list, int keyForm) {
  keyForm_ = keyForm;
  ImpostaFormati(list.GetBox());
  Alloca(list.GetSize());
  for (int i = 0; i < list.GetSize(); ++i)
    if (CTriangoloTaglio3D* t = list.GetAt(i); t && t->cutMark != 0) AggiungiTriangolo(t, i);
}

void CMappaSpigoli3D::Alloca(int n) {
  Svuota();
  const std::size_t room = static_cast<std::size_t>(n > 0 ? n : 0) * kSlotsPerTriangle;
  keys_.Reserve(room);
  slots_.reserve(room);
}

void CMappaSpigoli3D::Svuota() {
  keys_.Clear();
  slots_.clear();
  slotOfEdge_.clear();
}

// order points at the numbers stored inside keys_, so no key may be added or removed between
// collecting and rewriting them. With slot 1 of 0, 1, 2 removed, the numbers 0 and 2 become 0 and
// 1.
void CMappaSpigoli3D::Rinumera() {
  std::vector<int*> order;
  order.reserve(keys_.Size());
  for (auto& entry : keys_.Entries())
    if (entry.value >= 0) order.push_back(&entry.value);
  std::sort(order.begin(), order.end(), [](const int* l, const int* r) { return *l < *r; });
  slots_.assign(order.size(), Slot());
  slotOfEdge_.clear();
  for (std::size_t i = 0; i < order.size(); ++i) *order[i] = static_cast<int>(i);
}

void CMappaSpigoli3D::ImpostaFormati(const CBox3D& box) { grid_ = wing::MeshKeyGrid(box); }

void CMappaSpigoli3D::AggiungiTriangolo(CTriangolo3D* t, int position) {
  if (!t) return;
  for (int e = 0; e < kEdgesPerTriangle; ++e) AggiungiLato(t->v[e], t->v[(e + 1) % kEdgesPerTriangle], t, position, e);
}

void CMappaSpigoli3D::AggiungiLato(const CPunto3D& a, const CPunto3D& b, CTriangolo3D* t, int position, int edge) {
  bool forward = false;
  const wing::MeshEdgeKey key = grid_.Edge(a, b, &forward);
  // The number offered for a new key is the index its slot gets from emplace_back; a key already
  // present keeps its own. The reference s is taken after that call because growth can move the
  // slots.
  const auto [slot, inserted] = keys_.TryEmplace(key, static_cast<int>(slots_.size()));
  if (inserted) slots_.emplace_back();
  const std::size_t at = static_cast<std::size_t>(position) * kEdgesPerTriangle + static_cast<std::size_t>(edge);
  if (position >= 0 && edge >= 0 && edge < kEdgesPerTriangle && at < slotOfEdge_.size()) slotOfEdge_[at] = *slot;
  Slot& s = slots_[static_cast<std::size_t>(*slot)];
  // Side 0 fills before side 1, so a slot with a null second triangle has at most one use. The
  // triangle of a third use is counted but not kept.
  for (int side = 0; side < 2; ++side) {
    if (s.triangle[side]) continue;
    s.triangle[side] = t;
    s.position[side] = position;
    s.edge[side] = edge;
    s.forward[side] = forward;
    return;
  }
  ++s.extraUses;
}

// The slot keeps its triangles, though its key is gone. The whole table is emptied because its
// entries would still lead the neighbour query by position to that slot.
void CMappaSpigoli3D::RemoveEdge(const CPunto3D& a, const CPunto3D& b) {
  keys_.Erase(grid_.Edge(a, b));
  slotOfEdge_.clear();
}

int CMappaSpigoli3D::TrovaLato(const CPunto3D& a, const CPunto3D& b) const {
  const int* slot = keys_.Find(grid_.Edge(a, b));
  return slot ? *slot : -1;
}

const CMappaSpigoli3D::Slot* CMappaSpigoli3D::Find(const CPunto3D& a, const CPunto3D& b) const {
  const int slot = TrovaLato(a, b);
  return slot < 0 ? nullptr : &slots_[static_cast<std::size_t>(slot)];
}

const CMappaSpigoli3D::Slot* CMappaSpigoli3D::Neighbour(const CPunto3D& a, const CPunto3D& b, const CTriangolo3D* t,
                                                        int& side) const {
  const Slot* s = Find(a, b);
  // Across an edge of three or more triangles there is no single neighbour.
  if (!s || s->extraUses > 0) return nullptr;
  // t is matched by address against side 0 only; if it is not there, the first triangle is the
  // answer, whether or not t uses the edge.
  side = s->triangle[0] == t ? 1 : 0;
  return s->triangle[side] ? s : nullptr;
}

// Unlike GetEdgeNeighbour, this can return t itself, when two edges of t share a key.
CTriangolo3D* CMappaSpigoli3D::GetVicino(const CPunto3D& a, const CPunto3D& b, const CTriangolo3D* t,
                                         int& position) const {
  int side = 0;
  const Slot* s = Neighbour(a, b, t, side);
  position = s ? s->position[side] : -1;
  return s ? s->triangle[side] : nullptr;
}

CTriangolo3D* CMappaSpigoli3D::GetVicinoLato(const CPunto3D& a, const CPunto3D& b, const CTriangolo3D* t,
                                             int& edge) const {
  int side = 0;
  const Slot* s = Neighbour(a, b, t, side);
  edge = s ? s->edge[side] : -1;
  return s ? s->triangle[side] : nullptr;
}

CMappaSpigoli3D::NeighbourEdge CMappaSpigoli3D::GetEdgeNeighbour(const CTriangolo3D& t, int e) const {
  NeighbourEdge result;
  if (e < 0 || e >= kEdgesPerTriangle) return result;
  int side = 0;
  return NeighbourInSlot(Neighbour(t.v[e], t.v[(e + 1) % kEdgesPerTriangle], &t, side), t);
}

CMappaSpigoli3D::NeighbourEdge CMappaSpigoli3D::GetEdgeNeighbour(const CTriangolo3D& t, int position, int e) const {
  const std::size_t at = static_cast<std::size_t>(position) * kEdgesPerTriangle + static_cast<std::size_t>(e);
  if (position < 0 || e < 0 || e >= kEdgesPerTriangle || at >= slotOfEdge_.size() || slotOfEdge_[at] < 0)
    return GetEdgeNeighbour(t, e);
  const Slot* s = &slots_[static_cast<std::size_t>(slotOfEdge_[at])];
  // The slot must still hold this triangle (a list changed behind the map falls back to the key).
  if (s->triangle[0] != &t && s->triangle[1] != &t) return GetEdgeNeighbour(t, e);
  // The lookup by key tests extraUses in Neighbour; this path goes around Neighbour, so it needs
  // its own test.
  return s->extraUses > 0 ? NeighbourEdge{} : NeighbourInSlot(s, t);
}

CMappaSpigoli3D::NeighbourEdge CMappaSpigoli3D::NeighbourInSlot(const Slot* s, const CTriangolo3D& t) {
  NeighbourEdge result;
  if (!s) return result;
  const int side = s->triangle[0] == &t ? 1 : 0;
  // A triangle with two equal vertices meets itself across its two remaining edges.
  if (!s->triangle[side] || s->triangle[side] == &t) return result;
  result.triangle = s->triangle[side];
  result.position = s->position[side];
  result.edge = s->edge[side];
  // Triangles that agree run a shared edge opposite ways: A B C and B A D give one true and one
  // false.
  result.sameDirection = s->forward[0] == s->forward[1];
  return result;
}

// An edge counts under one heading at most, overuse first, so the directions of an overused edge
// are not examined. A lone triangle with three distinct corners on the grid gives open = 3; an
// empty map gives true.
bool CMappaSpigoli3D::Verifica(int& open, int& sameDirection, int& nonManifold) const {
  open = sameDirection = nonManifold = 0;
  for (const auto& entry : keys_.Entries()) {
    if (entry.value < 0) continue;
    const Slot& s = slots_[static_cast<std::size_t>(entry.value)];
    if (!s.triangle[0]) continue;
    if (s.extraUses > 0)
      ++nonManifold;
    else if (!s.triangle[1])
      ++open;
    else if (s.forward[0] == s.forward[1])
      ++sameDirection;
  }
  return open == 0 && sameDirection == 0 && nonManifold == 0;
}

bool CMappaSpigoli3D::GetEstremiLato(int slot, CPunto3D& start, CPunto3D& end) const {
  if (slot < 0 || slot >= GetSlotCount()) return false;
  const Slot& s = slots_[static_cast<std::size_t>(slot)];
  // AggiungiLato stores whatever edge number it is given, so the number is checked before it
  // indexes v.
  if (!s.triangle[0] || s.edge[0] < 0 || s.edge[0] >= kEdgesPerTriangle) return false;
  start = s.triangle[0]->v[s.edge[0]];
  end = s.triangle[0]->v[(s.edge[0] + 1) % kEdgesPerTriangle];
  return true;
}

void CMappaSpigoli3D::RaccogliBordi(CArrayPunti3D& starts, CArrayPunti3D& ends) const {
  // RemoveEdge leaves the slot filled, so a slot counts as live only if a key still leads to it;
  // otherwise removed edges would be reported as borders.
  std::vector<char> live(slots_.size(), 0);
  for (const auto& entry : keys_.Entries())
    if (entry.value >= 0) live[static_cast<std::size_t>(entry.value)] = 1;
  for (int slot = 0; slot < GetSlotCount(); ++slot) {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (!live[static_cast<std::size_t>(slot)] || !s.triangle[0] || s.triangle[1]) continue;
    CPunto3D start, end;
    // An edge whose ends Diverso does not tell apart can count as open in Verifica, yet it gives
    // no border here.
    if (!GetEstremiLato(slot, start, end) || !start.Diverso(end)) continue;
    starts.Aggiungi(start);
    ends.Aggiungi(end);
  }
}
