// The arrowhead kinds: names both ways, the shape of each kind in drawing units, and its drawing
// on the device (points mapped by the pass's mapping, fills through the render context's brush
// caches) and in exchange files.
#include "annotation/dimensions/frame/Arrowheads.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "annotation/render/CadDC.h"
#include "annotation/render/DxfEntityWriter.h"
#include "annotation/styles/palette/Palette.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// Turns an arrowhead kind, size, tip and direction into plain geometry, and translates kind
// numbers to and from exchange names. ArrowheadGeometry chooses by kind and returns a list of
// pieces, built by small helpers that place points as polar offsets from the tip through Along.
// Name lookups go through the lists CTipiFreccia fills in its constructor, indexed by kind number.
// WriteArrowheadDxf reuses the closed outline helper, so that outline is the same in both outputs.
constexpr double kPi = std::numbers::pi;
constexpr double kClosedHalfOpening = kPi / 20;  // 9 degrees each side: 18 in all
constexpr double kOpen30HalfOpening = kPi / 12;  // 15 degrees each side
constexpr double kDegree = kPi / 180;
constexpr double kTickReach = 0.7;  // of the size, from the tip to each end of a tick
constexpr double kTickOuterAngle = 50 * kDegree;
constexpr double kTickInnerAngle = kPi / 4 - 5 * kDegree;  // 40 degrees
constexpr double kBoxReach = 0.714;                        // half diagonal of the box (and the integral's end points)
constexpr double kDatumHalfBase = 0.577;                   // tan 30: the datum triangle is equilateral
constexpr double kSmallDotHalf = 0.1;
constexpr char kExchangeNamePrefix = '_';

// The position is the kind number, so the order must follow ArrowheadKind. The words do not always
// match the enumerators: index 9 is OPEN90 and index 13 is SMALL.
const char* const kDxfNames[kArrowheadKindCount] = {
    "CLOSEDFILLED", "CLOSEDBLANK", "CLOSED",     "DOT",         "ARCHTICK", "OBLIQUE",  "OPEN",
    "ORIGIN",       "ORIGIN2",     "OPEN90",     "OPEN30",      "DOTSMALL", "DOTBLANK", "SMALL",
    "BOXBLANK",     "BOXFILLED",   "DATUMBLANK", "DATUMFILLED", "INTEGRAL", "NONE"};

