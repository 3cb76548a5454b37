// Toolpath records, the list and the parameter files: ids, byte-exact records against
// hand-built ".pt1" and ".pt3" fixtures, the kind-dependent fields, version gates, damaged files
// and the generation stages' refusal of a tool without a shape.
#include "CamTestSupport.h"
#include "cam/toolpaths/ToolpathGeneration.h"
#include "cam/toolpaths/ToolpathList.h"

namespace toolpath_record_test {

using camtest::BytesOf;
using camtest::FixtureBytes;
using camtest::MemoryStream;
namespace fs = std::filesystem;

// Checks how toolpath records are numbered, stored and generated. A record is written alone as a
// parameter file or inside a list, and each of the two has its own version text; a refused read
// returns 0 and leaves the target unchanged. The generation tests replace the real generators with
// a recording function and watch which elements each stage passes to it. The toolpath id links the
// two halves: the list hands it out, and generated paths carry it, negated, as their layer.
class ToolpathRecord : public camtest::CamTest {};

TEST_F(ToolpathRecord, NewToolpathsTakeOneMoreThanTheHighestId) {
  CToolpathList list;
  EXPECT_EQ(list.AddNew()->id, 1);
  CToolpathList gaps;
  gaps.AddNew()->id = 3;
  gaps.AddNew()->id = 7;
  EXPECT_EQ(gaps.AddNew()->id, 8);
  gaps.RemoveAt(2);
  // The next id is computed from the ids present, not from a counter. With 8 removed the highest
  // is 7, so 8 is given out a second time.
  EXPECT_EQ(gaps.AddNew()->id, 8);
  CToolpathParam source;
  source.id = 42;
  // A copy does not keep the source's id of 42 but gets the next free one, 9. The copy inserted at
  // the front gets 10 in the same way, so the list then reads 10, 3, 7, 8, 9 and id 7 sits at
  // index 2.
  EXPECT_EQ(gaps.GetAt(gaps.AddCopy(source))->id, 9);
  gaps.InsertCopy(0, source);
  EXPECT_EQ(gaps.GetAt(0)->id, 10);
  EXPECT_EQ(gaps.FindById(7), gaps.GetAt(2));
  EXPECT_EQ(gaps.FindById(42), nullptr);
}

TEST_F(ToolpathRecord, ParameterFilesRoundTripByteForByte) {
  for (const char* name : {"profiling.pt1", "vector.pt3"}) {
    CToolpathParam t;
    ASSERT_EQ(t.LoadFromFile(camtest::Fixture(name)), 1) << name;
    EXPECT_EQ(BytesOf(t), FixtureBytes(name)) << name;
    const fs::path out = testsupport::FreshDir("pt") / name;
    ASSERT_EQ(t.SaveToFile(out), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(out), FixtureBytes(name)) << name;
  }
  CToolpathParam p;
  ASSERT_EQ(p.LoadFromFile(camtest::Fixture("profiling.pt1")), 1);
  EXPECT_EQ(p.kind, kToolpathProfiling);
  EXPECT_EQ(p.elementIds, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(p.tool.name, "End mill 6");
  EXPECT_EQ(p.finalDepth, 10.0);
  EXPECT_EQ(p.nearestContourOrder, 1);
  EXPECT_TRUE(p.preDrillTool.IsGroup());
  EXPECT_TRUE(Messages().empty());
}

// Kinds 2 and 4 carry their strategy fields: 12 and 20 bytes more than the other kinds.
TEST_F(ToolpathRecord, KindDependentFieldsAndTheirSizes) {
  CToolpathParam t;
  ASSERT_EQ(t.LoadFromFile(camtest::Fixture("vector.pt3")), 1);
  const std::size_t plain = BytesOf(t).size();
  EXPECT_EQ(plain, FixtureBytes("vector.pt3").size());
  struct Case {
    int kind;
    std::size_t extra;
  } cases[] = {
      {kToolpathProfiling, 0}, {kToolpathAreaClearance, 12}, {kToolpathAlongVector, 0}, {kToolpathDrilling, 20}};
  for (const Case& c : cases) {
    // All the strategy fields are set for every kind. Kinds that do not store them must still come
    // out at the plain size, which shows that the kind alone decides what is written.
    t.kind = c.kind;
    t.clearingMethod = 1;
    t.clearingAngle = 0.5;
    t.drillClearance = 3.0;
    t.drillPeck = 1;
    t.drillCentres = 0;
    t.drillVertices = 1;
    const std::string bytes = BytesOf(t);
    EXPECT_EQ(bytes.size(), plain + c.extra) << c.kind;
    MemoryStream s(bytes);
    CToolpathParam back;
    ASSERT_EQ(back.Read(s.File()), 1);
    // The reader must consume exactly what the writer produced for that kind. Bytes left over
    // would shift the start of the next record in a list.
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(BytesOf(back), bytes) << c.kind;
  }
}

TEST_F(ToolpathRecord, VersionOneZeroZeroRecordKeepsTheLastTwoFlags) {
  CToolpathParam t;
  // The older record does not contain these two flags. They are set before loading, so their
  // values afterwards show that the reader leaves them alone instead of resetting them. Saving
  // adds them, 4 bytes each, hence the 8 extra bytes.
  t.nearestContourOrder = 1;
  t.concaveCornerOvercut = 1;
  ASSERT_EQ(t.LoadFromFile(camtest::Fixture("profiling-v100.pt1")), 1);
  EXPECT_EQ(t.name, "Old profiling");
  EXPECT_EQ(t.id, 5);
  EXPECT_EQ(t.nearestContourOrder, 1);
  EXPECT_EQ(t.concaveCornerOvercut, 1);
  EXPECT_EQ(BytesOf(t).size(), FixtureBytes("profiling-v100.pt1").size() + 8);  // written as "v1.01"
}

TEST_F(ToolpathRecord, NewerRecordOrListIsRefusedWithTheVersionMessage) {
  std::string record = FixtureBytes("profiling.pt1");
  record[8] = '2';  // "v1.02"
  CToolpathParam t;
  t.name = "kept";
  MemoryStream s(record);
  EXPECT_EQ(t.Read(s.File()), 0);
  EXPECT_EQ(t.name, "kept");
  CToolpathList list;
  list.AddNew();
  std::string listBytes = BytesOf(list);
  // The list is still at "v1.00" while its records are at "v1.01", so each needs its own version
  // check. Index 8 is the last digit in both, after the 4-byte length.
  listBytes[8] = '1';  // the list's "v1.00" becomes "v1.01"
  MemoryStream l(listBytes);
  EXPECT_EQ(list.Read(l.File()), 0);
  EXPECT_EQ(list.GetSize(), 1);
  ASSERT_EQ(Messages().size(), 2u);
  // A memory stream has no file name, so the quotes in the message are empty.
  for (const std::string& m : Messages())
    EXPECT_EQ(m, "The file '' has an invalid format version, you need to get a newer version of korvel to open it.");
}

TEST_F(ToolpathRecord, TruncatedParameterFileIsRefusedAndNamed) {
  const std::string bytes = FixtureBytes("vector.pt3");
  const fs::path path = testsupport::FreshDir("pt") / "cut.pt3";
  // Only the last 3 bytes are missing, so the name has long been read when the failure shows. It
  // must not have reached the record by then.
  testsupport::WriteFileBytes(path, bytes.substr(0, bytes.size() - 3));
  CToolpathParam t;
  t.name = "kept";
  EXPECT_EQ(t.LoadFromFile(path), 0);
  EXPECT_EQ(t.name, "kept");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("'" + path.string() + "' is damaged or cut short at byte"), std::string::npos);
}

TEST_F(ToolpathRecord, ListWithAHugeCountIsRefusedAndKept) {
  CToolpathList list;
  list.AddNew()->name = "kept";
  // The last four bytes are the count 0x80000000 in little-endian order, negative as a signed
  // integer. The length 13 is given because the text contains zero bytes.
  std::string bytes("\x05\0\0\0v1.00\0\0\0\x80", 13);
  MemoryStream s(bytes);
  EXPECT_EQ(list.Read(s.File()), 0);
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0)->name, "kept");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("The toolpaths stored in '' are damaged at byte"), std::string::npos);
}

