// The DXF reader's entities with arrays and extended data: polylines with their VERTEX entities,
// LWPOLYLINE, 3DFACE, SPLINE, LEADER, the DIMENSION with its DSTYLE overrides, and MTEXT.
#include <algorithm>
#include <array>

#include "dxf/reader/DxfReadDetail.h"

namespace dxf::detail {

namespace {

constexpr int kYOffset = 10;
constexpr int kZOffset = 20;
constexpr int kFlagsCode = 70;
constexpr int kBulgeCode = 42;
constexpr int kStartWidthCode = 40;
constexpr int kEndWidthCode = 41;

// Polyline flags whose vertices are world points, and the vertex flags of records that are no
// points of the outline (a spline frame control point, a polyface's face record).
constexpr int kPolyline3D = 8;
constexpr int kPolygonMesh = 16;
constexpr int kPolyfaceMesh = 64;
constexpr int kVertexFrameControl = 16;
constexpr int kVertexFaceRecord = 128;

// Starts a new point at x, or sets y or z of the last one; false for other codes.
template <typename Point>
bool TakeListPoint(std::vector<Point>& points, const DxfGroup& g, int base) {
  if (g.code == base) {
    points.push_back(Point{});
    points.back().x = g.Real();
    return true;
  }
  if (points.empty()) return g.code == base + kYOffset || g.code == base + kZOffset;
  if (g.code == base + kYOffset)
    points.back().y = g.Real();
  else if (g.code == base + kZOffset)
    points.back().z = g.Real();
  else
    return false;
  return true;
}

}  // namespace

void ReadPolylineGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfPolylineData>(e.data);
  if (g.code == 30) d.elevation = g.Real();
  if (g.code == kStartWidthCode) d.startWidth = g.Real();
  if (g.code == kEndWidthCode) d.endWidth = g.Real();
  if (g.code != kFlagsCode) return;
  d.flags = static_cast<std::int16_t>(g.Int());
  e.worldCoordinates = (d.flags & (kPolyline3D | kPolygonMesh | kPolyfaceMesh)) != 0;
}

void FinishPolyline(DxfGroupSource& source, ReadEntity& e) {
  auto& d = std::get<DxfPolylineData>(e.data);
  // The vertices gather in a list kept from one polyline to the next, so the polyline's own list
  // is allocated once, at its final size.
  thread_local std::vector<DxfPolylineVertex> vertices;
  vertices.clear();
  DxfPolylineVertex previous;
  while (source.AtZero("VERTEX")) {
    source.Take();
    // A vertex without a coordinate keeps the previous vertex's; the bulge starts at 0 each time,
    // the widths at the polyline's.
    DxfPolylineVertex v = previous;
    v.bulge = 0.0;
    v.startWidth = d.startWidth;
    v.endWidth = d.endWidth;
    int flags = 0;
    while (const DxfGroup* g = source.Peek()) {
      if (g->code == 0) break;
      switch (g->code) {
        case 10:
          v.x = g->Real();
          break;
        case 20:
          v.y = g->Real();
          break;
        case 30:
          v.z = g->Real();
          break;
        case kBulgeCode:
          v.bulge = g->Real();
          break;
        case kStartWidthCode:
          v.startWidth = g->Real();
          break;
        case kEndWidthCode:
          v.endWidth = g->Real();
          break;
        case kFlagsCode:
          flags = g->Int();
          break;
        default:
          break;
      }
      source.Take();
    }
    previous = v;
    if (flags == kVertexFrameControl || flags == kVertexFaceRecord) continue;
    vertices.push_back(v);
  }
  d.vertices.insert(d.vertices.end(), vertices.begin(), vertices.end());
  // A huge polyline's room is not kept for the rest of the thread's life.
  constexpr std::size_t kKeptVertices = 4096;
  if (vertices.capacity() > kKeptVertices) std::vector<DxfPolylineVertex>().swap(vertices);
  ReverseArrays(source, e);
}

void ReadLwPolylineGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfPolylineData>(e.data);
  if (g.code == kFlagsCode)
    d.flags = static_cast<std::int16_t>(g.Int());
  else if (g.code == kBulgeCode && !d.vertices.empty())
    d.vertices.back().bulge = g.Real();
  else if (g.code == kStartWidthCode && !d.vertices.empty())
    d.vertices.back().startWidth = g.Real();
  else if (g.code == kEndWidthCode && !d.vertices.empty())
    d.vertices.back().endWidth = g.Real();
  // A y before the first x is taken (and dropped) without a vertex to set the plane's z on.
  else if (TakeListPoint(d.vertices, g, 10) && g.code == 10 + kYOffset && !d.vertices.empty())
    d.vertices.back().z = 0.0;
}

void ReadFaceGroup(const DxfGroup& g, ReadEntity& e) {
  constexpr int kCorners = 4;
  auto& d = std::get<DxfPolylineData>(e.data);
  if (g.code == kFlagsCode)
    d.flags = static_cast<std::int16_t>(g.Int());
  else if (g.code == kBulgeCode && !d.vertices.empty())
    d.vertices.back().bulge = g.Real();
  else
    for (int i = 0; i < kCorners; ++i)
      if (TakeListPoint(d.vertices, g, 10 + i)) return;
}

void FinishFace(DxfGroupSource& source, ReadEntity& e) {
  auto& d = std::get<DxfPolylineData>(e.data);
  // Edge flags mean the last corner repeats an earlier one: it is left out, and the outline stays
  // open. Without them the face's edges run round its corners and back to the first, so the
  // outline is closed; a triangle's fourth corner repeats its third and is left out.
  constexpr std::size_t kTriangleCorners = 3, kQuadCorners = 4;
  if (d.flags != 0) {
    if (!d.vertices.empty()) d.vertices.pop_back();
    d.flags = 0;
  } else {
    if (d.vertices.size() == kQuadCorners && d.vertices[3] == d.vertices[2]) d.vertices.pop_back();
    d.flags = d.vertices.size() >= kTriangleCorners ? kDxfPolylineClosed : 0;
  }
  ReverseArrays(source, e);
}

void ReadSplineGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfSplineData>(e.data);
  switch (g.code) {
    case 40:
      d.knots.push_back(g.Real());
      return;
    case 41:
      d.weights.push_back(g.Real());
      return;
    case 42:
      d.knotTolerance = g.Real();
      return;
    case 43:
      d.controlTolerance = g.Real();
      return;
    case 44:
      d.fitTolerance = g.Real();
      return;
    case kFlagsCode:
      d.flags = static_cast<std::int16_t>(g.Int());
      return;
    case 71:
      d.degree = static_cast<std::int16_t>(g.Int());
      return;
    default:
      break;
  }
  if (TakeListPoint(d.controlPoints, g, 10) || TakeListPoint(d.fitPoints, g, 11)) return;
  if (g.code % kYOffset == 2)
    SetCoordinate(d.startTangent, g.code, 12, g.Real());
  else if (g.code % kYOffset == 3)
    SetCoordinate(d.endTangent, g.code, 13, g.Real());
}

void ReadLeaderGroup(const DxfGroup& g, ReadEntity& e) {
  constexpr int kArrowSizeCode = 1040;
  auto& d = std::get<DxfLeaderData>(e.data);
  if (g.code == 72)
    d.pathType = g.Int();
  else if (g.code == kArrowSizeCode)
    d.arrowSize = g.Real();  // the last one wins
  else
    TakeListPoint(d.vertices, g, 10);
}

void ReverseArrays(DxfGroupSource&, ReadEntity& e) {
  if (auto* p = std::get_if<DxfPolylineData>(&e.data)) std::reverse(p->vertices.begin(), p->vertices.end());
  if (auto* l = std::get_if<DxfLeaderData>(&e.data)) std::reverse(l->vertices.begin(), l->vertices.end());
  if (auto* s = std::get_if<DxfSplineData>(&e.data)) {
    std::reverse(s->controlPoints.begin(), s->controlPoints.end());
    std::reverse(s->fitPoints.begin(), s->fitPoints.end());
    std::reverse(s->knots.begin(), s->knots.end());
    std::reverse(s->weights.begin(), s->weights.end());
  }
}

