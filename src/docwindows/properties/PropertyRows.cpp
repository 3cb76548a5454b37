// The general rows (layer, colour, linetype, lineweight, linetype scale), the point rows and the
// circle's radius, with their comparison and change tolerances and their limits; the other kinds'
// rows are PropertyKindRows'.
#include "docwindows/properties/PropertyRows.h"

#include <cmath>

#include "docwindows/properties/PropertyKindRows.h"

#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementPayloads.h"
#include "kernel/evaluation/Evaluate.h"

namespace docwindows::properties {
namespace {

// Serves each row by its number: reads its value from an element, compares it, limits an edit,
// stores it in the reference and copies it on to elements. Rows that IsKindValueRow claims are
// passed on to the matching Kind function before anything else is tried. An edit has to go through
// Limited first, then Differs, then Store, because Limited also turns the typed rotation from
// degrees into the radians the other two work in. The radius is not kept in the reference but
// travels beside it as the group's radius.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kScaleFactorTolerance = 0.001;
constexpr double kPointScaleTolerance = 0.0001;
// About 0.57 degrees: going from 30 to 30.5 degrees is 0.0087 radians and counts as no change,
// while 30 to 31 is 0.0175 and does.
constexpr double kPointRotationTolerance = 0.01;  // radians
constexpr double kRadiusTolerance = 0.0001;
constexpr double kSmallestLinetypeScale = 0.001;
constexpr double kSmallestPointSize = 0.0001;

// Without point data these helpers give plain defaults (scale 1, rotation 0, style 0, no symbol),
// so comparing never reads through a null pointer.
double PointScale(const CCadElement& e) { return e.GetPointData() ? e.GetPointData()->scale : 1.0; }
double PointRotation(const CCadElement& e) { return e.GetPointData() ? e.GetPointData()->value : 0.0; }
int PointStyle(const CCadElement& e) { return e.GetPointData() ? e.GetPointData()->style : 0; }
std::string PointSymbol(const CCadElement& e) {
  const CPointData* p = e.GetPointData();
  // The name counts only while kind is 1; a name left in a point of another kind is not shown.
  return p && p->kind == 1 ? p->symbolName : std::string();
}

// The radius comes from the caller, since for the reference it is the group's radius and not one
// read from e.
double NumberOf(int row, const CCadElement& e, double radius) {
  switch (row) {
    case kRowLinetypeScale:
      return e.GetLinetypeScale();
    case kRowPointSize:
      return PointScale(e);
    case kRowPointRotation:
      return PointRotation(e);
    case kRowRadius:
      return radius;
    default:
      return 0.0;
  }
}

int IndexOf(int row, const CCadElement& e) {
  switch (row) {
    case kRowLayer:
      return e.GetLayer();
    case kRowColour:
      return e.GetColor();
    case kRowLinetype:
      return e.GetLinetype();
    case kRowLineweight:
      return e.GetLineweight();
    case kRowPointSizeType:
      return PointStyle(e);
    default:
      // Rows without an index read 0 for every element, so they never differ here.
      return 0;
  }
}

bool IsNumberRow(int row) {
  return row == kRowLinetypeScale || row == kRowPointSize || row == kRowPointRotation || row == kRowRadius;
}

// In the units NumberOf returns, so radians for the rotation. The bounds are inclusive: a
// difference equal to the tolerance already counts.
double CompareTolerance(int row) {
  switch (row) {
    case kRowLinetypeScale:
      return kScaleFactorTolerance;
    case kRowPointSize:
      return kPointScaleTolerance;
    case kRowPointRotation:
      return kPointRotationTolerance;
    case kRowRadius:
      return kRadiusTolerance;
    default:
      return 0.0;
  }
}

}  // namespace

bool CircleOf(const CCadElement& element, VessaPoint& centre, double& radius) {
  // The type is tested first, so an element of another type is refused even if its curve holds an
  // arc.
  if (element.GetType() != kTypeCircle) return false;
  // The arc drawn is what the user sees; the numbers it was built from only stand in for it.
  if (VessaCurveGetArcData(element.GetCurve(), &centre, &radius, nullptr, nullptr, nullptr)) return true;
  // The definition call also hands out the angles; they are dropped here.
  double start = 0, sweep = 0;
  return element.GetCircleDefinition(centre, radius, start, sweep);
}

double CircleRadius(const CCadElement& element) {
  VessaPoint centre{};
  double radius = 0;
  // 0 also stands for a circle whose arc and definition both give nothing.
  return CircleOf(element, centre, radius) ? radius : 0.0;
}

bool IsValueRow(int row) {
  switch (row) {
    case kRowLayer:
    case kRowColour:
    case kRowLinetype:
    case kRowLineweight:
    case kRowLinetypeScale:
    case kRowPointType:
    case kRowPointSizeType:
    case kRowPointSize:
    case kRowPointRotation:
    case kRowRadius:
      return true;
    default:
      return IsKindValueRow(row);
  }
}

RowValue ValueOf(int row, const CCadElement& element, double groupRadius) {
  if (!IsValueRow(row)) return {};
  if (IsKindValueRow(row)) return KindValueOf(row, element);
  if (row == kRowPointType) return RowValue::Text(PointSymbol(element));
  // Shown in degrees, unlike the stored value: 1.5708 radians shows as about 90. Passing this
  // result to Store without Limited would write degrees as radians.
  if (row == kRowPointRotation) return RowValue::Number(PointRotation(element) * kDegreesPerRadian);
  if (IsNumberRow(row)) return RowValue::Number(NumberOf(row, element, groupRadius));
  return RowValue::Index(IndexOf(row, element));
}

bool RowDiffers(int row, const CCadElement& a, const CCadElement& b, double radiusA, double radiusB) {
  if (!IsValueRow(row)) return false;
  if (IsKindValueRow(row)) return KindRowDiffers(row, a, b);
  if (row == kRowPointType) {
    const int kindA = a.GetPointData() ? a.GetPointData()->kind : 0,
              kindB = b.GetPointData() ? b.GetPointData()->kind : 0;
    // The kinds are compared too, because two different kinds other than 1 both give an empty
    // symbol.
    return kindA != kindB || PointSymbol(a) != PointSymbol(b);
  }
  if (IsNumberRow(row))
    return std::fabs(NumberOf(row, a, radiusA) - NumberOf(row, b, radiusB)) >= CompareTolerance(row) &&
           CompareTolerance(row) > 0;
  return IndexOf(row, a) != IndexOf(row, b);
}

RowValue Limited(int row, const RowValue& value) {
  if (IsKindValueRow(row)) return KindLimited(row, value);
  RowValue v = value;
  switch (row) {
    case kRowLinetypeScale:
      // Written as "not greater" so that NaN, which fails every comparison, also ends at the
      // minimum; 0 and negative scales do as well.
      if (!(v.number > kSmallestLinetypeScale)) v.number = kSmallestLinetypeScale;
      break;
    case kRowPointSize:
      if (!(v.number > kSmallestPointSize)) v.number = kSmallestPointSize;
      break;
    case kRowPointRotation:  // typed in degrees, kept in radians; not above 0 becomes 0
      // 90 becomes about 1.5708; -90 becomes 0 and is not wrapped to 270.
      v.number = v.number > 0 ? v.number / kDegreesPerRadian : 0.0;
      break;
    case kRowRadius:
      // The empty value must be dropped by the caller, as Differs and Store read the number
      // without looking at the kind. Small or negative radii pass here and are refused in CopyRow.
      if (!std::isfinite(v.number)) return {};
      break;
    default:
      break;
  }
  return v;
}

bool Differs(int row, const CCadElement& reference, double groupRadius, const RowValue& value) {
  if (IsKindValueRow(row)) return KindDiffers(row, reference, value);
  if (row == kRowPointType) {
    const int kind = reference.GetPointData() ? reference.GetPointData()->kind : 0;
    // An empty text stands for kind 0 and any other for kind 1. Clearing the symbol of a kind 1
    // point is therefore a change, while an empty text on a kind 0 point is not.
    return (value.text.empty() ? 0 : 1) != kind || value.text != PointSymbol(reference);
  }
  // Expects a value already limited, with the rotation in radians.
  if (IsNumberRow(row)) return std::fabs(value.number - NumberOf(row, reference, groupRadius)) >= CompareTolerance(row);
  return value.index != IndexOf(row, reference);
}

void Store(int row, CCadElement& reference, double& groupRadius, const RowValue& value, const ChangeContext* context) {
  if (IsKindValueRow(row)) {
    KindStore(row, reference, value, context);
    return;
  }
  CPointData* point = reference.GetPointData();
  switch (row) {
    case kRowLayer:
      // The element keeps 16 bits for these four indexes, so the value has to fit that range.
      reference.SetLayer(static_cast<std::int16_t>(value.index));
      break;
    case kRowColour:
      reference.SetColor(static_cast<std::int16_t>(value.index));
      break;
    case kRowLinetype:
      reference.SetLinetype(static_cast<std::int16_t>(value.index));
      break;
    case kRowLineweight:
      reference.SetLineweight(static_cast<std::int16_t>(value.index));
      break;
    case kRowLinetypeScale:
      // Kept as a float, so 0.1 reads back slightly off; the row's tolerance of 0.001 absorbs
      // that.
      reference.SetLinetypeScale(static_cast<float>(value.number));
      break;
    case kRowRadius:
      // Only the group's radius changes; the circles themselves follow when CopyRow runs on them.
      groupRadius = value.number;
      break;
    case kRowPointType:
      if (point) {
        // Kind and name are set together, since PointSymbol shows the name only for kind 1.
        point->kind = value.text.empty() ? 0 : 1;
        point->symbolName = value.text;
      }
      break;
    case kRowPointSizeType:
      if (point) point->style = value.index;
      break;
    case kRowPointSize:
      if (point) point->scale = value.number;
      break;
    case kRowPointRotation:
      if (point) point->value = value.number;
      break;
    default:
      break;
  }
}

bool CopyRow(int row, const CCadElement& reference, double groupRadius, CCadElement& element) {
  // The two buttons are not value rows, yet they carry settings to copy, so they must be caught
  // before the button test further down.
  if (IsKindValueRow(row) || row == kRowTextStyleButton || row == kRowRichButton) {
    return KindCopyRow(row, reference, element);
  }
  if (row == kRowRadius) {
    // Rebuilt about its own centre when the new radius can be drawn and is another one.
    VessaPoint centre{};
    double radius = 0;
    if (!CircleOf(element, centre, radius)) return false;
    // With a group radius of 5, a circle of 5.00005 is left alone and one of 5.2 is rebuilt; a
    // group radius under 0.0001 changes nothing.
    if (groupRadius < kRadiusTolerance || std::fabs(groupRadius - radius) < kRadiusTolerance) return false;
    element.SetCircleCurve(centre, groupRadius);
    element.Select(true, 1);
    return true;
  }
  // Relies on the point rows being numbered in one unbroken run.
  if (row >= kRowPointType && row <= kRowPointRotation) {
    CPointData* target = element.GetPointData();
    const CPointData* source = reference.GetPointData();
    // Elements that are not points are passed over and reported as untouched.
    if (!target || !source) return false;
    if (row == kRowPointType) {
      target->kind = source->kind;
      target->symbolName = source->symbolName;
    }
    if (row == kRowPointSizeType) target->style = source->style;
    if (row == kRowPointSize) target->scale = source->scale;
    if (row == kRowPointRotation) target->value = source->value;
    // The fields were written directly through the pointer, so the caches are dropped explicitly.
    element.InvalidateCaches();
    return true;
  }
  if (row > kRowLinetypeScale) return false;  // buttons and read-outs carry nothing of their own
  double radius = groupRadius;
  // Only the general rows get here, whose shown and stored units agree, so ValueOf can feed Store
  // without Limited. Store needs a radius to refer to, but these rows leave it alone.
  Store(row, element, radius, ValueOf(row, reference, groupRadius));
  return true;
}

}  // namespace docwindows::properties
