// The type parts of the element record for the plain curve types: lines, arcs and polylines,
// circles, splines, ellipses and elliptical arcs. Each reader rebuilds the curve through the
// element's setter, so a read curve is built as a drawn one is.
#include <cmath>
#include <utility>

#include "drawing/document/records/RecordRun.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementRecords.h"
#include "kernel/evaluation/Evaluate.h"

namespace recordread {
namespace {
// One flag per thread, so reads running on different threads never see each other's note. It
// separates a record whose numbers are all there but not finite from one that simply ends too
// early, since the readers return false or kRecordBroken for both.
thread_local bool unusableSeen = false;
}
void NoteUnusableValue() { unusableSeen = true; }
// Reading the flag also clears it, so one note is reported once. A note nobody takes stays set and
// would be credited to a later read on the same thread.
bool TakeUnusableValue() { return std::exchange(unusableSeen, false); }
// False has two causes: the read itself failed, which leaves no note, or the number is an infinity
// or NaN, which does. In the second case value already holds the bad number, so callers must not
// use it after false.
bool ReadFiniteDouble(CFile& f, double& value) {
  if (!ReadDouble(f, value)) return false;
  if (std::isfinite(value)) return true;
  NoteUnusableValue();
  return false;
}
}  // namespace recordread

bool ReadRecordPoint(CFile& f, VessaPoint& p) {
  return recordread::ReadFiniteDouble(f, p.x) && recordread::ReadFiniteDouble(f, p.y);
}

void WriteRecordPoint(CFile& f, const VessaPoint& p) {
  WriteDouble(f, p.x);
  WriteDouble(f, p.y);
}

// ---- lines, construction lines, rays

int WriteLineRecord(const CCadElement& element, CFile& f) {
  const VessaCurve* c = element.GetCurve();
  // An element without line geometry still writes four doubles, all zero, so the record keeps its
  // fixed length and the reader needs no special case.
  VessaLine line{0, 0, 0, 0};
  if (c && c->kind == kVessaLine && c->geometry) line = *VessaCurveLine(c);
  RecordRunWriter run(f);
  for (double v : {line.x0, line.y0, line.x1, line.y1}) run.Double(v);
  run.Flush();
  return 1;
}

int ReadLineRecord(CCadElement& element, CFile& f) {
  constexpr std::size_t kLineBytes = 4 * sizeof(double);
  RecordRunReader run(f, kLineBytes);
  // Checked once for the whole record, 4 * 8 = 32 bytes, before anything is taken from the run;
  // the element is untouched when the record is short.
  if (!run.Has(kLineBytes)) return CCadElement::kRecordBroken;
  const VessaPoint first{run.Double(), run.Double()};
  const VessaPoint second{run.Double(), run.Double()};
  // One test covers all four coordinates and comes before the setter, so an infinity or NaN never
  // reaches the curve.
  if (!run.DoublesFinite()) {
    recordread::NoteUnusableValue();
    return CCadElement::kRecordBroken;
  }
  element.SetLineCurve(first, second);
  return 1;
}

// ---- arcs and polylines

int WriteArcOrPolylineRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  return 1;
}

// The record does not carry the type: it comes from the element, which must already have its type
// code when this is called.
int ReadArcOrPolylineRecord(CCadElement& element, CFile& f) {
  VessaCurvePtr path = CCadElement::ReadPath(f);
  if (!path) return CCadElement::kRecordBroken;
  element.SetGeometry(element.GetType(), std::move(path), std::monostate{});
  return 1;
}

// ---- circles

int WriteCircleRecord(const CCadElement& element, CFile& f) {
  const VessaCurve* c = element.GetCurve();
  VessaPoint centre{0, 0};
  double radius = 0, start = 0, sweep = 0;
  // Stays 1, the value the reader rebuilds with, when there is no curve to ask.
  int orientation = 1;
  // The values the circle was built from, so a record read and written again keeps its bytes.
  if (c && !element.GetCircleDefinition(centre, radius, start, sweep))
    VessaCurveGetArcData(c, &centre, &radius, &start, &sweep, &orientation);
  else if (c)
    VessaCurveGetArcOrientation(c, orientation);
  RecordRunWriter run(f);
  for (double v : {centre.x, centre.y, radius, start, sweep}) run.Double(v);
  run.Int32(orientation);
  run.Flush();
  return 1;
}

