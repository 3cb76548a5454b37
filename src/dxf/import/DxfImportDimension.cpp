// DIMENSION, ARC_DIMENSION and LEADER entities as dimension elements: the dimension style copied
// from the drawing's table with the entity's DSTYLE overrides laid over it, the DXF dimension type
// read as its kind (low four bits) with the ordinate's x flag, and each kind's points (two-line
// angles in the vertex form); leaders through their vertices with a closed blank arrowhead.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "dxf/convert/DxfDimStyleLinks.h"
#include "dxf/convert/DxfText.h"
#include "dxf/import/DxfImportDetail.h"
#include "platform/strings/Text.h"

namespace dxf::importdetail {

namespace {

// DXF dimension types (group 70): the kind in the low four bits; 32 marks a block drawn for this
// dimension alone (nothing to keep: the element draws itself), 64 an ordinate measuring x, 128 a
// text placed by the user at the text point (11).
constexpr std::int32_t kDimOrdinateX = 64;
constexpr std::int32_t kDimUserText = 128;
enum DxfDimKind : std::int32_t {
  kRotated = 0,
  kAligned = 1,
  kAngular2Line = 2,
  kDiameter = 3,
  kRadius = 4,
  kAngular3Point = 5,
  kOrdinate = 6,
  kArcLength = kDxfDimensionArcLength,
};
// Slots of DxfDimensionData::points: group 11, then groups 12 to 16.
constexpr int kP11 = 0, kP13 = 2, kP14 = 3, kP15 = 4, kP16 = 5;
constexpr double kHalfTurnDegrees = 180.0;
constexpr double kQuarterTurnDegrees = 90.0;
constexpr const char* kStandardStyleName = "Standard";

// The drawing's style named by the entity, else its first style, else the defaults.
CStileQuota StyleFor(const CVessaCurves& drawing, const DxfStore& store, const DxfDimensionData& d) {
  std::string name = d.styleName;
  if (name.empty()) {
    const int index = store.DimStyleIndexByHandle(d.style);
    if (index >= 0) name = store.DimStyles()[static_cast<std::size_t>(index)].name;
  }
  CStileQuota style;
  style.name = kStandardStyleName;
  const auto* table = dynamic_cast<const CTabellaStiliQuota*>(drawing.GetDimStyleTable());
  if (!table || table->GetSize() == 0) return style;
  const int found = table->FindIndex(DxfModelName(name));
  if (const CStileQuota* chosen = table->GetAt(found >= 0 ? found : 0)) style = *chosen;
  return style;
}

// The variables the entity overrides replace the style's; the others keep the style's values.
void ApplyOverrides(const DxfDimOverrides& overrides, CStileQuota& style) {
  const auto& present = overrides.present;
  if (std::none_of(present.begin(), present.end(), [](std::uint8_t p) { return p != 0; })) return;
  DxfDimOverrides current;
  DxfDimSettingsFromStyle(style, current);
  DxfDimStyleRecord record;
  record.dimClrD = present[kDimPresentClrD] ? overrides.dimClrD : current.dimClrD;
  for (int i = 0; i < kDimStringCount; ++i)
    record.strings[i] = present[kDimPresentStrings + i] ? overrides.strings[i] : current.strings[i];
  // DIMBLK names the block of both ends unless DIMBLK1 or DIMBLK2 name their own.
  if (present[kDimPresentStrings + kDimBlk]) {
    if (!present[kDimPresentStrings + kDimBlk1]) record.strings[kDimBlk1] = overrides.strings[kDimBlk];
    if (!present[kDimPresentStrings + kDimBlk2]) record.strings[kDimBlk2] = overrides.strings[kDimBlk];
  }
  for (int i = 0; i < kDimRealCount; ++i)
    record.vars.reals[i] = present[kDimPresentReals + i] ? overrides.vars.reals[i] : current.vars.reals[i];
  for (int i = 0; i < kDimIntCount; ++i)
    record.vars.ints[i] = present[kDimPresentInts + i] ? overrides.vars.ints[i] : current.vars.ints[i];
  DxfDimSettingsToStyle(record, style);
}

bool FiniteDimension(const DxfDimensionData& d) {
  if (!Usable(d.definition) || !std::isfinite(d.rotation) || !std::isfinite(d.textRotation)) return false;
  return std::all_of(d.points.begin(), d.points.end(), [](const DxfPoint& p) { return Usable(p); });
}

// A rotated dimension along x or y is horizontal or vertical; any other direction keeps its angle.
std::int16_t LinearSubkind(double rotationDegrees) {
  const double r = std::fabs(std::remainder(rotationDegrees, kHalfTurnDegrees));
  if (r <= kDxfImportZero) return annotation::kLinearDimHorizontal;
  if (std::fabs(r - kQuarterTurnDegrees) <= kDxfImportZero) return annotation::kLinearDimVertical;
  return annotation::kLinearDimRotated;
}

VessaPoint Midpoint(const DxfPoint& a, const DxfPoint& b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }

// "<>" in a dimension's text stands for the measured value with the style's prefix and suffix: the
// text before it goes in front of the prefix, the text after it behind the suffix, and no override
// is kept, so that the dimension shows the value it measures. A text without "<>" replaces the
// value; "<>" alone, like no text, shows it.
std::string TakeMeasuredPlace(const std::string& text, CStileQuota& style) {
  constexpr std::string_view kMeasuredPlace = "<>";
  const std::size_t at = text.find(kMeasuredPlace);
  if (at == std::string::npos) return text;
  style.prefix = text.substr(0, at) + style.prefix;
  style.suffix += text.substr(at + kMeasuredPlace.size());
  return {};
}

double Cross(const VessaPoint& a, const VessaPoint& b) { return a.x * b.y - a.y * b.x; }
VessaPoint Minus(const VessaPoint& a, const VessaPoint& b) { return {a.x - b.x, a.y - b.y}; }
double Length(const VessaPoint& v) { return std::hypot(v.x, v.y); }

// The vertex form of an angular dimension. Three points give it as they stand: the vertex (15),
// the legs (13, 14), the arc through 10. Two lines (13, 14) and (15, 10) meet at the vertex, each
// leg runs from it towards its line's end farther away, and the arc point (16) picks the angle
// between the legs or the reflex one; false for parallel lines.
bool AngularVertexForm(std::int32_t kind, const DxfDimensionData& d, AngularDimParams& p) {
  if (kind != kAngular2Line) {
    p.vertex = Xy(d.points[kP15]);
    p.firstLeg = Xy(d.points[kP13]);
    p.secondLeg = Xy(d.points[kP14]);
    p.arcPoint = Xy(d.definition);
    return true;
  }
  const VessaPoint a = Xy(d.points[kP13]), b = Xy(d.points[kP14]);
  const VessaPoint c = Xy(d.points[kP15]), e = Xy(d.definition);
  const VessaPoint u = Minus(b, a), v = Minus(e, c);
  const double denominator = Cross(u, v);
  if (std::fabs(denominator) <= kDxfImportZero * Length(u) * Length(v) || Length(u) <= kDxfImportZero ||
      Length(v) <= kDxfImportZero)
    return false;
  const double t = Cross(Minus(c, a), v) / denominator;
  p.vertex = {a.x + t * u.x, a.y + t * u.y};
  p.firstLeg = Length(Minus(a, p.vertex)) > Length(Minus(b, p.vertex)) ? a : b;
  p.secondLeg = Length(Minus(c, p.vertex)) > Length(Minus(e, p.vertex)) ? c : e;
  p.arcPoint = Xy(d.points[kP16]);
  return std::isfinite(p.vertex.x) && std::isfinite(p.vertex.y);
}

// The arc-length dimension of an ARC_DIMENSION: the arc about the centre (15) from the first
// extension point (13) counter-clockwise to the second (14), the dimension arc through 10.
bool ArcLengthForm(const DxfDimensionData& d, ArcLengthDimParams& p) {
  p.centre = Xy(d.points[kP15]);
  const VessaPoint first = Minus(Xy(d.points[kP13]), p.centre), second = Minus(Xy(d.points[kP14]), p.centre);
  p.radius = Length(first);
  if (p.radius <= kDxfImportZero || Length(second) <= kDxfImportZero) return false;
  constexpr double kFullTurn = 2.0 * std::numbers::pi;
  p.startAngle = std::atan2(first.y, first.x);
  p.endAngle = std::atan2(second.y, second.x);
  while (p.endAngle <= p.startAngle) p.endAngle += kFullTurn;
  p.arcPoint = Xy(d.definition);
  return true;
}

// The text settings of the kinds whose parameters name them textRotation (angles, arc lengths,
// radii and diameters).
template <typename Params>
void TakeText(Params& p, double angle, std::uint8_t fixed, const std::string& text, const CStileQuota& style) {
  p.textRotation = angle;
  p.textRotationFixed = fixed;
  p.textOverride = text;
  p.style = &style;
}

// A signed decimal number as a dimension text writes it ("+0.1", "-0.05", " 0"): the value and
// its decimals; false for anything else.
bool ParseToleranceValue(std::string_view text, double& value, int& decimals) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return false;
  const std::size_t point = text.find('.');
  decimals = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
  return true;
}

// A tolerance stack behind the measured value ("<>\S+0.1^-0.05;") becomes the style's deviation
// tolerance, so that it is drawn as the two tolerance pieces over each other at the tolerance
// height instead of as the text "0.1/-0.05", at the decimals the file writes. The text comes back
// without the stack; a stack of anything but two numbers (a fraction "1/2") stays for the
// plain-text conversion.
std::string TakeStackedTolerance(const std::string& text, CStileQuota& style) {
  constexpr std::string_view kMeasuredPlace = "<>", kStack = "\\S";
  const std::size_t measured = text.find(kMeasuredPlace);
  if (measured == std::string::npos) return text;
  const std::size_t at = text.find(kStack, measured + kMeasuredPlace.size());
  const std::size_t end = at == std::string::npos ? at : text.find(';', at);
  if (end == std::string::npos) return text;
  const std::string_view stack = std::string_view(text).substr(at + kStack.size(), end - at - kStack.size());
  const std::size_t split = stack.find('^');
  double upper = 0, lower = 0;
  int upperDecimals = 0, lowerDecimals = 0;
  if (split == std::string_view::npos || !ParseToleranceValue(stack.substr(0, split), upper, upperDecimals) ||
      !ParseToleranceValue(stack.substr(split + 1), lower, lowerDecimals))
    return text;
  style.toleranceMode = kToleranceDeviation;
  style.upperTolerance = upper;
  style.lowerTolerance = -lower;
  style.tolerancePrecision = static_cast<std::int16_t>(std::max(upperDecimals, lowerDecimals));
  style.tolZeros.trailing = 1;
  return text.substr(0, at) + text.substr(end + 1);
}

}  // namespace

