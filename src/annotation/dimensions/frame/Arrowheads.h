// The twenty arrowhead kinds that end dimension and leader lines: their display and exchange
// names, the exact world-unit shape of each kind at any size and direction, its drawing through
// the render context, and the one SOLID every kind becomes in an exchange file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/Records.h"

class CCadDC;
namespace annotation {
class IDxfEntityWriter;
}

namespace annotation {
// The 16-bit kind numbers stored in dimension styles.
enum ArrowheadKind : std::int16_t {
  kArrowClosedFilled = 0,
  kArrowClosedBlank = 1,
  kArrowClosed = 2,
  kArrowDot = 3,
  kArrowArchitecturalTick = 4,
  kArrowOblique = 5,
  kArrowOpen = 6,
  kArrowOrigin = 7,
  kArrowOrigin2 = 8,
  kArrowRightAngle = 9,
  kArrowOpen30 = 10,
  kArrowDotSmall = 11,
  kArrowDotBlank = 12,
  kArrowDotSmallBlank = 13,
  kArrowBox = 14,
  kArrowBoxFilled = 15,
  kArrowDatumTriangle = 16,
  kArrowDatumTriangleFilled = 17,
  kArrowIntegral = 18,
  kArrowNone = 19,
};
}  // namespace annotation
inline constexpr int kArrowheadKindCount = 20;

// The two name lists of the kinds, in kind order: display names from the string table and the
// block names of the exchange format. Made on the stack for one import or export.
class CTipiFreccia {
 public:
  CTipiFreccia();
  // The exchange name of kind; "CLOSEDFILLED" for any kind outside 1 to 19.
  std::string GetDxfName(std::int16_t kind) const;
  // The kind whose exchange name equals name without regard to case, 0 (closed filled) when none
  // does. Exchange files name the arrowhead blocks with a leading "_" ("_CLOSED"), which is
  // dropped before the comparison so that such names keep their kind.
  std::int16_t FindDxfName(const std::string& name) const;
  const std::vector<std::string>& DisplayNames() const { return displayNames_; }
  const std::vector<std::string>& DxfNames() const { return dxfNames_; }

 private:
  std::vector<std::string> displayNames_;
  std::vector<std::string> dxfNames_;
};

namespace annotation {
// What a closed shape is filled with: nothing, the caller's fill colour, or the blank fill (white
// when printing, the view's background on screen).
enum class ArrowFill { None, Colour, Blank };

// One drawing step of an arrowhead in drawing units.
struct ArrowheadPiece {
  enum class Shape {
    Polygon,   // points, closed, filled as fill says
    Polyline,  // points, open, outline only
    Ellipse,   // in the square centre +- half, filled as fill says
    Circle,    // outline of the circle in the square centre +- half
    Arc,       // of the circle in the square centre +- half, from points[0] to points[1], counter-clockwise
  };
  Shape shape = Shape::Polygon;
  ArrowFill fill = ArrowFill::None;
  std::vector<VessaPoint> points;
  VessaPoint centre{0, 0};
  double half = 0;
};
}  // namespace annotation

namespace annotation {
// The pieces of an arrowhead of kind and size (drawing units) with its tip at tip, pointing in
// direction (radians). Kinds 9 (right angle), 19 and any kind outside 0 to 18 give none.
std::vector<ArrowheadPiece> ArrowheadGeometry(int kind, double size, VessaPoint tip, double direction);
}  // namespace annotation

// Draws the arrowhead with the pen the caller selected; closed kinds fill with fillColour (a
// COLORREF) or the blank fill. 1 when something was drawn, 0 otherwise.
int DrawArrowhead(CCadDC& dc, int kind, double size, VessaPoint tip, double direction, std::uint32_t fillColour);

// Every kind goes to an exchange file as the outline of kind 0: one SOLID with the corners tip,
// the two base corners and tip again.
void WriteArrowheadDxf(annotation::IDxfEntityWriter& writer, int kind, double size, VessaPoint tip, double direction);
