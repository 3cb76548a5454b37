// CDimLeaderData: storage (counts checked against the bytes left), copy, maps, the update that
// remakes the path through the vertices and the text box, creation, grips and vertex moves, and
// the queries of the element operations.
#include "annotation/dimensions/kinds/DimLeader.h"

#include <cmath>
#include <numbers>

#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/render/LinePattern.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Keeps a leader as its vertices, options and texts, and derives the path and its end directions
// from them. An update rebuilds the path first, which also refreshes the stored angles, then the
// text box, and hands the path to the owning element. An edit made without the element at hand
// marks the element's curve as stale instead. Reading replaces the definition and drops the
// derived display.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr std::uint64_t kVertexBytes = 16;  // x, y
constexpr std::uint64_t kStringPrefixBytes = 4;

std::uint64_t BytesLeft(const CFile& f) { return f.GetLength() - f.GetPosition(); }

}  // namespace

CDimLeaderData::CDimLeaderData() : displayList(std::make_unique<CLinePattern>()) {}

CDimLeaderData::~CDimLeaderData() = default;

int CDimLeaderData::TypeCode() const { return kTypeDimLeader; }

std::unique_ptr<DimensionPayload> CDimLeaderData::Clone() const {
  auto copy = std::make_unique<CDimLeaderData>();
  copy->CopyFrom(*this);
  return copy;
}

// The record has no field tags, so this order and these widths must match ReadKindFields exactly.
// Two doubles per vertex are the 16 bytes its count check assumes.
void CDimLeaderData::WriteKindFields(CFile& f) const {
  WriteInt32(f, vertices.GetSize());
  for (int i = 0; i < vertices.GetSize(); ++i) {
    WriteDouble(f, vertices.GetAt(i)->x);
    WriteDouble(f, vertices.GetAt(i)->y);
  }
  WriteUInt8(f, spline);
  options.Write(f);
  WriteInt32(f, static_cast<std::int32_t>(textLines.size()));
  for (const std::string& line : textLines) ScriviStringaArchivio(f, line);
  WriteUInt8(f, framed ? 1 : 0);
  if (framed) framed->Write(f);
  WriteDouble(f, textRotation);
}

bool CDimLeaderData::ReadKindFields(CFile& f) {
  std::int32_t n = 0;
  // A negative count is refused before the cast, and the product is formed in 64 bits so it cannot
  // overflow. With 800 bytes left, a count of 50 passes and 51 (816 bytes) is refused before the
  // loop starts.
  if (!ReadInt32(f, n) || n < 0 || static_cast<std::uint64_t>(n) * kVertexBytes > BytesLeft(f)) return false;
  CPointList points;
  for (std::int32_t i = 0; i < n; ++i) {
    double x = 0, y = 0;
    if (!ReadDouble(f, x) || !ReadDouble(f, y) || !std::isfinite(x) || !std::isfinite(y)) return false;
    points.AddXY(x, y, 1);
  }
  std::uint8_t isSpline = 0;
  LeaderOptions readOptions;
  std::int32_t m = 0;
  // Each string takes at least its 4-byte prefix, so the count is bounded before the vector is
  // sized by it: 10 lines need at least 40 bytes.
  if (!ReadUInt8(f, isSpline) || !readOptions.Read(f) || !ReadInt32(f, m) || m < 0 ||
      static_cast<std::uint64_t>(m) * kStringPrefixBytes > BytesLeft(f))
    return false;
  std::vector<std::string> lines(static_cast<std::size_t>(m));
  for (std::string& line : lines)
    if (!LeggiStringaArchivio(f, line)) return false;
  std::uint8_t hasFramed = 0;
  if (!ReadUInt8(f, hasFramed)) return false;
  std::unique_ptr<CFrameTexts> readFramed;
  if (hasFramed == 1) {
    readFramed = std::make_unique<CFrameTexts>();
    if (!readFramed->Read(f)) return false;
  }
  double rotation = 0;
  if (!ReadDouble(f, rotation) || !std::isfinite(rotation)) return false;
  // The members are assigned only after the last field has been read, so a refused record leaves
  // these fields as they were.
  vertices = std::move(points);
  spline = isSpline;
  options = readOptions;
  textLines = std::move(lines);
  framed = std::move(readFramed);
  textRotation = rotation;
  return true;
}

