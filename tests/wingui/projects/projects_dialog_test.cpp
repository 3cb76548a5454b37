// The Projects dialog offscreen on a temporary projects root: the list and the buttons a
// selection enables, Clone, Export, Import and Delete through the buttons with the answers of
// the file questions and confirmations injected (the folders checked after each step), and the
// preview of the selected project's drawing under Show preview.
#include <QCheckBox>
#include <QPushButton>

#include "ProjectsDialogTestSupport.h"
#include "platform/zip/Zip.h"
#include "settings/files/SettingsIni.h"
#include "wingui/viewer/ChildCadViewer.h"

namespace wingtest {
namespace {

using platform::MessageAnswer;
using platform::MessageIcon;
using namespace wingui;

constexpr int kProjectButtons[] = {kIdEdit, kIdDelete, kIdClone, kIdExport};
constexpr int kAlwaysButtons[] = {kIdNew, kIdImport, kIdStlTools, kIdClose};

std::vector<std::string> ArchiveNames(const fs::path& archive) {
  platform::ZipReader reader;
  EXPECT_TRUE(reader.OpenFile(archive)) << archive;
  std::vector<std::string> names;
  for (const platform::ZipEntryInfo& e : reader.Entries()) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ProjectsDialogTest, ListsProjectFoldersAndEnablesTheProjectButtonsForOneSelection) {
  MakeProject(root_, "Beta", "Second<BR>line", false);
  MakeProject(root_, "alpha", "", false);
  fs::create_directories(root_ / "NoSettings");
  std::ofstream(root_ / "loose.txt") << "x";
  CDialProgetti& dialog = Open();
  EXPECT_EQ(ListNames(dialog), (std::vector<std::string>{"alpha", "Beta"}));
  EXPECT_EQ(dialog.List()->topLevelItem(1)->text(1).toStdString(), "Second line");
  EXPECT_EQ(dialog.GetNomeSelezionato(), "alpha");
  for (int id : kProjectButtons) EXPECT_TRUE(dialog.ButtonWithId(id)->isEnabled()) << id;
  // No Create Plug or Molds dialog is installed: its button never offers what cannot run.
  EXPECT_FALSE(dialog.ButtonWithId(kIdPlugMolds)->isEnabled());

  dialog.List()->clearSelection();
  EXPECT_EQ(dialog.GetNomeSelezionato(), "");
  for (int id : kProjectButtons) EXPECT_FALSE(dialog.ButtonWithId(id)->isEnabled()) << id;
  for (int id : kAlwaysButtons) EXPECT_TRUE(dialog.ButtonWithId(id)->isEnabled()) << id;
}

TEST_F(ProjectsDialogTest, EmptyRootGivesAnEmptyListAndOnlyTheGeneralButtons) {
  CDialProgetti& dialog = Open();
  EXPECT_TRUE(ListNames(dialog).empty());
  for (int id : kProjectButtons) EXPECT_FALSE(dialog.ButtonWithId(id)->isEnabled()) << id;
  for (int id : kAlwaysButtons) EXPECT_TRUE(dialog.ButtonWithId(id)->isEnabled()) << id;
  EXPECT_EQ(dialog.PreviewDrawing()->GetContainer()->GetSize(), 0);
}

TEST_F(ProjectsDialogTest, CloneExportImportAndDeleteThroughTheButtons) {
  const fs::path wing = MakeProject(root_, "Wing", "Test wing", true);
  CDialProgetti& dialog = Open();

  dialog.ButtonWithId(kIdClone)->click();
  EXPECT_EQ(RootFolders(root_), (std::vector<std::string>{"Wing", "Wing~1"}));
  EXPECT_EQ(FolderFiles(root_ / "Wing~1"), FolderFiles(wing));
  EXPECT_EQ(dialog.GetNomeSelezionato(), "Wing~1");

  // Export: the question offers the project's archive name; a typed name gets the extension.
  const fs::path out = testsupport::FreshDir("projects_out");
  answerFile_ = out / "exported";
  dialog.ButtonWithId(kIdExport)->click();
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_TRUE(questions_[0].save);
  EXPECT_EQ(questions_[0].initialName, "Wing~1.hvmp");
  const fs::path archive = out / "exported.hvmp";
  EXPECT_EQ(ArchiveNames(archive), (std::vector<std::string>{wing::kDrawingFile, wing::kFileSettings}));

  // Import twice: the archive's name, then the next free one; each is announced and selected.
  answerFile_ = archive;
  for (const char* expected : {"exported", "exported_1"}) {
    sink_->Clear();
    dialog.ButtonWithId(kIdImport)->click();
    EXPECT_EQ(FolderFiles(root_ / expected).count(wing::kFileSettings), 1u) << expected;
    EXPECT_EQ(FolderFiles(root_ / expected).count("3D.ztv"), 0u) << expected;
    ASSERT_EQ(sink_->Messages().size(), 1u);
    EXPECT_EQ(sink_->Messages()[0].text,
              std::string("A new Project named '") + expected + "' has been added to the archive");
    EXPECT_EQ(sink_->Messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialog.GetNomeSelezionato(), expected);
  }
  EXPECT_EQ(RootFolders(root_), (std::vector<std::string>{"Wing", "Wing~1", "exported", "exported_1"}));

  // Delete asks twice; a No to either leaves the project.
  for (const MessageAnswer second : {MessageAnswer::No, MessageAnswer::Yes}) {
    sink_->Clear();
    SelectRow(dialog, "exported_1");
    sink_->QueueAnswer(MessageAnswer::Yes);
    sink_->QueueAnswer(second);
    dialog.ButtonWithId(kIdDelete)->click();
    ASSERT_EQ(sink_->Messages().size(), 2u);
    EXPECT_EQ(sink_->Messages()[0].text, "Are you sure you want to remove the project 'exported_1'?");
    EXPECT_NE(sink_->Messages()[1].text.find("remove the project 'exported_1'?"), std::string::npos);
  }
  EXPECT_EQ(RootFolders(root_), (std::vector<std::string>{"Wing", "Wing~1", "exported"}));
  EXPECT_EQ(ListNames(dialog), (std::vector<std::string>{"exported", "Wing", "Wing~1"}));
  EXPECT_EQ(dialog.GetNomeSelezionato(), "exported");
}

TEST_F(ProjectsDialogTest, CancelledOrRefusedImportLeavesTheRootAsItWas) {
  MakeProject(root_, "Wing", "", false);
  CDialProgetti& dialog = Open();
  answerFile_.clear();  // Cancel
  dialog.ButtonWithId(kIdImport)->click();
  EXPECT_TRUE(sink_->Messages().empty());

  const fs::path bad = testsupport::FreshDir("projects_bad") / "bad.hvmp";
  std::ofstream(bad) << "not an archive";
  answerFile_ = bad;
  dialog.ButtonWithId(kIdImport)->click();
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].icon, MessageIcon::Error);
  EXPECT_NE(sink_->Messages()[0].text.find(bad.string()), std::string::npos);
  EXPECT_EQ(RootFolders(root_), (std::vector<std::string>{"Wing"}));
  EXPECT_EQ(ListNames(dialog), (std::vector<std::string>{"Wing"}));
}

