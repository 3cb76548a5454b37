// The tool database dialog's rules over real ".too" files: the tree edits by path, buttons,
// details, import, browse, and OK writing only what the user confirms, never over a damaged file.
#include <gtest/gtest.h>

#include "CamTestSupport.h"
#include "cam/dialogs/ToolDatabaseForm.h"

namespace tool_database_form_test {

using cam::ToolDatabaseForm;
using cam::ToolPath;

// Drives the dialog's rules without a window, on files in a directory set up afresh for the test.
// A form is built on a path, its tree is edited through ToolPath index lists, PrepareOk takes the
// selection and says what to ask or refuse, and Commit does the writing. That order matters:
// PrepareOk alone leaves the disk untouched. Results are read from the form itself, from the file
// on disk, or through a second form opened on the same path.
class ToolDatabaseForms : public camtest::CamTest {
 protected:
  void SetUp() override {
    // The override replaces the base fixture's setup, so it has to be called here by hand.
    camtest::CamTest::SetUp();
    dir_ = testsupport::FreshDir("tool_database_form");
  }
  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path dir_;
};

std::string Bytes(const std::filesystem::path& p) { return testsupport::ReadFileBytes(p); }

// Fills the caller's record and returns the same reference, so the call can stand directly inside
// AddTool's argument list.
CTool& MakeTool(CTool& t, const char* name, int type) {
  t.name = name;
  t.type = type;
  t.diameter = 6;
  return t;
}

TEST_F(ToolDatabaseForms, FirstStartCreatesAnEmptyDatabaseOnlyAfterYes) {
  const auto path = Dir() / "Default.too";
  ToolDatabaseForm form(path);
  EXPECT_EQ(form.Database().GetSize(), 0);
  const ToolPath root;
  // A default ToolPath is the empty index list and names the root, which is a real selection and
  // so allows adding a group.
  const cam::ToolDatabaseButtons b = form.Buttons(&root, false);
  EXPECT_TRUE(b.addGroup);
  EXPECT_FALSE(b.edit);  // the root cannot be edited, copied or deleted
  const cam::ToolDatabaseOk ok = form.PrepareOk(&root);
  EXPECT_FALSE(ok.question.empty());
  EXPECT_FALSE(std::filesystem::exists(path));  // nothing written before the answer
  ASSERT_TRUE(form.Commit());
  EXPECT_EQ(std::filesystem::file_size(path), 13u);
}

TEST_F(ToolDatabaseForms, EditsByPathAndTheirButtons) {
  ToolDatabaseForm form(Dir() / "Tools.too");
  const ToolPath root;
  const ToolPath group = form.AddGroup(root, "Mills", "flat ones");
  // A path lists zero-based positions from the root down: {0} is the first top-level entry and {0,
  // 0} the first entry inside it.
  EXPECT_EQ(group, (ToolPath{0}));
  CTool slot;
  const ToolPath tool = form.AddTool(group, MakeTool(slot, "Slot 6", kToolSlotDrill));
  EXPECT_EQ(tool, (ToolPath{0, 0}));
  CTool ball;
  const ToolPath child = form.AddTool(tool, MakeTool(ball, "Ball 3", kToolBallNose));  // a tool's child
  EXPECT_EQ(child, (ToolPath{0, 0, 0}));
  EXPECT_EQ(form.EntryAt(child)->name, "Ball 3");
  // ListOf gives the list that holds the entry, here its parent's children, not the entry's own
  // children. Comparing addresses proves it is that very list and no copy.
  EXPECT_EQ(&form.ListOf(child), form.EntryAt(tool)->children.get());

  EXPECT_TRUE(form.Buttons(&group, true).edit);
  EXPECT_FALSE(form.Buttons(&group, true).ok);  // a group cannot be picked
  EXPECT_TRUE(form.Buttons(&tool, true).ok);
  // A null selection means nothing is selected, which is different from the root.
  EXPECT_FALSE(form.Buttons(nullptr, false).addTool);

  const ToolPath copy = form.Copy(group);
  EXPECT_EQ(copy, (ToolPath{1}));
  EXPECT_EQ(form.EntryAt({1, 0, 0})->name, "Ball 3");  // deep copy
  EXPECT_FALSE(form.DeleteQuestion(copy).empty());
  // The group with contents needs a question, the childless tool does not. Delete itself does not
  // ask, so the caller must put the question first.
  EXPECT_TRUE(form.DeleteQuestion(child).empty());
  EXPECT_TRUE(form.Delete(copy));
  EXPECT_EQ(form.Database().GetSize(), 1);
  // A position past the end gives null or false and leaves the tree alone.
  EXPECT_EQ(form.EntryAt({5}), nullptr);
  EXPECT_FALSE(form.Delete({5}));
}

TEST_F(ToolDatabaseForms, DetailsOfAToolByUnit) {
  CTool t;
  MakeTool(t, "V", kToolRaisedPanelStraight);
  t.number = 7;
  // Lengths are held in mm whatever the tool's units: 2.54 shows as 0.1000 once inches are chosen.
  t.stepdown = 2.54;
  t.spindleSpeed = 18000.4;
  // Rates are held in mm per second: 10 * 60 = 600 mm/min, and 10 / 25.4 = 0.3937 inch/sec.
  t.feedRate = 10;
  t.rateUnits = kRateMmPerMin;
  cam::ToolDetails d = cam::DetailsOf(t);
  EXPECT_EQ(d.typeName, "Raised Panel Straight");
  EXPECT_EQ(d.number, "7");
  EXPECT_EQ(d.diameter, "6.00 mm");
  EXPECT_EQ(d.spindleSpeed, "18000 rpm");
  EXPECT_EQ(d.feedRate, "600.00 mm/min");
  t.toolUnits = kToolUnitsInch;
  t.rateUnits = kRateInchPerSec;
  d = cam::DetailsOf(t);
  EXPECT_EQ(d.stepdown, "0.1000 inches");
  EXPECT_EQ(d.feedRate, "0.3937 inch/sec");
  EXPECT_EQ(cam::TreePicture(t), 8);
  t.type = kToolVBit;
  EXPECT_EQ(cam::TreePicture(t), 4);
}

TEST_F(ToolDatabaseForms, ReopensCollapsedWithTheSameEntrySelected) {
  const auto path = Dir() / "Tools.too";
  {
    ToolDatabaseForm form(path);
    const ToolPath group = form.AddGroup({}, "G", "");
    CTool t;
    const ToolPath tool = form.AddTool(group, MakeTool(t, "T", kToolSlotDrill));
    form.SetExpanded(group, false);
    // The path given to PrepareOk is also what gets saved as the selected entry, which the
    // reopened form shows below.
    ASSERT_FALSE(form.PrepareOk(&tool).question.empty());
    ASSERT_TRUE(form.Commit());
  }
  ToolDatabaseForm again(path);
  EXPECT_EQ(again.EntryAt({0})->expanded, 0);
  EXPECT_EQ(again.EntryAt({0, 0})->selected, 1);
  // Nothing changed: OK asks nothing and writes nothing.
  const ToolPath same{0, 0};
  EXPECT_TRUE(again.PrepareOk(&same).question.empty());
}

TEST_F(ToolDatabaseForms, ADamagedDatabaseIsNeverWrittenOver) {
  const auto path = Dir() / "Broken.too";
  {
    ToolDatabaseForm whole(path);
    whole.AddGroup({}, "Kept", "");
    whole.PrepareOk(nullptr);
    ASSERT_TRUE(whole.Commit());
  }
  const std::string written = Bytes(path);
  testsupport::WriteFileBytes(path, written.substr(0, written.size() - 10));  // cut inside the record
  const std::string before = Bytes(path);
  ToolDatabaseForm form(path);
  EXPECT_TRUE(form.LoadFailed());
  // Editing still works in memory after a failed load; only writing to this path is refused.
  form.AddGroup({}, "New", "");
  const cam::ToolDatabaseOk ok = form.PrepareOk(nullptr);
  // An empty question also occurs when nothing has changed, so a caller has to look at the error
  // to tell a refusal from having nothing to do.
  EXPECT_TRUE(ok.question.empty());
  EXPECT_NE(ok.error.find("Broken.too"), std::string::npos);
  // Commit refuses by itself, even if a caller ignores the error.
  EXPECT_FALSE(form.Commit());
  EXPECT_EQ(Bytes(path), before);
  // Save as.... still keeps the work elsewhere.
  EXPECT_TRUE(form.SaveAs(Dir() / "Rescued.too"));
  EXPECT_EQ(ToolDatabaseForm(Dir() / "Rescued.too").Database().GetSize(), 1);
}

TEST_F(ToolDatabaseForms, ImportAppendsAndBrowseSwitchesFiles) {
  const auto other = Dir() / "Other.too";
  {
    ToolDatabaseForm form(other);
    form.AddGroup({}, "Mills", "");
    form.PrepareOk(nullptr);
    ASSERT_TRUE(form.Commit());
  }
  const auto path = Dir() / "Main.too";
  ToolDatabaseForm form(path);
  // The name matches the group in the other file on purpose: merging would leave one entry instead
  // of two.
  form.AddGroup({}, "Mills", "");
  form.Import(other);
  EXPECT_EQ(form.Database().GetSize(), 2);  // no merging of same-named groups
  EXPECT_FALSE(form.BrowseQuestion().empty());
  form.Browse(other, false);  // changes dropped, Main.too never written
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(form.Path(), other);
  EXPECT_EQ(form.Database().GetSize(), 1);
  EXPECT_FALSE(form.Modified());
}

}  // namespace tool_database_form_test
