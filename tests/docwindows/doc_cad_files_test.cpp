// Opening and saving a CAD document: ".kw1" loads and ".dxf" imports whatever the case of the
// extension, anything else says "Invalid file format"; the first Save As proposes the title cut
// at its first blank, '#', '%', ';', '/' or '\'; Save As under the name of another kind of the
// program's files is refused; a save that cannot be written leaves the file
// that was there byte for byte and the document modified.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <string>

#include "DocWindowsTestSupport.h"
#include "platform/files/SafeFile.h"
#include "platform/strings/StringTable.h"

namespace doc_cad_files_test {

namespace fs = std::filesystem;
using docwintest::DocumentFixture;

class DocumentFiles : public DocumentFixture {};

TEST_F(DocumentFiles, ProposedSaveNameCutsTheTitleAtItsFirstStopCharacter) {
  struct Case {
    const char* title;
    const char* proposed;
  };
  for (const Case& c : {Case{"my part;1", "my.kw1"}, Case{"Untitled", "Untitled.kw1"}, Case{"a#b", "a.kw1"},
                        Case{"50%;x", "50.kw1"}, Case{"dir/name", "dir.kw1"}, Case{"back\\slash", "back.kw1"},
                        Case{"wing;rib part", "wing.kw1"}, Case{"", ".kw1"}}) {
    EXPECT_EQ(CDocCad::ProposedSaveName(c.title), c.proposed) << c.title;
  }
}

TEST_F(DocumentFiles, FirstSaveAsProposesTheCutTitleWithTheCadFilter) {
  CDocCad doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetTitle("my part;1");
  savePath = std::nullopt;  // Cancel
  EXPECT_FALSE(doc.SalvaConNome());
  ASSERT_EQ(proposedNames.size(), 1u);
  EXPECT_EQ(proposedNames[0], "my.kw1");
  EXPECT_EQ(lastFilter, "Halvane Mold Cad file KW1 (*.kw1)|*.kw1||");
  EXPECT_TRUE(doc.GetPathName().empty());
}

TEST_F(DocumentFiles, SaveAsUnderAnotherKindsNameIsRefusedOrGivenTheDrawingsExtension) {
  const fs::path folder = testsupport::FreshDir("kw1_names");
  struct Case {
    const char* chosen;
    const char* saved;  // nullptr: refused, nothing written
  };
  const Case cases[] = {
      {"rib.kw2", nullptr}, {"rib.KW2", nullptr},   {"rib.bck1", nullptr},
      {"rib.dxf", nullptr}, {"rib.KW1", "rib.KW1"}, {"rib v2.txt", "rib v2.txt.kw1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    auto doc = NewDrawingWithLine();
    sink_->Clear();
    savePath = (folder / c.chosen).string();
    EXPECT_EQ(doc->SalvaConNome(), c.saved != nullptr);
    if (c.saved == nullptr) {
      EXPECT_FALSE(fs::exists(folder / c.chosen));
      ASSERT_EQ(Shown().size(), 1u);
      EXPECT_NE(Shown()[0].find("'" + (folder / c.chosen).string() + "'"), std::string::npos) << Shown()[0];
      EXPECT_NE(Shown()[0].find("drawings are saved as '.kw1' files"), std::string::npos) << Shown()[0];
      EXPECT_TRUE(doc->GetPathName().empty());
    } else {
      EXPECT_EQ(doc->GetPathName(), (folder / c.saved).string());
      EXPECT_TRUE(fs::exists(folder / c.saved));
    }
  }
}

TEST_F(DocumentFiles, SavedDrawingOpensAgainAsKw1InAnyCase) {
  const fs::path folder = testsupport::FreshDir("kw1_round");
  auto doc = NewDrawingWithLine();
  savePath = (folder / "part.kw1").string();
  ASSERT_TRUE(doc->SalvaConNome());
  EXPECT_EQ(doc->GetPathName(), *savePath);
  EXPECT_FALSE(doc->GetDisegno()->IsModified());
  fs::copy_file(*savePath, folder / "PART2.KW1");

  for (const fs::path& path : {fs::path(*savePath), folder / "PART2.KW1"}) {
    SCOPED_TRACE(path.string());
    CDocCad opened;
    std::string asked = path.string();
    ASSERT_TRUE(opened.OnOpenDocument(asked));
    EXPECT_EQ(opened.GetLastResult(), 1);
    EXPECT_EQ(opened.GetPathName(), path.string());
    ASSERT_NE(opened.GetDisegno()->GetContainer(), nullptr);
    EXPECT_EQ(opened.GetDisegno()->GetContainer()->CountLive(), 1);
  }
}

TEST_F(DocumentFiles, DxfInCapitalsIsImportedAndSavesBesideItAsKw1) {
  const fs::path folder = testsupport::FreshDir("dxf_caps");
  const fs::path dxf = folder / "LINE_TEXT.DXF";
  fs::copy_file(testsupport::FixtureDir() / "dxf" / "export_line_text.dxf", dxf);
  CDocCad doc;
  std::string path = dxf.string();
  ASSERT_TRUE(doc.OnOpenDocument(path)) << ::testing::PrintToString(Shown());
  EXPECT_GT(doc.GetDisegno()->GetContainer()->CountLive(), 0);
  // The import names the drawing after the DXF, as a ".kw1" in the same folder: a save never
  // writes over the DXF file.
  EXPECT_EQ(fs::path(doc.GetPathName()).extension(), ".kw1");
  EXPECT_EQ(fs::path(doc.GetPathName()).parent_path(), folder);
  EXPECT_EQ(path, doc.GetPathName());
}

TEST_F(DocumentFiles, OtherExtensionsSayInvalidFileFormatAndKeepPathAndTitle) {
  const fs::path folder = testsupport::FreshDir("txt_open");
  const fs::path txt = folder / "notes.txt";
  testsupport::WriteFileBytes(txt, "not a drawing\n");
  for (const fs::path& path : {txt, folder / "missing.kw2", folder / "noextension"}) {
    SCOPED_TRACE(path.string());
    sink_->Clear();
    CDocCad doc;
    std::string asked = path.string();
    EXPECT_FALSE(doc.OnOpenDocument(asked));
    EXPECT_EQ(doc.GetLastResult(), 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Invalid file format");
    EXPECT_EQ(sink_->Messages()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(doc.GetPathName(), path.string());
    EXPECT_EQ(doc.GetTitle(), path.string());
  }
}

// A save that cannot be written, by each step of the safe write and by a read-only folder: the
// old file stays byte for byte, nothing else appears in the folder, the document stays modified
// and keeps its path.
TEST_F(DocumentFiles, FailedSaveLeavesTheOldFileByteForByte) {
  for (const char* failingStep : {"open", "write", "flush", "rename", "read-only folder"}) {
    SCOPED_TRACE(failingStep);
    const fs::path folder = testsupport::FreshDir("readonly_save");
    const fs::path target = folder / "kept.kw1";
    const std::string oldBytes = "the previous good drawing\n";
    testsupport::WriteFileBytes(target, oldBytes);
    auto doc = NewDrawingWithLine();
    const std::string step = failingStep;
    if (step == "read-only folder") {
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
      // Permissions do not bind the superuser: there the temporary file is refused as the
      // folder would refuse it.
      if (::access(folder.c_str(), W_OK) == 0)
        platform::SetSafeWriteFaultHook([](std::string_view s) { return s != "open"; });
    } else {
      platform::SetSafeWriteFaultHook([step](std::string_view s) { return s != step; });
    }
    savePath = target.string();
    const bool saved = doc->SalvaConNome();
    platform::SetSafeWriteFaultHook(nullptr);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(saved);
    EXPECT_EQ(testsupport::ReadFileBytes(target), oldBytes);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_GT(doc->GetDisegno()->GetChanges(), 0);
    EXPECT_TRUE(doc->GetPathName().empty());
    EXPECT_EQ(doc->GetLastResult(), 0);
  }
}

TEST_F(DocumentFiles, SaveWritesToItsPathWithoutAskingAndAReadOnlyFileGoesThroughSaveAs) {
  const fs::path folder = testsupport::FreshDir("save_path");
  auto doc = NewDrawingWithLine();
  savePath = (folder / "first.kw1").string();
  ASSERT_TRUE(doc->Salva());
  ASSERT_EQ(proposedNames.size(), 1u);  // no path yet: Save asks
  doc->GetDisegno()->SetModified();
  ASSERT_TRUE(doc->Salva());
  EXPECT_EQ(proposedNames.size(), 1u);  // the path is known: no dialog
  EXPECT_FALSE(doc->GetDisegno()->IsModified());
  if (::geteuid() != 0) {
    fs::permissions(folder / "first.kw1", fs::perms::owner_read);
    savePath = std::nullopt;
    EXPECT_FALSE(doc->Salva());
    EXPECT_EQ(proposedNames.size(), 2u);
    EXPECT_EQ(proposedNames[1], (folder / "first.kw1").string());
  }
}

}  // namespace doc_cad_files_test

namespace doc_cad_files_test {

// An imported DXF is named after itself as a ".kw1": when a drawing of that name is already
// there, the first Save asks through Save As instead of replacing it unseen.
TEST_F(DocumentFiles, FirstSaveOfAnImportNeverReplacesADrawingOfItsName) {
  for (bool kw1There : {false, true}) {
    SCOPED_TRACE(kw1There ? "a part.kw1 is there" : "no part.kw1");
    const fs::path folder = testsupport::FreshDir("import_save");
    fs::copy_file(testsupport::FixtureDir() / "dxf" / "export_line_text.dxf", folder / "part.dxf");
    const std::string other = "another drawing\n";
    if (kw1There) testsupport::WriteFileBytes(folder / "part.kw1", other);
    CDocCad doc;
    std::string path = (folder / "part.dxf").string();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(path, (folder / "part.kw1").string());
    doc.GetDisegno()->SetModified();
    proposedNames.clear();
    savePath = std::nullopt;  // Cancel, should the dialog come
    const bool saved = doc.Salva();
    EXPECT_EQ(saved, !kw1There);
    EXPECT_EQ(proposedNames.size(), kw1There ? 1u : 0u);
    if (kw1There) {
      EXPECT_EQ(proposedNames[0], (folder / "part.kw1").string());
      EXPECT_EQ(testsupport::ReadFileBytes(folder / "part.kw1"), other);
    }
    // Once saved under its name, Save writes there without asking.
    savePath = (folder / "part.kw1").string();
    if (kw1There) {
      ASSERT_TRUE(doc.Salva());
    }
    proposedNames.clear();
    doc.GetDisegno()->SetModified();
    EXPECT_TRUE(doc.Salva());
    EXPECT_TRUE(proposedNames.empty());
  }
}

// The toolkit's Open dialog starts in the program's documents folder, then in the folder of the
// last file opened; a folder that went away gives way to the documents folder again.
TEST(DocumentOpenDialog, StartsInTheDocumentsFolderThenWhereTheLastFileWas) {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"open_dialog"};
  docwindows::ResetDocumentPrompts();
  const fs::path saved = g_strCartellaDocumenti;
  g_strCartellaDocumenti = testsupport::FreshDir("open_documents");
  const fs::path elsewhere = testsupport::FreshDir("open_elsewhere");
  testsupport::WriteFileBytes(elsewhere / "part.kw1", "x");
  // Answers the next Open dialog with file (a cancel when empty); gives the folder it showed.
  const auto ask = [](const fs::path& file) {
    fs::path shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll.stop();
      shown = fs::path(dialog->directory().absolutePath().toStdString());
      if (file.empty()) {
        dialog->reject();
        return;
      }
      dialog->selectFile(QString::fromStdString(file.string()));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start();
    docwindows::GetDocumentPrompts().askOpenPath("Korvel Cad file KW1 (*.kw1)|*.kw1||");
    return shown;
  };
  EXPECT_EQ(ask(elsewhere / "part.kw1"), g_strCartellaDocumenti);
  EXPECT_EQ(ask({}), elsewhere);
  fs::remove_all(elsewhere);
  EXPECT_EQ(ask({}), g_strCartellaDocumenti);
  g_strCartellaDocumenti = saved;
}

}  // namespace doc_cad_files_test
