// The "Geometry" read-outs by element kind and the vertices list with its islands.
#include "docwindows/properties/PropertyGeometry.h"

#include <cmath>
#include <cstdio>

#include "docwindows/properties/PropertyRows.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/text/TextData.h"
#include "drawing/values/PointList.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace docwindows::properties {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Lengths are filed under kRowId, so one group can hold several rows with that key.
// AddGeometryRows moves them to another key before inserting them, and they can't be told apart by
// key afterwards.
ReadOut Length(int label, double value) { return {kRowId, label, ReadOut::Unit::Length, value}; }
ReadOut Area(int label, double value) { return {kRowArea, label, ReadOut::Unit::Area, value}; }
// For coordinates that are shown but can't be edited. The unit is a length, so the label gets the
// drawing's unit.
ReadOut Disabled(int key, int label, double value) {
  ReadOut row{key, label, ReadOut::Unit::Length, value};
  row.enabled = false;
  return row;
}

// Several circles show their radius, marked as varying if they differ, and the sums of length and
// area. One circle shows values worked out from its radius: with 10 the diameter is 20, the
// circumference 62.8319 and the area 314.1593.
void CircleReadOuts(const Group& group, std::vector<ReadOut>& rows) {
  const double r = group.value;
  ReadOut radius{kRowRadius, platform::kStrRowRadius, ReadOut::Unit::Length, r, true};
  radius.varies = !group.uniform[kRowRadius];
  rows.push_back(radius);
  if (group.count != 1) {
    rows.push_back(Length(platform::kStrRowTotalLength, group.lengthSum));
    rows.push_back(Area(platform::kStrRowArea, group.areaSum));
    return;
  }
  rows.push_back({kRowDiameter, platform::kStrRowDiameter, ReadOut::Unit::Length, 2 * r, true});
  rows.push_back({kRowCircumference, platform::kStrRowCircumference, ReadOut::Unit::Length, 2 * kPi * r});
  rows.push_back(Area(platform::kStrRowArea, kPi * r * r));
  VessaPoint centre{};
  double radiusNow = 0;
  // Called for the centre only. radiusNow is needed as an argument and then ignored; the rows
  // above use the group's value.
  CircleOf(*group.reference, centre, radiusNow);
  rows.push_back(Disabled(kRowX, platform::kStrRowXCentre, centre.x));
  rows.push_back(Disabled(kRowY, platform::kStrRowYCentre, centre.y));
}

// One single-line text: its height, its angle and where it is placed; a text along a curve has
// only its height.
void TextReadOuts(const Group& group, std::vector<ReadOut>& rows) {
  const CTextData* text = group.count == 1 ? group.reference->GetTextData() : nullptr;
  if (text == nullptr) return;
  const auto labelled = [](ReadOut row, const char* label) {
    row.text = label;
    return row;
  };
  // The label id is 0 because the fixed text set by labelled takes its place.
  rows.push_back(labelled(Length(0, text->style.height), "Height"));
  // The element's own type is tested, since the group key alone doesn't separate a text along a
  // curve from a plain one.
  if (group.reference->GetType() != kTypeText) return;
  rows.push_back({kRowId, platform::kStrRowPointRotation, ReadOut::Unit::Angle, text->angle * kDegreesPerRadian});
  rows.push_back(labelled(Disabled(kRowX, 0, text->insertion.x), "X insertion point"));
  rows.push_back(labelled(Disabled(kRowY, 0, text->insertion.y), "Y insertion point"));
}

// Four decimals with a point or whatever the C locale uses; 2.5 gives "2.5000". snprintf never
// writes past the buffer and cuts a longer number at 63 characters.
std::string Fixed4(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}

void LineReadOuts(const Group& group, std::vector<ReadOut>& rows) {
  rows.push_back(group.count == 1 ? Length(platform::kStrRowLength, group.length)
                                  : Length(platform::kStrRowTotalLength, group.lengthSum));
}

// Arcs, splines and elliptical arcs: the length, and the area of a closed one.
void CurveReadOuts(const Group& group, std::vector<ReadOut>& rows) {
  if (group.count != 1) {
    rows.push_back(Length(platform::kStrRowTotalLength, group.lengthSum));
    return;
  }
  rows.push_back(Length(platform::kStrRowLength, group.length));
  // An open curve gets no area row at all, not a zero. Several curves show only their total
  // length, closed or not.
  if (group.reference->IsClosed()) rows.push_back(Area(platform::kStrRowArea, group.area));
}

// One polyline is labelled by its shape: perimeter and area when closed, length alone when open.
// Several polylines always show both totals, without asking whether each is closed.
void PolylineReadOuts(const Group& group, std::vector<ReadOut>& rows) {
  if (group.count != 1) {
    rows.push_back(Length(platform::kStrRowTotalLength, group.lengthSum));
    rows.push_back(Area(platform::kStrRowTotalArea, group.areaSum));
  } else if (group.reference->IsClosed()) {
    rows.push_back(Length(platform::kStrRowPerimeter, group.length));
    rows.push_back(Area(platform::kStrRowArea, group.area));
  } else {
    rows.push_back(Length(platform::kStrRowLength, group.length));
  }
}

// Ellipses, smart shapes and regions: the perimeter and the area.
void OutlineReadOuts(const Group& group, std::vector<ReadOut>& rows) {
  if (group.count == 1) {
    rows.push_back(Length(platform::kStrRowPerimeter, group.length));
    rows.push_back(Area(platform::kStrRowArea, group.area));
  } else {
    rows.push_back(Length(platform::kStrRowTotalLength, group.lengthSum));
    rows.push_back(
        Area(group.key == kTypeSmartShape ? platform::kStrRowArea : platform::kStrRowTotalArea, group.areaSum));
  }
}

