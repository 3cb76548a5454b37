// What a region needs of the render context to paint its inside (fill switch, palette, hatch
// library, scale factors, clip, print rotation), and the path helpers the region operations and
// the hatch walk share. Annotation's CCadDC fills the settings for each paint.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/values/Rettangolo.h"
#include "kernel/Records.h"

class IHatchLibrary;

struct RegionFillSettings {
  bool fillOn = true;                      // regions are filled only when it is on
  const std::uint32_t* palette = nullptr;  // 256 COLORREF values; none in previews
  const IHatchLibrary* hatches = nullptr;  // the drawing's hatch library
  std::optional<CRettangolo> worldClip;    // world clip rectangle
  // Hatch scale factors: display scale, world-to-paper divisor and paper scale.
  double displayScale = 1.0;
  double worldToPaper = 1.0;
  double paperScale = 1.0;
  // Option "MinAreaRegioneHatchPixels": regions smaller on screen (square pixels) are not filled.
  int minAreaPixels = 4;
  // The canvas draws in a rubber-band mode (XOR): a fill would not come off again.
  bool rubberBand = false;
  // Print rotation: the clip rectangle turns with the page.
  bool printRotation = false;
  double printAngle = 0;  // radians
  double printOffsetX = 0, printOffsetY = 0;
  // COLORREF the element is being drawn in; -1: the context's element colour. Reset after a fill.
  std::int32_t currentColour = -1;
};

// ---- Path helpers (vertices x, y, bulge; the bulge belongs to the segment leaving the vertex).
// Signed area of a closed path with its arc segments (counter-clockwise positive); 0 otherwise.
double RegionPathSignedArea(const VessaCurve* path);
// Reverses a path in place (vertex order and bulge signs).
void RegionPathReverse(VessaCurve* path);
// Makes the last vertex of a path exactly its first.
void RegionPathCloseExactly(VessaCurve* path);
// 0 inside, 1 outside, 2 on the curve, 3 undecided (the kernel's even-odd test).
int RegionClassifyPoint(const VessaCurve* loop, const VessaPoint& point);
// Number of points where a and b meet.
int RegionCountIntersections(const VessaCurve* a, const VessaCurve* b);
// Closed and crossing itself nowhere but at its closing point.
bool RegionIsSimpleClosed(const VessaCurve* curve);
// The outline of a path as points (arcs tessellated within chordTolerance), last point = first.
std::vector<VessaPoint> RegionLoopPoints(const VessaCurve* path, double chordTolerance);

class CCadElement;
class CPointList;
// Appends to out where line meets the region's boundary and holes (flag 1 each).
void RegionIntersectLine(CCadElement& region, const VessaCurve* line, CPointList& out);
// Stamps the symbol grids (tiles) of pattern patternIndex of library over the region: every
// lattice point inside the boundary and in no hole gets the grid's symbol through
// StampHatchSymbol, the whole drawn turned about the world origin by the angle of (cosine, sine).
// Returns the number of points stamped; the lattice walk is capped.
class RenderContext;
struct CTratteggio;
int StampRegionSymbolGrids(CCadElement& region, RenderContext& context, const IHatchLibrary& library, int patternIndex,
                           const CTratteggio& pattern, double cosine, double sine);
// Stamps the symbols the linetypes of pattern's line families place along their lines: on every
// line of a family (the lines the hatch draws), the placement's symbol at its scaled start offset
// and then every scaled spacing both ways, at each point inside the boundary and in no hole,
// through StampHatchLineSymbol; turned with the line when the placement follows it. Returns the
// number of points stamped; each walk is capped.
int StampRegionLineSymbols(CCadElement& region, RenderContext& context, const IHatchLibrary& library, int patternIndex,
                           const CTratteggio& pattern, double cosine, double sine);
// The render context's part of a hatch line's scale: display scale / world-to-paper divisor (1
// when it is zero) x paper scale.
double RegionHatchContextScale(const RegionFillSettings& settings);
// Constant alpha of a flat fill: (100 - transparency) * 255 / 100 in integers (40 gives 153).
std::uint8_t RegionFillAlpha(int transparency);
