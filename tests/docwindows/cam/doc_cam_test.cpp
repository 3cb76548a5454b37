// The CAM document: a new project from the dialog's values (none on Cancel), ".kw2" opened
// whatever the case of its extension and anything else refused, the first Save As proposing the
// cut title with the CAM filter, a project saved and opened again with its toolpaths, and a
// save that cannot be written leaving the old file whole and the document modified.
#include "CamWindowTestSupport.h"
#include "app/settings/OpzioniGlobali.h"
#include "platform/SafeFile.h"

namespace doc_cam_test {

namespace fs = std::filesystem;

class DocCam : public camwintest::CamDocumentFixture {};

TEST_F(DocCam, CancelInTheDialogMakesNoDocument) {
  projectValues = std::nullopt;
  CDocCam doc;
  EXPECT_FALSE(doc.OnNewDocument());
}

TEST_F(DocCam, NewProjectTakesTheDialogsValues) {
  cam::NewCamProjectValues v;
  v.originX = 1;
  v.originY = 1;
  v.thickness = 18;
  projectValues = v;
  g_GlobalOptions.TollUnits = 0.02;  // the dialog's OK set it
  CDocCam doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_FALSE(doc.IsModified());
  CDisegnoCam& d = *doc.GetDisegno();
  CCadElement* block = d.GetContainer()->FindById(1);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetLayer(), -1);
  EXPECT_NEAR(block->GetExtents().left, -150, 1e-9);
  EXPECT_NEAR(block->GetExtents().top, 100, 1e-9);
  EXPECT_DOUBLE_EQ(d.GetParams().materialThickness, 18);
  EXPECT_DOUBLE_EQ(d.GetParams().geometricZero, 0.02);
  EXPECT_EQ(d.GetChanges(), 0);
}

TEST_F(DocCam, OnlyKw2FilesOpenWhateverTheirCase) {
  auto saved = NewProject();
  const fs::path dir = testsupport::FreshDir("doc-cam-open");
  savePath = (dir / "part.kw2").string();
  ASSERT_TRUE(saved->FileSaveAs());
  fs::copy_file(dir / "part.kw2", dir / "upper.KW2");
  testsupport::WriteFileBytes(dir / "other.kw1", "not a project");

  CDocCam upper;
  EXPECT_TRUE(upper.OnOpenDocument((dir / "upper.KW2").string()));
  EXPECT_EQ(cam::ToolpathListOf(*upper.GetDisegno())->GetSize(), 2);
  CDocCam other;
  EXPECT_FALSE(other.OnOpenDocument((dir / "other.kw1").string()));
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "Invalid file format");
  EXPECT_EQ(other.GetLastResult(), 0);
  EXPECT_EQ(other.GetTitle(), (dir / "other.kw1").string());
}

TEST_F(DocCam, FirstSaveAsProposesTheCutTitleAndTheProjectComesBack) {
  auto doc = NewProject();
  doc->SetTitle("my part#2");
  const fs::path target = testsupport::FreshDir("doc-cam-save") / "chosen.kw2";
  savePath = target.string();
  ASSERT_TRUE(doc->FileSave());
  ASSERT_EQ(proposedNames.size(), 1u);
  EXPECT_EQ(proposedNames[0], "my.kw2");
  EXPECT_EQ(lastFilter, "Korvel Cam file KW2 (*.kw2)|*.kw2||");
  EXPECT_EQ(doc->GetPathName(), target.string());
  EXPECT_FALSE(doc->IsModified());

  CDocCam back;
  ASSERT_TRUE(back.OnOpenDocument(target.string()));
  const CToolpathList& list = *cam::ToolpathListOf(*back.GetDisegno());
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.GetAt(0)->name, "Outline");
  EXPECT_EQ(list.GetAt(0)->elementIds, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(list.GetAt(1)->kind, kToolpathAreaClearance);
  EXPECT_NE(back.GetDisegno()->GetContainer()->FindById(3), nullptr);
}

TEST_F(DocCam, FailedSaveKeepsTheOldFileAndTheDocumentModified) {
  for (const char* failingStep : {"open", "write", "flush", "rename"}) {
    SCOPED_TRACE(failingStep);
    const fs::path target = testsupport::FreshDir("doc-cam-fail") / "kept.kw2";
    const std::string oldBytes = "the previous good project\n";
    testsupport::WriteFileBytes(target, oldBytes);
    auto doc = NewProject();
    doc->GetDisegno()->SetModified();
    const std::string step = failingStep;
    platform::SetSafeWriteFaultHook([step](std::string_view s) { return s != step; });
    savePath = target.string();
    const bool saved = doc->FileSaveAs();
    platform::SetSafeWriteFaultHook(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(testsupport::ReadFileBytes(target), oldBytes);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_GT(doc->GetDisegno()->GetChanges(), 0);
    EXPECT_TRUE(doc->GetPathName().empty());
    // The save question still asks: No keeps the file as it was.
    sink_->QueueAnswer(platform::MessageAnswer::No);
    EXPECT_TRUE(doc->SaveModified());
  }
}

}  // namespace doc_cam_test
