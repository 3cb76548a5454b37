// CLinePattern: an element's display list, a flat list of small primitives (lines, arcs, circles,
// fill seeds, pen changes, glyphs) kept in floats relative to the first point ever added. Built
// once from the element's geometry and linetype (dashes, zigzags, symbols), replayed on every paint
// through the render context, exploded into elements or handed to a DXF entity writer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/services/Services.h"
#include "kernel/Records.h"

class CCadDC;
class CCadElement;
class CStileTesto;
class CTipoLinea;
class CVessaCurves;
namespace annotation {
class IDxfEntityWriter;
}

namespace annotation {
// Primitive kinds; 8 to 255 are glyphs whose kind is the character code.
enum LinePatternKind : std::uint8_t {
  kPrimLine = 0,
  kPrimLineTo = 1,        // from the end of the previous primitive
  kPrimArc = 2,           // centre, start angle, signed sweep (radians), radius
  kPrimCircle = 3,        // centre, radius
  kPrimBoundaryLine = 4,  // drawn solid in the fill-boundary colour
  kPrimBoundaryArc = 5,
  kPrimFillSeed = 6,  // seed point, width and height of the region
  kPrimPen = 7,       // lineweight in hundredths of a millimetre; negative: the element's
  kPrimFirstGlyph = 8,
  kPrimUnset = 255,
};
}  // namespace annotation

// Primitive colours besides palette indexes.
inline constexpr std::int16_t kPrimColourOfElement = -1;  // the context's m_crColoreFisso
inline constexpr std::int16_t kPrimColourKeepPen = -99;   // no pen is selected for it

// One primitive. Points are relative to the list origin; a, b, c by kind (see LinePatternKind).
struct CLinePatternItem {
  std::uint8_t kind = annotation::kPrimUnset;
  std::int16_t colour = kPrimColourOfElement;
  float x1 = 0.0f, y1 = 0.0f;
  float a = 0.0f, b = 0.0f, c = 0.0f;
};

namespace annotation {
// One entry of the pattern scaled for this element: length along the curve, sideways offset
// (to the left of the travel), pen down.
struct LinePatternStep {
  double length = 0.0;
  double offset = 0.0;
  std::uint8_t penDown = 1;
};
}  // namespace annotation

class CLinePattern : public ElementDisplayList {
 public:
  CLinePattern() = default;
  CLinePattern(const CLinePattern& other) { Copy(other); }
  CLinePattern& operator=(const CLinePattern& other);

  // ElementDisplayList.
  std::unique_ptr<ElementDisplayList> Clone() const override { return std::make_unique<CLinePattern>(*this); }
  // Lines and line-to pieces spanning more than the drawing tolerance in x or y become line
  // elements, arcs arc elements, circles circle elements; each gets the colour current at it (a
  // pen change's index, the given colour for negative ones), the layer and the lineweight.
  // Fill seeds and glyphs are dropped. Returns the number of elements added.
  int Explode(CVessaCurves& target, std::int16_t colour, std::int16_t layer, std::int16_t lineweight) const override;

  // ---- Clearing and copying. The origin survives RemoveAll.
  void RemoveAll() { items_.clear(); }
  // Copies the origin and appends copies of other's primitives.
  void Copy(const CLinePattern& other);
  // Sets the origin only while it is unset.
  void SetOrigin(double x, double y);
  const std::vector<CLinePatternItem>& Items() const { return items_; }
  bool IsEmpty() const { return items_.empty(); }

  // ---- Primitive builders (world points).
  void AddLine(const VessaPoint& start, const VessaPoint& end, std::int16_t colour, bool boundary = false);
  void AddLineTo(const VessaPoint& end);
  void AddArc(const VessaPoint& centre, double radius, double startAngle, double sweep, std::int16_t colour,
              bool boundary = false);
  void AddCircle(const VessaPoint& centre, double radius, std::int16_t colour);
  void AddFill(const VessaPoint& seed, std::int16_t colour, double width, double height);
  void AddPen(std::int16_t colour, std::int16_t lineweight);
  void AddGlyph(std::uint8_t character, const VessaPoint& baseline, double angle);

