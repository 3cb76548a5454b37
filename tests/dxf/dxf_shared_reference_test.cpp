// Every shared DXF file against independent figures (../shared/data/dxf/reference.json, measured
// with another reader): the drawing an import makes has the file's model-space entities by kind,
// the lengths of its lines, arcs, circles and polylines and the extents of its curves; exported
// and imported again it keeps its curves, their lengths and their extents.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DxfArrowBlocks.h"
#include "DxfImportSupport.h"
#include "TestSupport.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/ModelTolerances.h"
#include "dxf/export/DxfExport.h"
#include "kernel/evaluation/Evaluate.h"

using namespace dxftest;

namespace {

// The kinds compared, each with the reference's entity names and the element types an import
// makes of them. A spline given by control points becomes the polyline of its path, so splines
// and polylines are counted together.
struct Kind {
  const char* name;
  std::vector<const char*> entities;
  std::vector<int> types;
};

const Kind kKinds[] = {
    {"lines", {"LINE"}, {kTypeLine}},
    {"arcs", {"ARC"}, {kTypeArc}},
    {"circles", {"CIRCLE"}, {kTypeCircle}},
    {"ellipses", {"ELLIPSE"}, {kTypeEllipse, kTypeEllipticalArc}},
    {"splines and polylines",
     {"SPLINE", "LWPOLYLINE", "POLYLINE_2D", "POLYLINE_3D", "3DFACE"},
     {kTypeSpline, kTypePolyline}},
    {"points", {"POINT"}, {kTypePoint}},
    {"block references", {"INSERT"}, {kTypeBlockRef}},
};

// The curve kinds whose extents and lengths are compared; after an export, ellipses and splines
// come back as polylines.
bool IsCurve(int type) {
  return type == kTypeLine || type == kTypeArc || type == kTypeCircle || type == kTypeEllipse ||
         type == kTypeEllipticalArc || type == kTypeSpline || type == kTypePolyline;
}

struct Reference {
  std::string file;
  bool readable = false;
  std::map<std::string, int> counts;
  std::map<std::string, double> lengths;
  bool hasExtents = false;
  bool flat = false;  // everything at z = 0: the reference's lengths are then lengths in the plane
  double min[2] = {0, 0}, max[2] = {0, 0};
  // The copies the model space's array INSERTs place beyond one each (rows x columns - 1).
  int arrayCopies = 0;
  int Count(const char* entity) const { return counts.count(entity) ? counts.at(entity) : 0; }
  double Length(const char* key) const { return lengths.count(key) ? lengths.at(key) : 0.0; }
};

std::vector<Reference> LoadReferences(const std::filesystem::path& path) {
  const std::string bytes = testsupport::ReadFileBytes(path);
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(bytes));
  std::vector<Reference> out;
  for (const QJsonValue& value : document.array()) {
    const QJsonObject o = value.toObject();
    Reference r;
    r.file = o["file"].toString().toStdString();
    r.readable = o["read"].toObject()["mode"].toString() != "failed";
    const QJsonObject byType = o["modelspace"].toObject()["by_type"].toObject();
    for (auto it = byType.begin(); it != byType.end(); ++it) r.counts[it.key().toStdString()] = it.value().toInt();
    for (const QJsonValue& insert : o["inserts"].toArray()) {
      const QJsonArray grid = insert.toObject()["minsert_rows_cols"].toArray();
      if (insert.toObject()["where"].toString() == "model" && grid.size() == 2)
        r.arrayCopies += grid[0].toInt() * grid[1].toInt() - 1;
    }
    const QJsonObject lengths = o["lengths_modelspace"].toObject();
    for (auto it = lengths.begin(); it != lengths.end(); ++it)
      r.lengths[it.key().toStdString()] = it.value().toDouble();
    const QJsonObject extents = o["modelspace_extents"].toObject();
    const QJsonArray min = extents["min"].toArray(), max = extents["max"].toArray();
    r.hasExtents = min.size() >= 3 && max.size() >= 3;
    r.flat = r.hasExtents && min[2].toDouble() == 0.0 && max[2].toDouble() == 0.0;
    for (int i = 0; r.hasExtents && i < 2; ++i) {
      r.min[i] = min[i].toDouble();
      r.max[i] = max[i].toDouble();
    }
    out.push_back(r);
  }
  return out;
}

// What the comparisons read from a drawing.
struct Figures {
  std::map<int, int> counts;      // by element type
  std::map<int, double> lengths;  // by element type
  bool hasCurves = false;
  CRettangolo curveBox;
};

