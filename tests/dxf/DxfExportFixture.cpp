// Element builders and the export-and-read-back fixture of the DXF export tests.
#include "DxfExportFixture.h"

#include <numbers>

#include "DxfTestFiles.h"
#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/BlockDef.h"
#include "drawing/text/TextData.h"
#include "dxf/export/DxfExport.h"

using namespace dxf;

namespace dxfexporttest {

// Fills a drawing with known elements, exports it as DXF and reads the file back into a store for
// tests to inspect. The shared Add builders take a new element from the given container, set its
// content and return a reference, so a caller can go on changing it. FillEveryKind combines them
// into one drawing. Export then fills a fresh store, whose contents LayerNameOf, BlockEntities and
// OfKind search. The annotation services must be installed before the drawing is made, and SetUp
// adds the standard styles before a test body runs.
CCadElement& AddLine(CVessaCurves& into, VessaPoint a, VessaPoint b) {
  CCadElement& e = *into.NewElement();
  e.SetLineCurve(a, b);
  e.SetCurve(e.DetachCurve(), kTypeLine);
  return e;
}

CCadElement& AddArc(CVessaCurves& into, VessaPoint centre, double radius, double start, double sweep) {
  CCadElement& e = *into.NewElement();
  e.AddArcSegment(centre, radius, start, sweep, 1, false);
  e.SetCurve(e.DetachCurve(), kTypeArc);
  return e;
}

CCadElement& AddPolyline(CVessaCurves& into, const std::vector<VessaPoint>& points) {
  CCadElement& e = *into.NewElement();
  for (const VessaPoint& p : points) e.AddVertexXY(p.x, p.y);
  // The vertices collected above are detached as one curve and handed straight back with the
  // polyline kind.
  e.SetCurve(e.DetachCurve(), kTypePolyline);
  return e;
}

CCadElement& AddText(CVessaCurves& into, const std::string& text, VessaPoint at, double height, int alignment) {
  CCadElement& e = *into.NewElement();
  CTextProperties props;
  props.text = text;
  props.insertion.x = at.x;
  props.insertion.y = at.y;
  props.height = height;
  props.alignment = alignment;
  // The style is referred to by name; SetUp makes sure that the text style table has its standard
  // entry.
  props.style.name = "Standard";
  e.SetText(props);
  return e;
}

CCadElement& AddLinearDim(CVessaCurves& into, VessaPoint p0, VessaPoint p1, VessaPoint location) {
  CCadElement& e = *into.NewElement();
  annotation::LinearDimParams params;
  params.p0 = p0;
  params.p1 = p1;
  params.location = location;
  params.subkind = annotation::kLinearDimHorizontal;
  SetLinearDim(e, params);
  return e;
}

namespace {

void AddDimensionsAndLeader(CVessaCurves& drawing) {
  AddLinearDim(drawing, {0, -20}, {40, -20}, {20, -30});
  AngularDimParams angular;
  angular.vertex = {60, 0};
  angular.firstLeg = {70, 0};
  angular.secondLeg = {60, 10};
  // The legs run from the vertex along +x and +y, a right angle, and this point at (6, 6) from the
  // vertex lies between them.
  angular.arcPoint = {66, 6};
  SetAngularDim(*drawing.NewElement(), angular);
  RadialDimParams radial;
  radial.centre = {100, 0};
  // The offset from the centre is (3, 4), so the radius is 5.
  radial.circlePoint = {103, 4};
  SetRadialDim(*drawing.NewElement(), radial);
  annotation::OrdinateDimParams ordinate;
  ordinate.origin = {0, 0};
  ordinate.feature = {30, 20};
  // The leader goes straight up from the feature, with x staying at 30.
  ordinate.leaderEnd = {30, 40};
  SetOrdinateDim(*drawing.NewElement(), ordinate);
  CPointList vertices;
  vertices.AddXY(120, 0, 1);
  vertices.AddXY(130, 10, 1);
  vertices.AddXY(140, 10, 1);
  SetLeader(*drawing.NewElement(), vertices, false, CStileQuota(), LeaderOptions());
}

void AddRegionWithHole(CVessaCurves& drawing) {
  // The boundary and the hole are local elements, not taken from the drawing, so the region is the
  // only element this adds. Each outline repeats its first point at the end to close itself, and
  // the 10 by 10 hole lies wholly inside the 40 by 30 boundary.
  CCadElement boundary(0);
  for (VessaPoint p : {VessaPoint{0, 50}, {40, 50}, {40, 80}, {0, 80}, {0, 50}}) boundary.AddVertexXY(p.x, p.y);
  boundary.SetCurve(boundary.DetachCurve(), kTypePolyline);
  CCadElement& region = *drawing.NewElement();
  region.SetRegion(boundary, false, false, 0);
  CCadElement hole(0);
  for (VessaPoint p : {VessaPoint{10, 60}, {20, 60}, {20, 70}, {10, 70}, {10, 60}}) hole.AddVertexXY(p.x, p.y);
  hole.SetCurve(hole.DetachCurve(), kTypePolyline);
  region.AddHole(hole, false, false, 0);
}

}  // namespace

void FillEveryKind(CVessaCurves& drawing) {
  // The cast gives null unless the drawing holds the annotation library's table type, so the
  // services must have been installed before the drawing was made.
  auto* linetypes = dynamic_cast<CTabellaTipiLinea*>(drawing.GetLinetypeTable());
  CTipoLinea dashed("Dashed");
  dashed.solid = 0;
  dashed.dashes = {{0.0, 0.0, 1}, {5.0, 0.0, 1}, {2.0, 0.0, 0}};
  // The length depends on the dashes, so it is updated after they are set and before the linetype
  // goes into the table.
  dashed.UpdatePatternLength();
  const int dashedIndex = linetypes->Add(dashed);
  // Needs the index returned by Add, so the linetype has to be entered before the line that uses
  // it.
  AddLine(drawing, {0, 0}, {50, 10}).SetLinetype(static_cast<std::int16_t>(dashedIndex));
  AddArc(drawing, {10, 10}, 5, 0.0, std::numbers::pi / 2);
  drawing.NewElement()->SetCircleCurve({30, 30}, 4);
  AddPolyline(drawing, {{0, 0}, {10, 0}, {10, 10}});
  CPointList fit;
  for (VessaPoint p : {VessaPoint{50, 0}, {60, 8}, {70, 2}, {80, 9}}) fit.AddXY(p.x, p.y, 1);
  CCadElement& spline = *drawing.NewElement();
  spline.SetSplineFitPoints(&fit);
  drawing.NewElement()->SetEllipse({90, 30}, 10, 4, 0.3);
  PointArgs point;
  point.position = {5, 40};
  drawing.NewElement()->SetPoint(point);
  AddRegionWithHole(drawing);
  AddText(drawing, "Wing root", {50, 50}, 6.0, 2);
  AddDimensionsAndLeader(drawing);
  // The block is defined and filled before the two references below, which both point to this one
  // definition.
  CBlockDef* mark = drawing.GetBlockTable()->AddNew(drawing, "Mark");
  AddLine(mark->Geometry(), {-4, 0}, {4, 0});
  mark->Geometry().NewElement()->SetCircleCurve({0, 0}, 3);
  drawing.NewElement()->SetBlockRef(*mark, false, drawing, 100, 60, 0, 0, 1, 1, 0, false);
  drawing.NewElement()->SetBlockRef(*mark, false, drawing, 120, 60, 0, 0, 1.5, 2, 0.5, false);
}

std::string LayerNameOf(const DxfStore& store, DxfHandle layer) {
  for (const DxfLayerRecord& record : store.Layers())
    if (record.handle == layer) return record.name;
  return {};
}

std::vector<DxfEntity> BlockEntities(const DxfStore& store, const std::string& name) {
  const int index = store.BlockIndexByName(name);
  // A negative index means no such name and must be caught before the cast to an unsigned type.
  // The result is a copy, so it stays valid when the store is replaced.
  if (index < 0) return {};
  return store.Blocks()[static_cast<std::size_t>(index)].list.entities;
}

// The pointers lead into the caller's list, so that list must outlive the result and not be
// resized. Passing the result of BlockEntities directly would leave them dangling after the
// statement.
std::vector<const DxfEntity*> OfKind(const std::vector<DxfEntity>& list, DxfEntityKind kind) {
  std::vector<const DxfEntity*> out;
  for (const DxfEntity& e : list)
    if (e.header.kind == kind) out.push_back(&e);
  return out;
}

// Runs while the fixture is being built: installed is declared before drawing, so the services are
// in place when the drawing is constructed. Moving that member below drawing would break this.
AnnotationInstalled::AnnotationInstalled() {
  testsupport::TempHome();
  annotation::InstallAnnotationServices();
  SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
}

void DxfExportTest::SetUp() {
  dynamic_cast<CTabellaStiliTesto*>(drawing.GetTextStyleTable())->EnsureStandard();
  dynamic_cast<CTabellaStiliQuota*>(drawing.GetDimStyleTable())->EnsureStandard();
  folder = testsupport::FreshDir("dxfexport");
  file = folder / "out.dxf";
}

void DxfExportTest::TearDown() {
  // Empties the drawing while the payload hook is still set; the drawing object itself lives on
  // until the fixture is destroyed.
  drawing.RemoveAll();
  SetNewDimensionPayloadHook(nullptr);
}

const DxfStore& DxfExportTest::Export(const std::filesystem::path& arrows) {
  // A failure is recorded without stopping, since the fatal ASSERT forms cannot be used in a
  // function that returns a value.
  EXPECT_EQ(ExportContainerDxf(drawing, file, dc, arrows), 1);
  // A second export destroys the earlier store, so references and pointers taken from it end here.
  store = std::make_unique<DxfStore>();
  EXPECT_TRUE(dxftest::Read(*store, file));
  return *store;
}

}  // namespace dxfexporttest
