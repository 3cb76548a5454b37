// The CAM drawing object: its ".kw2" stream in both file forms, refusal of CAD files, the CAM
// tolerance rule, toolpaths that lose ids of missing elements on load and come back with undo,
// and its ".bck2" backups.
#include <gtest/gtest.h>

#include "../DocumentTestSupport.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"

using namespace dtest;
namespace fs = std::filesystem;

namespace {

// A toolpath list whose toolpaths are lists of machined element ids.
class FakeToolpaths : public ICamToolpaths {
 public:
  // Public so that tests can set the lists and compare them directly. The position of an inner
  // list is the toolpath's index.
  std::vector<std::vector<std::int32_t>> paths;

  // Writes the version, the number of toolpaths, then for each one its length and its ids. {{1,
  // 2}, {3}} gives 2, then 2 1 2, then 1 3. Read takes the values in the same order, so the two
  // must change together.
  void Write(CFile& f) const override {
    ScriviStringaArchivio(f, VersioneRecord());
    WriteInt32(f, static_cast<std::int32_t>(paths.size()));
    for (const auto& p : paths) {
      WriteInt32(f, static_cast<std::int32_t>(p.size()));
      for (auto id : p) WriteInt32(f, id);
    }
  }
  int Read(CFile& f) override {
    std::string stored;
    std::int32_t n = 0;
    if (!ReadRecordVersion(f, VersioneRecord(), stored) || !ReadCount(f, n, 4)) return 0;
    // Cleared only once the version and the count have been read, so a failure in either keeps the
    // current list.
    paths.clear();
    for (int i = 0; i < n; ++i) {
      std::int32_t m = 0;
      if (!ReadCount(f, m, 4)) return 0;
      std::vector<std::int32_t> p(static_cast<std::size_t>(m));
      for (auto& id : p)
        if (!ReadInt32(f, id)) return 0;
      paths.push_back(p);
    }
    return 1;
  }
  int GetSize() const override { return static_cast<int>(paths.size()); }
  // Drops the ids the container cannot find but keeps a toolpath that ends up empty, so the others
  // keep their indexes.
  void ForEachUpdate(const CVessaCurves& c) override {
    for (auto& p : paths) std::erase_if(p, [&](std::int32_t id) { return c.FindById(id) == nullptr; });
  }
  void DrawAll(IDocumentRenderContext&, CVessaCurves&) override {}
  void Regenerate(CVessaCurves&, int) override {}
};

std::unique_ptr<ICamToolpaths> NewFake() { return std::make_unique<FakeToolpaths>(); }

// Installs the fake factory for its lifetime, then sets the hook to null rather than to an earlier
// value, so scopes must not be nested. The tests declare it ahead of their drawings, so the hook
// outlives them.
struct ToolpathHookScope {
  ToolpathHookScope() { SetNewCamToolpathsHook(&NewFake); }
  ~ToolpathHookScope() { SetNewCamToolpathsHook(nullptr); }
};

// The cast is unchecked: it holds only for a drawing whose list came from NewFake, so a
// ToolpathHookScope must be active in the test.
FakeToolpaths& Paths(CDisegnoCam& d) { return static_cast<FakeToolpaths&>(d.GetToolpaths()); }

// Line i runs from (10i, 0) to (10i + 5, 8), so three lines reach x = 25. Their ids count from 1,
// which the toolpath lists in the tests rely on. Each line is an undo step of its own.
std::unique_ptr<CDisegnoCam> SampleCam(int lines) {
  auto d = std::make_unique<CDisegnoCam>();
  d->Initialize("", nullptr);
  for (int i = 0; i < lines; ++i) {
    ctest::AddLine(*d->GetContainer(), 10.0 * i, 0, 10.0 * i + 5, 8);
    d->PushUndo();
  }
  return d;
}

}  // namespace

class CamSaveForms : public ::testing::TestWithParam<bool> {};

TEST_P(CamSaveForms, SavedCamDrawingLoadsBackToTheSameStream) {
  ToolpathHookScope hook;
  auto d = SampleCam(3);
  Paths(*d).paths = {{1, 2}, {3}};
  d->GetParams().materialThickness = 12.0;
  const fs::path path = testsupport::FreshDir("cam") / "job.kw2";
  ASSERT_TRUE(d->Save(path.string(), GetParam()));
  CDisegnoCam back;
  ASSERT_EQ(back.Load(path.string(), true, false), 1);
  EXPECT_EQ(StreamOf(back), StreamOf(*d));
  // Equal streams alone would also pass if toolpaths were lost on both sides, so the count and the
  // thickness are checked against known values.
  EXPECT_EQ(Paths(back).paths.size(), 2u);
  EXPECT_EQ(back.GetParams().materialThickness, 12.0);
  // The header's ninth byte is a zero, so both strings are built with an explicit length;
  // otherwise they would end at that zero.
  EXPECT_EQ(std::string(StreamOf(back).data(), 9), std::string("kw2V0.03\0", 9));
}

INSTANTIATE_TEST_SUITE_P(PlainAndZip, CamSaveForms, ::testing::Values(false, true));

