// A CAM project in its ".kw2" file: a new project with toolpaths saved in both forms and opened
// again keeps its material block, settings and toolpaths; a save that cannot be made keeps the
// file that was there.
#include "CamTestSupport.h"
#include "cam/project/CamProject.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "drawing/document/DisegnoCam.h"
#include "platform/files/SafeFile.h"

namespace cam_project_files_test {

namespace fs = std::filesystem;

class CamProjectFiles : public camtest::CamTest {
 protected:
  // Fills an empty drawing with a new project, a square and two toolpaths. The square comes first
  // because the profiling toolpath refers to it by id. The drilling toolpath is disabled, so that
  // an enabled flag lost in the file shows after reopening.
  void MakeProject(CDisegnoCam& drawing) {
    cam::NewCamProjectValues v;
    v.unitAbbreviation = "mm";
    v.originX = 1;
    v.originY = 1;
    v.originZ = 1;
    v.thickness = 12.5;
    cam::BuildNewCamProject(drawing, v, 0.02, {});
    const std::int32_t square = camtest::AddSquareRegion(*drawing.GetContainer(), 10, 10, 30).GetId();
    CToolpathList& list = *cam::ToolpathListOf(drawing);
    CToolpathParam& a = *list.AddNew();
    a.name = "Outline";
    a.kind = kToolpathProfiling;
    a.finalDepth = 4;
    a.elementIds = {square};
    CToolpathParam& b = *list.AddNew();
    b.name = "Holes";
    b.kind = kToolpathDrilling;
    b.enabled = 0;
  }
};

TEST_F(CamProjectFiles, SavedProjectOpensWithItsBlockSettingsAndToolpaths) {
  for (bool zip : {false, true}) {
    const fs::path path = testsupport::FreshDir("cam-files") / "part.kw2";
    CDisegnoCam saved;
    MakeProject(saved);
    ASSERT_TRUE(saved.Save(path.string(), zip)) << zip;

    CDisegnoCam opened;
    opened.Initialize(std::string(), nullptr);
    ASSERT_EQ(opened.Load(path.string(), true, false), 1) << zip;
    CCadElement* block = opened.GetContainer()->FindById(1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetLayer(), -1);
    EXPECT_NEAR(block->GetExtents().left, -150, 1e-9);
    EXPECT_NEAR(block->GetExtents().top, 100, 1e-9);
    EXPECT_DOUBLE_EQ(opened.GetParams().materialThickness, 12.5);
    EXPECT_EQ(opened.GetParams().zOrigin, 1);
    EXPECT_DOUBLE_EQ(opened.GetParams().geometricZero, 0.02);
    CToolpathList& list = *cam::ToolpathListOf(opened);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->name, "Outline");
    ASSERT_EQ(list.GetAt(0)->elementIds.size(), 1u);
    // The square is looked up by the id in the opened toolpath, not by the saved one: what must
    // survive is the link between toolpath and element, whatever number the element has after
    // loading.
    const CCadElement* square = opened.GetContainer()->FindById(list.GetAt(0)->elementIds[0]);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetType(), kTypeRegion);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->finalDepth, 4);
    EXPECT_EQ(list.GetAt(1)->enabled, 0);
    // Loading fills in settings, elements and toolpaths, yet the drawing must not count as changed
    // afterwards.
    EXPECT_EQ(opened.GetChanges(), 0);
  }
}

TEST_F(CamProjectFiles, FailedSaveKeepsTheOldFile) {
  for (const char* failingStep : {"open", "write", "flush", "rename"}) {
    SCOPED_TRACE(failingStep);
    const fs::path path = testsupport::FreshDir("cam-files-fail") / "part.kw2";
    CDisegnoCam first;
    MakeProject(first);
    ASSERT_TRUE(first.Save(path.string(), false));
    const std::string before = testsupport::ReadFileBytes(path);
    CDisegnoCam second;
    MakeProject(second);
    // Without toolpaths this project differs from the one on disk, so unchanged bytes show that
    // the failed save wrote nothing over the file.
    cam::ToolpathListOf(second)->RemoveAll();
    // A count above zero is needed before the save, so that the last check can show that a failed
    // save does not clear it.
    second.SetModified();
    const std::string step = failingStep;
    // The save fails at the step for which the hook answers false. The hook stays set until
    // replaced, so it goes in only after the first project is written and comes out before the
    // checks; left in place, it would make the first save of the next pass fail.
    platform::SetSafeWriteFaultHook([step](std::string_view s) { return s != step; });
    const bool saved = second.Save(path.string(), false);
    platform::SetSafeWriteFaultHook(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    EXPECT_GT(second.GetChanges(), 0);
  }
}

}  // namespace cam_project_files_test
