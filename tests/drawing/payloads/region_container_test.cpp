// Regions in the container operations, with the drawing model's own wiring (no element access,
// break or undo services installed): hatch styles remapped by name when copied or imported,
// holes cutting what crosses them, fill changes undone and redone, hatch styles the library lost
// since a step repaired on undo and redo, and regions sorted and oriented for machining.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../DocumentTestSupport.h"
#include "../GeometryTestSupport.h"
#include "../container/BlockTestSupport.h"
#include "drawing/container/BlockTable.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "drawing/undo/UndoDisegno.h"

namespace {

using btest::Hatches;

// Hatch libraries that hold names, standing in for annotation's: the one thing these tests
// install. The element access stays the model's own. Containers must be made after it.
struct NamedHatchLibraries {
  NamedHatchLibraries() { SetNewStyleTableHook(&btest::NewNamedTable); }
  ~NamedHatchLibraries() { SetNewStyleTableHook(nullptr); }
};

VessaCurvePtr Square(double x, double y, double s, bool clockwise) {
  std::vector<VessaPoint> pts = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
  if (clockwise) std::reverse(pts.begin(), pts.end());
  return VessaCurvePtr(VessaCurveNewPathFromVertices(pts.data(), static_cast<int>(pts.size())));
}

CCadElement* AddRegion(CVessaCurves& c, double x, double y, double s, bool clockwise = false) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeRegion, Square(x, y, s, clockwise), PayloadBox<CRegionData>());
  return e;
}

int AddHole(CCadElement& region, double x, double y, double s, bool clockwise = true) {
  CCadElement hole(0);
  hole.SetCurve(Square(x, y, s, clockwise), kTypePolyline);
  return region.AddHole(hole, true, false, 0);
}

std::string HatchName(CVessaCurves& c, const CCadElement& e) {
  return e.GetHatchStyle() < 0 ? "(flat)" : Hatches(c).GetName(e.GetHatchStyle());
}

}  // namespace

// Mended: the copy kept the source's index, which names another pattern (or none) in the target.
TEST(RegionCopy, AppendedRegionsNameTheSamePatternInTheTarget) {
  NamedHatchLibraries libraries;
  CVessaCurves src, dst;
  Hatches(src).names = {"Brick", "Sand"};
  Hatches(dst).names = {"Sand"};
  for (std::int16_t hatch : std::initializer_list<std::int16_t>{0, 1, -1})
    AddRegion(src, 0, 0, 10)->SetHatchStyle(hatch);

  ASSERT_EQ(dst.AppendFrom(src, false, nullptr, false), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HatchName(dst, *dst.GetAt(i)), HatchName(src, *src.GetAt(i))) << i;
  EXPECT_EQ(Hatches(dst).names, (std::vector<std::string>{"Sand", "Brick"}));
}

TEST(RegionCopy, ImportedBlockRegionsNameTheSamePatternInTheTarget) {
  NamedHatchLibraries libraries;
  CVessaCurves src, dst;
  Hatches(src).names = {"Brick", "Sand"};
  Hatches(dst).names = {"Sand"};
  CBlockDef* def = src.GetBlockTable()->AddNew(src, "Rib");
  AddRegion(def->Geometry(), 0, 0, 10)->SetHatchStyle(0);

  ASSERT_EQ(dst.ImportBlock(*def, 0), 1);
  const CVessaCurves& imported = dst.GetBlockTable()->GetAt(0)->Geometry();
  ASSERT_EQ(imported.GetSize(), 1);
  EXPECT_EQ(HatchName(dst, *imported.GetAt(0)), "Brick");
}

class RegionBreak : public ElementGeometryTest {};

// Mended: only the outline cut the line, so the pieces across the hole came back as one.
TEST_F(RegionBreak, LineAcrossARegionIsCutAtItsHolesToo) {
  CVessaCurves c;
  CCadElement* region = AddRegion(c, 0, 0, 100);
  ASSERT_EQ(AddHole(*region, 40, 40, 20), 1);
  ctest::AddLine(c, -10, 50, 110, 50);

  ASSERT_EQ(c.BreakAtIntersections(1, false, false, 0, false, false), 1);
  std::vector<double> starts;
  int regions = 0;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement& e = *c.GetAt(i);
    if (e.GetType() == kTypeRegion) {
      ++regions;
      EXPECT_EQ(e.GetHoleCount(), 1);
      continue;
    }
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(e.GetEndPointXY(0, x0, y0));
    ASSERT_TRUE(e.GetEndPointXY(1, x1, y1));
    starts.push_back(std::min(x0, x1));
  }
  EXPECT_EQ(regions, 1);  // a region is never cut itself
  std::sort(starts.begin(), starts.end());
  ASSERT_EQ(starts.size(), 5u);
  const double want[] = {-10, 0, 40, 60, 100};
  for (std::size_t k = 0; k < starts.size(); ++k) EXPECT_NEAR(starts[k], want[k], 1e-9) << k;
}

