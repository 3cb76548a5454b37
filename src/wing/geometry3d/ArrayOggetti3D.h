// CArrayOggetti3D: the owning triangle list every 3-D surface is made of, with its cached box
// and its binary record. Triangles stay at their address until removed. The list's own triangles
// live in blocks of many (a surface of a million triangles costs a few hundred allocations, not a
// million); a triangle taken over from elsewhere keeps its own allocation.
#pragma once
#include <memory>
#include <vector>

#include "wing/geometry3d/Box3D.h"
#include "wing/geometry3d/Triangolo3D.h"

class CFile;
class CMappaSpigoli3D;
class CMatrice3D;

class CArrayOggetti3D {
 public:
  CArrayOggetti3D() = default;
  CArrayOggetti3D(const CArrayOggetti3D&) = delete;
  CArrayOggetti3D& operator=(const CArrayOggetti3D&) = delete;
  CArrayOggetti3D(CArrayOggetti3D&&) noexcept = default;
  CArrayOggetti3D& operator=(CArrayOggetti3D&&) noexcept = default;
  virtual ~CArrayOggetti3D() = default;

  int GetSize() const { return static_cast<int>(triangles_.size()); }
  // The stored triangle, or null outside 0..GetSize()-1.
  CTriangolo3D* GetAt(int i) const;

  // Record: "v1.00", a signed 32-bit count, then V0, V1, V2 of each triangle as flagless point
  // records. False without a file; a failed triangle write stops the loop but still gives true.
  bool Scrivi(CFile* f) const;
  // Deletes every triangle first, then reads the record into newly built triangles. False, list
  // empty, after the version message for a newer record or the unknown-format message for a
  // count that does not fit in the bytes left.
  bool Leggi(CFile* f);

  void RemoveAll();
  // Room for more new triangles in one block, and their places in the list: a list built to a
  // known size holds no spare triangles.
  void Reserve(std::size_t more);
  CTriangolo3D* AggiungiNuovo();
  // Takes over a triangle made elsewhere; returns it.
  CTriangolo3D* Aggiungi(std::unique_ptr<CTriangolo3D> triangle);
  // New triangles holding copies of other's vertices only (no cached values, mark, extra points
  // or user values). other may be this list.
  void Accoda(const CArrayOggetti3D& other);
  void Copia(const CArrayOggetti3D& other);
  // Accoda, then V0 and V1 of each new triangle exchanged: the orientation reversed.
  void AccodaRibaltati(const CArrayOggetti3D& other);
  // Deletes every degenerate triangle, keeping the order of the rest.
  void EliminaDegeneri();
  // Every vertex rounded to a grid of 10^-decimals.
  void ArrotondaAGriglia(int decimals);
  void Trasforma(const CMatrice3D& m);
  void Invalida();
  // The extremes over all vertices (not over the triangles' cached boxes); stays empty for an
  // empty list.
  const CBox3D& GetBox() const;

  // Mesh checks and repairs through an edge map built over this list (MeshRepair.cpp).
  // CMappaSpigoli3D::Verifica on the map.
  bool VerificaMaglia(const CMappaSpigoli3D& map, int& open, int& sameDirection, int& nonManifold) const;
  // Turns triangles to agree with their neighbours and fills open borders (appending triangles);
  // true when the mesh then passes the check. The map is kept up to date with the list.
  bool RiparaMaglia(CMappaSpigoli3D& map);
  // Triangles with three distinct vertices on one line.
  int ContaTriangoliPiatti() const;
  // Splits the neighbours of flat triangles until none is left; true when none is.
  bool EliminaTriangoliPiatti();

 private:
  // A new triangle in the blocks; room for at least expected more triangles is made in one block.
  CTriangolo3D* NewTriangle(std::size_t expected = 1);
  void ForgetAll();

  std::vector<CTriangolo3D*> triangles_;  // in list order, owned by blocks_ or adopted_
  std::vector<std::unique_ptr<CTriangolo3D[]>> blocks_;
  std::size_t lastBlockSize_ = 0, lastBlockUsed_ = 0;
  std::vector<std::unique_ptr<CTriangolo3D>> adopted_;  // triangles taken over through Aggiungi
  mutable CBox3D box_;
};
