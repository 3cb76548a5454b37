// Layout of a linear dimension (element type 17) over plain points: where the dimension line
// lies for each subkind, how much of it the text takes, whether text and arrowheads fit between
// the extension lines, where the text goes, and the segments and arrowheads the display draws.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "kernel/Records.h"

class CStileQuota;

namespace annotation {
// Subkinds of a linear dimension; any other stored value turns the line by the stored angle.
enum LinearDimSubkind : std::int16_t {
  kLinearDimAutomatic = 0,
  kLinearDimHorizontal = 1,
  kLinearDimVertical = 2,
  kLinearDimAligned = 3,
  kLinearDimRotated = 4,
};

// The stored geometry of a linear dimension, in the payload's member order. B1 = B2 means the
// dimension line is drawn whole; L1 = L2 means there is no text leader.
struct LinearDimGeometry {
  VessaPoint p0{0.0, 0.0};
  VessaPoint p1{0.0, 0.0};
  std::array<std::int32_t, 4> reserved{};
  VessaPoint x1{0.0, 0.0};
  VessaPoint x2{0.0, 0.0};
  VessaPoint b1{0.0, 0.0};
  VessaPoint b2{0.0, 0.0};
  VessaPoint l1{0.0, 0.0};
  VessaPoint l2{0.0, 0.0};
  double angle = 0.0;  // radians, from X1 toward X2
  std::int16_t subkind = kLinearDimAutomatic;
  double obliqueAngle = 0.0;  // radians
  std::uint8_t obliqueOn = 0;
  std::uint8_t textAngleFixed = 0;
  double textAngle = 0.0;  // radians
  std::uint8_t textPlacedByUser = 0;
  VessaPoint textPosition{0.0, 0.0};
  // |X2 - X1|; not stored, 0 after a read until the line is set or the display is built.
  double length = 0.0;
};

// The values of the dimension style the linear layout and display read. Lengths are before the
// overall scale, as the style holds them.
struct LinearDimStyleValues {
  double overallScale = 1.0;
  double arrowSize = 0.0;
  double textGap = 0.0;
  double extensionBeyond = 0.0;  // extension lines past the dimension line
  double extensionOffset = 0.0;  // gap between a definition point and its extension line
  bool fixedExtension = false;
  double fixedExtensionLength = 0.0;
  double dimLineExtension = 0.0;  // dimension line past tick arrowheads
  int arrowhead1 = 0;
  int arrowhead2 = 0;
  bool suppressDimLine1 = false;
  bool suppressDimLine2 = false;
  bool suppressExtLine1 = false;
  bool suppressExtLine2 = false;
  bool suppressOutsideArrowheads = false;
  int verticalPosition = 0;    // 0 centred on the line, otherwise above it
  int horizontalPosition = 0;  // 0 centre, 1 / 2 next to extension line 1 / 2, 3 / 4 over them
  int alignment = 0;           // 0 horizontal, 1 aligned with the line, 2 aligned inside only
  int fitMode = 0;
  int textMovement = 0;  // where text that does not fit goes: 0 past arrowhead 2, 1 off the line
  bool userPlacedText = false;
};
}  // namespace annotation

namespace annotation {
// The style's values as the linear layout reads them (the flags true when not 0). The linear and
// arc-length kinds take them as they are; the angular kind reads two of its flags its own way.
LinearDimStyleValues LinearDimStyleValuesOf(const CStileQuota& s);

// Sets the dimension line through location: clears the reserved words, takes location as the
// user's text position when the style says texts are placed by the user, resolves an automatic
// subkind (a location beside P0-P1 makes it vertical, else horizontal), finds X1 and X2 where the
// line meets the (possibly oblique) extension lines, and sets the length and angle from them.
void SetLinearDimLine(LinearDimGeometry& g, const LinearDimStyleValues& style, const VessaPoint& location);

// The length of dimension line the text box takes (text of total size width x height); sets B1
// and B2 where a centred text breaks the line. 0 for texts over an extension line.
double LinearDimTextLength(LinearDimGeometry& g, const LinearDimStyleValues& style, double width, double height);
}  // namespace annotation

namespace annotation {
// Whether the arrowheads and the text stay between the extension lines, by the style's fit mode,
// for text length textLength, arrow room arrowRoom (both arrowheads) and line length length.
struct DimFit {
  bool arrowsInside;
  bool textInside;
};
}  // namespace annotation
namespace annotation {
DimFit LinearDimFit(int fitMode, double textLength, double arrowRoom, double length);

// The layout after the text was measured: text angle, fit of text and arrowheads, text position,
// break points and the text leader. hitTolerance is the length within which the text position
// counts as lying on the dimension line.
void LayoutLinearDim(LinearDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                     double hitTolerance);
}  // namespace annotation

namespace annotation {
struct DimSegment {
  VessaPoint a;
  VessaPoint b;
};
}  // namespace annotation

namespace annotation {
// The pieces of the dimension line list: the line (whole, or the two parts up to the breaks, with
// the extension past tick arrowheads) and the text leader.
std::vector<DimSegment> LinearDimLineSegments(const LinearDimGeometry& g, const LinearDimStyleValues& style);

// Extension line 1 and 2, each absent when the style suppresses it.
std::array<std::optional<DimSegment>, 2> LinearDimExtensionSegments(const LinearDimGeometry& g,
                                                                    const LinearDimStyleValues& style);
}  // namespace annotation

namespace annotation {
struct DimArrowheadPlace {
  int kind;
  VessaPoint tip;
  double angle;  // radians, the direction the arrowhead points
};
}  // namespace annotation

namespace annotation {
// The two arrowheads as the dimension draws them; each absent when suppressed.
std::array<std::optional<DimArrowheadPlace>, 2> LinearDimArrowheads(const LinearDimGeometry& g,
                                                                    const LinearDimStyleValues& style);

// True for the arrowhead kinds drawn as ticks, which the dimension line runs past.
bool IsTickArrowheadKind(int kind);
}  // namespace annotation