TEST(DisegnoCam, CadFileIsAnUnknownFileFormat) {
  auto cad = SampleDrawing(1);
  const fs::path path = testsupport::FreshDir("camcad") / "a.kw1";
  ASSERT_TRUE(cad->Save(path.string(), false));
  CDisegnoCam cam;
  platform::ScopedRecordingSink sink;
  EXPECT_EQ(cam.Load(path.string(), true, false), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  // Named, with why and what the reader said.
  EXPECT_EQ(sink->Messages()[0].text, "The file '" + path.string() +
                                          "' cannot be opened: it does not begin with the header of a '.kw2' file.\n"
                                          "Unknown file format");
}

TEST(DisegnoCam, ToolpathsLoseIdsOfElementsTheContainerLacks) {
  ToolpathHookScope hook;
  auto d = SampleCam(2);
  Paths(*d).paths = {{1, 77, 2}, {99}};
  CDisegnoCam back;
  ASSERT_EQ(ReadStream(back, StreamOf(*d)), 1);
  // Only ids 1 and 2 exist, so 77 and 99 go. The second toolpath stays as an empty list.
  EXPECT_EQ(Paths(back).paths, (std::vector<std::vector<std::int32_t>>{{1, 2}, {}}));
}

TEST(DisegnoCam, StoredToolpathsWithoutCamLeaveTheDrawingUnchanged) {
  std::string s;
  {
    // Ends with this block, so only the writing drawing has the fake list.
    ToolpathHookScope hook;
    auto d = SampleCam(1);
    Paths(*d).paths = {{1}};
    s = StreamOf(*d);
  }
  CDisegnoCam back;  // the stand-in list reads only empty lists; the rest of the read stands
  ASSERT_EQ(ReadStream(back, s), 1);
  EXPECT_EQ(back.GetToolpaths().GetSize(), 0);
  EXPECT_EQ(back.GetContainer()->CountLive(), 1);
}

TEST(DisegnoCam, ExtentsFromAFileSetTheToleranceEvenWhenItWasLarger) {
  VessaToleranceScope keepKernel;
  ModelToleranceScope keepModel;
  SetGeometricZero(1e-7);
  auto d = SampleCam(3);  // extents up to x = 25
  const fs::path path = testsupport::FreshDir("camtol") / "t.kw2";
  ASSERT_TRUE(d->Save(path.string(), true));
  // Far above the 25 the file will give, so the check below passes only if the CAM drawing lowers
  // the factor.
  SetToleranceFactor(1e6);
  CDisegnoCam known;
  CRettangolo r;
  ASSERT_EQ(known.ReadExtentsFromFile(path.string(), r), 1);
  EXPECT_DOUBLE_EQ(GetToleranceFactor(), 25.0);
  // The first term is 1e-9 / 25 = 4e-11, well under the 1e-8 limit, so that is the expected base
  // tolerance.
  EXPECT_DOUBLE_EQ(GetBaseTolerance(), std::min(1e-7 * 0.01 / 25.0, 1e-8));
  d->SetTolerancesFromExtents();
  // Here the factor is twice the largest coordinate, while the base tolerance still divides by 25
  // and so stays 4e-11, under a tighter limit of 1e-9.
  EXPECT_DOUBLE_EQ(GetToleranceFactor(), 50.0);
  EXPECT_DOUBLE_EQ(GetBaseTolerance(), std::min(1e-7 * 0.01 / 25.0, 1e-9));
}

TEST(DisegnoCam, UndoAfterDeletingAToolpathBringsItBack) {
  ToolpathHookScope hook;
  auto d = SampleCam(2);
  Paths(*d).paths = {{1}, {2}};
  // The list is changed between opening the operation and PushUndo, so undo has both toolpaths to
  // return to and redo has the single one.
  d->BeginUndoOperation(kUndoToolpaths);
  Paths(*d).paths.pop_back();
  d->PushUndo();
  ASSERT_EQ(d->Undo(), UndoOutcome::kDone);
  EXPECT_EQ(Paths(*d).paths.size(), 2u);
  ASSERT_EQ(d->Redo(), UndoOutcome::kDone);
  EXPECT_EQ(Paths(*d).paths.size(), 1u);
}

TEST(DisegnoCam, BackupGoesToBck2) {
  auto d = SampleCam(1);
  const fs::path dir = testsupport::FreshDir("cambackup");
  d->SetPathName((dir / "job.kw2").string());
  ASSERT_TRUE(d->StartBackup());
  // The backup may still be running when StartBackup returns, so the file is read only after this
  // wait. It holds the plain stream, not the ZIP form.
  d->WaitForBackup();
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "job.bck2"), StreamOf(*d));
  EXPECT_EQ(d->GetBackupChanges(), 0);
}

TEST(DisegnoCam, OriginOffsetMovesElementOneToTheOrigin) {
  auto d = SampleCam(0);
  EXPECT_EQ(d->GetOriginOffset().x, 0.0);
  ctest::AddLine(*d->GetContainer(), 4, -3, 9, 6);
  // The offset is the negated start point of the first line, (4, -3), which gives (-4, 3). An
  // empty drawing gives zero.
  const CPunto2D o = d->GetOriginOffset();
  EXPECT_DOUBLE_EQ(o.x, -4.0);
  EXPECT_DOUBLE_EQ(o.y, 3.0);
  d->GetContainer()->SetUnits("inch", "in", 25.4);
  // Value times the unit's 25.4, divided by the second argument: 2 * 25.4 / 4 = 12.7.
  EXPECT_DOUBLE_EQ(d->ScaleValue(2.0, 4.0), 2.0 * 25.4 / 4.0);
}