  // ---- Pattern builders. scale is the element's factor (its linetype scale times the context's
  // ---- pattern scales); a null linetype adds plain primitives.
  // The linetype's entries scaled (or stretched to a whole number of repeats over fitLength when
  // its fit flag is set and fitLength > 0) into m_tratti and m_dLunghezzaPattern.
  void BuildDashes(const CTipoLinea& linetype, double fitLength, double scale);
  void AddLineWithLinetype(const VessaPoint& start, const VessaPoint& end, const CTipoLinea* linetype, double scale,
                           std::int16_t colour);
  // Continues the walk from the current point (last-segment flag off).
  void LineToWithLinetype(const VessaPoint& end, const CTipoLinea* linetype);
  // phase: the pattern distance at which the line begins, so parallel hatch lines keep in step.
  void AddLineWithLinetypePhase(const VessaPoint& start, const VessaPoint& end, const CTipoLinea* linetype,
                                double scale, std::int16_t colour, double phase);
  void AddArcWithLinetype(const VessaPoint& centre, double radius, double startAngle, double sweep,
                          const CTipoLinea* linetype, double scale, std::int16_t colour);
  void AddCircleWithLinetype(const VessaPoint& centre, double radius, const CTipoLinea* linetype, double scale,
                             std::int16_t colour);

  // ---- The walk: MoveTo starts it; segment walks carry entry and consumed length across vertices.
  void MoveTo(const VessaPoint& point, std::int16_t colour);
  void WalkSegment(const VessaPoint& end, bool zigzag, bool lastSegment);
  void WalkArc(const VessaPoint& centre, double radius, double startAngle, double sweep, const VessaPoint& arcEnd,
               bool zigzag, bool lastSegment);
  void LineToIfStarted(const VessaPoint& end);

  // How a pattern builder lays a linetype over a curve of this length (BuildDashes first).
  enum class Laying { kPlain, kNothing, kPattern };
  // The common rule: no linetype or a continuous one plain; a dashed one with fewer than two
  // entries nothing (unless singleEntryLaid); a pattern under ten drawing tolerances, one that
  // cannot advance (skipsLeadEntry: the walk never lays entry 0) or one that would repeat more
  // than kMaxRepeats times over length plain.
  Laying PrepareLinetype(const CTipoLinea* linetype, double length, double scale, bool singleEntryLaid,
                         bool skipsLeadEntry = false);
  // Repeats of the pattern one curve may take; a finer pattern is drawn as a plain curve, so a
  // tiny pattern scale cannot turn one element into millions of primitives.
  static constexpr double kMaxRepeats = 100000.0;

  // ---- Replay and conversion.
  // Replays every primitive through the context's canvas (owner may be null).
  void Draw(CCadDC& dc, const CCadElement* owner) const;
  // LINE, ARC, CIRCLE and (with a text style) one-character TEXT entities.
  void WriteDxf(annotation::IDxfEntityWriter& writer, std::int16_t defaultColour, const CStileTesto* textStyle) const;

  // ---- The walk state (see MoveTo), the scaled pattern and the origin.
  double m_dPosX = 0.0, m_dPosY = 0.0;
  double m_dOffX = 0.0, m_dOffY = 0.0;
  std::int32_t m_bOffValido = 0;
  std::int32_t m_nTratto = -1;
  double m_dConsumato = 0.0;
  std::int32_t m_bPrimoPezzo = 1;
  std::int16_t m_nColore = kPrimColourOfElement;
  std::vector<annotation::LinePatternStep> m_tratti;
  double m_dLunghezzaPattern = 0.0;
  mutable std::int32_t m_nStileSalvato = 0;
  double m_dOrigX = 0.0, m_dOrigY = 0.0;
  std::uint8_t m_bOrigine = 0;

 private:
  CLinePatternItem& Append(std::uint8_t kind, std::int16_t colour);
  float RelX(double x) const { return static_cast<float>(x - m_dOrigX); }
  float RelY(double y) const { return static_cast<float>(y - m_dOrigY); }
  int NextEntry() const;
  void WalkZigzag(const VessaPoint& end, bool lastSegment);
  // One entry end of a zigzag walk: the piece from the previous offset point to offsetPoint.
  void EmitZigzagPiece(const VessaPoint& offsetPoint, int entry, bool firstEndOfSegment);
  void WalkArcPlain(const VessaPoint& centre, double radius, double startAngle, double sweep);
  void WalkArcZigzag(const VessaPoint& centre, double radius, double startAngle, double sweep, const VessaPoint& arcEnd,
                     bool lastSegment);
  void LayWholeArc(const VessaPoint& centre, double radius, double startAngle, double sweep);
  void LayWholeArcZigzag(const VessaPoint& centre, double radius, double startAngle, double sweep);

  std::vector<CLinePatternItem> items_;
};

namespace annotation {
// The fill-boundary colour of a COLORREF: red lowered by one step (0 becomes 1), so a boundary
// never equals a fill of the region's own colour.
std::uint32_t FillBoundaryColour(std::uint32_t colour);
}  // namespace annotation
