// The machining passes over a container: converting an imported drawing (every outline kept,
// nothing dropped without a report), toolpaths removed by operation, attributes and units, and
// the two CAM runs with their failure, cancel and inch rules.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>

#include "../ContainerTestSupport.h"
#include "../GeometryTestSupport.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/ContainerBreak.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "kernel/construction/Construct.h"
#include "platform/messages/Message.h"

namespace {

// CAM's records as far as the passes see them: passed through, never opened, so the test hands
// on a place that no object of theirs occupies (the real classes live in the CAM library, which
// this test does not link).
template <class Record>
Record& Unopened() {
  // The buffer is static, so the reference stays valid after the call, and each Record type gets
  // its own. No Record is ever constructed in it, so only the address may be handed on; reading or
  // writing a member through the reference would be undefined.
  alignas(std::max_align_t) static unsigned char bytes[64];
  return *reinterpret_cast<Record*>(bytes);
}

using ctest::AddLine;

// Machining attributes with three owned toolpath stages and a display colour they can hold.
class StageMachining : public ElementMachining {
 public:
  StageMachining() {
    // All three stages exist from construction on, so Clone, GetToolpaths and the tests
    // dereference them without a null check.
    for (auto& s : stages) s = std::make_unique<CVessaCurves>();
  }
  // The copy gets its own three containers from its constructor and the toolpaths are appended to
  // those, so the unique_ptr members are never shared. The saved colour has to travel along, or a
  // clone could not give its element the old colour back.
  std::unique_ptr<ElementMachining> Clone() const override {
    auto copy = std::make_unique<StageMachining>();
    for (int k = 0; k < 3; ++k) copy->stages[k]->AppendFrom(*stages[k], false, nullptr, false);
    copy->savedColour = savedColour;
    return copy;
  }
  void ResetBridgeFlags() override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  CVessaCurves* GetToolpaths(int stage) override {
    // Callers count stages from 1, the array from 0: stage 1 is stages[0] and stage 3 is
    // stages[2]. Stage 0 or 4 gives null rather than an index outside the array.
    return stage >= 1 && stage <= 3 ? stages[stage - 1].get() : nullptr;
  }
  // The colour is read before it is overwritten; the other way round, 200 would be stored as the
  // element's own colour and the restore would have nothing to go back to.
  void SaveDisplayAttributes(CCadElement& e) override {
    savedColour = e.GetColor();
    e.SetColor(kOverride);
  }
  void RestoreDisplayAttributes(CCadElement& e) override {
    // Without an earlier save, savedColour still holds kNone and the element keeps the colour it
    // has.
    if (savedColour != kNone) e.SetColor(savedColour);
  }

