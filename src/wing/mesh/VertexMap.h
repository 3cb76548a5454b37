// CMappaVertici3D: which triangle corners meet at each vertex of a list; the 3-D preview averages
// vertex normals over it. Vertices meet when they agree on the quantised key grid of the edge map.
#pragma once
#include <cstdint>
#include <vector>

#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/mesh/FlatKeyIndex.h"
#include "wing/mesh/MeshKey.h"

class CArrayOggetti3D;
class CBox3D;

class CMappaVertici3D {
 public:
  // A reference packs triangle position and corner as position x 15 + corner.
  static constexpr std::uint32_t kReferencesPerTriangle = 15;
  using References = std::vector<std::uint32_t>;

  // Grid from the list's box, then the three corners of every triangle. False, map empty, when a
  // triangle position would not fit a reference.
  bool Costruisci(const CArrayOggetti3D& list);
  void ImpostaFormati(const CBox3D& box) { grid_ = wing::MeshKeyGrid(box); }
  void AggiungiVertice(const CPunto3D& p, int position, int corner);
  // The references of the vertex at p, or null when none was added there.
  const References* Trova(const CPunto3D& p) const;
  // The references of the vertex at corner of the triangle at position in the list the map was
  // built from, without a key lookup; null when that corner was not added by Costruisci.
  const References* FindCorner(int position, int corner) const;
  static void DecodificaRiferimento(std::uint32_t reference, int& position, int& corner);
  void Svuota();
  int GetSize() const { return static_cast<int>(lists_.size()); }
  const CArrayPunti3D& GetPoints() const { return points_; }

 private:
  wing::FlatKeyIndex<wing::MeshVertexKey, wing::MeshVertexKeyHash> keys_;
  std::vector<References> lists_;
  std::vector<int> vertexOfCorner_;  // position * 3 + corner -> index in lists_, from Costruisci
  CArrayPunti3D points_;             // kept with the map for its callers; emptied with it
  wing::MeshKeyGrid grid_;
};
