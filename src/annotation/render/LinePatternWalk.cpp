// The dash walks of the display list: a linetype's scaled entries laid along straight and arc
// segments from the current point, the entry index and its consumed length carried across
// vertices so a dash continues round a corner; zigzag entries are vertices of an offset polyline.
// Also the laying of a whole arc or circle, which starts each repeat afresh.
#include <algorithm>
#include <cmath>

#include "annotation/render/LinePattern.h"
#include "kernel/Tolerance.h"

using namespace annotation;

namespace {

// The previous angle of the zigzag arc walk before its first point: no real angle is this far out.
constexpr double kNoAngle = 999.9;

VessaPoint PointAtAngle(const VessaPoint& centre, double radius, double angle) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

}  // namespace

// m_nTratto holds the last finished entry, so -1 makes NextEntry return 0, and m_dConsumato tells
// how much of that next entry is already laid. An origin once set stays, because stored primitives
// are relative to it. With m_bOffValido cleared, the first zigzag entry end only records its point
// and draws nothing.
void CLinePattern::MoveTo(const VessaPoint& point, std::int16_t colour) {
  SetOrigin(point.x, point.y);
  m_dPosX = point.x;
  m_dPosY = point.y;
  m_nColore = colour;
  m_nTratto = -1;
  m_dConsumato = 0.0;
  m_bPrimoPezzo = 1;
  m_bOffValido = 0;
}

void CLinePattern::LineToIfStarted(const VessaPoint& end) {
  // A line-to takes its start from the primitive before it, which an empty list cannot give.
  if (!items_.empty()) AddLineTo(end);
}

// The entry in progress: one past the last finished, wrapping round, so with three entries 2 is
// followed by 0. An empty pattern also gives 0, which is no valid index there; the walks return on
// an empty pattern before they index with it.
int CLinePattern::NextEntry() const {
  const int count = static_cast<int>(m_tratti.size());
  return count > 0 ? (m_nTratto + 1) % count : 0;
}

// Lays entries up to end and leaves the state for the next segment. With entries of 3 down and 2
// up and two segments of length 4, the first draws 3 and stops 1 into the gap; the second skips
// the other 1, draws 3 and leaves entry 0 consumed in full, so a third would finish it with a rest
// of 0.
void CLinePattern::WalkSegment(const VessaPoint& end, bool zigzag, bool lastSegment) {
  if (m_tratti.empty()) return;
  if (zigzag) {
    WalkZigzag(end, lastSegment);
    return;
  }
  const double dx = end.x - m_dPosX, dy = end.y - m_dPosY;
  // Keeps the division by the length below away from zero; such a short segment leaves the walk
  // state as it was.
  if (std::fabs(dx) + std::fabs(dy) < tolerance::kZeroLength) return;
  double left = std::hypot(dx, dy);
  const double ux = dx / left, uy = dy / left;
  if (m_dConsumato > tolerance::kZeroLength) {
    // The entry begun on the previous segment goes on with a line-to: no gap at the vertex.
    const int j = NextEntry();
    const LinePatternStep& step = m_tratti[static_cast<std::size_t>(j)];
    const double rest = step.length - m_dConsumato;
    // The entry outlasts this segment: only the consumed length grows, and m_nTratto must not
    // move, or the next segment would begin a new entry.
    if (rest > left) {
      if (step.penDown) AddLineTo(end);
      m_dPosX = end.x;
      m_dPosY = end.y;
      m_dConsumato += left;
      return;
    }
    m_dPosX += rest * ux;
    m_dPosY += rest * uy;
    if (step.penDown) AddLineTo({m_dPosX, m_dPosY});
    left -= rest;
    m_dConsumato = 0.0;
    m_nTratto = j;
  }
  int j = NextEntry();
  // An entry exactly as long as what is left is not finished here but handled as the remainder
  // below. Entries of zero length use up nothing, so the loop ends only for a pattern that
  // advances over a full repeat.
  while (m_tratti[static_cast<std::size_t>(j)].length < left) {
    const LinePatternStep& step = m_tratti[static_cast<std::size_t>(j)];
    const VessaPoint from{m_dPosX, m_dPosY};
    m_dPosX += step.length * ux;
    m_dPosY += step.length * uy;
    if (step.penDown) {
      AddLine(from, {m_dPosX, m_dPosY}, m_nColore);
      m_bPrimoPezzo = 0;
    }
    left -= step.length;
    m_dConsumato = 0.0;
    m_nTratto = j;
    j = NextEntry();
  }
  // A remainder within the geometric zero is no piece: the next segment starts the entry afresh.
  if (m_tratti[static_cast<std::size_t>(j)].penDown && left > tolerance::kZeroLength) {
    AddLine({m_dPosX, m_dPosY}, end, m_nColore);
    m_bPrimoPezzo = 0;
  }
  m_dPosX = end.x;
  m_dPosY = end.y;
  // The index stays: the next segment continues entry j.
  m_dConsumato = left;
}