  // Differs from the colours the tests give their elements (5 and 6), so finding it on an element
  // shows that SaveDisplayAttributes ran there.
  static constexpr std::int16_t kOverride = 200;
  static constexpr std::int16_t kNone = -100;
  std::array<std::unique_ptr<CVessaCurves>, 3> stages;
  std::int16_t savedColour = kNone;
};

std::unique_ptr<ElementMachining> NewStageMachining() { return std::make_unique<StageMachining>(); }

// Asking with true makes the attributes if the element has none, through the hook set in SetUp.
// The unchecked cast relies on that hook: it holds only while NewStageMachining is what creates
// them.
StageMachining& StagesOf(CCadElement& e) { return *static_cast<StageMachining*>(e.GetMachining(true)); }

class MachiningPassesTest : public ElementGeometryTest {
 protected:
  // The hook is process-wide state, so it is set for each test here and taken back in TearDown.
  void SetUp() override {
    ElementGeometryTest::SetUp();
    SetNewElementMachiningHook(&NewStageMachining);
  }
  // Clears the hooks that single tests install as well, so a test need not undo its own, not even
  // after a failed ASSERT. The run services matter most: they point to a FakeRun on the test's
  // stack, which is gone by the time this runs.
  void TearDown() override {
    SetNewElementMachiningHook(nullptr);
    SetMachiningConversionHooks({});
    SetMachiningRunServices(nullptr);
    SetProgressDialogHook(nullptr);
    ElementGeometryTest::TearDown();
  }
};

CCadElement* AddCircle(CVessaCurves& c, double x, double y, double r) {
  CCadElement* e = c.NewElement();
  e->SetCircleCurve(VessaPoint{x, y}, r);
  return e;
}

// A type-25 or type-13 element with only its frame, as far as the payloads are built.
CCadElement* AddFramed(CVessaCurves& c, int type) {
  CCadElement* e = c.NewElement();
  // The monostate stands where a payload would go: the element has the type and a square outline,
  // but no block or text behind it.
  e->SetGeometry(static_cast<std::int16_t>(type), ctest::SquarePath(0, 0, 1), std::monostate{});
  return e;
}

// A closed polyline of two arcs, both about (cx, cy) with radius r.
void ExpectTwoArcCircle(CCadElement& e, double cx, double cy, double r) {
  ASSERT_EQ(e.GetType(), kTypePolyline);
  const VessaCurve* path = e.GetCurve();
  ASSERT_NE(path, nullptr);
  // Two segments need three vertices, because the point that closes the path is counted again at
  // its end.
  ASSERT_EQ(VessaCurveGetPathVertexCount(path), 3);
  EXPECT_TRUE(e.IsClosed());
  for (int s = 0; s < 2; ++s) {
    bool isArc = false;
    VessaPoint centre{0, 0}, end{0, 0};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 0;
    // An ASSERT in a helper leaves only the helper; the calling test goes on with its next line.
    ASSERT_TRUE(VessaCurveGetPathSegment(path, s, &isArc, &centre, &end, &radius, &startAngle, &sweep, &orientation));
    EXPECT_TRUE(isArc);
    EXPECT_NEAR(centre.x, cx, 1e-9);
    EXPECT_NEAR(centre.y, cy, 1e-9);
    EXPECT_NEAR(radius, r, 1e-9);
  }
}

TEST_F(MachiningPassesTest, ConversionKeepsLinesAndTurnsCirclesAndSplinesIntoPolylines) {
  platform::ScopedRecordingSink sink;
  CVessaCurves c;
  // Ids are noted rather than pointers or positions, because the conversion may put another
  // element in place of the old one. Finding the results by these ids later also proves that the
  // ids survive.
  const std::int32_t line = AddLine(c, 0, 0, 5, 0)->GetId();
  const std::int32_t circle = AddCircle(c, 3, 4, 2)->GetId();
  CPointList fit;
  fit.AddXY(0, 0, 1);
  fit.AddXY(2, 3, 1);
  fit.AddXY(5, 1, 1);
  CCadElement* spline = c.NewElement();
  ASSERT_EQ(spline->SetSplineFitPoints(&fit), 1);
  const std::int32_t splineId = spline->GetId();

  const MachiningConversionReport report = c.ConvertForMachining();
  EXPECT_EQ(report.NotConvertedCount(), 0);
  // The message about removed objects must stay away when nothing was removed.
  EXPECT_TRUE(sink->Messages().empty());
  ASSERT_EQ(c.GetSize(), 3);
  EXPECT_EQ(c.FindById(line)->GetType(), kTypeLine);
  ExpectTwoArcCircle(*c.FindById(circle), 3, 4, 2);
  // The full circumference, 2 * pi * 2, shows that the two arcs together cover the circle once,
  // which their centres and radii alone would not prove.
  EXPECT_NEAR(VessaCurveLength(c.FindById(circle)->GetCurve()), 4 * M_PI, 1e-9);
  EXPECT_EQ(c.FindById(splineId)->GetType(), kTypePolyline);
}

TEST_F(MachiningPassesTest, ElementsThatCannotBeConvertedAreReportedNotSilentlyDropped) {
  platform::ScopedRecordingSink sink;
  CVessaCurves c;
  AddLine(c, 0, 0, 1, 0);
  const std::int32_t ray = AddLine(c, 0, 0, 1, 1, kTypeRay)->GetId();
  PointArgs point;
  const std::int32_t pointId = [&] {
    CCadElement* e = c.NewElement();
    e->SetPoint(point);
    return e->GetId();
  }();
  // No explode routine installed: neither the block reference nor the text can be converted.
  const std::int32_t block = AddFramed(c, kTypeBlockRef)->GetId();
  const std::int32_t text = AddFramed(c, kTypeText)->GetId();

  const MachiningConversionReport report = c.ConvertForMachining();
  ASSERT_EQ(report.NotConvertedCount(), 4);
  // The report lists the elements in drawing order, so the expected values stand in the order in
  // which the elements were added.
  const std::int32_t expectedIds[] = {ray, pointId, block, text};
  const std::int16_t expectedTypes[] = {kTypeRay, kTypePoint, kTypeBlockRef, kTypeText};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(report.notConverted[k].id, expectedIds[k]);
    EXPECT_EQ(report.notConverted[k].type, expectedTypes[k]);
  }
  // Only the plain line is left; the four reported elements are really gone from the container.
  EXPECT_EQ(c.GetSize(), 1);
  // One message sums up all four elements instead of one message for each.
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "4 objects could not be converted for machining and were removed.");
}