// A negative length lands on the opposite side of from; the box, the ticks and the integral get
// their mirrored points that way.
VessaPoint Along(VessaPoint from, double length, double angle) {
  return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

std::string Upper(std::string s) {
  // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
  // which would be undefined.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

// T, T + s.u(back + half), T + s.u(back - half), T: the closed and open arrows.
std::vector<VessaPoint> Chevron(VessaPoint tip, double size, double back, double half) {
  return {tip, Along(tip, size, back + half), Along(tip, size, back - half), tip};
}

ArrowheadPiece Piece(ArrowheadPiece::Shape shape, ArrowFill fill, std::vector<VessaPoint> points) {
  ArrowheadPiece p;
  p.shape = shape;
  p.fill = fill;
  p.points = std::move(points);
  return p;
}

ArrowheadPiece Round(ArrowheadPiece::Shape shape, ArrowFill fill, VessaPoint centre, double half) {
  ArrowheadPiece p;
  p.shape = shape;
  p.fill = fill;
  p.centre = centre;
  p.half = half;
  return p;
}

// A square centred on the tip with its sides along and across the line, first corner repeated.
std::vector<VessaPoint> Box(VessaPoint t, double s, double back) {
  // With the tip at the origin, back = 0 and s = 1 the corners are about (0.505, 0.505), (0.505,
  // -0.505), (-0.505, -0.505) and (-0.505, 0.505), a side of about 1.01. The order walks round the
  // perimeter; swapping two neighbours would make the outline cross itself.
  const double r = kBoxReach * s;
  return {Along(t, r, back + kPi / 4), Along(t, r, back - kPi / 4), Along(t, -r, back + kPi / 4),
          Along(t, -r, back - kPi / 4), Along(t, r, back + kPi / 4)};
}

std::vector<VessaPoint> DatumTriangle(VessaPoint t, double s, double back) {
  // The base lies across the line at the tip and the apex sits one size back along it. For s = 1
  // the base is 1.154 long and each side sqrt(1 + 0.577²), also about 1.154.
  const VessaPoint apex = Along(t, s, back);
  return {apex, Along(t, kDatumHalfBase * s, back - kPi / 2), Along(t, kDatumHalfBase * s, back + kPi / 2), apex};
}

std::vector<ArrowheadPiece> Integral(VessaPoint t, double s, double back) {
  // Two quarter circles meet at the tip to form an S. With back = 0 and s = 1 the first is centred
  // on (-0.5, 0) and runs from its lowest point, about (-0.505, -0.505), to the tip; the second,
  // centred on (0.5, 0), runs from its top to the tip. Both go counter-clockwise, so the order of
  // their points matters.
  ArrowheadPiece first = Round(ArrowheadPiece::Shape::Arc, ArrowFill::None, Along(t, -s / 2, back), s / 2);
  first.points = {Along(t, -kBoxReach * s, back + kPi / 4), t};
  ArrowheadPiece second = Round(ArrowheadPiece::Shape::Arc, ArrowFill::None, Along(t, s / 2, back), s / 2);
  second.points = {Along(t, kBoxReach * s, back + kPi / 4), t};
  return {first, second};
}

}  // namespace

CTipiFreccia::CTipiFreccia() {
  for (int kind = 0; kind < kArrowheadKindCount; ++kind) {
    displayNames_.push_back(platform::LoadString(platform::kStrArrowheadFirst + kind));
    dxfNames_.emplace_back(kDxfNames[kind]);
  }
}

std::string CTipiFreccia::GetDxfName(std::int16_t kind) const {
  // Kind 0 shares the fallback branch because its own name is the fallback; the test also keeps
  // negative numbers from indexing the list.
  if (kind <= 0 || kind >= kArrowheadKindCount) return dxfNames_[kArrowClosedFilled];
  return dxfNames_[kind];
}

std::int16_t CTipiFreccia::FindDxfName(const std::string& name) const {
  std::string key = Upper(name);
  // Only one underscore is dropped, after the case change: "_closed" becomes "CLOSED" and gives 2,
  // while "__CLOSED" or a lone "_" matches nothing and gives 0.
  if (!key.empty() && key.front() == kExchangeNamePrefix) key.erase(0, 1);
  for (int kind = 0; kind < kArrowheadKindCount; ++kind)
    if (dxfNames_[kind] == key) return static_cast<std::int16_t>(kind);
  return kArrowClosedFilled;
}

std::vector<ArrowheadPiece> annotation::ArrowheadGeometry(int kind, double size, VessaPoint tip, double direction) {
  using Shape = ArrowheadPiece::Shape;
  const double s = size;
  const double back = direction + kPi;  // from the tip back along the dimension line
  const VessaPoint t = tip;
  switch (kind) {
    case kArrowClosedFilled:
      return {Piece(Shape::Polygon, ArrowFill::Colour, Chevron(t, s, back, kClosedHalfOpening))};
    case kArrowClosedBlank:
      return {Piece(Shape::Polygon, ArrowFill::Blank, Chevron(t, s, back, kClosedHalfOpening))};
    case kArrowClosed:
      return {Piece(Shape::Polyline, ArrowFill::None, Chevron(t, s, back, kClosedHalfOpening))};
    case kArrowDot:
      return {Round(Shape::Ellipse, ArrowFill::Colour, t, s / 2)};
    case kArrowArchitecturalTick: {
      const double r = kTickReach * s;
      const VessaPoint first = Along(t, r, back + kTickOuterAngle);
      // The corners at 50 and 40 degrees and their mirror images form a thin rectangle through the
      // tip, about 1.39 by 0.12 times the size.
      return {Piece(Shape::Polygon, ArrowFill::Colour,
                    {first, Along(t, r, back + kTickInnerAngle), Along(t, -r, back + kTickOuterAngle),
                     Along(t, -r, back + kTickInnerAngle), first})};
    }
    case kArrowOblique: {
      const double r = kTickReach * s;
      return {Piece(Shape::Polyline, ArrowFill::None,
                    {Along(t, r, back + kTickOuterAngle), Along(t, -r, back + kTickOuterAngle)})};
    }
    case kArrowOpen:
    case kArrowOpen30: {
      const double half = kind == kArrowOpen ? kClosedHalfOpening : kOpen30HalfOpening;
      // The tip is the middle point, so the two strokes meet there and the back stays open.
      return {Piece(Shape::Polyline, ArrowFill::None, {Along(t, s, back + half), t, Along(t, s, back - half)})};
    }
    case kArrowOrigin:
      return {Round(Shape::Circle, ArrowFill::None, t, s / 2)};
    case kArrowOrigin2:
      return {Round(Shape::Circle, ArrowFill::None, t, s / 4), Round(Shape::Circle, ArrowFill::None, t, s / 2)};
    case kArrowDotSmall:
      return {Round(Shape::Ellipse, ArrowFill::Colour, t, kSmallDotHalf * s)};
    case kArrowDotBlank:
      return {Round(Shape::Ellipse, ArrowFill::Blank, t, s / 2)};
    case kArrowDotSmallBlank:
      return {Round(Shape::Ellipse, ArrowFill::Blank, t, kSmallDotHalf * s)};
    case kArrowBox:
      return {Piece(Shape::Polygon, ArrowFill::Blank, Box(t, s, back))};
    case kArrowBoxFilled:
      return {Piece(Shape::Polygon, ArrowFill::Colour, Box(t, s, back))};
    case kArrowDatumTriangle:
      return {Piece(Shape::Polygon, ArrowFill::Blank, DatumTriangle(t, s, back))};
    case kArrowDatumTriangleFilled:
      return {Piece(Shape::Polygon, ArrowFill::Colour, DatumTriangle(t, s, back))};
    case kArrowIntegral:
      return Integral(t, s, back);
    default:
      return {};  // right angle, none and unknown kinds draw nothing
  }
}

void WriteArrowheadDxf(IDxfEntityWriter& writer, int kind, double size, VessaPoint tip, double direction) {
  (void)kind;  // the exchange file gets the closed outline whatever the kind
  // For size 2.5, direction 0 and the tip at the origin, the base corners are about (-2.47, -0.39)
  // and (-2.47, 0.39): size measures the slanted sides, not the depth.
  const std::vector<VessaPoint> c = Chevron(tip, size, direction + kPi, kClosedHalfOpening);
  writer.AddSolid(c[0], c[1], c[2], c[3]);
}
