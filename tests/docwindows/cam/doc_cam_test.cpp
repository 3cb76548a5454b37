// The CAM document: a new project from the dialog's values (none on Cancel), ".kw2" opened
// whatever the case of its extension and anything else refused, the first Save As proposing the
// cut title with the CAM filter, a project saved and opened again with its toolpaths, a save
// that cannot be written leaving the old file whole and the document modified, and every damaged
// copy of a saved project refused with one message that names the file and says why.
#include "CamWindowTestSupport.h"
#include "platform/files/SafeFile.h"
#include "settings/options/OpzioniGlobali.h"

namespace doc_cam_test {

namespace fs = std::filesystem;

// Adds nothing to its base, which supplies the state these tests share: projectValues and savePath
// stand in for the dialogs' answers and must be set before the call that would ask, while
// proposedNames, lastFilter and Shown() are read after it.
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
  // The tolerance travels through this global, not through the dialog's values; it must be set
  // before OnNewDocument, which turns it into the drawing's geometricZero of 0.02.
  g_GlobalOptions.TollUnits = 0.02;  // the dialog's OK set it
  CDocCam doc;
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  EXPECT_FALSE(doc.IsModified());
  CDisegnoCam& d = *doc.GetDisegno();
  CCadElement* block = d.GetContainer()->FindById(1);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetLayer(), -1);
  // The values above set only the origin and the thickness, so these edges also rest on the
  // default sizes in NewCamProjectValues.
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
  // The copy has another base name as well, because on a file system that ignores case "part.KW2"
  // would be the original file itself.
  fs::copy_file(dir / "part.kw2", dir / "upper.KW2");
  testsupport::WriteFileBytes(dir / "other.kw1", "not a project");

  CDocCam upper;
  EXPECT_TRUE(upper.OnOpenDocument((dir / "upper.KW2").string()));
  EXPECT_EQ(cam::ToolpathListOf(*upper.GetDisegno())->GetSize(), 2);
  CDocCam other;
  EXPECT_FALSE(other.OnOpenDocument((dir / "other.kw1").string()));
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "The file '" + (dir / "other.kw1").string() +
                                "' cannot be opened: Invalid file format (a CAM project is a '.kw2' file).");
  // A refused document still carries the path it was asked to open as its title.
  EXPECT_EQ(other.GetLastResult(), 0);
  EXPECT_EQ(other.GetTitle(), (dir / "other.kw1").string());
}

TEST_F(DocCam, FirstSaveAsProposesTheCutTitleAndTheProjectComesBack) {
  auto doc = NewProject();
  doc->SetTitle("my part#2");
  const fs::path target = testsupport::FreshDir("doc-cam-save") / "chosen.kw2";
  savePath = target.string();
  // A plain Save on a project that has no path yet goes through the Save As prompt, which is why
  // exactly one proposed name is expected.
  ASSERT_TRUE(doc->FileSave());
  ASSERT_EQ(proposedNames.size(), 1u);
  // The title "my part#2" is cut at its space, before the "#" is reached, and the extension is
  // then added.
  EXPECT_EQ(proposedNames[0], "my.kw2");
  EXPECT_EQ(lastFilter, "Halvane Mold Cam file KW2 (*.kw2)|*.kw2||");
  EXPECT_EQ(doc->GetPathName(), target.string());
  EXPECT_FALSE(doc->IsModified());

  // A second document reads the file, so the checks below see what was written and not what the
  // first one still holds in memory.
  CDocCam back;
  ASSERT_TRUE(back.OnOpenDocument(target.string()));
  const CToolpathList& list = *cam::ToolpathListOf(*back.GetDisegno());
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.GetAt(0)->name, "Outline");
  EXPECT_EQ(list.GetAt(0)->elementIds, (std::vector<std::int32_t>{camwintest::kSmallSquare, camwintest::kLargeSquare}));
  EXPECT_EQ(list.GetAt(1)->kind, kToolpathAreaClearance);
  EXPECT_NE(back.GetDisegno()->GetContainer()->FindById(camwintest::kLargeSquare), nullptr);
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
    // The hook returns false only for the step named in this round, so the steps before it run
    // normally and the save breaks at that exact point.
    platform::SetSafeWriteFaultHook([step](std::string_view s) { return s != step; });
    savePath = target.string();
    const bool saved = doc->FileSaveAs();
    // The hook is global: left in place, it would make later saves fail too.
    platform::SetSafeWriteFaultHook(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(testsupport::ReadFileBytes(target), oldBytes);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_GT(doc->GetDisegno()->GetChanges(), 0);
    // The path is taken over only by a save that succeeds; otherwise the next Save would go to the
    // target without asking.
    EXPECT_TRUE(doc->GetPathName().empty());
    // The save question still asks: No keeps the file as it was.
    sink_->QueueAnswer(platform::MessageAnswer::No);
    EXPECT_TRUE(doc->SaveModified());
  }
}