int ReadCircleRecord(CCadElement& element, CFile& f) {
  // Five doubles and the trailing orientation, 5 * 8 + 4 = 44 bytes. The orientation counts here
  // although its value is unused, so a record cut off before it is refused.
  constexpr std::size_t kCircleBytes = 5 * sizeof(double) + sizeof(std::int32_t);
  RecordRunReader run(f, kCircleBytes);
  if (!run.Has(kCircleBytes)) return CCadElement::kRecordBroken;
  // C++ evaluates the braces left to right: x before y.
  const VessaPoint centre{run.Double(), run.Double()};
  // Declarators are initialised left to right, which keeps these reads in the order the writer
  // used.
  const double radius = run.Double(), start = run.Double(), sweep = run.Double();
  if (!run.DoublesFinite()) {
    recordread::NoteUnusableValue();
    return CCadElement::kRecordBroken;
  }
  // The stored orientation is not used: circles are always rebuilt counter-clockwise.
  element.SetCircleArc(centre, radius, start, sweep, 1);
  return 1;
}

// ---- splines

int WriteSplineRecord(const CCadElement& element, CFile& f) {
  // Stands in for an element without spline data, so every field of the record is still written.
  static const CSplineData kNone;
  const CSplineData* s = element.GetSplineData();
  if (!s) s = &kNone;
  s->points.Write(f);
  WriteInt32(f, s->hasTangents);
  WriteInt32(f, s->closed);
  WriteRecordPoint(f, s->startTangent);
  WriteRecordPoint(f, s->endTangent);
  return 1;
}

int ReadSplineRecord(CCadElement& element, CFile& f) {
  CPointList points;
  std::int32_t hasTangents, closed;
  VessaPoint startTangent, endTangent;
  // All fields are read whichever setter follows, because the writer always stores both tangents.
  // The chain stops at the first failure, before the flags are used.
  if (!points.Read(f) || !ReadInt32(f, hasTangents) || !ReadInt32(f, closed) || !ReadRecordPoint(f, startTangent) ||
      !ReadRecordPoint(f, endTangent))
    return CCadElement::kRecordBroken;
  // Tangents win: with hasTangents and closed both nonzero, closed is ignored. The setter's own
  // result is returned here, not a fixed 1.
  if (hasTangents) return element.SetSplineFitPointsTangents(&points, startTangent, endTangent);
  if (closed) return element.SetSplineClosed(&points);
  return element.SetSplineFitPoints(&points);
}

// ---- ellipses and elliptical arcs

int WriteEllipseRecord(const CCadElement& element, CFile& f) {
  VessaPoint centre{0, 0};
  double a = 0, b = 0, rotation = 0;
  // Clears whatever a failed getter may have left, so the record then holds five zeros.
  if (!element.GetEllipseDefinition(centre, a, b, rotation)) centre = {0, 0}, a = b = rotation = 0;
  for (double v : {centre.x, centre.y, a, b, rotation}) WriteDouble(f, v);
  return 1;
}

int ReadEllipseRecord(CCadElement& element, CFile& f) {
  VessaPoint centre;
  double a, b, rotation;
  if (!ReadRecordPoint(f, centre) || !ReadRecordDoubles(f, a, b, rotation)) return CCadElement::kRecordBroken;
  element.SetEllipse(centre, a, b, rotation);
  return 1;
}

// An ellipse record followed by the start and end values, so the first five doubles must stay in
// step with WriteEllipseRecord.
int WriteEllipticalArcRecord(const CCadElement& element, CFile& f) {
  WriteEllipseRecord(element, f);
  const CEllipticalArcData* arc = element.GetEllipticalArcData();
  WriteDouble(f, arc ? arc->start : 0.0);
  WriteDouble(f, arc ? arc->end : 0.0);
  return 1;
}

int ReadEllipticalArcRecord(CCadElement& element, CFile& f) {
  EllipticalArcArgs args;
  if (!ReadRecordPoint(f, args.centre) || !ReadRecordDoubles(f, args.a, args.b, args.rotation, args.start, args.end))
    return CCadElement::kRecordBroken;
  // The writer stores start and end exactly as the arc data holds them; both flags must be set
  // before the setter runs, so it takes them as curve parameters.
  args.startIsParameter = true;
  args.endIsParameter = true;
  element.SetEllipticalArc(args);
  return 1;
}