namespace {

// The parts of an MTEXT's "ACAD" extended data that say how its columns lie.
enum MTextDataPart { kNoMTextPart, kColumnInfoPart, kDefinedHeightPart };
struct MTextDataMarker {
  const char* text;
  int part;  // the part from the marker on
};
constexpr MTextDataMarker kMTextDataMarkers[] = {
    {"ACAD_MTEXT_COLUMN_INFO_BEGIN", kColumnInfoPart},
    {"ACAD_MTEXT_COLUMN_INFO_END", kNoMTextPart},
    {"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN", kDefinedHeightPart},
    {"ACAD_MTEXT_DEFINED_HEIGHT_END", kNoMTextPart},
};
// A file's list of column heights is cut here: no real text has more columns.
constexpr std::size_t kMaxTextColumns = 1000;

// The extended data of an MTEXT: pairs of a 1070 code and its 1070 or 1040 value inside the
// column info (75 kind, 76 count, 79 auto height, 48 width, 49 gutter, 50 the count of the 1040
// heights that follow) and the defined height (46).
void ReadMTextData(const DxfGroup& g, ReadEntity& e, DxfTextColumns& columns) {
  constexpr int kStringValue = 1000, kRealValue = 1040, kIntValue = 1070;
  constexpr int kKindCode = 75, kCountCode = 76, kAutoHeightCode = 79, kWidthCode = 48, kGutterCode = 49,
                kHeightsCode = 50, kDefinedHeightCode = 46;
  if (g.code == kStringValue) {
    for (const MTextDataMarker& m : kMTextDataMarkers)
      if (g.text == m.text) e.mtextDataPart = m.part;
    e.pendingMTextCode = 0;
    return;
  }
  if (e.mtextDataPart == kNoMTextPart || (g.code != kIntValue && g.code != kRealValue)) return;
  if (e.pendingMTextCode == 0) {
    if (g.code == kIntValue)
      e.pendingMTextCode = e.lastMTextCode = g.Int();
    else if (e.lastMTextCode == kHeightsCode && columns.heights.size() < kMaxTextColumns)
      columns.heights.push_back(g.Real());
    return;
  }
  const int code = e.pendingMTextCode;
  e.pendingMTextCode = 0;
  if (code == kKindCode)
    columns.kind = static_cast<std::int16_t>(g.Int());
  else if (code == kCountCode)
    columns.count = static_cast<std::int16_t>(g.Int());
  else if (code == kAutoHeightCode)
    columns.autoHeight = g.Int() != 0;
  else if (code == kWidthCode)
    columns.width = g.Real();
  else if (code == kGutterCode)
    columns.gutter = g.Real();
  else if (code == kDefinedHeightCode)
    columns.definedHeight = g.Real();
}

}  // namespace

void ReadMTextGroup(const DxfGroup& g, ReadEntity& e) {
  // Attachment points 1 to 9 (top left to bottom right) as vertical << 8 | horizontal.
  static constexpr std::array<std::uint16_t, 9> kAttachment = {768, 769, 770, 512, 513, 514, 256, 257, 258};
  constexpr int kFirstExtendedDataCode = 1000;
  auto& d = std::get<DxfTextData>(e.data);
  if (g.code >= kFirstExtendedDataCode) {
    ReadMTextData(g, e, d.columns);
    return;
  }
  if (e.inEmbeddedObject) return;
  switch (g.code) {
    case 1:
    case 3:
      d.text += g.text;
      return;  // the pieces in file order, kept whole
    case 7:
      e.style = g.text;
      return;
    case 40:
      d.height = g.Real();
      return;
    // The width of the reference rectangle (where the lines wrap), never a width factor: the text
    // record keeps it in its width factor field.
    case 41:
      d.widthFactor = g.Real();
      return;
    case 101:
      e.inEmbeddedObject = true;
      return;
    case 50:
      d.rotation = g.Real();
      d.alignmentPoint = DxfPoint{};
      return;
    case 71: {
      const int attachment = g.Int();
      if (attachment >= 1 && attachment <= static_cast<int>(kAttachment.size()))
        d.alignment = kAttachment[attachment - 1];
      return;
    }
    case 11:
    case 21:
    case 31:
      // The x direction and the rotation say the same: the later one wins.
      SetCoordinate(d.alignmentPoint, g.code, 11, g.Real());
      d.rotation = 0.0;
      return;
    default:
      SetCoordinate(d.insertion, g.code, 10, g.Real());
  }
}

}  // namespace dxf::detail
