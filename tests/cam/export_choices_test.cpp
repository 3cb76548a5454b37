// The Simulate Toolpaths and export dialogs' choices without their windows: settings keys, grid
// density and precision text, the toolpaths taken, and the output's extension from a chosen
// machine configuration.
#include "CamTestSupport.h"
#include "TestSupport.h"
#include "cam/machines/ExportChoices.h"
#include "cam/simulation/SimulateChoices.h"
#include "cam/toolpaths/ToolpathList.h"
#include "drawing/services/FileIni.h"

namespace export_choices_test {

class ExportChoices : public camtest::CamTest {};

TEST_F(ExportChoices, PrecisionFollowsTheResolution) {
  struct Case {
    int resolution;
    double area;
    int inches;
    const char* text;
  };
  // The millimetre texts fit half the side of a cell: at resolution 1, 0.5 * sqrt(60000 / 250000)
  // = 0.245, shown as 0.24. Resolution 9 is out of range and gives the same text as 1.
  for (const Case& k :
       {Case{1, 60000, 0, "Molded Block precision = 0.24 mm"}, Case{3, 60000, 0, "Molded Block precision = 0.12 mm"},
        Case{0, 60000, 0, "Molded Block precision = 0.38 mm"}, Case{9, 60000, 0, "Molded Block precision = 0.24 mm"},
        Case{0, 100000.0 * 20, 1, "Molded Block precision = 2. inches"}}) {
    cam::SimulateChoices c;
    c.resolution = k.resolution;
    c.wholeArea = k.area;
    c.inches = k.inches;
    EXPECT_EQ(c.PrecisionText(), k.text) << k.resolution << " " << k.area;
  }
  cam::SimulateChoices c;
  c.wholeArea = 60000;
  c.visibleArea = 15000;
  c.onlyVisible = 1;
  // With onlyVisible set, the visible area replaces the whole one: sqrt(250000 / 15000) is about
  // 4.08 cells per unit, against 2.04 for the area of 60000.
  EXPECT_DOUBLE_EQ(c.GetCellsPerUnit(), std::sqrt(250000 / 15000.0));
}

TEST_F(ExportChoices, SimulateChoicesAreKeptInTheSettings) {
  CFileIni ini;
  // Empty settings must still give usable choices, here 1 for both values.
  cam::SimulateChoices first;
  first.Load(ini);
  EXPECT_EQ(first.which, 1);
  EXPECT_EQ(first.resolution, 1);
  struct Case {
    int paths, main, preDrilling;
  };
  // Accept derives the two flags from whichPaths, 0 for both kinds, 1 for main only and 2 for
  // pre-drilling only, and writes the choices to the settings. A second object then loads them, so
  // nothing can be carried over in memory.
  for (const Case& k : {Case{0, 1, 1}, Case{1, 1, 0}, Case{2, 0, 1}}) {
    cam::SimulateChoices c;
    c.whichPaths = k.paths;
    c.which = 2;
    c.resolution = 3;
    c.onlyVisible = 1;
    c.Accept(ini);
    EXPECT_EQ(c.main, k.main) << k.paths;
    EXPECT_EQ(c.preDrilling, k.preDrilling) << k.paths;
    cam::SimulateChoices again;
    again.Load(ini);
    EXPECT_EQ(again.whichPaths, k.paths);
    EXPECT_EQ(again.which, 2);
    EXPECT_EQ(again.resolution, 3);
    EXPECT_EQ(again.onlyVisible, 1);
  }
  // Read by its literal section and key, so that renaming either, which would lose users' stored
  // choices, fails here; -1 stands for a missing key.
  EXPECT_EQ(ini.GetInt("SimulateToolpath", "Cosa", -1), 2);
}

TEST_F(ExportChoices, VisiblePartDiffersByCentreOrSize) {
  CRettangolo block, same, moved, narrower;
  block.Set(0, 0, 300, 200);
  same.Set(0, 0, 300, 200);
  // Both edges move by 1e-6, so the size stays the same up to rounding and only the centre
  // differs.
  moved.Set(1e-6, 0, 300 + 1e-6, 200);
  narrower.Set(0, 0, 299, 200);
  EXPECT_FALSE(cam::VisiblePartDiffers(block, same));
  EXPECT_TRUE(cam::VisiblePartDiffers(block, moved));
  EXPECT_TRUE(cam::VisiblePartDiffers(block, narrower));
}

TEST_F(ExportChoices, ToolpathsTakenByChoice) {
  CToolpathList list;
  for (int i = 0; i < 3; ++i) list.AddNew()->enabled = i != 1;
  const int second = list.GetAt(1)->id;
  EXPECT_EQ(cam::ChosenToolpaths(list, 0, -1).size(), 3u);
  EXPECT_EQ(cam::ChosenToolpaths(list, 1, -1).size(), 2u);
  ASSERT_EQ(cam::ChosenToolpaths(list, 2, second).size(), 1u);
  // The chosen toolpath is the disabled one: choice 2 goes by id alone, while choice 1 leaves it
  // out.
  EXPECT_EQ(cam::ChosenToolpaths(list, 2, second)[0], list.GetAt(1));
  EXPECT_TRUE(cam::ChosenToolpaths(list, 2, -1).empty()) << "no toolpath selected takes none";
}

TEST_F(ExportChoices, ChosenConfigurationGivesTheOutputItsExtension) {
  const auto folder = testsupport::FreshDir("conf");
  testsupport::WriteFileBytes(folder / "good.con", "DESCRIPTION=Mill (*.tap)\nFILE_EXTENSION=tap\nFEED_RATE_MOVE=G1\n");
  testsupport::WriteFileBytes(folder / "bad.con", "DESCRIPTION=Mill\nFILE_EXTENSION=../x\nFEED_RATE_MOVE=G1\n");
  cam::SaveToolpathsChoices c;
  // Two dots in the name show that only the last extension is replaced, "part.one.nc" becoming
  // "part.one.tap".
  c.outputPath = "/work/out/part.one.nc";
  EXPECT_FALSE(c.OkEnabled());
  c.ConfigurationChosen((folder / "good.con").string());
  EXPECT_EQ(c.outputPath, "/work/out/part.one.tap");
  EXPECT_EQ(c.OutputFilter(), "Mill (*.tap)|*.tap||");
  EXPECT_EQ(c.DefaultExtension(), "*.tap");
  EXPECT_TRUE(c.OkEnabled());
  c.ConfigurationChosen((folder / "bad.con").string());
  // The refused configuration also drops the good one chosen before it, so OK is disabled although
  // the output path is still filled in.
  EXPECT_TRUE(c.configurationPath.empty());
  EXPECT_EQ(c.outputPath, "/work/out/part.one.tap") << "a refused configuration leaves the output";
  EXPECT_FALSE(c.OkEnabled());
  cam::DxfExportChoices d;
  EXPECT_FALSE(d.OkEnabled());
  d.outputPath = "x.dxf";
  EXPECT_TRUE(d.OkEnabled());
}

}  // namespace export_choices_test
