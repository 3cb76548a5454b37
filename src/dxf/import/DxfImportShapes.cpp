// The geometry of the DXF curve entities in drawing elements: lines, points, circles, arcs,
// ellipses and elliptical arcs, filled quadrilaterals as regions, polylines with their bulges and
// splines (fit points through the fit construction, control points through the control one).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "dxf/import/DxfImportDetail.h"
#include "dxf/writer/DxfSplinePath.h"
#include "kernel/construction/Construct.h"

namespace dxf::importdetail {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A point element as the import makes it: a plain point drawn at five times the point size.
constexpr double kPointScale = 5.0;
// A bulge that is 0 to four decimals is a straight segment (files write 0.0000x for lines).
constexpr double kStraightBulge = 1e-4;
// A polyline whose flags are exactly this is a polyface mesh: its second to fourth vertices are
// the mesh's size records, not points of the outline.
constexpr std::int16_t kPolyfaceFlags = 64;
constexpr std::size_t kPolyfaceSizeRecords = 3;
// The control construction takes degrees up to 8.
constexpr int kMaxControlDegree = 8;
// An arc sweeping more than this is split in two: one bulge of nearly a whole turn is unbounded.
constexpr double kSingleArcSweep = 1.5 * std::numbers::pi;

bool Same(const VessaPoint& a, const VessaPoint& b) { return a.x == b.x && a.y == b.y; }
bool Near(const DxfPoint& a, const DxfPoint& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) <= kDxfImportZero;
}
bool TangentGiven(const DxfPoint& t) {
  return std::isfinite(t.x) && std::isfinite(t.y) &&
         (std::fabs(t.x) > kDxfTangentGiven || std::fabs(t.y) > kDxfTangentGiven);
}

// The store keeps arrays in the reverse of the file's order.
template <typename T>
std::vector<T> FileOrder(const std::vector<T>& stored) {
  return std::vector<T>(stored.rbegin(), stored.rend());
}

bool SetPath(CCadElement& element, std::int16_t type, const std::vector<VessaPoint>& points) {
  if (points.size() < 2) return false;
  VessaCurvePtr path(VessaCurveNewPathFromVertices(points.data(), static_cast<int>(points.size())));
  if (!path) return false;
  element.SetGeometry(type, std::move(path), std::monostate{});
  element.UpdateCurveExtents();
  return true;
}

}  // namespace

bool ImportLine(CCadElement& element, const DxfLineData& line) {
  if (!Usable(line.start) || !Usable(line.end)) return false;
  if (std::fabs(line.end.x - line.start.x) + std::fabs(line.end.y - line.start.y) <= kDxfImportZero) return false;
  VessaCurvePtr curve(VessaCurveNewLine(Xy(line.start), Xy(line.end)));
  return curve && element.SetGeometry(kTypeLine, std::move(curve), std::monostate{});
}

bool ImportPoint(CCadElement& element, const DxfPointData& point) {
  if (!Usable(point.location)) return false;
  PointArgs args;
  args.position = Xy(point.location);
  args.scale = kPointScale;
  element.SetPoint(args);
  return element.GetCurve() != nullptr;
}

bool ImportCircle(CCadElement& element, const DxfCircleData& circle) {
  if (!Usable(circle.centre) || !(circle.radius > kDxfImportZero) || !Usable(circle.radius)) return false;
  element.SetCircleCurve(Xy(circle.centre), circle.radius);
  return element.GetCurve() != nullptr;
}

