// DIMENSION and LEADER entities as dimension elements: the dimension style copied from the
// drawing's table with the entity's DSTYLE overrides laid over it, the DXF dimension type read as
// its kind (low four bits) with the ordinate's x flag, and each kind's points; leaders through
// their vertices with a closed blank arrowhead.
#include <algorithm>
#include <cmath>

#include "annotation/dimensions/Arrowheads.h"
#include "annotation/dimensions/DimAngular.h"
#include "annotation/dimensions/DimLeader.h"
#include "annotation/dimensions/DimLinear.h"
#include "annotation/dimensions/DimOrdinate.h"
#include "annotation/dimensions/DimRadial.h"
#include "annotation/dimensions/DimStyleTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "dxf/DxfDimStyleLinks.h"
#include "dxf/DxfImportDetail.h"
#include "dxf/DxfText.h"
#include "platform/strings/Text.h"

namespace dxf::importdetail {

namespace {

// DXF dimension types (group 70): the kind in the low four bits; 32 marks a block drawn for this
// dimension alone (nothing to keep: the element draws itself), 64 an ordinate measuring x, 128 a
// text placed by the user at the text point (11).
constexpr std::int32_t kDimKindMask = 0x0F;
constexpr std::int32_t kDimOrdinateX = 64;
constexpr std::int32_t kDimUserText = 128;
enum DxfDimKind : std::int32_t {
  kRotated = 0,
  kAligned = 1,
  kAngular2Line = 2,  // not converted: the element has no two-line form
  kDiameter = 3,
  kRadius = 4,
  kAngular3Point = 5,
  kOrdinate = 6,
};
// Slots of DxfDimensionData::points: group 11, then groups 12 to 16.
constexpr int kP11 = 0, kP13 = 2, kP14 = 3, kP15 = 4;
constexpr double kHalfTurnDegrees = 180.0;
constexpr double kQuarterTurnDegrees = 90.0;
constexpr double kMinLeaderArrow = 1e-6;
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

}  // namespace

void ImportDimension(DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                     const DxfDimensionData& d) {
  const DxfStore& store = importer.Store();
  // The block is the dimension's picture: a dimension without one was never drawn.
  const int block = store.BlockIndexByHandle(d.block);
  if (block < 0 || store.Blocks()[static_cast<std::size_t>(block)].list.entities.empty()) return;
  const std::int32_t kind = d.type & kDimKindMask;
  if (kind == kAngular2Line || kind > kOrdinate || !FiniteDimension(d)) return;
  CStileQuota style = StyleFor(importer.Drawing(), store, d);
  ApplyOverrides(d.overrides, style);
  // The override text without its paragraph codes ("\\A1;", stacks, "\\~"): "<>" still stands for
  // the measured value.
  const std::string text = DxfDecodeUnicodeEscapes(platform::Cp1252ToUtf8(DxfPlainParagraphLine(d.text)));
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
    case kAngular3Point: {
      AngularDimParams p;
      p.vertex = Xy(d.points[kP15]);
      p.firstLeg = Xy(d.points[kP13]);
      p.secondLeg = Xy(d.points[kP14]);
      p.arcPoint = Xy(d.definition);
      p.textRotation = textAngle;
      p.textRotationFixed = textAngleFixed;
      p.textOverride = text;
      p.style = &style;
      SetAngularDim(element, p);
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
      p.textRotation = textAngle;
      p.textRotationFixed = textAngleFixed;
      p.textOverride = text;
      p.style = &style;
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
  const double arrow = leader.arrowSize > kMinLeaderArrow ? leader.arrowSize : importer.Store().dimAsz;
  if (vertices.GetSize() < 2 || !(arrow >= kMinLeaderArrow) || !Usable(arrow)) return;
  CStileQuota style;
  style.name = kStandardStyleName;
  style.arrow1Kind = style.arrow2Kind = style.leaderArrowKind = annotation::kArrowClosedBlank;
  style.arrowSize = static_cast<float>(arrow);
  constexpr std::int32_t kCurvedPath = 1;
  CCadElement& element = AppendElement(target, importer.PropertiesOf(header));
  SetLeader(element, vertices, leader.pathType == kCurvedPath, style, LeaderOptions{});
}

}  // namespace dxf::importdetail