// The source must be a leader, as the cast is unchecked. Framed texts are duplicated because each
// payload owns its own; the display list starts empty, while the angles and the stale mark carry
// over.
void CDimLeaderData::CopyKindFields(const DimensionFrame& source) {
  const auto& from = static_cast<const CDimLeaderData&>(source);
  vertices = from.vertices;
  spline = from.spline;
  options = from.options;
  textLines = from.textLines;
  framed = from.framed ? std::make_unique<CFrameTexts>(*from.framed) : nullptr;
  textRotation = from.textRotation;
  displayList = std::make_unique<CLinePattern>();
  endAngle_ = from.endAngle_;
  startAngle_ = from.startAngle_;
  hasStartAngle_ = from.hasStartAngle_;
  curveStale_ = from.curveStale_;
}

void CDimLeaderData::Write(CFile& f) const {
  WriteKindFields(f);
  style->Write(f, true);
}

bool CDimLeaderData::Read(CFile& f) {
  if (!ReadKindFields(f)) return false;
  // Read into a local, so the payload's style changes only when the whole style has been accepted.
  CStileQuota read;
  if (!read.Read(f, true)) return false;
  *style = read;
  // Nothing is laid out at load time: the first draw builds texts and path display.
  textBox.reset();
  parts->RemoveAll();
  displayList->RemoveAll();
  return true;
}

// Changes the definition only: the path, the stored angles and the text box still describe the old
// vertices until an update runs.
void CDimLeaderData::MapDefinition(const DimPlaneMap& map) {
  for (int i = 0; i < vertices.GetSize(); ++i) {
    CPunto2D& p = *vertices.GetAt(i);
    const VessaPoint q = map.Point({p.x, p.y});
    p.x = q.x;
    p.y = q.y;
  }
  textRotation = map.Direction(textRotation);
}

VessaPoint CDimLeaderData::LastVertex() const {
  if (vertices.IsEmpty()) return {0.0, 0.0};
  const CPunto2D& p = *vertices.GetAt(vertices.GetSize() - 1);
  return {p.x, p.y};
}

// The angle is written even when the result is false, and may then be left from an earlier path,
// so callers must test the result.
bool CDimLeaderData::StartAngle(double& angle) const {
  angle = startAngle_;
  return hasStartAngle_;
}

VessaCurvePtr CDimLeaderData::BuildPath() {
  VessaCurvePtr path;
  // Reset first, so a leader without vertices or without a usable tangent reports end angle 0 and
  // no start angle.
  endAngle_ = 0.0;
  hasStartAngle_ = false;
  if (vertices.IsEmpty()) return path;
  CCadElement builder(0);
  VessaCurvePtr smooth;
  if (spline == 1) {
    if (builder.SetSplineFitPoints(&vertices) == 1) smooth = builder.DetachCurve();
    // The element's record keeps paths only: the spline is kept as its polyline within the
    // model tolerance, so a read leader is picked, bounded and drawn as it was saved.
    if (smooth) path = builder.BuildDisplayCurve(smooth.get());
    // When the fit or its polyline fails, the path holds the first vertex alone.
    if (!path) {
      CCadElement first(0);
      first.AddVertexXY(vertices.GetAt(0)->x, vertices.GetAt(0)->y);
      path = first.DetachCurve();
    }
  } else {
    for (int i = 0; i < vertices.GetSize(); ++i) builder.AddVertexXY(vertices.GetAt(i)->x, vertices.GetAt(i)->y);
    path = builder.DetachCurve();
  }
  if (!path) return path;
  if (path->kind == kVessaPath) VessaCurveUpdateExtents(path.get());
  // Directions from the smooth curve where there is one: its polyline bends at every piece.
  const VessaCurve* shape = smooth ? smooth.get() : path.get();
  CCadElement probe(0);
  double a = 0;
  // The end angle is wrapped into one turn, so -π/2 is kept as 3π/2; the start angle stays as the
  // probe gives it.
  if (probe.GetEndTangentAngle(1, a, shape)) endAngle_ = DimWrapIntoRange(a, 0.0, kTwoPi);
  hasStartAngle_ = probe.GetEndTangentAngle(0, startAngle_, shape);
  return path;
}