// Counter-clockwise from the start angle to the end angle; equal angles are a whole turn.
bool ImportArc(CCadElement& element, const DxfArcData& arc) {
  const double start = Radians(arc.startAngle);
  const double end = Radians(arc.endAngle);
  if (!Usable(arc.centre) || !std::isfinite(start) || !std::isfinite(end) || !Usable(arc.radius) ||
      !(arc.radius > kDxfImportZero))
    return false;
  double sweep = std::fmod(end - start, kTwoPi);
  if (sweep < 0.0) sweep += kTwoPi;
  if (sweep <= 0.0) sweep = kTwoPi;
  const int pieces = sweep > kSingleArcSweep ? 2 : 1;
  const double piece = sweep / pieces;
  const auto at = [&](double angle) {
    return VessaPoint{arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
  };
  VessaCurvePtr path(VessaCurveNewPathAt(at(start), pieces + 1));
  if (!path || !element.SetGeometry(kTypeArc, std::move(path), std::monostate{})) return false;
  for (int i = 1; i <= pieces; ++i)
    element.AppendVertexBulge(at(start + piece * i).x, at(start + piece * i).y, std::tan(piece / 4.0));
  element.UpdateCurveExtents();
  return true;
}

bool ImportEllipse(CCadElement& element, const DxfEllipseData& ellipse) {
  const double a = std::hypot(ellipse.majorAxis.x, ellipse.majorAxis.y);
  const double b = a * ellipse.ratio;
  if (!Usable(ellipse.centre) || !Usable(a) || !Usable(b) || !(a > kDxfImportZero) || !(b > kDxfImportZero) ||
      !std::isfinite(ellipse.startParameter) || !std::isfinite(ellipse.endParameter))
    return false;
  const double rotation = std::atan2(ellipse.majorAxis.y, ellipse.majorAxis.x);
  const bool whole =
      std::fabs(ellipse.startParameter) <= kDxfImportZero && std::fabs(ellipse.endParameter - kTwoPi) <= kDxfImportZero;
  if (whole) {
    element.SetEllipse(Xy(ellipse.centre), a, b, rotation);
  } else {
    EllipticalArcArgs args;
    args.centre = Xy(ellipse.centre);
    args.a = a;
    args.b = b;
    args.rotation = rotation;
    args.start = ellipse.startParameter;
    args.end = ellipse.endParameter;
    args.startIsParameter = args.endIsParameter = true;
    element.SetEllipticalArc(args);
  }
  return element.GetCurve() != nullptr;
}

// A filled quadrilateral's corners run 1, 2, 4, 3 around it; a triangle repeats its third.
bool ImportSolid(CCadElement& element, const DxfSolidData& solid) {
  std::vector<VessaPoint> outline;
  for (const int corner : {0, 1, 3, 2}) {
    if (!Usable(solid.corners[corner])) return false;
    const VessaPoint p = Xy(solid.corners[corner]);
    if (outline.empty() || !Same(outline.back(), p)) outline.push_back(p);
  }
  if (outline.size() > 1 && Same(outline.front(), outline.back())) outline.pop_back();
  if (outline.size() < 3) return false;
  outline.push_back(outline.front());
  CCadElement boundary(0);
  if (!SetPath(boundary, kTypePolyline, outline)) return false;
  return element.SetRegion(boundary, true, false, 0) != 0 && element.GetCurve() != nullptr;
}

// Each vertex after the first is appended with the bulge of the vertex before it: a bulge belongs
// to the segment that leaves its vertex.
bool ImportPolyline(CCadElement& element, const DxfPolylineData& polyline) {
  std::vector<DxfPolylineVertex> vertices;
  for (const DxfPolylineVertex& v : FileOrder(polyline.vertices))
    if (Usable(v.x) && Usable(v.y)) vertices.push_back(v);
  const bool polyface = polyline.flags == kPolyfaceFlags;
  if (polyface && !vertices.empty()) {
    const std::size_t drop = std::min(kPolyfaceSizeRecords, vertices.size() - 1);
    vertices.erase(vertices.begin() + 1, vertices.begin() + 1 + static_cast<long>(drop));
  }
  // A polyline of one point (or of one point repeated) stays as a path of that point: only one
  // without vertices adds nothing, so an exported point-sized polyline reads back. One left with
  // a single point because its other vertices were unusable is no such point: it is left out.
  if (vertices.empty()) return false;
  if (vertices.size() < 2 && polyline.vertices.size() >= 2) return false;
  const bool closed = !polyface && (polyline.flags & kDxfPolylineClosed) != 0;
  VessaPoint last{vertices.front().x, vertices.front().y};
  VessaCurvePtr path(VessaCurveNewPathAt(last, static_cast<int>(vertices.size()) + 1));
  if (!path || !element.SetGeometry(kTypePolyline, std::move(path), std::monostate{})) return false;
  const auto append = [&](const DxfPolylineVertex& to, double bulge) {
    const VessaPoint p{to.x, to.y};
    if (Same(p, last)) return;  // a repeated vertex would make a segment of no length
    const bool straight = !Usable(bulge) || std::fabs(bulge) < kStraightBulge;
    element.AppendVertexBulge(p.x, p.y, straight ? 0.0 : bulge);
    last = p;
  };
  for (std::size_t i = 1; i < vertices.size(); ++i) append(vertices[i], vertices[i - 1].bulge);
  if (closed) append(vertices.front(), vertices.back().bulge);
  element.UpdateCurveExtents();
  return true;
}

bool ImportSpline(CCadElement& element, const DxfSplineData& spline) {
  std::vector<DxfPoint> fit;
  for (const DxfPoint& p : FileOrder(spline.fitPoints))
    if (Usable(p)) fit.push_back(p);
  // A closed spline through its points may or may not repeat the first at the end: only a
  // repeat is dropped, a last point of its own stays on the curve.
  const bool closed = (spline.flags & kDxfPolylineClosed) != 0;
  if (closed && fit.size() > 2 && Near(fit.front(), fit.back())) fit.pop_back();
  if (fit.size() >= 2) {
    CPointList points;
    for (const DxfPoint& p : fit) points.AddXY(p.x, p.y, 1);
    if (closed) return element.SetSplineClosed(&points) != 0;
    if (!TangentGiven(spline.startTangent) || !TangentGiven(spline.endTangent))
      return element.SetSplineFitPoints(&points) != 0;
    // The file's tangents are directions; the construction wants them as long as the end spans.
    const double first = std::hypot(fit[1].x - fit[0].x, fit[1].y - fit[0].y);
    const double last = std::hypot(fit.back().x - fit[fit.size() - 2].x, fit.back().y - fit[fit.size() - 2].y);
    const VessaPoint start{spline.startTangent.x * first, spline.startTangent.y * first};
    const VessaPoint end{spline.endTangent.x * last, spline.endTangent.y * last};
    return element.SetSplineFitPointsTangents(&points, start, end) != 0;
  }
  // No usable fit points: the control points with the control construction (knots and weights
  // as the file gives them, a clamped uniform vector when its knots do not fit).
  const std::size_t count = spline.controlPoints.size();
  if (spline.degree > kMaxControlDegree || count < 2 ||
      count < static_cast<std::size_t>(std::max<int>(spline.degree, 0)) + 1)
    return false;
  for (const DxfPoint& p : spline.controlPoints)
    if (!Usable(p)) return false;
  DxfSplineData control = spline;
  control.fitPoints.clear();
  std::vector<VessaPoint> points;
  for (const DxfPoint& p : DxfSplinePath(control, GetModelTolerance())) points.push_back(Xy(p));
  return SetPath(element, kTypePolyline, points);
}

}  // namespace dxf::importdetail
