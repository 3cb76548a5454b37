// Region element (type 12): the payload beside the outer boundary (the element's own path curve):
// the holes, each a closed polyline element in a small container of the payload, the inner point,
// and the fill and hatch settings with the hatch lines generated from them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"

class CCadElement;
class CFile;
class CVessaCurves;

// One generated hatch piece in world units. Dashed pieces run from `from` to `to` with the
// family's linetype scaled by `scale`, starting at the pattern phase `phase`.
struct RegionHatchPiece {
  VessaPoint from{0, 0};
  VessaPoint to{0, 0};
  std::int32_t family = 0;  // index of the pattern's line family
  bool dashed = false;
  double scale = 1.0;
  double phase = 0;
};

// The hatch lines of one region, generated once and reused on every repaint. The key values say
// what they were generated for; a paint with another pattern or other scale factors regenerates.
struct RegionHatchCache {
  std::vector<RegionHatchPiece> pieces;
  std::int32_t pattern = -1;
  double contextScale = 1.0;  // display scale / world-to-paper divisor * paper scale
};

struct CRegionData {
  CRegionData();
  ~CRegionData();
  // Copies follow Copy: settings and holes, never the hatch lines.
  CRegionData(const CRegionData& other);
  CRegionData& operator=(const CRegionData& other);
  CRegionData(CRegionData&&) noexcept;
  CRegionData& operator=(CRegionData&&) noexcept;

  // flag 1: computed and valid; 255: invalidated by a change of the holes; 0: never computed.
  CPunto2D innerPoint;
  std::int16_t fillColour = -1;  // palette index; -1 the element's drawing colour
  std::uint8_t showBoundary = 1;
  std::uint8_t transparency = 0;  // percent, 0 opaque .. 100 invisible
  std::int16_t hatchStyle = -1;   // index in the hatch library; -1 flat fill
  double hatchScale = 1.0;
  double hatchAngle = 0;  // radians
  std::unique_ptr<RegionHatchCache> hatchCache;
  std::unique_ptr<CVessaCurves> holes;  // one closed polyline element per hole, or none

  // Copies the settings and the inner point, drops its own hatch lines, and replaces its holes
  // with copies of the other's (no container when the other has none).
  void Copy(const CRegionData& other);
  int GetHoleCount() const;
  // Hole i, or null for a bad index.
  CCadElement* GetHole(int i) const;
  // With check, 0 for a hole that is not a simple closed element. Appends the hole converted to a
  // closed polyline (or a copy of the hole itself when it cannot be converted) and invalidates a
  // valid inner point. Returns 1.
  int AddHole(const CCadElement& hole, bool check, bool fitArcs, int fitOption);
  // Appends an empty element (the record reader fills it) and returns it.
  CCadElement* AddEmptyHole();
  // 0 for a bad index; else deletes hole i and returns 1.
  int RemoveHole(int i);
  // Holes by area: mode 0 largest first, otherwise smallest first.
  void SortHolesByArea(int mode);
  // The hole indices in the order SortHolesByArea(mode) puts the holes in.
  std::vector<int> HoleOrderByArea(int mode) const;
  bool IsInnerPointValid() const { return innerPoint.flag == 1; }
  void GetInnerPoint(CPunto2D& out) const { out = innerPoint; }
  void SetInnerPoint(const CPunto2D& point) { innerPoint = point; }
};

// out becomes source as a closed polyline (type 6) a region can use as a loop: circles as two
// half-circle arcs from angle 0, polylines, regions, texts, pictures and attributes as a copy of
// their curve, splines, ellipses and smart shapes as their display path. Other types leave out
// empty (type 0). fitArcs replaces runs of vertices by arcs (not available here: see the .cpp).
void ConvertToRegionLoop(CCadElement& source, CCadElement& out, bool fitArcs, int fitOption);

// Writes the region's own fields of the element record (fill settings, boundary, holes), which follows
// the common fields directly: unlike the other payload types a region stores no frame path first.
// Returns 1.
int WriteRegionRecord(const CCadElement& element, CFile& f);
// Reads those fields and gives the element its boundary as curve and its payload.
// Returns 1, or CCadElement::kRecordBroken when the record cannot be read to its end.
int ReadRegionRecord(CCadElement& element, CFile& f);
