// CMappaSpigoli3D: which triangles of a list share each edge. The mesh check, the repair and the
// flat-triangle removal build on it; it borrows the triangles of the list it was built from.
#pragma once
#include <vector>

#include "drawing/values/Punto3D.h"
#include "wing/mesh/FlatKeyIndex.h"
#include "wing/mesh/MeshKey.h"

class CArrayOggetti3D;
class CArrayPunti3D;
class CArrayTriangoliTaglio3D;
class CBox3D;
class CTriangolo3D;

class CMappaSpigoli3D {
 public:
  // Key forms callers name: both ends, or (formerly) the sum of the ends. Both give the key of the
  // two quantised ends, because a sum lets distinct edges share a key.
  static constexpr int kEndsKey = 0;
  static constexpr int kSumKey = 1;

  CMappaSpigoli3D() = default;
  CMappaSpigoli3D(const CMappaSpigoli3D&) = delete;
  CMappaSpigoli3D& operator=(const CMappaSpigoli3D&) = delete;

  // Grid from the list's box, then every triangle with its position. The map stays valid until a
  // vertex of the list moves.
  void Costruisci(const CArrayOggetti3D& list, int keyForm = kEndsKey);
  // The same over the cut triangles whose cut mark is set (each with its position in list).
  void CostruisciDaMarcati(const CArrayTriangoliTaglio3D& list, int keyForm = kEndsKey);
  // Empties the map and makes room for the edges of n triangles (the storage grows past it when
  // more edges come, e.g. from a repair).
  void Alloca(int n);
  void Svuota();
  // Clears every slot and numbers the keys 0, 1, 2, ... in their slot order (compacting the slots
  // of removed keys); the caller adds the triangles again.
  void Rinumera();
  void ImpostaFormati(const CBox3D& box);
  int GetKeyForm() const { return keyForm_; }
  const wing::MeshKeyGrid& GetGrid() const { return grid_; }

  // Edges (V0 V1), (V1 V2), (V2 V0) as edge numbers 0, 1, 2.
  void AggiungiTriangolo(CTriangolo3D* t, int position);
  // The first and second use fill the slot's two sides; a third and later use count as extra.
  void AggiungiLato(const CPunto3D& a, const CPunto3D& b, CTriangolo3D* t, int position, int edge);
  // Forgets the edge; its slot stays unused until Rinumera.
  void RemoveEdge(const CPunto3D& a, const CPunto3D& b);

  // The slot of the edge, or -1.
  int TrovaLato(const CPunto3D& a, const CPunto3D& b) const;
  wing::MeshEdgeKey ChiaveLato(const CPunto3D& a, const CPunto3D& b) const { return grid_.Edge(a, b); }
  int GetKeyCount() const { return static_cast<int>(keys_.Size()); }
  int GetSlotCount() const { return static_cast<int>(slots_.size()); }

  // The other triangle on edge (a, b) and its position (or edge number): null and -1 when the edge
  // is unknown, used more than twice, or has no second triangle.
  CTriangolo3D* GetVicino(const CPunto3D& a, const CPunto3D& b, const CTriangolo3D* t, int& position) const;
  CTriangolo3D* GetVicinoLato(const CPunto3D& a, const CPunto3D& b, const CTriangolo3D* t, int& edge) const;

  // The neighbour across edge e (0, 1, 2) of t, which must be in the map: its position and edge
  // number, and whether it runs the edge the same way as t (a disagreeing orientation). A null
  // triangle where GetVicino gives none.
  struct NeighbourEdge {
    CTriangolo3D* triangle = nullptr;
    int position = -1;
    int edge = -1;
    bool sameDirection = false;
  };
  NeighbourEdge GetEdgeNeighbour(const CTriangolo3D& t, int e) const;
  // The same for the triangle at position in the list the map was built from: after Costruisci
  // the edge's slot is known without a key lookup (until the map is changed otherwise).
  NeighbourEdge GetEdgeNeighbour(const CTriangolo3D& t, int position, int e) const;

  // Open: one triangle only. Same direction: two triangles run the edge the same way (they face
  // opposite sides). Non-manifold: more than two. True when all three are 0.
  bool Verifica(int& open, int& sameDirection, int& nonManifold) const;
  // The edge's ends as its first triangle runs it; false for a slot without a triangle.
  bool GetEstremiLato(int slot, CPunto3D& start, CPunto3D& end) const;
  // Every edge with one triangle only and two distinct ends, in slot order, as its triangle runs it.
  void RaccogliBordi(CArrayPunti3D& starts, CArrayPunti3D& ends) const;

  // Removes flat triangles by splitting their neighbour across the long edge (see MeshRepair.h).
  bool RibaltaTriangoliPiatti(CArrayOggetti3D& list, int passLimit);

 private:
  struct Slot {
    CTriangolo3D* triangle[2] = {nullptr, nullptr};
    int position[2] = {-1, -1};
    int edge[2] = {-1, -1};
    bool forward[2] = {false, false};  // that triangle runs the edge from the key's first end
    int extraUses = 0;
  };
  const Slot* Find(const CPunto3D& a, const CPunto3D& b) const;
  const Slot* Neighbour(const CPunto3D& a, const CPunto3D& b, const CTriangolo3D* t, int& side) const;
  static NeighbourEdge NeighbourInSlot(const Slot* s, const CTriangolo3D& t);

  wing::FlatKeyIndex<wing::MeshEdgeKey, wing::MeshEdgeKeyHash> keys_;
  std::vector<Slot> slots_;
  // The slot of edge e of the triangle at position p at p * 3 + e, filled by Costruisci; emptied
  // by every change that could move an edge to another slot.
  std::vector<int> slotOfEdge_;
  wing::MeshKeyGrid grid_;
  int keyForm_ = kEndsKey;
};
