// The type parts of the element record for points and smart shapes. A point is stored at the
// position it was built at; a smart shape as its control points, from which the outline is made.
#include "drawing/document/records/RecordRun.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementRecords.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/strings/Text.h"

namespace {

// The smart shape's control points, each stored with its two corner radii.
constexpr int kSmartShapeControlPoints = 4;

// A point element is a zero-radius circle: its position is the one it was built at, else the
// centre (the arc's start point when the kernel gives no centre for radius 0).
VessaPoint PointPosition(const CCadElement& e) {
  const VessaCurve* c = e.GetCurve();
  VessaPoint p{0, 0};
  double radius, start, sweep;
  if (e.GetCircleDefinition(p, radius, start, sweep)) return p;
  if (!c || c->kind != kVessaArc || !c->geometry) return p;
  if (!VessaCurveGetArcCentre(c, p)) p = VessaCurveArc(c)->start;
  return p;
}

}  // namespace

// ---- points

int WritePointRecord(const CCadElement& element, CFile& f) {
  static const CPointData kNone;
  const CPointData* p = element.GetPointData();
  if (!p) p = &kNone;
  const VessaPoint position = PointPosition(element);
  RecordRunWriter run(f);
  run.Double(position.x);
  run.Double(position.y);
  run.Int32(p->kind);
  run.Int32(p->style);
  run.Double(p->scale);
  run.Double(p->value);
  // The symbol name as ScriviStringaArchivio stores it: length, then the code-page bytes.
  const std::string name = platform::Utf8ToCp1252(p->symbolName);
  if (name.size() > 0xFFFFFFFFu) throw CFileException("string too long for a 32-bit length prefix");
  run.UInt32(static_cast<std::uint32_t>(name.size()));
  run.Bytes(name.data(), name.size());
  run.Flush();
  return 1;
}

int ReadPointRecord(CCadElement& element, CFile& f) {
  constexpr std::size_t kFixedBytes = 2 * sizeof(double) + 2 * sizeof(std::int32_t) + 2 * sizeof(double);
  PointArgs args;
  RecordRunReader run(f, kFixedBytes);
  if (!run.Has(kFixedBytes)) return CCadElement::kRecordBroken;
  args.position = {run.Double(), run.Double()};
  args.kind = run.Int32();
  args.style = run.Int32();
  args.scale = run.Double();
  args.value = run.Double();
  if (!run.DoublesFinite()) {
    recordread::NoteUnusableValue();
    return CCadElement::kRecordBroken;
  }
  if (!LeggiStringaArchivio(f, args.symbolName)) return CCadElement::kRecordBroken;
  element.SetPoint(args);
  return 1;
}

// ---- smart shapes

int WriteSmartShapeRecord(const CCadElement& element, CFile& f) {
  const CSmartShapeData* s = element.GetSmartShapeData();
  WriteInt32(f, s ? s->shapeKind : 0);
  for (int i = 0; i < kSmartShapeControlPoints; ++i) {
    const CPunto2D* p = s ? s->points.GetAt(i) : nullptr;
    WriteDouble(f, p ? p->x : 0.0);
    WriteDouble(f, p ? p->y : 0.0);
    WriteDouble(f, s ? s->radiusA[i] : 0.0);
    WriteDouble(f, s ? s->radiusB[i] : 0.0);
  }
  return 1;
}

int ReadSmartShapeRecord(CCadElement& element, CFile& f) {
  CSmartShapeData control;
  if (!ReadInt32(f, control.shapeKind)) return CCadElement::kRecordBroken;
  for (int i = 0; i < kSmartShapeControlPoints; ++i) {
    double x, y;
    if (!ReadRecordDoubles(f, x, y, control.radiusA[i], control.radiusB[i])) return CCadElement::kRecordBroken;
    control.points.AddXY(x, y, 1);
  }
  // The setter starts with a full reset; the record's erase mark and machining stay.
  const std::int16_t keptMark = element.GetErased();
  std::unique_ptr<ElementMachining> keptMachining = element.TakeMachining();
  element.SetSmartShape(control);
  element.SetErased(keptMark);
  element.SetMachining(std::move(keptMachining));
  return 1;
}