TEST_F(DocCam, EveryDamagedProjectIsRefusedWithItsNameAndWhy) {
  const fs::path dir = testsupport::FreshDir("doc-cam-damaged");
  auto doc = NewProject();
  savePath = (dir / "rib.kw2").string();
  ASSERT_TRUE(doc->FileSaveAs());
  const std::string whole = testsupport::ReadFileBytes(dir / "rib.kw2");
  g_GlobalOptions.ZIPPA_CAD_FILE = 1;
  savePath = (dir / "zipped.kw2").string();
  ASSERT_TRUE(doc->FileSaveAs());
  g_GlobalOptions.ZIPPA_CAD_FILE = 0;
  const std::string zipped = testsupport::ReadFileBytes(dir / "zipped.kw2");
  // "PK" opens a ZIP archive, which proves the option took effect and that the halved copy below
  // is a cut archive, not cut plain text.
  ASSERT_EQ(zipped.substr(0, 2), "PK");
  // Keeps the fixed cuts at 4, 9, 20 and 41 bytes inside the file, and puts the half cut at 100
  // bytes or later, well past the extents.
  ASSERT_GT(whole.size(), 200u);
  std::string newer = whole;
  // Overwrites bytes 3 to 7, just after the three-letter file mark, with text of the same length,
  // so everything behind the version stays at its offset.
  newer.replace(3, 5, "V9.99");
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;  // in the message after the file's name
  };
  // The cuts follow the file's layout: 9 bytes hold the header and the next 32 the extents. A cut
  // at 20 therefore ends within the extents, and one at 41 leaves nothing for the CAM parameters.
  // A change to the header or extents size means new cut positions here.
  const Case cases[] = {
      {"empty", "", "it is empty"},
      {"first 4 bytes", whole.substr(0, 4), "ends inside its header (4 bytes)"},
      {"header only", whole.substr(0, 9), "ends inside its extents section"},
      {"inside the extents", whole.substr(0, 20), "ends inside its extents section"},
      {"header and extents", whole.substr(0, 41), "ends inside its CAM parameters section"},
      {"half", whole.substr(0, whole.size() / 2), "elements section"},
      {"a drawing's header", "kw1" + whole.substr(3), "does not begin with the header of a '.kw2' file"},
      {"text", "G0 X0 Y0\nM2\n", "does not begin with the header of a '.kw2' file"},
      {"newer version", newer, "invalid format version"},
      {"ZIP cut in half", zipped.substr(0, zipped.size() / 2), "ZIP archive"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const fs::path file = dir / (std::string(k.name) + ".kw2");
    testsupport::WriteFileBytes(file, k.bytes);
    // Drops the messages of the previous case, so that the count of one below belongs to this file
    // alone.
    sink_->Clear();
    CDocCam opened;
    EXPECT_FALSE(opened.OnOpenDocument(file.string()));
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << (shown.empty() ? "no message" : shown[0] + " | " + shown.back());
    EXPECT_NE(shown[0].find("'" + file.string() + "'"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find(k.why), std::string::npos) << shown[0];
    EXPECT_EQ(testsupport::ReadFileBytes(file), k.bytes) << "a refused file stays as it was";
  }
}

}  // namespace doc_cam_test