void ImportDimension(DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                     const DxfDimensionData& d) {
  const DxfStore& store = importer.Store();
  // The block is the dimension's picture: a dimension without one was never drawn.
  const int block = store.BlockIndexByHandle(d.block);
  if (block < 0 || !store.Blocks()[static_cast<std::size_t>(block)].HoldsEntities()) return;
  const std::int32_t kind = d.type & kDxfDimensionKindMask;
  if ((kind > kOrdinate && kind != kArcLength) || !FiniteDimension(d)) return;
  CStileQuota style = StyleFor(importer.Drawing(), store, d);
  ApplyOverrides(d.overrides, style);
  // The override text without its paragraph codes ("\\A1;", stacks, "\\~").
  const std::string text = TakeMeasuredPlace(
      DxfDecodeUnicodeEscapes(platform::Cp1252ToUtf8(DxfPlainParagraphLine(TakeStackedTolerance(d.text, style)))),
      style);
  const double textAngle = Radians(d.textRotation);
  const std::uint8_t textAngleFixed = std::fabs(d.textRotation) > kDxfImportZero ? 1 : 0;
  CCadElement& element = AppendElement(target, importer.PropertiesOf(header));
  switch (kind) {
    case kRotated:
    case kAligned: {
      annotation::LinearDimParams p;
      p.p0 = Xy(d.points[kP13]);
      p.p1 = Xy(d.points[kP14]);
      p.location = Xy(d.definition);
      p.angle = Radians(d.rotation);
      p.subkind =
          kind == kAligned ? static_cast<std::int16_t>(annotation::kLinearDimAligned) : LinearSubkind(d.rotation);
      p.textAngle = textAngle;
      p.textAngleFixed = textAngleFixed;
      p.textOverride = text;
      p.style = &style;
      SetLinearDim(element, p);
      // The text stays where the user put it instead of being laid out on the line again.
      if ((d.type & kDimUserText) != 0) annotation::MoveLinearDimGrip(element, kLinearGripText, Xy(d.points[kP11]));
      break;
    }
    case kAngular2Line:
    case kAngular3Point: {
      AngularDimParams p;
      if (!AngularVertexForm(kind, d, p)) break;  // no angle: the clean-up removes the empty element
      TakeText(p, textAngle, textAngleFixed, text, style);
      SetAngularDim(element, p);
      break;
    }
    case kArcLength: {
      ArcLengthDimParams p;
      if (!ArcLengthForm(d, p)) break;
      TakeText(p, textAngle, textAngleFixed, text, style);
      SetArcLengthDim(element, p);
      break;
    }
    case kOrdinate: {
      annotation::OrdinateDimParams p;
      p.origin = Xy(d.definition);
      p.feature = Xy(d.points[kP13]);
      p.leaderEnd = Xy(d.points[kP14]);
      p.kind = (d.type & kDimOrdinateX) != 0 ? annotation::kOrdinateDimX : annotation::kOrdinateDimY;
      p.textAngle = textAngle;
      p.textAngleFixed = textAngleFixed;
      p.textOverride = text;
      p.style = &style;
      SetOrdinateDim(element, p);
      break;
    }
    default: {  // diameter and radius
      RadialDimParams p;
      p.diameter = kind == kDiameter ? 1 : 0;
      // A diameter's definition point is the far end of the diameter through the circle point.
      p.centre = kind == kDiameter ? Midpoint(d.definition, d.points[kP15]) : Xy(d.definition);
      p.circlePoint = Xy(d.points[kP15]);
      p.textPosition = Xy(d.points[kP11]);
      TakeText(p, textAngle, textAngleFixed, text, style);
      SetRadialDim(element, p);
      break;
    }
  }
}

void ImportLeader(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                  const DxfLeaderData& leader) {
  CPointList vertices;
  // The store keeps the vertices last first; the first in the file is the arrow's tip.
  for (auto it = leader.vertices.rbegin(); it != leader.vertices.rend(); ++it)
    if (Usable(it->x) && Usable(it->y)) vertices.AddXY(it->x, it->y, 1);
  const double arrow = leader.arrowSize > kLeastLeaderArrow ? leader.arrowSize : importer.Store().dimAsz;
  if (vertices.GetSize() < 2 || !(arrow >= kLeastLeaderArrow) || !Usable(arrow)) return;
  CStileQuota style;
  style.name = kStandardStyleName;
  style.arrow1Kind = style.arrow2Kind = style.leaderArrowKind = annotation::kArrowClosedBlank;
  style.arrowSize = static_cast<float>(arrow);
  constexpr std::int32_t kCurvedPath = 1;
  CCadElement& element = AppendElement(target, importer.PropertiesOf(header));
  SetLeader(element, vertices, leader.pathType == kCurvedPath, style, LeaderOptions{});
}

}  // namespace dxf::importdetail