// Without the editing library, a block reference explodes itself: the circle inside a block
// placed at (100, 20) comes out as a two-arc polyline there, and nothing is reported.
TEST_F(MachiningPassesTest, BlockReferencesExplodeThemselvesWithoutTheEditingLibrary) {
  platform::ScopedRecordingSink sink;
  CVessaCurves c;
  CBlockDef* def = c.GetBlockTable()->AddNew(c, "Rib");
  ASSERT_NE(def, nullptr);
  // The centre is given in the block's own coordinates; with the reference placed at (100, 20),
  // unscaled and unturned, (5, 0) lands on (105, 20).
  AddCircle(def->Geometry(), 5, 0, 3);
  CCadElement* ref = c.NewElement();
  ref->SetBlockRef(*def, false, c, 100, 20, 0, 0, 1, 1, 0, false);
  ASSERT_EQ(ref->GetType(), kTypeBlockRef);

  const MachiningConversionReport report = c.ConvertForMachining();
  EXPECT_EQ(report.NotConvertedCount(), 0);
  EXPECT_TRUE(sink->Messages().empty());
  ASSERT_EQ(c.CountLive(), 1);
  // The result is taken from the end of the list, and the count above is of live elements, so the
  // test does not depend on whether the list still holds other entries.
  ExpectTwoArcCircle(*c.GetAt(c.GetSize() - 1), 105, 20, 3);
}

// The stand-in explode: a block reference holds a circle and a nested block reference (which
// holds a line); a text gives two strokes, each of which explodes into one polyline.
int FakeExplode(CCadElement& e, CVessaCurves&, CVessaCurves& target) {
  // Colour 9 tells the nested reference from the outer one. Without the mark, each nested
  // reference would give yet another one and the conversion would never run out of blocks to
  // explode.
  if (e.GetType() == kTypeBlockRef && e.GetColor() != 9) {
    AddCircle(target, 10, 10, 1);
    AddFramed(target, kTypeBlockRef)->SetColor(9);  // the nested one
    return 1;
  }
  if (e.GetType() == kTypeBlockRef) {
    AddLine(target, 20, 0, 21, 0);
    return 1;
  }
  if (e.GetType() == kTypeText) {
    AddLine(target, 0, 0, 0, 1);
    AddLine(target, 0, 1, 1, 1);
    return 1;
  }
  // Anything else, such as a stroke of the text, comes back as a polyline with the source's
  // attributes and a clone of its curve, so source and result do not own the same path.
  CCadElement* out = target.NewElement();
  out->CopyAttributes(e);
  out->SetGeometry(kTypePolyline, CloneCurve(e.GetCurve()), std::monostate{});
  return 1;
}

TEST_F(MachiningPassesTest, BlocksAndTextsAreExplodedAndTheirPiecesConverted) {
  MachiningConversionHooks hooks;
  hooks.explode = &FakeExplode;
  SetMachiningConversionHooks(hooks);
  platform::ScopedRecordingSink sink;
  CVessaCurves c;
  const std::int32_t first = AddLine(c, 0, 0, 1, 0)->GetId();
  AddFramed(c, kTypeBlockRef);
  AddFramed(c, kTypeText);
  const std::int32_t last = AddLine(c, 0, 2, 1, 2)->GetId();

  const MachiningConversionReport report = c.ConvertForMachining();
  EXPECT_EQ(report.NotConvertedCount(), 0);
  EXPECT_TRUE(sink->Messages().empty());
  // Two original lines, two pieces from the block (the circle and the nested block's line) and two
  // strokes from the text.
  ASSERT_EQ(c.GetSize(), 2 + 2 + 2);
  // The lines that needed no exploding close up at the front in their old order; the pieces follow
  // them, which is why the search below starts at index 2.
  EXPECT_EQ(c.GetAt(0)->GetId(), first);
  EXPECT_EQ(c.GetAt(1)->GetId(), last);
  EXPECT_EQ(c.CountOfType(kTypeBlockRef), 0);
  EXPECT_EQ(c.CountOfType(kTypeText), 0);
  EXPECT_EQ(c.CountOfType(kTypeCircle), 0);
  int circles = 0;
  for (int i = 2; i < c.GetSize(); ++i) {
    CCadElement& e = *c.GetAt(i);
    // A closed path with three vertices picks out the former circle; the other pieces come from
    // open lines.
    if (e.GetType() == kTypePolyline && VessaCurveGetPathVertexCount(e.GetCurve()) == 3 && e.IsClosed()) {
      ExpectTwoArcCircle(e, 10, 10, 1);
      ++circles;
    }
  }
  EXPECT_EQ(circles, 1);
}

