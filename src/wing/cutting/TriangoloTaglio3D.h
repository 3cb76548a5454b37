// CTriangoloTaglio3D: a triangle crossed by a cut, carrying its border segments, the cut segments
// that lie on it and their merged list, with the face tracing that walks them into the closed
// polygons the cuts divide it into. CArrayTriangoliTaglio3D owns such triangles.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/Punto3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Box3D.h"
#include "wing/geometry3d/Triangolo3D.h"

class CArrayPoligoni3D;

namespace wing {

// Kinds of the merged segments.
enum CutSegmentKind : std::uint32_t { kInnerSegment = 0, kEdgeSegment = 1 };

}  // namespace wing

class CTriangoloTaglio3D : public CTriangolo3D {
 public:
  // Bookkeeping of the mesh cutting; created, kept and destroyed here, read and set there.
  int sourceTriangle = 0;  // the source triangle a piece comes from
  int pieceMark = 0;       // 1 on pieces
  int cutMark = 0;         // the edge map built from marked triangles takes those not 0
  int cutValues[2] = {0, 0};
  int region = -1;  // running number of a piece
  CPunto3D sourceNormal;

  void AggiungiBordo(const CPunto3D& start, const CPunto3D& end);
  // Copies of border segment i; false outside the range.
  bool GetBordo(int i, CPunto3D& start, CPunto3D& end) const;
  // The stored points of border segment i; false outside the range.
  bool GetBordo(int i, CPunto3D*& start, CPunto3D*& end) const;
  int ContaBordi() const { return edgeStarts_.GetSize(); }

  // Appends the segment when AccettaInterno accepts it; bothWays also appends (end, start) unless
  // the segment was a point on an edge. True when something was appended.
  bool AggiungiInterno(const CPunto3D& start, const CPunto3D& end, bool bothWays);
  // False for a segment already stored in this direction (ends within 1e-7, Manhattan), for one
  // joining two vertices, and for one at least 1e-7 long that lies along an edge; a shorter one on
  // an edge is accepted with pointOnEdge set.
  bool AccettaInterno(const CPunto3D& start, const CPunto3D& end, bool& pointOnEdge) const;
  // Appends the point marker (p, p) unless p is a vertex or the end of an inner segment.
  void AggiungiPunto(const CPunto3D& p);
  bool GetInterno(int i, CPunto3D& start, CPunto3D& end) const;
  int ContaInterni() const { return innerStarts_.GetSize(); }
  void RimuoviInterno(int i);

  void AggiungiSegmento(const CPunto3D& start, const CPunto3D& end, std::uint32_t kind);
  bool GetSegmento(int i, CPunto3D& start, CPunto3D& end, std::uint32_t& kind) const;
  int ContaSegmenti() const { return allStarts_.GetSize(); }
  void RimuoviSegmento(int i);
  // Appends every border segment (kind 1), then every inner one (kind 0), to the merged list,
  // which is not emptied first.
  void UnisciSegmenti();
  // Removes each point marker that is the end of another inner segment.
  void EliminaPuntiSuperflui();
  // Removes every inner segment shorter than 1e-7 (Manhattan), point markers included.
  void EliminaPunti();
  // Walks the merged segments into closed faces (counter-clockwise about the triangle's normal
  // when the border runs its way), consuming them, and appends each face of more than 3 points
  // to polygons. fromBorderOnly stops at the first remaining segment that is not a border one.
  // Returns the number of polygons added.
  int TracciaFacce(CArrayPoligoni3D& polygons, bool fromBorderOnly);

 private:
  bool IsVertex(const CPunto3D& p) const;

  CArrayPunti3D edgeStarts_, edgeEnds_;
  CArrayPunti3D innerStarts_, innerEnds_;
  CArrayPunti3D allStarts_, allEnds_;
  std::vector<std::uint32_t> allKinds_;
};

class CArrayTriangoliTaglio3D {
 public:
  CArrayTriangoliTaglio3D() = default;
  CArrayTriangoliTaglio3D(const CArrayTriangoliTaglio3D&) = delete;
  CArrayTriangoliTaglio3D& operator=(const CArrayTriangoliTaglio3D&) = delete;

  int GetSize() const { return static_cast<int>(triangles_.size()); }
  CTriangoloTaglio3D* GetAt(int i) const;
  CTriangoloTaglio3D* AggiungiNuovo();
  void RemoveAll();
  // Deletes every triangle pred accepts, keeping the order of the rest.
  template <class Pred>
  void RemoveIf(Pred pred) {
    std::erase_if(triangles_, [&pred](const std::unique_ptr<CTriangoloTaglio3D>& t) { return pred(*t); });
    box_.Azzera();
  }
  // The extremes over all vertices; stays empty for an empty list.
  const CBox3D& GetBox() const;

 private:
  std::vector<std::unique_ptr<CTriangoloTaglio3D>> triangles_;
  mutable CBox3D box_;
};
