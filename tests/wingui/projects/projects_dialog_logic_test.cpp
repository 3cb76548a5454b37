// The Projects dialog's decisions as tables: the row a refill selects, the preview file of a
// project folder, the string-table filters as Qt filters and the Export and Import file questions.
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/projects/ProjectsDialogLogic.h"

namespace {

namespace fs = std::filesystem;
using namespace wingui;

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

TEST(ProjectsDialogLogic, RefillSelectsTheNamedRowIgnoringCaseElseTheFirst) {
  const std::vector<wing::ProjectListEntry> rows = {{"Alpha", ""}, {"glider", ""}, {"Wing~1", ""}};
  struct Case {
    std::string name;
    int row;
  };
  for (const Case& c : std::vector<Case>{{"Wing~1", 2},
                                         {"GLIDER", 1},
                                         {"", 0},
                                         {"Wing", 0},        // a prefix is not the name
                                         {"Wing~10", 0}}) {  // nor is a longer name
    EXPECT_EQ(RowToSelect(rows, c.name), c.row) << c.name;
  }
  EXPECT_EQ(RowToSelect({}, "Alpha"), -1);
}

TEST(ProjectsDialogLogic, PreviewPrefersTheWingPlanThenTheProjectDrawing) {
  const fs::path bare = testsupport::FreshDir("preview_bare");
  EXPECT_TRUE(PreviewFile(bare).empty());
  EXPECT_TRUE(PreviewFile({}).empty());

  const fs::path main = testsupport::FreshDir("preview_main");
  Touch(main / wing::kDrawingFile);
  EXPECT_EQ(PreviewFile(main), main / wing::kDrawingFile);

  const fs::path both = testsupport::FreshDir("preview_both");
  Touch(both / wing::kDrawingFile);
  Touch(both / kFileWingPlan);
  EXPECT_EQ(PreviewFile(both), both / kFileWingPlan);

  // A folder of the drawing's name is no drawing.
  const fs::path folder = testsupport::FreshDir("preview_folder");
  fs::create_directory(folder / kFileWingPlan);
  Touch(folder / wing::kDrawingFile);
  EXPECT_EQ(PreviewFile(folder), folder / wing::kDrawingFile);
}

TEST(ProjectsDialogLogic, StringTableFiltersBecomeQtFilters) {
  struct Case {
    std::string table;
    std::string qt;
  };
  for (const Case& c : std::vector<Case>{
           {"Halvane Mold Project file (*.hvmp)|*.hvmp||", "Halvane Mold Project file (*.hvmp)"},
           {"Halvane Mold Project file (*.hvmp)|*.hvmp|Halvane Project file (*.hvp)|*.hvp||",
            "Halvane Mold Project file (*.hvmp);;Halvane Project file (*.hvp)"},
           // The pattern column wins over the name's parentheses; ';' lists become blanks.
           {"TGA file(*.tga)|*.tga|Pictures (*.x)|*.gif;*.bmp||", "TGA file (*.tga);;Pictures (*.gif *.bmp)"},
           {"Anything|*.*", "Anything (*.*)"},
           {"", ""},
       }) {
    EXPECT_EQ(QtFileFilter(c.table), c.qt) << c.table;
  }
}

TEST(ProjectsDialogLogic, ExportOffersTheProjectArchiveAndImportBothKinds) {
  const FileQuestion save = AskExport("Wing~1");
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.initialName, "Wing~1.hvmp");
  EXPECT_EQ(save.qtFilter, "Halvane Mold Project file (*.hvmp)");
  EXPECT_EQ(CompleteAnswer(save, "/tmp/out"), fs::path("/tmp/out.hvmp"));
  EXPECT_EQ(CompleteAnswer(save, "/tmp/out.zip"), fs::path("/tmp/out.zip"));
  EXPECT_TRUE(CompleteAnswer(save, "").empty());  // Cancel stays a cancel

  const FileQuestion open = AskImport();
  EXPECT_FALSE(open.save);
  EXPECT_EQ(open.qtFilter, "Halvane Mold Project file (*.hvmp);;Halvane Project file (*.hvp)");
  // An opened file is taken as chosen: no extension is invented for it.
  EXPECT_EQ(CompleteAnswer(open, "/tmp/old"), fs::path("/tmp/old"));
}

}  // namespace