TEST_F(ProjectsDialogTest, PreviewShowsTheSelectedDrawingWhileShowPreviewIsOnAndRemembersTheSwitch) {
  MakeProject(root_, "Drawn", "", true);
  MakeProject(root_, "Plain", "", false);
  CDialProgetti& dialog = Open();
  auto previewSize = [&] { return dialog.PreviewDrawing()->GetContainer()->GetSize(); };
  // The first run previews at once: the first project is selected and its plan shown.
  EXPECT_TRUE(dialog.PreviewCheck()->isChecked());
  EXPECT_EQ(previewSize(), 1);
  EXPECT_EQ(dialog.Preview()->drawing_, dialog.PreviewDrawing());
  SelectRow(dialog, "Plain");  // no drawing: nothing, not the previous project's plan
  EXPECT_EQ(previewSize(), 0);
  SelectRow(dialog, "Drawn");
  EXPECT_EQ(previewSize(), 1);
  dialog.PreviewCheck()->click();
  EXPECT_EQ(previewSize(), 0);
  EXPECT_EQ(dialog.Preview()->drawing_, dialog.PreviewDrawing());

  // The switch is stored as it changes: a session that never reaches Close keeps it as well.
  EXPECT_EQ(CSettingsIni().GetInt("SettingArchivio", "ShowPreview", 1), 0);
  CDialProgetti& off = Open();  // replaces the first dialog
  EXPECT_FALSE(off.PreviewCheck()->isChecked());
  EXPECT_EQ(off.PreviewDrawing()->GetContainer()->GetSize(), 0);

  // Close stores it too; the next dialog starts with it and previews at once.
  off.PreviewCheck()->click();
  off.ButtonWithId(kIdClose)->click();
  EXPECT_EQ(CSettingsIni().GetInt("SettingArchivio", "ShowPreview", 0), 1);
  CDialProgetti& again = Open();
  EXPECT_TRUE(again.PreviewCheck()->isChecked());
  EXPECT_EQ(again.PreviewDrawing()->GetContainer()->GetSize(), 1);
}

}  // namespace
}  // namespace wingtest
