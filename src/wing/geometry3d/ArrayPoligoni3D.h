// CArrayPoligoni3D: the owning list of 3-D polygons (cut faces, border loops, outlines to
// tessellate): sorting by area, the separation of nested outlines from lone ones, and the split
// of non-convex polygons into convex pieces.
#pragma once
#include <memory>
#include <vector>

#include "wing/geometry3d/Oggetto3D.h"
#include "wing/geometry3d/Poligono3D.h"

class CArrayOggetti3D;
class CMatrice3D;

class CArrayPoligoni3D : public COggetto3D {
 public:
  CArrayPoligoni3D() = default;
  CArrayPoligoni3D(const CArrayPoligoni3D&) = delete;
  CArrayPoligoni3D& operator=(const CArrayPoligoni3D&) = delete;
  CArrayPoligoni3D(CArrayPoligoni3D&&) noexcept = default;
  CArrayPoligoni3D& operator=(CArrayPoligoni3D&&) noexcept = default;

  int GetSize() const { return static_cast<int>(polygons_.size()); }
  // The stored polygon, or null outside 0..GetSize()-1.
  CPoligono3D* GetAt(int i) const;

  CPoligono3D* AggiungiNuovo();
  // A new polygon holding copies of the points with their flags cleared.
  CPoligono3D* AggiungiCopia(const CArrayPunti3D& points);
  // Takes over a polygon made elsewhere; returns it.
  CPoligono3D* Aggiungi(std::unique_ptr<CPoligono3D> polygon);
  // Deletes polygon i; nothing outside the range.
  void RemoveAt(int i);
  void RemoveLast();
  void DeleteAllObjects();

  // Sorts by absolute area, a gap-halving exchange sort (equal keys keep no particular order).
  void OrdinaPerArea(bool ascending);
  // With a direction that is not null: deletes every polygon whose normal is valid and does not
  // point along it (dot product below 1e-7).
  void EliminaNonOrientati(const CPunto3D& direction);
  void Trasforma(const CMatrice3D& m);
  // Moves (as copies) the polygons that neither contain another nor lie in another to other; the
  // rest stay here sorted by descending absolute area. A lone polygon always moves.
  void SeparaSemplici(CArrayPoligoni3D& other);
  // Fans every polygon that passes the convexity-checked fan into triangles and replaces each
  // other one by two pieces cut along a diagonal from its first reflex vertex, until only
  // polygons without reflex vertex (whose fan failed) are left. False when a polygon has no
  // normal, a cut gives a piece without area, or the pieces keep turning without a diagonal;
  // triangles appended before then stay in the list.
  bool DividiInConvessi(CArrayOggetti3D& triangles);

 private:
  // Splits polygon b at its first reflex vertex; the outcome tells the walk what to do next.
  enum class SplitStep { kKeep, kReplaced, kFailed };
  SplitStep SplitAtReflexVertex(int b, const CPunto3D& normal, int& rotations, int rotationBudget);

  std::vector<std::unique_ptr<CPoligono3D>> polygons_;
};
