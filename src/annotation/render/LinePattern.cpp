// The display list's primitives, origin and copies, the scaled pattern of a linetype, the common
// rule that decides whether a pattern is laid at all, and the builders of whole lines, arcs and
// circles with a linetype. The walks along segments are in LinePatternWalk.cpp.
#include "annotation/render/LinePattern.h"

#include <algorithm>
#include <cmath>

#include "annotation/styles/lines/Linetypes.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"

using namespace annotation;

namespace {

// The geometric zero of the display lists.
constexpr double kTwoPi = 6.283185307179586;
// A pattern shorter than this many drawing tolerances is not resolved on screen: drawn plain.
constexpr double kTolerancesPerPattern = 10.0;

}  // namespace

CLinePattern& CLinePattern::operator=(const CLinePattern& other) {
  if (&other == this) return *this;
  items_.clear();
  m_bOrigine = 0;
  Copy(other);
  return *this;
}

void CLinePattern::Copy(const CLinePattern& other) {
  m_dOrigX = other.m_dOrigX;
  m_dOrigY = other.m_dOrigY;
  m_bOrigine = other.m_bOrigine;
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

void CLinePattern::SetOrigin(double x, double y) {
  if (m_bOrigine) return;
  m_dOrigX = x;
  m_dOrigY = y;
  m_bOrigine = 1;
}

CLinePatternItem& CLinePattern::Append(std::uint8_t kind, std::int16_t colour) {
  CLinePatternItem& item = items_.emplace_back();
  item.kind = kind;
  item.colour = colour;
  return item;
}

void CLinePattern::AddLine(const VessaPoint& start, const VessaPoint& end, std::int16_t colour, bool boundary) {
  SetOrigin(start.x, start.y);
  CLinePatternItem& item = Append(boundary ? kPrimBoundaryLine : kPrimLine, colour);
  item.x1 = RelX(start.x);
  item.y1 = RelY(start.y);
  item.a = RelX(end.x);
  item.b = RelY(end.y);
}

void CLinePattern::AddLineTo(const VessaPoint& end) {
  SetOrigin(end.x, end.y);
  CLinePatternItem& item = Append(kPrimLineTo, kPrimColourOfElement);
  item.a = RelX(end.x);
  item.b = RelY(end.y);
}

void CLinePattern::AddArc(const VessaPoint& centre, double radius, double startAngle, double sweep, std::int16_t colour,
                          bool boundary) {
  SetOrigin(centre.x, centre.y);
  CLinePatternItem& item = Append(boundary ? kPrimBoundaryArc : kPrimArc, colour);
  item.x1 = RelX(centre.x);
  item.y1 = RelY(centre.y);
  item.a = static_cast<float>(startAngle);
  item.b = static_cast<float>(sweep);
  item.c = static_cast<float>(radius);
}

void CLinePattern::AddCircle(const VessaPoint& centre, double radius, std::int16_t colour) {
  SetOrigin(centre.x, centre.y);
  CLinePatternItem& item = Append(kPrimCircle, colour);
  item.x1 = RelX(centre.x);
  item.y1 = RelY(centre.y);
  item.c = static_cast<float>(radius);
}

void CLinePattern::AddFill(const VessaPoint& seed, std::int16_t colour, double width, double height) {
  SetOrigin(seed.x, seed.y);
  CLinePatternItem& item = Append(kPrimFillSeed, colour);
  item.x1 = RelX(seed.x);
  item.y1 = RelY(seed.y);
  item.a = static_cast<float>(width);
  item.b = static_cast<float>(height);
}

void CLinePattern::AddPen(std::int16_t colour, std::int16_t lineweight) {
  Append(kPrimPen, colour).c = static_cast<float>(lineweight);
}

void CLinePattern::AddGlyph(std::uint8_t character, const VessaPoint& baseline, double angle) {
  SetOrigin(baseline.x, baseline.y);
  // Codes below the first glyph kind are primitive kinds, not characters.
  CLinePatternItem& item = Append(std::max<std::uint8_t>(character, kPrimFirstGlyph), kPrimColourOfElement);
  item.x1 = RelX(baseline.x);
  item.y1 = RelY(baseline.y);
  item.c = static_cast<float>(angle);
}

void CLinePattern::BuildDashes(const CTipoLinea& linetype, double fitLength, double scale) {
  const double c = scale * linetype.scale;
  const double p = linetype.PatternLength();
  double factor = c;
  m_dLunghezzaPattern = c * p;
  if (linetype.adjustPatternLength && fitLength > tolerance::kZeroLength && std::fabs(c * p) > tolerance::kZeroLength) {
    // Stretched to a whole number of repeats: the pattern then ends where the curve ends.
    const double repeats = std::max(1.0, std::trunc(fitLength / (c * p) + 0.5));
    m_dLunghezzaPattern = fitLength / repeats;
    factor = m_dLunghezzaPattern / p;
  }
  m_tratti.clear();
  m_tratti.reserve(linetype.dashes.size());
  for (const LinetypeDash& d : linetype.dashes) m_tratti.push_back({d.x * factor, d.y * factor, d.penDown});
}

CLinePattern::Laying CLinePattern::PrepareLinetype(const CTipoLinea* linetype, double length, double scale,
                                                   bool singleEntryLaid, bool skipsLeadEntry) {
  if (!linetype) return Laying::kPlain;
  const double p = linetype->PatternLength();
  if (p > tolerance::kZeroLength) {
    BuildDashes(*linetype, length, scale);
  } else {
    m_tratti.clear();
    m_dLunghezzaPattern = 0.0;
  }
  if (linetype->solid) return Laying::kPlain;
  if (linetype->dashes.size() < 2 && !singleEntryLaid) return Laying::kNothing;
  if (kTolerancesPerPattern * GetModelTolerance() > p) return Laying::kPlain;
  // A pattern that cannot advance along the curve would repeat on one spot forever: drawn plain.
  // Walks that lay the lead entry too advance by any length at all when there is a single entry;
  // otherwise the entries after the lead one must add up to some length. A negative scale gives
  // no length either.
  const bool advances = (m_tratti.size() >= 2 || skipsLeadEntry) ? linetype->DashesAdvance() : true;
  if (!advances || !(m_dLunghezzaPattern > tolerance::kZeroLength)) return Laying::kPlain;
  if (!(length / m_dLunghezzaPattern <= kMaxRepeats)) return Laying::kPlain;
  return Laying::kPattern;
}

void CLinePattern::AddLineWithLinetype(const VessaPoint& start, const VessaPoint& end, const CTipoLinea* linetype,
                                       double scale, std::int16_t colour) {
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  switch (PrepareLinetype(linetype, length, scale, false)) {
    case Laying::kNothing:
      return;
    case Laying::kPlain:
      AddLine(start, end, colour);
      return;
    case Laying::kPattern:
      break;
  }
  MoveTo(start, colour);
  WalkSegment(end, linetype->HasOffsets(), true);
}

void CLinePattern::LineToWithLinetype(const VessaPoint& end, const CTipoLinea* linetype) {
  if (!linetype || m_tratti.empty()) {
    AddLineTo(end);
    m_dPosX = end.x;
    m_dPosY = end.y;
    return;
  }
  WalkSegment(end, linetype->HasOffsets(), false);
}

void CLinePattern::AddLineWithLinetypePhase(const VessaPoint& start, const VessaPoint& end, const CTipoLinea* linetype,
                                            double scale, std::int16_t colour, double phase) {
  const double length = std::hypot(end.x - start.x, end.y - start.y);
  if (PrepareLinetype(linetype, length, scale, true) != Laying::kPattern) {
    AddLine(start, end, colour);
    return;
  }
  const bool zigzag = linetype->HasOffsets();
  const double repeat = m_dLunghezzaPattern;
  VessaPoint a = start, b = end;
  if (zigzag && length > tolerance::kZeroLength) {
    // Lengthened by one repeat at each end, so the zigzag reaches the boundary.
    const double ux = (end.x - start.x) / length, uy = (end.y - start.y) / length;
    a = {start.x - ux * repeat, start.y - uy * repeat};
    b = {end.x + ux * repeat, end.y + uy * repeat};
  }
  double remainder = phase - std::trunc(phase / repeat) * repeat;
  if (remainder < 0.0) remainder += repeat;
  const double into = repeat - std::fabs(remainder);
  MoveTo(a, colour);
  const int count = static_cast<int>(m_tratti.size());
  double before = 0.0;
  int k = 0;
  while (k < count && before + m_tratti[static_cast<std::size_t>(k)].length <= into)
    before += m_tratti[static_cast<std::size_t>(k++)].length;
  if (k < count) {
    m_nTratto = k - 1;
    m_dConsumato = into - before;
    // The first line-to continues from this point.
    AddLine(a, a, colour);
  } else {
    m_nTratto = count;
    m_dConsumato = 0.0;
  }
  WalkSegment(b, zigzag, true);
}

void CLinePattern::AddArcWithLinetype(const VessaPoint& centre, double radius, double startAngle, double sweep,
                                      const CTipoLinea* linetype, double scale, std::int16_t colour) {
  const bool zigzag = linetype && linetype->HasOffsets();
  // The arc builder lays single-entry patterns too (zigzag ones by the zigzag walk). Its plain
  // walk never lays the lead entry, so a plain single entry cannot advance: drawn plain.
  switch (PrepareLinetype(linetype, std::fabs(sweep) * radius, scale, true, !zigzag)) {
    case Laying::kNothing:
      return;
    case Laying::kPlain:
      AddArc(centre, radius, startAngle, sweep, colour);
      return;
    case Laying::kPattern:
      break;
  }
  m_nColore = colour;
  SetOrigin(centre.x, centre.y);
  if (zigzag)
    LayWholeArcZigzag(centre, radius, startAngle, sweep);
  else
    LayWholeArc(centre, radius, startAngle, sweep);
}

void CLinePattern::AddCircleWithLinetype(const VessaPoint& centre, double radius, const CTipoLinea* linetype,
                                         double scale, std::int16_t colour) {
  const bool zigzag = linetype && linetype->HasOffsets();
  switch (PrepareLinetype(linetype, kTwoPi * radius, scale, false, !zigzag)) {
    case Laying::kNothing:
      return;
    case Laying::kPlain:
      AddCircle(centre, radius, colour);
      return;
    case Laying::kPattern:
      break;
  }
  m_nColore = colour;
  SetOrigin(centre.x, centre.y);
  if (zigzag)
    LayWholeArcZigzag(centre, radius, 0.0, kTwoPi);
  else
    LayWholeArc(centre, radius, 0.0, kTwoPi);
}

std::uint32_t annotation::FillBoundaryColour(std::uint32_t colour) {
  const std::uint32_t red = colour & 0xFFu;
  return (colour & ~0xFFu) | (red == 0 ? 1u : red - 1u);
}
