// CIndiceVertici3D: a sorted index of mesh vertices in which coordinates 0.00001 apart count as
// equal; the 3-D preview averages vertex normals over it.
#pragma once
#include <memory>
#include <vector>

#include "drawing/values/Punto3D.h"

namespace wing {

// One indexed vertex: the key point, a point the caller fills (the preview sums normals there)
// and the caller's list of unsigned integers (the preview's neighbour index pairs).
struct VertexRecord3D {
  CPunto3D point;
  CPunto3D accumulated;
  std::vector<unsigned> values;
};

}  // namespace wing

class CIndiceVertici3D {
 public:
  int GetSize() const { return static_cast<int>(vertices_.size()); }
  // The stored record, or null outside 0..GetSize()-1.
  wing::VertexRecord3D* GetAt(int i) const;

  // Binary search on the record's point: the index of the equal vertex with found set, or the
  // index to insert at with found cleared.
  int Trova(const wing::VertexRecord3D& key, bool& found) const;
  // Nothing when an equal vertex is present; else a copy of the point and the second point, with
  // an empty integer list, at the insertion index.
  void Inserisci(const wing::VertexRecord3D& record);
  void RemoveAll() { vertices_.clear(); }

 private:
  std::vector<std::unique_ptr<wing::VertexRecord3D>> vertices_;
};
