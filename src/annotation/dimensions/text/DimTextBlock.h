// Where the pieces of a dimension's text go: the primary block (main text, tolerance column,
// suffix) and the alternate-unit block beside or below it, each piece with its insertion point,
// alignment code and height, turned with the text about the block's centre.
#pragma once
#include <string>
#include <vector>

#include "annotation/dimensions/styles/StileQuota.h"
#include "kernel/Records.h"

// Alignment codes of single-line text elements that the block uses.
inline constexpr int kDimTextMiddleCentre = 4;
inline constexpr int kDimTextTopCentre = 8;
inline constexpr int kDimTextBottomCentre = 14;
// A symmetric tolerance alone sits this fraction of the block height below the centre (position 0).
inline constexpr double kDimSingleToleranceDrop = 0.4;
// Single tolerance positions.
inline constexpr int kSingleToleranceBottom = 0;
inline constexpr int kSingleToleranceMiddle = 1;
inline constexpr int kSingleToleranceTop = 2;

namespace annotation {
struct DimTextPiece {
  std::string text;
  VessaPoint at{0, 0};
  int alignment = kDimTextMiddleCentre;
  double height = 0;  // drawing units
};
}  // namespace annotation

namespace annotation {
// The pieces of the block centred on p with text angle a (radians): primary pieces and metrics
// slots 0 to 3, alternate pieces and slots 4 to 7 (the alternate block only when it has text).
// Texts are the style's overall scale x text height high, tolerance pieces that x the tolerance
// height factor. Empty pieces are left out.
std::vector<DimTextPiece> LayoutDimTextBlock(const CStileQuota& style, const DimTextPieces& primary,
                                             const DimTextPieces& alternate, const DimTextMetrics& metrics,
                                             VessaPoint p, double a);
}  // namespace annotation
