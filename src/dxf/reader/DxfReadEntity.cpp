// One entity of the DXF reader: the table of the entity names it knows, the groups every
// entity shares, and the groups of the entities with fixed records (lines, circles, texts...).
#include <array>

#include "dxf/reader/DxfReadDetail.h"
#include "kernel/Tolerance.h"

namespace dxf::detail {

namespace {

// The shared groups an entity kind takes besides layer, linetype, colour and paper space.
constexpr int kThickness = 1;
// One bit for each group, so a row of Readers() can combine them with | and ReadSharedGroup can
// test each alone.
constexpr int kLinetypeScale = 2;
constexpr int kExtrusion = 4;
constexpr int kLineweight = 8;
constexpr int kConstantWidth = 16;
// Thickness, linetype scale and lineweight together: 1 | 2 | 8 = 11. The extrusion stays apart
// because POINT, ELLIPSE, MTEXT and LEADER take these three without it.
constexpr int kDrawn = kThickness | kLinetypeScale | kLineweight;

// The groups of a point family: x at base, y at base + 10, z at base + 20.
constexpr int kYOffset = 10;
constexpr int kZOffset = 20;

// True means the group is used up. A group whose bit is missing from shared gives false like an
// unknown one, so the caller hands it to the kind's own reader.
bool ReadSharedGroup(const DxfGroup& g, int shared, DxfEntityHeader& h, ReadEntity& e) {
  switch (g.code) {
    case 8:
      e.layer = g.text;
      return true;
    case 6:
      e.linetype = g.text;
      return true;
    case 62:
      h.colour = static_cast<std::int16_t>(g.Int());
      return true;
    case 67:
      h.paperSpace = g.Int();
      return true;
    case 39:
      if (!(shared & kThickness)) return false;
      h.thickness = g.Real();
      return true;
    case 48:
      if (!(shared & kLinetypeScale)) return false;
      h.linetypeScale = g.Real();
      return true;
    case 370:
      if (!(shared & kLineweight)) return false;
      h.lineweight = static_cast<std::int16_t>(g.Int());
      return true;
    // 43 has several meanings: the constant width of a polyline, the z scale of an INSERT, the
    // control tolerance of a SPLINE. Without the bit it must be refused here, or the last two
    // would lose their value.
    case 43:
      if (!(shared & kConstantWidth)) return false;
      h.constantWidth = g.Real();
      return true;
    case 210:
    case 220:
    case 230:
      if (!(shared & kExtrusion)) return false;
      SetCoordinate(h.extrusion, g.code, 210, g.Real());
      return true;
    default:
      return false;
  }
}

// Sets p when code is in the family of base; true when it was.
bool TakePoint(DxfPoint& p, const DxfGroup& g, int base) {
  if (g.code != base && g.code != base + kYOffset && g.code != base + kZOffset) return false;
  SetCoordinate(p, g.code, base, g.Real());
  return true;
}

// TakePoint tells whether the code was in its family, so the end point is tried only when the
// start refused the group. A code of neither family is dropped.
void ReadLineGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfLineData>(e.data);
  if (!TakePoint(d.start, g, 10)) TakePoint(d.end, g, 11);
}

void ReadPointGroup(const DxfGroup& g, ReadEntity& e) { TakePoint(std::get<DxfPointData>(e.data).location, g, 10); }

void ReadCircleGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfCircleData>(e.data);
  if (g.code == 40)
    d.radius = g.Real();
  else
    TakePoint(d.centre, g, 10);
}

void ReadArcGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfArcData>(e.data);
  switch (g.code) {
    case 40:
      d.radius = g.Real();
      break;
    case 50:
      d.startAngle = g.Real();
      break;
    case 51:
      d.endAngle = g.Real();
      break;
    default:
      TakePoint(d.centre, g, 10);
  }
}

void ReadEllipseGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfEllipseData>(e.data);
  switch (g.code) {
    case 40:
      d.ratio = g.Real();
      break;
    case 41:
      d.startParameter = g.Real();
      break;
    case 42:
      d.endParameter = g.Real();
      break;
    default:
      if (!TakePoint(d.centre, g, 10)) TakePoint(d.majorAxis, g, 11);
  }
}

// Serves TEXT directly, and ATTRIB through ReadAttributeGroup for the groups both share.
void ReadTextGroup(const DxfGroup& g, ReadEntity& e) {
  constexpr unsigned kLowByte = 0xFF;
  auto& d = std::get<DxfTextData>(e.data);
  switch (g.code) {
    case 1:
      d.text = g.text;
      break;
    case 7:
      e.style = g.text;
      break;
    case 40:
      d.height = g.Real();
      break;
    case 41:
      d.widthFactor = g.Real();
      break;
    case 50:
      d.rotation = g.Real();
      break;
    case 72:
      // The alignment holds the horizontal value in its low byte and the vertical one above it.
      // Each case replaces its own half and keeps the other, so 72 and 73 may come in either
      // order: 72 = 1 and 73 = 3 give (3 << kDxfVerticalShift) | 1.
      d.alignment = static_cast<std::uint16_t>((d.alignment & ~kLowByte) | (g.Int() & kLowByte));
      break;
    case 73:
      d.alignment = static_cast<std::uint16_t>((d.alignment & kLowByte) | ((g.Int() & kLowByte) << kDxfVerticalShift));
      break;
    default:
      if (!TakePoint(d.insertion, g, 10)) TakePoint(d.alignmentPoint, g, 11);
  }
}

void ReadSolidGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfSolidData>(e.data);
  // Corner i has the family 10 + i: for i = 2 the codes are 12, 22 and 32. The families do not
  // overlap, so the first match ends the search.
  for (int i = 0; i < static_cast<int>(d.corners.size()); ++i)
    if (TakePoint(d.corners[i], g, 10 + i)) return;
}

void ReadInsertGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfInsertData>(e.data);
  switch (g.code) {
    case 2:
      e.blockName = g.text;
      break;
    case 41:
      d.scaleX = g.Real();
      break;
    case 42:
      d.scaleY = g.Real();
      break;
    case 43:
      d.scaleZ = g.Real();
      break;
    case 44:
      d.columnSpacing = g.Real();
      break;
    case 45:
      d.rowSpacing = g.Real();
      break;
    case 50:
      d.rotation = g.Real();
      break;
    case 66:
      // Only the value 1 makes FinishInsert read the ATTRIBs. They have no row in Readers(), so
      // otherwise ReadOneEntity passes over them as an unknown name.
      e.attributesFollow = g.Int() == 1;
      break;
    case 70:
      d.columns = g.Int();
      break;
    case 71:
      d.rows = g.Int();
      break;
    default:
      TakePoint(d.insertion, g, 10);
  }
}

// The groups of an ATTRIB: a TEXT's, except that 73 is the field length and 74 the vertical
// justification; 70 bit 1 hides the attribute. From group 101 on, R2018 repeats the value as a
// paragraph text for newer readers: none of those groups is the attribute's own.
constexpr int kAttributeInvisible = 1;

// The flags go back through a reference because the caller decides, once all groups are read,
// whether the attribute is kept.
void ReadAttributeGroup(const DxfGroup& g, ReadEntity& e, int& flags) {
  constexpr unsigned kLowByte = 0xFF;
  if (e.inEmbeddedObject) return;
  auto& d = std::get<DxfTextData>(e.data);
  switch (g.code) {
    case 70:
      flags = g.Int();
      return;
    case 73:
      // Stopped here because ReadTextGroup would take the field length as the vertical
      // justification.
      return;
    case 74:
      d.alignment = static_cast<std::uint16_t>((d.alignment & kLowByte) | ((g.Int() & kLowByte) << kDxfVerticalShift));
      return;
    case 101:
      e.inEmbeddedObject = true;
      return;
    default:
      ReadTextGroup(g, e);
  }
}

// What ReadOneEntity needs for one name. The value in empty also selects the variant alternative,
// and it must be the one the group reader asks for: std::get throws on another.
struct EntityReader {
  std::string_view name;
  DxfEntityKind kind;
  int shared;
  DxfEntityData empty;
  GroupReader group;
  EntityFinisher finish;
};

// Built once, at the first call. The array size must equal the number of rows: a row too few would
// leave an entry with an empty name and no group reader.
const std::array<EntityReader, 16>& Readers() {
  constexpr int kPolyline = kDrawn | kExtrusion | kConstantWidth;
  static const std::array<EntityReader, 16> readers = {{
      {"LINE", DxfEntityKind::Line, kDrawn | kExtrusion, DxfLineData{}, ReadLineGroup, nullptr},
      {"POINT", DxfEntityKind::Point, kDrawn, DxfPointData{}, ReadPointGroup, nullptr},
      {"CIRCLE", DxfEntityKind::Circle, kDrawn | kExtrusion, DxfCircleData{}, ReadCircleGroup, nullptr},
      {"ELLIPSE", DxfEntityKind::Ellipse, kDrawn, DxfEllipseData{}, ReadEllipseGroup, nullptr},
      {"TEXT", DxfEntityKind::Text, kDrawn | kExtrusion, DxfTextData{}, ReadTextGroup, nullptr},
      {"MTEXT", DxfEntityKind::MText, kDrawn, DxfTextData{}, ReadMTextGroup, nullptr},
      {"ARC", DxfEntityKind::Arc, kDrawn | kExtrusion, DxfArcData{}, ReadArcGroup, nullptr},
      {"SOLID", DxfEntityKind::Solid, kDrawn | kExtrusion, DxfSolidData{}, ReadSolidGroup, nullptr},
      {"INSERT", DxfEntityKind::Insert, kExtrusion, DxfInsertData{}, ReadInsertGroup, FinishInsert},
      {"POLYLINE", DxfEntityKind::Polyline, kPolyline, DxfPolylineData{}, ReadPolylineGroup, FinishPolyline},
      {"LWPOLYLINE", DxfEntityKind::Polyline, kPolyline, DxfPolylineData{}, ReadLwPolylineGroup, ReverseArrays},
      {"3DFACE", DxfEntityKind::Polyline, kPolyline, DxfPolylineData{}, ReadFaceGroup, FinishFace},
      {"SPLINE", DxfEntityKind::Spline, kDrawn | kExtrusion, DxfSplineData{}, ReadSplineGroup, ReverseArrays},
      {"LEADER", DxfEntityKind::Leader, kDrawn, DxfLeaderData{}, ReadLeaderGroup, ReverseArrays},
      {"DIMENSION", DxfEntityKind::Dimension, kThickness | kLinetypeScale, DxfDimensionData{}, ReadDimensionGroup,
       nullptr},
      {"ARC_DIMENSION", DxfEntityKind::Dimension, kThickness | kLinetypeScale, DxfDimensionData{},
       ReadArcDimensionGroup, FinishArcDimension},
  }};
  return readers;
}

}  // namespace