TEST_F(ToolpathRecord, ListReadKeepsTheStoredIds) {
  CToolpathList list;
  list.AddNew()->id = 12;
  list.AddNew()->id = 4;
  MemoryStream s(BytesOf(list));
  CToolpathList back;
  ASSERT_EQ(back.Read(s.File()), 1);
  ASSERT_EQ(back.GetSize(), 2);
  // Reading does not renumber, unlike adding a copy. Generated paths refer to their toolpath by
  // id, so new numbers would cut them off from it.
  EXPECT_EQ(back.GetAt(0)->id, 12);
  EXPECT_EQ(back.GetAt(1)->id, 4);
}

TEST_F(ToolpathRecord, ElementIdQueries) {
  CVessaCurves c;
  c.NewElement();
  c.NewElement();  // ids 1 and 2
  CToolpathParam t;
  t.elementIds = {2, 9, 1, 5};
  EXPECT_EQ(t.IndexOfElement(1), 2);
  EXPECT_EQ(t.IndexOfElement(3), -1);
  t.PurgeMissingElements(c);
  // Ids 9 and 5 name no element and go, while 2 and 1 keep their order. That order counts as
  // content: the last check reports the same two ids swapped as different.
  EXPECT_EQ(t.elementIds, (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(t.ElementsDiffer({2, 1}), 0);
  EXPECT_EQ(t.ElementsDiffer({1, 2}), 1);
}

// ---- generation stages

std::vector<std::pair<int, int>> g_calls;  // element id, toolpath id

// Notes the call in a global, since generators are plain function pointers with no state of their
// own. It also leaves one path on layer -id, and this mark lets a later stage 1 see that the
// element has already been done.
void RecordCall(CCadElement& e, const CToolpathParam& t, CVessaCurves&) {
  g_calls.emplace_back(e.GetId(), t.id);
  if (CEntityMachining* m = cam::Machining(e)) m->Paths(1).NewElement()->SetLayer(static_cast<std::int16_t>(-t.id));
}

class ToolpathStages : public camtest::CamTest {
 protected:
  void SetUp() override {
    CamTest::SetUp();
    g_calls.clear();
    cam::StageGenerators g;
    // One function serves both slots, so a call from either kind of toolpath shows up in the same
    // log.
    g.profilingStage1 = g.areaClearance = &RecordCall;
    cam::SetStageGenerators(g);
    camtest::AddSquareRegion(c_, 0, 0, 10);   // id 1
    camtest::AddSquareRegion(c_, 20, 0, 10);  // id 2
    t_.id = 3;
    t_.kind = kToolpathProfiling;
    // Id 7 matches no element in the drawing. Stage 1 has to pass over it and still succeed.
    t_.elementIds = {1, 2, 7};
    t_.tool.type = kToolSlotDrill;
    t_.tool.diameter = 6;
  }
  void TearDown() override {
    // The generators are shared by the whole program, so they are reset here to keep the recording
    // function out of later tests.
    cam::SetStageGenerators({});
    CamTest::TearDown();
  }
  CVessaCurves c_;
  CToolpathParam t_;
};

TEST_F(ToolpathStages, StageOneSkipsElementsThatAlreadyHaveItsPaths) {
  EXPECT_EQ(t_.GenerateStage1(c_, false), 1);
  EXPECT_EQ(g_calls, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
  g_calls.clear();
  EXPECT_EQ(t_.GenerateStage1(c_, false), 1);
  EXPECT_TRUE(g_calls.empty());
  // The flag forces both elements to be generated again, though they already have paths.
  EXPECT_EQ(t_.GenerateStage1(c_, true), 1);
  EXPECT_EQ(g_calls.size(), 2u);
  // Regenerating replaced the paths instead of adding to them.
  EXPECT_EQ(cam::Machining(*c_.FindById(1))->Paths(1).GetSize(), 1);
}

TEST_F(ToolpathStages, StageTwoOfAreaClearanceDoesNothing) {
  t_.kind = kToolpathAreaClearance;
  EXPECT_EQ(t_.GenerateStage2(c_, true), 1);
  // A generator for area clearance is installed and the flag forces the run, so an empty log means
  // that stage 2 itself has nothing to do for this kind.
  EXPECT_TRUE(g_calls.empty());
}

// An undefined tool, or one whose dimensions give no profile, has no cutting width: the
// toolpath is refused with a message instead of being generated with a width of 0.
TEST_F(ToolpathStages, ToolWithoutAShapeIsRefused) {
  t_.name = "Outline";
  t_.tool.type = kToolGroup;
  EXPECT_EQ(t_.GenerateStage1(c_, true), 0);
  EXPECT_EQ(t_.GenerateStage2(c_, true), 0);
  EXPECT_TRUE(g_calls.empty());
  // Both stages refuse the toolpath, but only one message is left for the user.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "The toolpath 'Outline' was not generated: its tool 'Undefined Tool.....' has no valid shape, so it has "
            "no cutting width.");
  t_.tool.type = kToolRadiusedSlotDrill;
  // Half the diameter of 6 is 3, so this radius is just too large. The type is valid here, and the
  // refusal comes from the dimensions alone.
  t_.tool.radius = 3.0000001;
  EXPECT_EQ(t_.GenerateStage1(c_, true), 0);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace toolpath_record_test