void CLinePattern::EmitZigzagPiece(const VessaPoint& offsetPoint, int entry, bool firstEndOfSegment) {
  const int count = static_cast<int>(m_tratti.size());
  // A pen-up entry draws nothing, and before the first recorded offset point there is nowhere to
  // draw from.
  if (!m_tratti[static_cast<std::size_t>(entry)].penDown || !m_bOffValido) return;
  // m_nTratto is still the entry before this one. If that was pen up, the last primitive ends
  // before the gap, and a line-to would draw across it.
  const bool previousUp = m_nTratto >= 0 && !m_tratti[static_cast<std::size_t>(m_nTratto % count)].penDown;
  const bool separate = firstEndOfSegment ? m_bPrimoPezzo != 0 : (m_bPrimoPezzo != 0 || previousUp);
  if (separate)
    AddLine({m_dOffX, m_dOffY}, offsetPoint, m_nColore);
  else
    AddLineTo(offsetPoint);
  m_bPrimoPezzo = 0;
}

// Each finished entry gives one vertex, moved sideways by its offset. Along +x from (0,0), entries
// of length 0, offset 0 and length 2, offset 1 give (0,0) and (2,1), and the second, if pen down,
// draws the line between them.
void CLinePattern::WalkZigzag(const VessaPoint& end, bool lastSegment) {
  const double dx = end.x - m_dPosX, dy = end.y - m_dPosY;
  if (std::fabs(dx) + std::fabs(dy) < tolerance::kZeroLength) return;
  double left = std::hypot(dx, dy);
  const double ux = dx / left, uy = dy / left;
  const double nx = -uy, ny = ux;  // left normal
  bool firstEnd = true;
  auto entryEnd = [&](int j, double along) {
    const LinePatternStep& step = m_tratti[static_cast<std::size_t>(j)];
    const double ax = m_dPosX + along * ux, ay = m_dPosY + along * uy;
    const VessaPoint offsetPoint{ax + step.offset * nx, ay + step.offset * ny};
    // Must come before the updates below, since it reads the previous offset point and the
    // previous m_nTratto.
    EmitZigzagPiece(offsetPoint, j, firstEnd);
    firstEnd = false;
    m_dPosX = ax;
    m_dPosY = ay;
    m_dOffX = offsetPoint.x;
    m_dOffY = offsetPoint.y;
    m_bOffValido = 1;
    m_dConsumato = 0.0;
    m_nTratto = j;
    left -= along;
  };
  if (m_dConsumato > tolerance::kZeroLength) {
    const int j = NextEntry();
    const double rest = m_tratti[static_cast<std::size_t>(j)].length - m_dConsumato;
    if (rest > left) {
      // No vertex falls inside this segment, so nothing is drawn; the next piece runs straight
      // between entry ends and cuts the corner.
      m_dPosX = end.x;
      m_dPosY = end.y;
      m_dConsumato += left;
      return;
    }
    entryEnd(j, rest);
  }
  int j = NextEntry();
  while (m_tratti[static_cast<std::size_t>(j)].length < left) {
    entryEnd(j, m_tratti[static_cast<std::size_t>(j)].length);
    j = NextEntry();
  }
  // Closes the polyline on the curve itself, without offset, using the pen state of the unfinished
  // entry.
  if (lastSegment) EmitZigzagPiece(end, j, firstEnd);
  m_dPosX = end.x;
  m_dPosY = end.y;
  m_dConsumato = left;
}

void CLinePattern::WalkArc(const VessaPoint& centre, double radius, double startAngle, double sweep,
                           const VessaPoint& arcEnd, bool zigzag, bool lastSegment) {
  if (m_tratti.empty()) return;
  // Also catches a zero radius or sweep, as both arc walks divide by this length.
  if (std::fabs(radius * sweep) < tolerance::kZeroLength) return;
  if (zigzag)
    WalkArcZigzag(centre, radius, startAngle, sweep, arcEnd, lastSegment);
  else
    WalkArcPlain(centre, radius, startAngle, sweep);
  // The arc walks track only the angle, so the position comes from the caller's end point, and the
  // next segment starts exactly at the vertex.
  m_dPosX = arcEnd.x;
  m_dPosY = arcEnd.y;
}

void CLinePattern::WalkArcPlain(const VessaPoint& centre, double radius, double startAngle, double sweep) {
  double left = std::fabs(radius * sweep);
  // With radius 2 and sweep -1.5 the length is 3 and this is -0.5, so an entry of length 1 turns
  // half a radian clockwise.
  const double perLength = sweep / left;  // radians per unit length, signed
  double angle = startAngle;
  if (m_dConsumato > tolerance::kZeroLength) {
    const int j = NextEntry();
    const LinePatternStep& step = m_tratti[static_cast<std::size_t>(j)];
    const double rest = step.length - m_dConsumato;
    if (rest > left) {
      if (step.penDown) AddArc(centre, radius, startAngle, sweep, m_nColore);
      m_dConsumato += left;
      return;
    }
    if (step.penDown) AddArc(centre, radius, angle, perLength * rest, m_nColore);
    angle += perLength * rest;
    left -= rest;
    m_dConsumato = 0.0;
    m_nTratto = j;
  }
  int j = NextEntry();
  while (m_tratti[static_cast<std::size_t>(j)].length < left) {
    const LinePatternStep& step = m_tratti[static_cast<std::size_t>(j)];
    if (step.penDown) {
      AddArc(centre, radius, angle, perLength * step.length, m_nColore);
      m_bPrimoPezzo = 0;
    }
    angle += perLength * step.length;
    left -= step.length;
    m_dConsumato = 0.0;
    m_nTratto = j;
    j = NextEntry();
  }
  if (m_tratti[static_cast<std::size_t>(j)].penDown && left > tolerance::kZeroLength) {
    // Measured back from the arc's end, so rounding summed up over the dashes leaves no gap there.
    AddArc(centre, radius, angle, startAngle + sweep - angle, m_nColore);
    m_bPrimoPezzo = 0;
  }
  m_dConsumato = left;
}

