// CTaglioMesh: the solid operations of the mold code on closed triangle surfaces: difference and
// intersection of two parts, the cut of a part by a plane y = c, and the closed prisms extruded
// from a 2-D outline or a circle (mold blocks, reference-hole cylinders).
#pragma once
#include <string>

#include "wing/mesh/MeshCheck.h"

class CArrayOggetti3D;
class CArrayStlParti;
class CCadElement;
class CStlParte;

class CTaglioMesh {
 public:
  enum Mode { kModeNone = 0, kModeDifference = 1, kModeIntersection = 2, kModePlaneCut = 3 };
  // Sides kept by the plane cut.
  static constexpr int kSideBelow = 0;  // y <= c
  static constexpr int kSideAbove = 1;  // y > c
  // The stages an operation passes, in order, as reported to StepDone.
  enum class Passo { kPreparation, kIntersection, kRetriangulation, kCoplanar, kClassification, kAssembly };

  // Settings (see the constructor's defaults): every vertex of the operands is rounded to a grid
  // of 10^-digits before the work, and of the result after it; the result's edge-map repair runs
  // only when asked; a failure by exception shows an error box when showErrors_ is on.
  bool roundInput_ = true;
  int inputDigits_ = 12;
  bool roundOutput_ = true;
  int outputDigits_ = 12;
  bool repairOutput_ = false;
  bool showErrors_ = true;

  CTaglioMesh() = default;
  CTaglioMesh(const CTaglioMesh&) = delete;
  CTaglioMesh& operator=(const CTaglioMesh&) = delete;
  virtual ~CTaglioMesh() = default;

  // The closed solid a minus the closed solid b. The output's earlier parts are replaced by the
  // result: one part with singlePart on, else one part per connected piece (pieces under 4
  // triangles dropped). a and b are read only and may be parts of output. When the boxes do not
  // overlap, a copy of a is appended and nothing is deleted. 1 on success; 0 (output emptied, the
  // cause in GetError) on a failure, and when a result part is not a closed, outward surface.
  int Differenza(const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart);
  // The common volume of a and b; as Differenza. Apart boxes leave the output unchanged (1).
  int Intersezione(const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart);
  // Keeps the part of a on one side of the plane y = c (kSideAbove: y > c, kSideBelow: y <= c);
  // with close on, the opening is filled with flat faces. The output's earlier parts are replaced
  // (a may be one of them). A plane that misses a keeps a whole or drops it whole by the side of
  // its first triangle's centre. 1 on success; 0 for an empty a or a failure.
  int TaglioPiano(const CStlParte& a, double c, CArrayStlParti& output, int side, bool close);

  // Of the last operation: triangle pairs found crossing or overlapping, and coplanar pairs.
  int GetIntersectingPairs() const { return intersectingPairs_; }
  int GetCoplanarPairs() const { return coplanarPairs_; }
  // The mesh check of the result of the last Boolean that returned 0 for failing it.
  const wing::MeshCheckResult& GetFailedCheck() const { return failedCheck_; }
  // Why the last operation returned 0; empty after success.
  const std::string& GetError() const { return error_; }

 protected:
  // Called as each stage of a Boolean or plane cut ends; does nothing here. An exception thrown
  // from it fails the operation the way any failure inside it does.
  virtual void StepDone(Passo) {}

 private:
  void BeginOperation();
  // Empties the output, keeps the cause and shows it when asked; returns 0.
  int Fail(CArrayStlParti& output, const std::string& cause);
  int RunBoolean(int mode, const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart);
  // Replaces the output's parts by result (one part, or one per connected piece), each rounded,
  // cleaned of degenerate triangles and repaired as the settings ask. name is a copy: the part
  // it comes from may be one of those replaced.
  void Assemble(CArrayStlParti& output, CArrayOggetti3D& result, bool singlePart, std::string name);

  int intersectingPairs_ = 0;
  int coplanarPairs_ = 0;
  wing::MeshCheckResult failedCheck_;
  std::string error_;
};

// Appends one part: the closed prism over a polyline or region outline between heights z1 and z2
// (either order). The outline is closed, simplified and fitted at half the tolerance and its arcs
// are replaced by chords within it. 1; 0 with the new part removed again when the outline is not
// a polyline or region or has fewer than 3 points.
int CreaPrismaDaProfilo(CArrayStlParti& output, const CCadElement& outline, double z1, double z2, double tolerance);
// The same over the circle of the given centre and radius, made with the given chord tolerance.
// 0 without adding a part when the radius is below the drawing tolerance.
int CreaPrismaCerchio(CArrayStlParti& output, double cx, double cy, double radius, double z1, double z2,
                      double tolerance);