// The path is built even without an owner, because that refreshes the angles; it is then discarded
// and the stale mark stays as it is.
void CDimLeaderData::Update(CCadElement* owner) {
  VessaCurvePtr path = BuildPath();
  textBox = MakeLeaderTextBox();
  displayList->RemoveAll();
  if (!owner) return;
  curveStale_ = false;
  owner->SetCurve(std::move(path), -1);
}

void CDimLeaderData::FreeDisplayData() {
  if (displayList) displayList->RemoveAll();
}

// Indices outside the vertices are skipped, and one listed twice moves twice. With three vertices,
// indices 0 and 5 move only vertex 0 and still return true; false means nothing moved.
bool CDimLeaderData::MoveVertices(const std::int32_t* indices, int count, double dx, double dy) {
  bool moved = false;
  for (int k = 0; k < count; ++k) {
    if (indices[k] < 0 || indices[k] >= vertices.GetSize()) continue;
    CPunto2D& p = *vertices.GetAt(indices[k]);
    p.x += dx;
    p.y += dy;
    moved = true;
  }
  if (!moved) return false;
  // The element's path follows at the next draw, which has the element at hand.
  curveStale_ = true;
  Regenerate(nullptr);
  return true;
}

// Grips are added in vertex order, so a grip's number is the vertex index MovePointGrip expects.
bool CDimLeaderData::AppendPointGrips(CPointList& grips) const {
  for (int i = 0; i < vertices.GetSize(); ++i) grips.AddXY(vertices.GetAt(i)->x, vertices.GetAt(i)->y, kDimGripActive);
  return vertices.GetSize() > 0;
}

bool CDimLeaderData::MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  (void)anchor;
  if (grip < 0 || grip >= vertices.GetSize()) return false;
  vertices.GetAt(grip)->x = cursor.x;
  vertices.GetAt(grip)->y = cursor.y;
  Regenerate(&element);
  return true;
}

void SetLeader(CCadElement& element, const CPointList& vertices, bool spline, const CStileQuota& style,
               const LeaderOptions& options) {
  // Filled completely before the element is reset, so arguments that refer into its old payload
  // are still valid while they are copied.
  auto payload = std::make_unique<CDimLeaderData>();
  CDimLeaderData& d = *payload;
  for (int i = 0; i < vertices.GetSize(); ++i) d.vertices.AddXY(vertices.GetAt(i)->x, vertices.GetAt(i)->y, 1);
  d.spline = spline ? 1 : 0;
  d.options = options;
  *d.style = style;
  element.Reset(false, false);
  element.SetGeometry(kTypeDimLeader, nullptr, ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload))));
  // Must follow SetGeometry, since the payload is found through the element's type; this also
  // supplies the curve passed as null above.
  UpdateLeader(element);
}

CDimLeaderData* annotation::GetLeaderData(const CCadElement& element) {
  if (element.GetType() != kTypeDimLeader) return nullptr;
  return dynamic_cast<CDimLeaderData*>(element.GetDimensionData());
}

bool UpdateLeader(CCadElement& element) {
  CDimLeaderData* d = GetLeaderData(element);
  if (!d) return false;
  d->Regenerate(&element);
  return true;
}

// (0, 0) also stands for a leader without vertices, so it does not tell the two cases apart.
VessaPoint GetLeaderLastVertex(const CCadElement& element) {
  const CDimLeaderData* d = GetLeaderData(element);
  return d ? d->LastVertex() : VessaPoint{0.0, 0.0};
}

double GetLeaderEndAngle(const CCadElement& element) {
  const CDimLeaderData* d = GetLeaderData(element);
  return d ? d->EndAngle() : 0.0;
}