void CLinePattern::WalkArcZigzag(const VessaPoint& centre, double radius, double startAngle, double sweep,
                                 const VessaPoint& arcEnd, bool lastSegment) {
  double left = std::fabs(radius * sweep);
  const double perLength = sweep / left;
  // The offset lies to the left of the travel: inwards on a counter-clockwise arc.
  const double side = sweep > 0.0 ? -1.0 : 1.0;
  double angle = startAngle;
  bool firstEnd = true;
  auto entryEnd = [&](int j, double along) {
    const LinePatternStep& step = m_tratti[static_cast<std::size_t>(j)];
    angle += perLength * along;
    // Lengths are measured on the base arc and only the vertex leaves it: with radius 10 and
    // offset 1 it lies at radius 9 counter-clockwise, 11 clockwise.
    const VessaPoint offsetPoint = PointAtAngle(centre, radius + side * step.offset, angle);
    EmitZigzagPiece(offsetPoint, j, firstEnd);
    firstEnd = false;
    m_dOffX = offsetPoint.x;
    m_dOffY = offsetPoint.y;
    m_bOffValido = 1;
    m_dConsumato = 0.0;
    m_nTratto = j;
    left -= along;
  };
  if (m_dConsumato > tolerance::kZeroLength) {
    const int j = NextEntry();
    const double rest = m_tratti[static_cast<std::size_t>(j)].length - m_dConsumato;
    if (rest > left) {
      m_dConsumato += left;
      return;
    }
    entryEnd(j, rest);
  }
  int j = NextEntry();
  while (m_tratti[static_cast<std::size_t>(j)].length < left) {
    entryEnd(j, m_tratti[static_cast<std::size_t>(j)].length);
    j = NextEntry();
  }
  if (lastSegment) EmitZigzagPiece(arcEnd, j, firstEnd);
  m_dConsumato = left;
}

// Ignores and keeps the walk state. Sweep and radius must not be zero, and some entry after the
// lead one needs a length, or the angle never advances.
void CLinePattern::LayWholeArc(const VessaPoint& centre, double radius, double startAngle, double sweep) {
  const double perLength = sweep / (std::fabs(sweep) * radius);
  const double endAngle = startAngle + sweep;
  const bool ccw = sweep > 0.0;
  const std::size_t count = m_tratti.size();
  double angle = startAngle;
  for (std::size_t i = 0; ccw ? angle < endAngle : angle > endAngle; ++i) {
    const std::size_t j = i % count;
    if (j == 0) continue;  // the lead entry takes no angle
    double step = perLength * m_tratti[j].length;
    // Cuts the last entry at the end angle. With radius 2, sweep 1.2 and entries lead, 1 down, 0.5
    // up, the dashes cover 0 to 0.5 and 0.75 to 1.2 instead of 1.25.
    if (ccw ? angle + step > endAngle : angle + step < endAngle) step = endAngle - angle;
    if (m_tratti[j].penDown) AddArc(centre, radius, angle, step, m_nColore);
    angle += step;
  }
}

void CLinePattern::LayWholeArcZigzag(const VessaPoint& centre, double radius, double startAngle, double sweep) {
  const double perLength = sweep / (std::fabs(sweep) * radius);
  const double endAngle = startAngle + sweep;
  const bool ccw = sweep > 0.0;
  const std::size_t count = m_tratti.size();
  double angle = startAngle, previousAngle = kNoAngle;
  VessaPoint previous{};
  bool havePrevious = false;
  for (std::size_t i = 0;; ++i) {
    const LinePatternStep& step = m_tratti[i % count];
    angle += perLength * step.length;
    // Clamping gives exactly endAngle, which the equality test that ends the loop relies on.
    angle = ccw ? std::min(angle, endAngle) : std::max(angle, endAngle);
    // Entries that do not advance the angle add no vertex; the first point taken at an angle
    // stands.
    if (std::fabs(angle - previousAngle) > tolerance::kZeroLength) {
      const VessaPoint point = PointAtAngle(centre, radius + step.offset, angle);
      if (havePrevious && step.penDown && angle > tolerance::kZeroLength) AddLine(previous, point, m_nColore);
      // Pen-up entries move this point too, so the next line starts after the gap.
      previous = point;
      havePrevious = true;
      previousAngle = angle;
    }
    if (angle == endAngle) break;
  }
}
