// A display list turned into something else than pixels: new line, arc and circle elements of a
// container (explode), or entities of the drawing-exchange writer. Pieces not longer than the
// drawing tolerance in x or y are left out of both, fill seeds too.
#include <cmath>
#include <string>
#include <utility>

#include "annotation/render/DxfEntityWriter.h"
#include "annotation/render/LinePattern.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/StileTesto.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/construction/Construct.h"

using namespace annotation;

namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;
// DXF line widths are pen widths in tenths of the lineweight's hundredths of a millimetre.
constexpr double kDxfWidthPerLineweight = 0.2;
// A glyph's TEXT height from its style's height: the style height is the cell, the entity's the capitals.
constexpr double kGlyphHeightFactor = 2.0 / 3.0;

bool SpansTolerance(const VessaPoint& a, const VessaPoint& b) {
  const double t = GetModelTolerance();
  return std::fabs(b.x - a.x) > t || std::fabs(b.y - a.y) > t;
}

// Walks the primitives in world coordinates, with the start point of line-to pieces.
template <typename Visit>
void ForEachWorldPiece(const std::vector<CLinePatternItem>& items, double ox, double oy, Visit visit) {
  VessaPoint last{ox, oy};
  for (const CLinePatternItem& item : items) {
    const VessaPoint p{ox + item.x1, oy + item.y1};
    VessaPoint end = last;
    switch (item.kind) {
      case kPrimLine:
      case kPrimBoundaryLine:
        end = {ox + item.a, oy + item.b};
        visit(item, p, end);
        break;
      case kPrimLineTo:
        end = {ox + item.a, oy + item.b};
        visit(item, last, end);
        break;
      case kPrimArc:
      case kPrimBoundaryArc:
        end = {p.x + item.c * std::cos(item.a + item.b), p.y + item.c * std::sin(item.a + item.b)};
        visit(item, p, end);
        break;
      default:
        visit(item, p, end);
        break;
    }
    last = end;
  }
}

}  // namespace

int CLinePattern::Explode(CVessaCurves& target, std::int16_t colour, std::int16_t layer,
                          std::int16_t lineweight) const {
  int added = 0;
  std::int16_t current = colour;
  auto newElement = [&]() -> CCadElement& {
    CCadElement* element = target.NewElement();
    element->SetColor(current);
    element->SetLayer(layer);
    element->SetLineweight(lineweight);
    ++added;
    return *element;
  };
  ForEachWorldPiece(
      items_, m_dOrigX, m_dOrigY, [&](const CLinePatternItem& item, const VessaPoint& start, const VessaPoint& end) {
        switch (item.kind) {
          case kPrimLine:
          case kPrimBoundaryLine:
          case kPrimLineTo:
            if (SpansTolerance(start, end))
              newElement().SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(start, end)), ElementPayload{});
            break;
          case kPrimArc:
          case kPrimBoundaryArc: {
            CCadElement& arc = newElement();
            arc.AddArcSegment(start, item.c, item.a, item.b, item.b >= 0.0f ? 1 : -1, false);
            arc.SetGeometry(kTypeArc, arc.DetachCurve(), ElementPayload{});
            break;
          }
          case kPrimCircle:
            newElement().SetCircleCurve(start, item.c);
            break;
          case kPrimPen:
            current = item.colour >= 0 ? item.colour : colour;
            break;
          default:
            break;  // fill seeds and glyphs have no element of their own
        }
      });
  return added;
}

void CLinePattern::WriteDxf(IDxfEntityWriter& writer, std::int16_t defaultColour, const CStileTesto* textStyle) const {
  ForEachWorldPiece(items_, m_dOrigX, m_dOrigY,
                    [&](const CLinePatternItem& item, const VessaPoint& start, const VessaPoint& end) {
                      if (item.kind != kPrimLineTo && item.kind != kPrimFillSeed && item.colour != kPrimColourKeepPen)
                        writer.SetColour(item.colour >= 0 ? item.colour : defaultColour);
                      switch (item.kind) {
                        case kPrimLine:
                        case kPrimBoundaryLine:
                        case kPrimLineTo:
                          if (SpansTolerance(start, end)) writer.AddLine(start, end);
                          break;
                        case kPrimArc:
                        case kPrimBoundaryArc: {
                          // Entities run counter-clockwise: a clockwise arc starts at its end.
                          double from = item.a, to = item.a + item.b;
                          if (item.b < 0.0f) std::swap(from, to);
                          writer.AddArc(start, item.c, from * kRadiansToDegrees, to * kRadiansToDegrees);
                          break;
                        }
                        case kPrimCircle:
                          writer.AddCircle(start, item.c);
                          break;
                        case kPrimFillSeed:
                          break;
                        case kPrimPen:
                          writer.SetLineWidth(std::trunc(item.c * kDxfWidthPerLineweight));
                          break;
                        default:
                          if (textStyle)
                            writer.AddText(std::string(1, static_cast<char>(item.kind)), start, start,
                                           textStyle->height * kGlyphHeightFactor, item.c * kRadiansToDegrees,
                                           textStyle->widthFactor, 0);
                          break;
                      }
                    });
}
