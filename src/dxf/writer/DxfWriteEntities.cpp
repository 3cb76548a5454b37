// The entities of a written DXF file: every stored kind that release 12 has an entity for, a
// SPLINE as the polyline of its curve, and the common groups (layer, linetype, colour, thickness,
// lineweight) each entity starts with.
#include <cmath>
#include <variant>

#include "drawing/values/ModelTolerances.h"
#include "dxf/writer/DxfSplinePath.h"
#include "dxf/writer/DxfWriteInternal.h"
#include "dxf/writer/DxfWriter.h"

namespace dxf {

namespace {

// Polyline flags of the writer: a 3D polyline and its vertices.
constexpr int kPolyline3D = 8;
constexpr int kVertex3D = 32;
// Upper bound of the colours written as group 62; an entity whose colour is above it, or below by
// block, carries no colour group and so reads back as by layer.
constexpr int kHighestColourIndex = 255;

void WriteLine(DxfGroupOut& out, const DxfLineData& line) {
  out.Point(10, line.start.x, line.start.y, line.start.z);
  out.Point(11, line.end.x, line.end.y, line.end.z);
}

void WriteCircle(DxfGroupOut& out, const DxfCircleData& circle) {
  out.Point(10, circle.centre.x, circle.centre.y, circle.centre.z);
  out.Real(40, circle.radius);
}

// Angles go out exactly as stored, with no conversion, so the store must hold them in degrees, the
// unit DXF uses for groups 50 and 51.
void WriteArc(DxfGroupOut& out, const DxfArcData& arc) {
  out.Point(10, arc.centre.x, arc.centre.y, arc.centre.z);
  out.Real(40, arc.radius);
  out.Real(50, arc.startAngle);
  out.Real(51, arc.endAngle);
}

// The index doubles as the group offset: corner 0 goes to group 10 and corner 3 to group 13, in
// stored order.
void WriteSolid(DxfGroupOut& out, const DxfSolidData& solid) {
  for (int i = 0; i < 4; ++i) {
    const DxfPoint& c = solid.corners[static_cast<size_t>(i)];
    out.Point(10 + i, c.x, c.y, c.z);
  }
}

// The style name comes from the text's own handle, else from the writer's current text style. With
// neither, group 7 is left out and a reader falls back to its default style.
void WriteText(DxfGroupOut& out, const DxfStore& store, const DxfTextData& text, const DxfEntityProps& props) {
  const int style = store.TextStyleIndexByHandle(text.style);
  if (style >= 0) {
    out.String(7, store.TextStyles()[static_cast<size_t>(style)].name);
  } else if (!props.textStyle.empty()) {
    out.String(7, props.textStyle);
  }
  out.Point(10, text.insertion.x, text.insertion.y, text.insertion.z);
  out.Real(40, text.height);
  out.String(1, text.text);
  out.Real(50, text.rotation);
  // Zero counts as not set: a written 0 would squeeze the text to nothing, while a missing group
  // 41 reads as 1.
  if (text.widthFactor != 0.0) out.Real(41, text.widthFactor);
  if (text.alignment != 0) {
    constexpr unsigned kByteMask = 0xFF;
    // One integer packs both alignments: the low byte is the horizontal code, the byte at
    // kDxfVerticalShift the vertical one. A value of 1 gives 72 = 1 and 73 = 0. Readers use the
    // second point only when one of the codes is not 0, so all three groups depend on the same
    // test.
    out.Int(72, text.alignment & kByteMask);
    out.Int(73, (text.alignment >> kDxfVerticalShift) & kByteMask);
    out.Point(11, text.alignmentPoint.x, text.alignmentPoint.y, text.alignmentPoint.z);
  }
}

// The vertices follow in the file's order; the store keeps the reverse.
void WriteVertices(DxfGroupOut& out, const std::vector<DxfPolylineVertex>& vertices, const DxfEntityProps& props,
                   bool threeD) {
  for (auto v = vertices.rbegin(); v != vertices.rend(); ++v) {
    out.String(0, "VERTEX");
    out.String(8, props.layer);
    out.Point(10, v->x, v->y, v->z);
    // A bulge belongs to the segment that leaves its vertex in file order, so it goes out
    // unchanged with that vertex; 0 is a straight segment and needs no group.
    if (v->bulge != 0.0) out.Real(42, v->bulge);
    if (threeD) out.Int(70, kVertex3D);
  }
  // The end marker stays on layer "0": some readers take its layer name without decoding the
  // \U+ escapes a name may hold.
  out.String(0, "SEQEND");
  out.String(8, "0");
}

void WritePolyline(DxfGroupOut& out, const DxfPolylineData& polyline, const DxfEntityProps& props) {
  // Group 66 announces that VERTEX entities follow, up to the SEQEND that WriteVertices adds.
  out.Int(66, 1);
  out.Int(70, polyline.flags);
  out.Point(10, 0.0, 0.0, polyline.elevation);
  WriteVertices(out, polyline.vertices, props, false);
}

void WriteSplineAsPolyline(DxfGroupOut& out, const DxfSplineData& spline, const DxfEntityProps& props) {
  // The drawing's tolerance, as the import flattens splines: a fixed count per span strays by tenths
  // of a unit on long spans.
  const std::vector<DxfPoint> path = DxfSplinePath(spline, GetModelTolerance());
  // Flat means every z is exactly 0. A planar curve at z = 5 still becomes a 3D polyline, because
  // the elevation below is written as 0 and would lose its height.
  bool flat = true;
  for (const DxfPoint& p : path) flat = flat && p.z == 0.0;
  std::vector<DxfPolylineVertex> vertices;
  // Turned round to match the store's order, since WriteVertices reverses again: path P0, P1, P2
  // is held as P2, P1, P0 and written as P0, P1, P2.
  for (auto p = path.rbegin(); p != path.rend(); ++p) vertices.push_back({p->x, p->y, p->z, 0.0});
  out.Int(66, 1);
  out.Int(70, flat ? 0 : kPolyline3D);
  out.Point(10, 0.0, 0.0, 0.0);
  WriteVertices(out, vertices, props, !flat);
}

// The block must exist: an index of -1 would read outside the block list. WriteEntityGroups checks
// this before calling.
bool WriteInsert(DxfGroupOut& out, const DxfStore& store, const DxfInsertData& insert) {
  const int block = store.BlockIndexByHandle(insert.block);
  out.String(2, store.Blocks()[static_cast<size_t>(block)].record.name);
  out.Point(10, insert.insertion.x, insert.insertion.y, insert.insertion.z);
  out.Real(41, insert.scaleX);
  out.Real(42, insert.scaleY);
  out.Real(43, insert.scaleZ);
  out.Real(50, insert.rotation);
  return true;
}

}  // namespace

// Names and colour come from props, thickness and lineweight from header, so props must already be
// updated for this entity.
void DxfWriteEntityStart(DxfGroupOut& out, std::string_view name, const DxfEntityHeader& header,
                         const DxfEntityProps& props) {
  out.String(0, name);
  out.String(8, props.layer);
  if (!props.linetype.empty()) out.String(6, props.linetype);
  // By block (0) is written so that it reads back as by block; by layer is the default.
  if (props.colour >= kDxfColourByBlock && props.colour <= kHighestColourIndex) out.Int(62, props.colour);
  if (header.thickness != 0.0) out.Real(39, header.thickness);
  if (header.lineweight != kDxfLineweightByLayer) out.Int(370, header.lineweight);
}

void DxfApplyEntityLayer(const DxfStore& store, const DxfEntityHeader& header, DxfEntityProps& props) {
  const int layer = DxfIndexByHandle(store.Layers(), header.layer);
  // The entity then takes the names left by the previous entity or by SetEntityLayer, even if its
  // own linetype handle is valid.
  if (layer < 0) return;
  props.layer = store.Layers()[static_cast<size_t>(layer)].name;
  const int linetype = DxfIndexByHandle(store.Linetypes(), header.linetype);
  // Cleared when not found, so that the linetype of an earlier entity does not carry over.
  props.linetype = linetype >= 0 ? store.Linetypes()[static_cast<size_t>(linetype)].name : std::string();
}

// Each case that can fail does so before its group 0 is written, so false leaves no half entity in
// the text. The current layer, linetype and colour may have changed all the same.
bool DxfWriter::WriteEntityGroups(const DxfStore& store, const DxfEntity& entity) {
  if (!InEntityScope()) return false;
  const DxfEntityHeader& h = entity.header;
  DxfApplyEntityLayer(store, h, props_);
  props_.colour = h.colour;
  const DxfEntityData& d = entity.data;
  // The kind and the data must agree: std::get throws when the variant holds another type, and in
  // most cases the entity's start is already written by then.
  switch (h.kind) {
    case DxfEntityKind::Line:
      DxfWriteEntityStart(out_, "LINE", h, props_);
      WriteLine(out_, std::get<DxfLineData>(d));
      return true;
    case DxfEntityKind::Point: {
      DxfWriteEntityStart(out_, "POINT", h, props_);
      const DxfPoint& p = std::get<DxfPointData>(d).location;
      out_.Point(10, p.x, p.y, p.z);
      return true;
    }
    case DxfEntityKind::Circle:
      DxfWriteEntityStart(out_, "CIRCLE", h, props_);
      WriteCircle(out_, std::get<DxfCircleData>(d));
      return true;
    case DxfEntityKind::Arc:
      DxfWriteEntityStart(out_, "ARC", h, props_);
      WriteArc(out_, std::get<DxfArcData>(d));
      return true;
    case DxfEntityKind::Solid:
      DxfWriteEntityStart(out_, "SOLID", h, props_);
      WriteSolid(out_, std::get<DxfSolidData>(d));
      return true;
    case DxfEntityKind::Text:
      DxfWriteEntityStart(out_, "TEXT", h, props_);
      WriteText(out_, store, std::get<DxfTextData>(d), props_);
      return true;
    case DxfEntityKind::Insert:
      // Tested ahead of the start groups, because an INSERT cannot be taken back once begun.
      if (store.BlockIndexByHandle(std::get<DxfInsertData>(d).block) < 0) return false;
      DxfWriteEntityStart(out_, "INSERT", h, props_);
      return WriteInsert(out_, store, std::get<DxfInsertData>(d));
    case DxfEntityKind::Polyline:
      DxfWriteEntityStart(out_, "POLYLINE", h, props_);
      WritePolyline(out_, std::get<DxfPolylineData>(d), props_);
      return true;
    case DxfEntityKind::Spline:
      // This path only tells whether there is anything to draw; the points written come from a
      // second call that uses the model tolerance.
      if (DxfSplinePath(std::get<DxfSplineData>(d)).empty()) return false;
      DxfWriteEntityStart(out_, "POLYLINE", h, props_);
      WriteSplineAsPolyline(out_, std::get<DxfSplineData>(d), props_);
      return true;
    case DxfEntityKind::Dimension: {
      // Looked up by address, so the entity must be the very object the names were collected from;
      // a copy would not be found and would pass an empty name.
      const auto picture = pictureBlocks_.find(&entity);
      return DxfWriteDimension(out_, store, h, std::get<DxfDimensionData>(d), props_,
                               picture == pictureBlocks_.end() ? std::string_view() : picture->second);
    }
    default:
      return false;  // ELLIPSE, MTEXT and LEADER: release 12 has no such entity
  }
}

}  // namespace dxf