TEST_F(MachiningPassesTest, ConversionSavesDisplayAttributesAndKeepsMachiningOfConvertedElements) {
  CVessaCurves c;
  CCadElement* circle = AddCircle(c, 0, 0, 1);
  circle->SetColor(5);
  AddLine(c, 0, 0, 1, 0)->SetColor(6);
  // Attached to the circle on purpose: it changes type during the conversion, so this is where
  // attributes could get lost.
  AddLine(*StagesOf(*circle).stages[0], 0, 0, 1, 1);  // a toolpath that must survive the conversion
  c.ConvertForMachining();
  // The line had no machining attributes before, yet it must show the override colour too, so the
  // conversion gives attributes to elements that lack them.
  for (int i = 0; i < c.GetSize(); ++i) EXPECT_EQ(c.GetAt(i)->GetColor(), StageMachining::kOverride);
  EXPECT_EQ(StagesOf(*c.GetAt(0)).savedColour, 5);
  EXPECT_EQ(StagesOf(*c.GetAt(0)).stages[0]->GetSize(), 1);
  EXPECT_EQ(StagesOf(*c.GetAt(1)).savedColour, 6);

  // The colours can come back only from the attributes that are being removed, so the restore has
  // to happen before they are destroyed.
  c.RemoveMachiningAll(true);
  EXPECT_EQ(c.GetAt(0)->GetColor(), 5);
  EXPECT_EQ(c.GetAt(1)->GetColor(), 6);
  EXPECT_EQ(c.GetAt(0)->GetMachining(false), nullptr);
}

// Operation k's toolpaths carry layer -k.
void AddToolpath(CVessaCurves& stage, int operation) {
  AddLine(stage, 0, 0, 1, 0)->SetLayer(static_cast<std::int16_t>(-operation));
}

TEST_F(MachiningPassesTest, RemoveToolpathsByOperation) {
  struct Case {
    int operation;
    std::array<int, 3> left;
  };
  // Stage 1 holds operations 1 and 2, stage 2 holds operation 1 and stage 3 holds operation 3.
  // Removing 1 therefore leaves {1, 0, 1}, removing the unknown 7 changes nothing, and -1 removes
  // the toolpaths of all operations.
  for (const Case& k : {Case{1, {1, 0, 1}}, Case{3, {2, 1, 0}}, Case{7, {2, 1, 1}}, Case{-1, {0, 0, 0}}}) {
    CVessaCurves c;
    CCadElement* e = AddLine(c, 0, 0, 1, 0);
    AddLine(c, 0, 1, 1, 1);  // without machining attributes
    StageMachining& m = StagesOf(*e);
    AddToolpath(*m.stages[0], 1);
    AddToolpath(*m.stages[0], 2);
    AddToolpath(*m.stages[1], 1);
    AddToolpath(*m.stages[2], 3);
    // The result is 2 even for operation 7, where nothing is removed, so it must not be read as
    // the number of deleted toolpaths; the drawing has two elements.
    EXPECT_EQ(c.RemoveToolpaths(k.operation), 2);
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(m.stages[s]->GetSize(), k.left[s]) << "operation " << k.operation << " stage " << s;
    // Going through the drawing must not create attributes on an element that had none.
    EXPECT_EQ(c.GetAt(1)->GetMachining(false), nullptr);
  }
}

TEST_F(MachiningPassesTest, MachiningUnitsReachEveryToolpathStage) {
  CVessaCurves c;
  StageMachining& m = StagesOf(*AddLine(c, 0, 0, 1, 0));
  // An empty container serves only to carry the units and the print scale to the call.
  CVessaCurves units;
  units.SetUnits("inch", "in", 25.4);
  units.SetPrintScale(2.0);
  c.SetMachiningUnits(units);
  for (auto& s : m.stages) {
    EXPECT_EQ(s->GetUnitsName(), "inch");
    EXPECT_EQ(s->GetUnitsAbbreviation(), "in");
    EXPECT_EQ(s->GetUnitsFactor(), 25.4);
    EXPECT_EQ(s->GetPrintScale(), 2.0);
  }
}