Figures Measure(const std::vector<CCadElement*>& elements) {
  Figures f;
  for (CCadElement* e : elements) {
    const int type = e->GetType();
    ++f.counts[type];
    if (!IsCurve(type)) continue;
    f.lengths[type] += VessaCurveLength(e->GetCurve(0));  // an elliptical arc's own part
    const CRettangolo box = e->GetExtents();
    if (!f.hasCurves) {
      f.curveBox = box;
      f.hasCurves = true;
      continue;
    }
    f.curveBox.left = std::min(f.curveBox.left, box.left);
    f.curveBox.bottom = std::min(f.curveBox.bottom, box.bottom);
    f.curveBox.right = std::max(f.curveBox.right, box.right);
    f.curveBox.top = std::max(f.curveBox.top, box.top);
  }
  return f;
}

int CountOf(const Figures& f, const Kind& kind) {
  int n = 0;
  for (int type : kind.types) n += f.counts.count(type) ? f.counts.at(type) : 0;
  return n;
}

double LengthOf(const Figures& f, int type) { return f.lengths.count(type) ? f.lengths.at(type) : 0.0; }

double CurveLength(const Figures& f) {
  double total = 0;
  for (const auto& [type, length] : f.lengths) total += length;
  return total;
}

// Lines of the file's model space shorter than a ten-millionth: the import leaves them out.
int LinesOfNoLength(const std::filesystem::path& file) {
  dxf::DxfStore store;
  if (!Read(store, file)) return 0;
  int n = 0;
  for (const dxf::DxfEntity* e : OfKind(store, dxf::DxfEntityKind::Line)) {
    const auto& line = std::get<dxf::DxfLineData>(e->data);
    const double span = std::fabs(line.end.x - line.start.x) + std::fabs(line.end.y - line.start.y);
    if (e->header.paperSpace == 0 && span <= 1e-7) ++n;
  }
  return n;
}

// 2-D polylines of the file's model space drawn with a width: the import makes the regions of
// their bands of them, one or more each.
int WidePolylines(const std::filesystem::path& file) {
  dxf::DxfStore store;
  if (!Read(store, file)) return 0;
  constexpr std::int16_t kNotPlanar = 8 | 16 | 64;
  int n = 0;
  for (const dxf::DxfEntity* e : OfKind(store, dxf::DxfEntityKind::Polyline)) {
    const auto& polyline = std::get<dxf::DxfPolylineData>(e->data);
    const bool wide = e->header.constantWidth != 0 ||
                      std::any_of(polyline.vertices.begin(), polyline.vertices.end(),
                                  [](const dxf::DxfPolylineVertex& v) { return v.startWidth != 0 || v.endWidth != 0; });
    if (e->header.paperSpace == 0 && (polyline.flags & kNotPlanar) == 0 && polyline.vertices.size() >= 2 && wide) ++n;
  }
  return n;
}

// Only curves in model space: the reference's extents are then those of the curves.
bool OnlyCurves(const Reference& r) {
  for (const auto& [name, count] : r.counts) {
    if (count == 0) continue;
    const bool curve = name == "LINE" || name == "ARC" || name == "CIRCLE" || name == "ELLIPSE" || name == "SPLINE" ||
                       name == "LWPOLYLINE" || name == "POLYLINE_2D" || name == "POLYLINE_3D";
    if (!curve) return false;
  }
  return true;
}

}  // namespace

class DxfSharedReference : public DxfImportTest {};