// A code outside the family changes nothing. ReadMTextGroup and ReadSplineGroup rely on that: a
// SPLINE's 72 reaches this with base 12 and is ignored.
void SetCoordinate(DxfPoint& p, int code, int base, double value) {
  if (code == base)
    p.x = value;
  else if (code == base + kYOffset)
    p.y = value;
  else if (code == base + kZOffset)
    p.z = value;
}

// Runs after the INSERT's own groups, when the source stands at the next group 0.
void FinishInsert(DxfGroupSource& source, ReadEntity& e) {
  if (!e.attributesFollow) return;
  auto& d = std::get<DxfInsertData>(e.data);
  // The SEQEND after the last one is passed over like any entity of another name.
  while (source.AtZero("ATTRIB")) {
    // Without this the inner loop would stop at the same group 0 each time and the outer one would
    // never end.
    source.Take();
    ReadEntity attribute;
    attribute.header.kind = DxfEntityKind::Text;
    attribute.data = DxfTextData{};
    int flags = 0;
    while (const DxfGroup* g = source.Peek()) {
      if (g->code == 0) break;
      // Once the embedded object has begun, the shared groups are bypassed too, so its repeated
      // groups cannot replace the attribute's layer or colour. ReadAttributeGroup then drops them.
      if (attribute.inEmbeddedObject || !ReadSharedGroup(*g, kDrawn | kExtrusion, attribute.header, attribute))
        ReadAttributeGroup(*g, attribute, flags);
      source.Take();
    }
    // Tested after the groups are taken, so the source is already at the next entity. Skipping
    // both lists together keeps attributes[i] and attributeNames[i] the same attribute. Flags 3
    // hide it (3 & 1 = 1), flags 8 do not.
    if ((flags & kAttributeInvisible) != 0) continue;
    // Must come before the header and data are copied into the INSERT.
    ApplyExtrusion(attribute);
    d.attributes.push_back({attribute.header, std::get<DxfTextData>(attribute.data)});
    e.attributeNames.push_back({attribute.layer, attribute.linetype, attribute.style});
  }
}

// Both results leave the source at the next group 0 not yet taken, or at the end of the groups. An
// entity cut short by the end still gives true, with the groups read so far.
bool ReadOneEntity(DxfGroupSource& source, const std::string& name, ReadEntity& entity) {
  const EntityReader* reader = nullptr;
  for (const EntityReader& r : Readers())
    if (r.name == name) reader = &r;
  if (!reader) {
    source.SkipToZero();
    return false;
  }
  // The list readers append and MTEXT adds to its text, so anything left from an earlier entity
  // would run into this one.
  entity = ReadEntity{};
  entity.header.kind = reader->kind;
  entity.data = reader->empty;
  // Set before the groups are read, so 42, 43 and 44 replace these values and a file without them
  // keeps them.
  if (auto* spline = std::get_if<DxfSplineData>(&entity.data)) {
    spline->knotTolerance = spline->controlTolerance = spline->fitTolerance = tolerance::kZeroLength;
  }
  if (auto* dimension = std::get_if<DxfDimensionData>(&entity.data)) dimension->overrides.readFromFile = true;
  // A 3DFACE is known by its name alone; a POLYLINE sets this later, from its flags in group 70.
  entity.worldCoordinates = name == "3DFACE";
  while (const DxfGroup* g = source.Peek()) {
    if (g->code == 0) break;
    // The shared groups come first, so a kind's reader never sees 8, 6, 62 or 67.
    if (!ReadSharedGroup(*g, reader->shared, entity.header, entity)) reader->group(*g, entity);
    // Only after the group is used: g points at the source's single group, which the next Peek may
    // overwrite.
    source.Take();
  }
  // Needs the complete entity: the arrays are reversed as a whole, and POLYLINE and INSERT go on
  // to read the entities that follow them.
  if (reader->finish) reader->finish(source, entity);
  return true;
}

}  // namespace dxf::detail