// Mended: undo and redo left the fill colour, transparency and hatch style as they were.
TEST(RegionUndo, FillChangesAreUndoneAndRedone) {
  CVessaCurves c;
  CCadElement* region = AddRegion(c, 0, 0, 10);
  region->SetFillColor(3);
  CPilaUndo stack;
  auto step = std::make_unique<CUndoDisegno>();
  step->SetSuspended(true);
  step = stack.PushStep(c, std::move(step), nullptr);
  step->SetKind(kUndoAttributes);
  step->SetFirstId(c.GetLastId());
  auto old = std::make_unique<UndoAttributeRecord>();
  old->id = region->GetId();
  old->fillColour = 3;
  old->fillTransparency = 0;
  old->hatchPattern = -1;
  step->AddAttributeRecord(std::move(old));
  step->NewAttributes().fillColour = 7;
  step->NewAttributes().fillTransparency = 40;
  step->NewAttributes().hatchPattern = 2;
  region->SetFillColor(7);
  region->SetFillTransparency(40);
  region->SetHatchStyle(2);
  step = stack.PushStep(c, std::move(step), nullptr);

  ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
  EXPECT_EQ(region->GetFillColor(), 3);
  EXPECT_EQ(region->GetFillTransparency(), 0);
  EXPECT_EQ(region->GetHatchStyle(), -1);
  ASSERT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kDone);
  EXPECT_EQ(region->GetFillColor(), 7);
  EXPECT_EQ(region->GetFillTransparency(), 40);
  EXPECT_EQ(region->GetHatchStyle(), 2);
}

// Mended: a hatch style the library no longer has survived undo and redo and named nothing.
TEST(RegionUndo, HatchStylesPastTheLibraryFillFlatAfterUndoAndRedo) {
  auto d = dtest::SampleDrawing(0);  // no annotation here: the hatch library is empty
  CCadElement* hatched = AddRegion(*d->GetContainer(), 0, 0, 10);
  hatched->SetHatchStyle(3);
  CCadElement* flat = AddRegion(*d->GetContainer(), 20, 0, 10);
  d->PushUndo();
  ctest::AddLine(*d->GetContainer(), 1, 1, 2, 2);
  d->PushUndo();

  ASSERT_EQ(d->Undo(), UndoOutcome::kDone);
  EXPECT_EQ(hatched->GetHatchStyle(), -1);
  EXPECT_EQ(flat->GetHatchStyle(), -1);
  hatched->SetHatchStyle(0);
  ASSERT_EQ(d->Redo(), UndoOutcome::kDone);
  EXPECT_EQ(hatched->GetHatchStyle(), -1);
}

TEST(RegionUndo, OnlyHatchStylesNamingNoPatternAreRepaired) {
  NamedHatchLibraries libraries;
  auto d = dtest::SampleDrawing(0);
  Hatches(*d->GetContainer()).names = {"Brick", ""};  // entry 1 was deleted
  struct Case {
    std::int16_t hatch, want;
  };
  const Case cases[] = {{0, 0}, {1, -1}, {2, -1}, {-1, -1}};
  for (const Case& k : cases) AddRegion(*d->GetContainer(), 0, 0, 10)->SetHatchStyle(k.hatch);
  d->PushUndo();
  ctest::AddLine(*d->GetContainer(), 1, 1, 2, 2);
  d->PushUndo();

  ASSERT_EQ(d->Undo(), UndoOutcome::kDone);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->GetContainer()->GetAt(i)->GetHatchStyle(), cases[i].want) << i;
}

class RegionMachining : public ElementGeometryTest {};

// Mended: regions went to machining as they were drawn, in any direction and hole order.
TEST_F(RegionMachining, ConversionSortsHolesSmallestFirstAndOrientsEveryContour) {
  CVessaCurves c;
  CCadElement* region = AddRegion(c, 0, 0, 100, true);
  ASSERT_EQ(AddHole(*region, 10, 10, 40, false), 1);  // the larger hole, counter-clockwise
  ASSERT_EQ(AddHole(*region, 60, 60, 10, true), 1);
  ASSERT_LT(RegionPathSignedArea(region->GetCurve()), 0);
  ASSERT_GT(RegionPathSignedArea(region->GetHole(0)->GetCurve()), 0);

  const MachiningConversionReport report = c.ConvertForMachining();
  EXPECT_EQ(report.NotConvertedCount(), 0);
  ASSERT_EQ(c.GetSize(), 1);
  CCadElement& converted = *c.GetAt(0);
  ASSERT_EQ(converted.GetType(), kTypeRegion);
  EXPECT_NEAR(RegionPathSignedArea(converted.GetCurve()), 10000, 1e-6);
  ASSERT_EQ(converted.GetHoleCount(), 2);
  EXPECT_NEAR(RegionPathSignedArea(converted.GetHole(0)->GetCurve()), -100, 1e-6);
  EXPECT_NEAR(RegionPathSignedArea(converted.GetHole(1)->GetCurve()), -1600, 1e-6);
  EXPECT_TRUE(converted.IsInsideRegion(VessaPoint{55, 55}));
  EXPECT_FALSE(converted.IsInsideRegion(VessaPoint{65, 65}));
}