void PointReadOuts(const Group& group, std::vector<ReadOut>& rows) {
  if (group.count != 1) return;
  CPointList points;
  group.reference->GetKeyPoints(points);
  // A point's position is its first key point. If there is none, both fields show 0.
  const CPunto2D* p = points.GetAt(0);
  rows.push_back(Disabled(kRowX, platform::kStrRowXPosition, p ? p->x : 0.0));
  rows.push_back(Disabled(kRowY, platform::kStrRowYPosition, p ? p->y : 0.0));
}

using ReadOutsOfType = void (*)(const Group& group, std::vector<ReadOut>& rows);

// The "Geometry" read-outs of a group by its type; null for the types that show none.
constexpr drawing::PerTypeTable<ReadOutsOfType> kReadOuts{{
    {{kTypeCircle}, CircleReadOuts},
    {{kTypeLine}, LineReadOuts},
    {{kTypeArc, kTypeSpline, kTypeEllipticalArc}, CurveReadOuts},
    {{kTypePolyline}, PolylineReadOuts},
    {{kTypeEllipse, kTypeSmartShape, kTypeRegion}, OutlineReadOuts},
    {{kTypeText}, TextReadOuts},
    {{kTypePoint}, PointReadOuts},
    {{kTypeConstructionLine, kTypeRay, kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute,
      kTypeXRef, kTypePrintArea},
     nullptr},
    {drawing::kDimensionTypes, nullptr},
}};

// The table is indexed by group key, which can't settle the case of texts. kSingleLineTextOnly
// leaves that decision to HasVerticesList, which looks at the element itself.
enum class VerticesList { kNone, kShown, kSingleLineTextOnly };

// Which one-element groups list their vertices: a text only when it is a single-line text (a
// text along a curve shares its group key).
constexpr drawing::PerTypeTable<VerticesList> kVerticesList{
    {
        {{kTypeLine, kTypeArc, kTypeSpline, kTypeEllipticalArc, kTypePolyline, kTypeEllipse, kTypeSmartShape,
          kTypeRegion, kTypeRichText},
         VerticesList::kShown},
        {{kTypeText}, VerticesList::kSingleLineTextOnly},
        {{kTypeConstructionLine, kTypeRay, kTypeCircle, kTypePoint, kTypeCurveText, kTypeRasterImage, kTypeBlockRef,
          kTypeAttribute, kTypeXRef, kTypePrintArea},
         VerticesList::kNone},
        {drawing::kDimensionTypes, VerticesList::kNone},
    },
    VerticesList::kNone};

}  // namespace

// Returns an empty list for a key whose entry is null. The order in which a method pushes its rows
// is the order in which the panel shows them.
std::vector<ReadOut> GeometryReadOuts(const Group& group) {
  std::vector<ReadOut> rows;
  if (const ReadOutsOfType readOuts = kReadOuts[group.key]) readOuts(group, rows);
  return rows;
}

// The list is read from one reference element, so a group of several never has one, whatever its
// kind.
bool HasVerticesList(const Group& group) {
  if (group.count != 1) return false;
  switch (kVerticesList[group.key]) {
    case VerticesList::kShown:
      return true;
    case VerticesList::kSingleLineTextOnly:
      return group.reference->GetType() == kTypeText;
    case VerticesList::kNone:
      return false;
  }
  // Each enumerator returns inside the switch; this covers a value outside them.
  return false;
}

// Decides between three and five columns. VertexLines works out angle and length for every kind,
// so this only controls whether they are shown.
bool VerticesWithAngles(const Group& group) { return group.key == kTypeLine || group.key == kTypePolyline; }

// Turns the key points into table lines. A point with flag 0 opens an island: a title line goes in
// before it and numbering restarts at 1. Flags 0, 1, 1, 0, 1 give seven lines: a title, vertices 1
// to 3, a second title, vertices 1 and 2. Points ahead of the first flag 0 are listed without a
// title.
std::vector<VertexLine> VertexLines(CCadElement& element) {
  std::vector<VertexLine> lines;
  CPointList points;
  element.GetKeyPoints(points);
  int island = 0, number = 0;
  const CPunto2D* previous = nullptr;
  for (int i = 0; i < points.GetSize(); ++i) {
    const CPunto2D& p = *points.GetAt(i);
    if (p.flag == 0) {
      VertexLine title;
      title.island = true;
      title.number =
          platform::FormatPrintf(platform::LoadString(platform::kStrIsland), {static_cast<long long>(++island)});
      lines.push_back(title);
      number = 0;
      // Without this the first vertex of an island would get the angle and length of a segment
      // from the end of the one before.
      previous = nullptr;
    }
    VertexLine line;
    line.number = std::to_string(++number) + " ";
    line.x = Fixed4(p.x);
    line.y = Fixed4(p.y);
    if (previous) {
      // Direction and distance from the previous vertex to this one. From (0, 0) to (3, 4) that is
      // 53.1301 and 5.0000. atan2 keeps the angle within -180 to 180, so a segment going straight
      // down reads -90.0000.
      line.angle = Fixed4(std::atan2(p.y - previous->y, p.x - previous->x) * kDegreesPerRadian);
      char length[64];
      std::snprintf(length, sizeof length, "%15.4f", std::hypot(p.x - previous->x, p.y - previous->y));
      line.length = length;
    } else {
      line.angle = line.length = "0.0000";
    }
    lines.push_back(line);
    // Points into the points list, which stays unchanged during the loop, so the pointer is still
    // good in the next round.
    previous = &p;
  }
  return lines;
}

}  // namespace docwindows::properties