TEST_F(DxfSharedReference, EveryFileImportsItsEntitiesLengthsAndExtentsAndSurvivesAnExport) {
  HALVANE_REQUIRE_SHARED_DATA("dxf/reference.json");
  const std::filesystem::path folder = testsupport::SharedDataDir() / "dxf";
  const std::vector<Reference> references = LoadReferences(folder / "reference.json");
  ASSERT_FALSE(references.empty()) << "reference.json holds no file";
  const std::filesystem::path out = testsupport::FreshDir("dxfreference");
  const double tolerance = GetModelTolerance();
  int compared = 0;
  for (const Reference& r : references) {
    if (!r.readable) continue;  // the other reader could not read it: nothing to compare with
    SCOPED_TRACE(r.file);
    CDisegno first;
    first.Initialize("", nullptr);
    ASSERT_EQ(dxf::DxfReadDrawing(first, folder / r.file, true, {}), dxf::DxfImportOutcome::Done);
    const Figures a = Measure(Elements(first));
    ++compared;

    for (const Kind& kind : kKinds) {
      int expected = 0;
      for (const char* entity : kind.entities) expected += r.Count(entity);
      if (kind.types.front() == kTypeLine) expected -= LinesOfNoLength(folder / r.file);
      if (kind.types.front() == kTypeSpline) {
        const int wide = WidePolylines(folder / r.file);
        expected -= wide;
        EXPECT_GE(a.counts.count(kTypeRegion) ? a.counts.at(kTypeRegion) : 0, wide) << "regions of wide polylines";
      }
      // An array INSERT is a reference for each of its copies.
      if (kind.types.front() == kTypeBlockRef) expected += r.arrayCopies;
      // A reference to a block that holds only pictures (which the import does not convert) is
      // left out with its empty definition.
      if (kind.types.front() == kTypeBlockRef && r.Count("IMAGE") > 0) {
        EXPECT_LE(CountOf(a, kind), expected) << kind.name;
        continue;
      }
      EXPECT_EQ(CountOf(a, kind), expected) << kind.name;
    }
    // Lengths in the plane, as the reference measures them in a flat drawing (in one with heights
    // it measures lines and polylines in space, which a drawing in the plane cannot match).
    const auto near = [](double expected) { return 1e-6 * std::max(1.0, expected); };
    if (r.flat) {
      EXPECT_NEAR(LengthOf(a, kTypeLine), r.Length("LINE"), near(r.Length("LINE"))) << "lines";
      EXPECT_NEAR(LengthOf(a, kTypeArc), r.Length("ARC"), near(r.Length("ARC"))) << "arcs";
      EXPECT_NEAR(LengthOf(a, kTypeCircle), r.Length("CIRCLE"), near(r.Length("CIRCLE"))) << "circles";
      // Splines imported as polylines and faces are not among the reference's polylines.
      if (r.Count("SPLINE") == 0 && r.Count("3DFACE") == 0) {
        EXPECT_NEAR(LengthOf(a, kTypePolyline), r.Length("polyline_total"), near(r.Length("polyline_total")))
            << "polylines";
      }
    }
    // The curves lie within the reference's extents, and span them when nothing else is drawn.
    if (r.hasExtents && a.hasCurves) {
      const double room = 1e-6 * std::max({1.0, r.max[0] - r.min[0], r.max[1] - r.min[1]});
      EXPECT_GE(a.curveBox.left, r.min[0] - room);
      EXPECT_GE(a.curveBox.bottom, r.min[1] - room);
      EXPECT_LE(a.curveBox.right, r.max[0] + room);
      EXPECT_LE(a.curveBox.top, r.max[1] + room);
      if (OnlyCurves(r)) {
        EXPECT_NEAR(a.curveBox.left, r.min[0], room);
        EXPECT_NEAR(a.curveBox.bottom, r.min[1], room);
        EXPECT_NEAR(a.curveBox.right, r.max[0], room);
        EXPECT_NEAR(a.curveBox.top, r.max[1], room);
      }
    }

    // Exported and imported again: as many curves (ellipses and splines as polylines), as long
    // (those within the model tolerance of their chords) and spanning the same box.
    const std::filesystem::path written = out / ("export" + std::to_string(compared) + ".dxf");
    CCadDC dc;
    ASSERT_EQ(dxf::ExportContainerDxf(*first.GetContainer(), written, dc, SourceArrowBlocksFile()), 1);
    CDisegno second;
    second.Initialize("", nullptr);
    ASSERT_EQ(dxf::DxfReadDrawing(second, written, true, {}), dxf::DxfImportOutcome::Done);
    const Figures b = Measure(Elements(second));
    int curvesBefore = 0, curvesAfter = 0;
    for (const auto& [type, n] : a.counts) curvesBefore += IsCurve(type) ? n : 0;
    for (const auto& [type, n] : b.counts) curvesAfter += IsCurve(type) ? n : 0;
    EXPECT_EQ(curvesAfter, curvesBefore) << "curves after the export";
    const double flattened = LengthOf(a, kTypeEllipse) + LengthOf(a, kTypeEllipticalArc) + LengthOf(a, kTypeSpline);
    EXPECT_NEAR(CurveLength(b), CurveLength(a), 1e-6 * CurveLength(a) + 1e-3 * flattened) << "length after the export";
    EXPECT_EQ(b.hasCurves, a.hasCurves);
    if (a.hasCurves && b.hasCurves) {
      EXPECT_NEAR(b.curveBox.left, a.curveBox.left, tolerance) << "after the export";
      EXPECT_NEAR(b.curveBox.bottom, a.curveBox.bottom, tolerance) << "after the export";
      EXPECT_NEAR(b.curveBox.right, a.curveBox.right, tolerance) << "after the export";
      EXPECT_NEAR(b.curveBox.top, a.curveBox.top, tolerance) << "after the export";
    }
  }
  EXPECT_GE(compared, 20) << "files compared";
}