// CAM's generators: path generation fails on the element coloured 13; the block outline is a
// 25.4 mm square.
class FakeRun : public MachiningRunServices {
 public:
  int GeneratePath(CCadElement& e, const CPathParameters&, platform::IProgress*) override {
    // Counted before the outcome is decided, so a failing call shows in the count as well.
    ++generated;
    return e.GetColor() == 13 ? 0 : 1;
  }
  void DrawMaterialBlock(const CToolpathList&, CVessaCurves& target) override {
    // A single line is enough for an outline here, since only its end point is looked at later.
    // With withBlock off, the target stays empty, which means there is no block.
    if (withBlock) AddLine(target, 0, 0, 25.4, 0);
  }
  double BlockDepth(const CToolpathList&) const override { return 50.8; }
  int ToolpathCount(const CToolpathList&) const override { return 1; }
  // Notes what the pass hands over; the end point's x shows whether the outline had already been
  // scaled to drawing units by this call.
  void PrepareBlockMolding(CCadElement& outline, double d, bool s) override {
    VessaPoint end;
    outline.GetEndPoint(1, end);
    outlineEndX = end.x;
    depth = d;
    single = s;
  }
  int MoldAgainstBlock(CCadElement&, const CBlockMoldParameters&, CToolpathList&, platform::IProgress*) override {
    // Counts the call and reports success in one step: after the increment the number is above
    // zero.
    return ++molded > 0;
  }
  bool withBlock = true;
  int generated = 0, molded = 0;
  double outlineEndX = 0, depth = 0;
  bool single = false;
};

const CPathParameters& NoPathParameters() { return Unopened<const CPathParameters>(); }

TEST_F(MachiningPassesTest, CreatePathsStopsAtTheFirstFailureAndOnCancel) {
  FakeRun run;
  CVessaCurves c;
  // Runs before any services are set, so the pass must return 0 without calling a generator.
  EXPECT_EQ(c.CreatePaths(NoPathParameters(), "x"), 0) << "no CAM installed";
  SetMachiningRunServices(&run);
  AddLine(c, 0, 0, 1, 0);
  AddLine(c, 0, 0, 1, 0)->SetErased(2);
  AddLine(c, 0, 0, 1, 0);
  EXPECT_EQ(c.CreatePaths(NoPathParameters(), "x"), 1);
  EXPECT_EQ(run.generated, 2) << "no paths for an erased element";

  run.generated = 0;
  c.GetAt(0)->SetColor(13);
  EXPECT_EQ(c.CreatePaths(NoPathParameters(), "x"), 0);
  // The failing element is the first one, so a count of 1 shows that the later line was not tried
  // any more.
  EXPECT_EQ(run.generated, 1);

  // Takes the failing colour away again, so that the 0 expected below can come only from the
  // cancel.
  c.GetAt(0)->SetColor(1);
  run.generated = 0;
  SetProgressDialogHook([](int captionId, const std::string& text) -> std::unique_ptr<platform::IProgress> {
    EXPECT_EQ(captionId, kPathCreationCaption);
    EXPECT_EQ(text, "x");
    struct Stop : platform::IProgress {
      // Returning false from Step is how the user's cancel reaches the pass.
      bool Step(std::uint64_t, std::uint64_t) override { return false; }
    };
    return std::make_unique<Stop>();
  });
  EXPECT_EQ(c.CreatePaths(NoPathParameters(), "x"), 0);
  EXPECT_EQ(run.generated, 1) << "the paths made before the cancel stay";
}

TEST_F(MachiningPassesTest, MaterialBlockInAnInchDrawingIsScaledToInches) {
  FakeRun run;
  SetMachiningRunServices(&run);
  CVessaCurves c;
  c.SetUnits("inch", "in", 25.4);
  AddLine(c, 0, 0, 1, 0);
  AddLine(c, 0, 1, 1, 1);
  CToolpathList& toolpaths = Unopened<CToolpathList>();
  const CBlockMoldParameters& params = Unopened<const CBlockMoldParameters>();
  EXPECT_EQ(c.MoldMaterialBlock(params, toolpaths, "b"), 1);
  // 25.4 mm divided by the units factor 25.4 gives 1 inch, and the depth of 50.8 mm gives 2.
  EXPECT_NEAR(run.outlineEndX, 1.0, 1e-12);
  EXPECT_NEAR(run.depth, 2.0, 1e-12);
  EXPECT_TRUE(run.single);
  // One call for each of the two lines in the drawing.
  EXPECT_EQ(run.molded, 2);

  run.withBlock = false;
  run.molded = 0;
  // A missing block outline counts as success with nothing to do, not as a failure.
  EXPECT_EQ(c.MoldMaterialBlock(params, toolpaths, "b"), 1);
  EXPECT_EQ(run.molded, 0);
}

}  // namespace
