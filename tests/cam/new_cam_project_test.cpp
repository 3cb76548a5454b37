// The New CAM Project values and a new project built from them: the settings keys and their
// defaults, the 18 origin spots and the pick distance, the unit switch's rounding, the refusal
// of sizes or a tolerance of zero, and the material block and extents of a new project.
#include "CamTestSupport.h"
#include "cam/project/CamProject.h"
#include "cam/project/NewCamProjectValues.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/services/FileIni.h"

namespace new_cam_project_test {

using cam::NewCamProjectValues;

// These tests take the values of a new project from the settings text through to a finished
// drawing. Settings are read into a values struct, whose three origin choices combine into one
// spot index, X + 3 * Y + 9 * Z. The same struct is checked for zero or negative entries, turned
// into the material rectangle and built into a drawing. The drawing is then read back into the
// struct, so the origin choices must survive as the position of the block's edges. Each test makes
// its own settings, values and drawing, so their order does not matter.
class NewCamProject : public camtest::CamTest {};

TEST_F(NewCamProject, FirstStartTakesTheDefaults) {
  CFileIni ini;
  const NewCamProjectValues v = cam::ReadNewCamProjectValues(ini);
  EXPECT_EQ(v.unitName, "millimeter");
  EXPECT_EQ(cam::ShownValue(v.width, false), "300.000");
  EXPECT_EQ(cam::ShownValue(v.height, false), "200.000");
  EXPECT_EQ(cam::ShownValue(v.thickness, false), "20.000");
  EXPECT_EQ(cam::ShownValue(v.tolerance, true), "0.01000");
  EXPECT_EQ(v.OriginIndex(), 0);
  EXPECT_EQ(cam::OriginSpot(v.OriginIndex()).x, 300);
  EXPECT_EQ(cam::OriginSpot(v.OriginIndex()).y, 192);
}

TEST_F(NewCamProject, TheEightKeysAreWrittenAndReadBack) {
  NewCamProjectValues v;
  v.unitName = "inch";
  v.width = 11.811;
  v.height = 7.874;
  v.thickness = 0;  // zero is stored as given: the dialog refuses it before OK, the file does not
  v.tolerance = 0.00039;
  // Index 16 is 1 + 3 * 2 + 9 * 1, which gives X 1, Y 2 and Z 1 in the three origin lines expected
  // below.
  v.SetOriginIndex(16);
  CFileIni ini;
  cam::WriteNewCamProjectValues(ini, v);
  const std::string text = ini.ToText();
  // Numbers are expected with eight decimals, so a small tolerance such as 0.00039 keeps its
  // digits. The search is for substrings and does not check the order of the lines.
  for (const char* line : {"NomeUnita=inch", "Width=11.81100000", "Height=7.87400000", "Thickness=0.00000000",
                           "Tolerance=0.00039000", "iXOrigin=1", "iYOrigin=2", "iZOrigin=1"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_NE(text.find("[NewCamDoc]"), std::string::npos);
  CFileIni back;
  // Reading goes through a second object filled from the text alone, so a value that never reached
  // the text cannot pass.
  back.FromText(text);
  const NewCamProjectValues r = cam::ReadNewCamProjectValues(back);
  EXPECT_EQ(r.unitName, "inch");
  EXPECT_DOUBLE_EQ(r.width, 11.811);
  EXPECT_DOUBLE_EQ(r.thickness, 0.0);
  EXPECT_EQ(r.OriginIndex(), 16);
}

TEST_F(NewCamProject, EditedOriginChoicesAreClampedToASpot) {
  CFileIni ini;
  // X and Y have three choices and Z has two, so 7 becomes 2, -3 becomes 0 and 5 becomes 1. The
  // index is then 2 + 3 * 0 + 9 * 1 = 11.
  ini.FromText("[NewCamDoc]\r\niXOrigin=7\r\niYOrigin=-3\r\niZOrigin=5\r\n");
  const NewCamProjectValues v = cam::ReadNewCamProjectValues(ini);
  EXPECT_EQ(v.originX, 2);
  EXPECT_EQ(v.originY, 0);
  EXPECT_EQ(v.originZ, 1);
  EXPECT_EQ(v.OriginIndex(), 11);
}

TEST_F(NewCamProject, EverySpotPicksItsOwnOrigin) {
  for (int i = 0; i < cam::kOriginSpotCount; ++i) {
    const cam::PixelPoint p = cam::OriginSpot(i);
    // Picking at a spot's own pixel must return that spot, which fails if two spots lie so close
    // that another one answers first. For spot 16 the choices below are 16 % 3 = 1, 7 / 3 = 2 and
    // 16 / 9 = 1.
    ASSERT_EQ(cam::OriginSpotAt(p.x, p.y), i) << "spot " << i;
    NewCamProjectValues v;
    v.SetOriginIndex(i);
    EXPECT_EQ(v.originX, i % 3);
    EXPECT_EQ(v.originY, (i % 9) / 3);
    EXPECT_EQ(v.originZ, i / 9);
    EXPECT_EQ(v.OriginIndex(), i);
  }
}

// The distance is a straight line and the limit is exclusive: offsets of 3 and 4 pixels make 5 and
// pick the spot, while exactly 6 picks nothing. A click that reaches no spot returns an empty
// optional, not index 0, which is a real spot.
TEST_F(NewCamProject, ClicksNearerThanSixPixelsPickASpot) {
  const struct {
    int x, y;
    std::optional<int> picked;
  } cases[] = {
      {482 + 3, 70 + 4, 16},                           // 5 pixels from the top back centre
      {482 + 5, 70, 16},                               // 5 pixels straight across
      {482 + 6, 70, std::nullopt},                     // 6 pixels: no spot
      {100, 100, std::nullopt},    {300, 153 + 2, 9},  // the top front left spot, 37 pixels above the bottom one
  };
  for (const auto& c : cases) EXPECT_EQ(cam::OriginSpotAt(c.x, c.y), c.picked) << c.x << "," << c.y;
}

TEST_F(NewCamProject, UnitSwitchRoundsAsShown) {
  const double mm[4] = {300, 200, 20, 0.01};
  // The second argument is the millimetres in one unit of the target, so 300 / 25.4 shows as
  // 11.811. The tolerance is shown with more decimals than the sizes, otherwise 0.00039 would read
  // as zero.
  const cam::SwitchedValues in = cam::SwitchUnit(mm, 25.4);
  EXPECT_EQ(in.texts[0], "11.811");
  EXPECT_EQ(in.texts[1], "7.874");
  EXPECT_EQ(in.texts[2], "0.787");
  EXPECT_EQ(in.texts[3], "0.00039");
  // Back from what the edits showed.
  const double shown[4] = {11.811, 7.874, 0.787, 0.00039};
  // Switching back starts from the rounded inches: 11.811 * 25.4 is 299.9994. The text rounds that
  // to 300.0, but the value keeps the difference, as the last check shows.
  const cam::SwitchedValues back = cam::SwitchUnit(shown, 1.0);
  EXPECT_EQ(back.texts[0], "300.0");
  EXPECT_EQ(back.texts[1], "200.0");
  EXPECT_EQ(back.texts[2], "20.0");
  EXPECT_EQ(back.texts[3], "0.010");
  EXPECT_NEAR(back.values[0], 299.9994, 1e-9);
}

TEST_F(NewCamProject, ZeroOrNegativeSizesAndToleranceAreRefusedByName) {
  const struct {
    double NewCamProjectValues::*field;
    double value;
    const char* named;
  } cases[] = {
      {&NewCamProjectValues::width, 0.0, "'Width (X)'"},
      {&NewCamProjectValues::height, -5.0, "'Height (Y)'"},
      {&NewCamProjectValues::thickness, 0.0, "'Thickness (Z)'"},
      {&NewCamProjectValues::tolerance, 0.0, "'Tolerance'"},
  };
  EXPECT_FALSE(cam::RefusedValues(NewCamProjectValues{}).has_value());
  for (const auto& c : cases) {
    // Each case starts from the defaults, which were just accepted, so the one field set through
    // the member pointer must be the cause of the refusal.
    NewCamProjectValues v;
    v.*c.field = c.value;
    const auto message = cam::RefusedValues(v);
    ASSERT_TRUE(message.has_value()) << c.named;
    EXPECT_NE(message->find(c.named), std::string::npos) << *message;
  }
}

TEST_F(NewCamProject, MaterialRectangleFollowsTheOriginChoices) {
  const struct {
    int x, y;
    double left, bottom;
  } cases[] = {{0, 0, 0, 0}, {1, 1, -150, -100}, {2, 0, -300, 0}, {0, 2, 0, -200}};
  // Choice 0 puts the near edge at zero, 1 at minus half the size and 2 at minus the whole size.
  // OriginChoiceFromEdge must undo this: an edge at -150 on a width of 300 gives 1.
  for (const auto& c : cases) {
    const CRettangolo r = cam::MaterialRectangle(c.x, c.y, 300, 200);
    EXPECT_DOUBLE_EQ(r.left, c.left);
    EXPECT_DOUBLE_EQ(r.bottom, c.bottom);
    EXPECT_DOUBLE_EQ(r.right, c.left + 300);
    EXPECT_DOUBLE_EQ(r.top, c.bottom + 200);
    EXPECT_EQ(cam::OriginChoiceFromEdge(r.left, 300), c.x);
    EXPECT_EQ(cam::OriginChoiceFromEdge(r.bottom, 200), c.y);
  }
}

TEST_F(NewCamProject, NewProjectHasItsMaterialBlockAsElementOne) {
  NewCamProjectValues v;
  v.unitAbbreviation = "mm";
  v.width = 300;
  v.height = 200;
  v.thickness = 20;
  v.originX = 1;
  v.originY = 1;
  v.originZ = 0;
  CDisegnoCam drawing;
  // The tolerance is passed beside the values and ends up as the drawing's geometric zero.
  cam::BuildNewCamProject(drawing, v, 0.01, cam::MaterialBlockLook{75, 5});
  CVessaCurves& c = *drawing.GetContainer();
  EXPECT_EQ(c.GetUnitsName(), "millimeter");
  EXPECT_DOUBLE_EQ(c.GetUnitsFactor(), 1.0);
  CCadElement* block = c.FindById(1);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetType(), kTypeRegion);
  EXPECT_EQ(block->GetLayer(), -1);
  const CRettangolo box = block->GetExtents();
  EXPECT_NEAR(box.left, -150, 1e-9);
  EXPECT_NEAR(box.right, 150, 1e-9);
  EXPECT_NEAR(box.bottom, -100, 1e-9);
  EXPECT_NEAR(box.top, 100, 1e-9);
  ASSERT_NE(block->GetRegionData(), nullptr);
  EXPECT_EQ(block->GetRegionData()->transparency, 75);
  EXPECT_EQ(block->GetRegionData()->fillColour, 5);
  EXPECT_DOUBLE_EQ(drawing.GetParams().materialThickness, 20);
  EXPECT_DOUBLE_EQ(drawing.GetParams().geometricZero, 0.01);
  // Building the block must not count as an edit, so a new project starts with no changes.
  EXPECT_EQ(drawing.GetChanges(), 0);
  // The Material setup command reads the same choices back.
  const NewCamProjectValues back = cam::CurrentProjectValues(drawing);
  EXPECT_EQ(back.originX, 1);
  EXPECT_EQ(back.originY, 1);
  EXPECT_EQ(back.originZ, 0);
  EXPECT_DOUBLE_EQ(back.width, 300);
}

TEST_F(NewCamProject, MaterialSetupMovesTheDrawingWithTheOriginAndWarnsAboutZ) {
  NewCamProjectValues v;
  CDisegnoCam drawing;
  cam::BuildNewCamProject(drawing, v, 0.01, {});  // corner at (0, 0)
  // Both corners at (0, 0): nothing moves, but the thickness is taken.
  NewCamProjectValues same = cam::CurrentProjectValues(drawing);
  same.thickness = 25;
  cam::MaterialSetupResult r = cam::ApplyMaterialSetup(drawing, same, true);
  EXPECT_FALSE(r.moved);
  EXPECT_TRUE(r.zChanged);
  EXPECT_DOUBLE_EQ(drawing.GetParams().materialThickness, 25);
  EXPECT_EQ(drawing.GetChanges(), 1);
  // The centre: every element moves by (-150, -100).
  NewCamProjectValues centre = cam::CurrentProjectValues(drawing);
  // Only the origin differs from what the drawing holds, because the other values were just read
  // back from it, including the thickness of 25.
  centre.originX = 1;
  centre.originY = 1;
  r = cam::ApplyMaterialSetup(drawing, centre, false);
  EXPECT_TRUE(r.moved);
  EXPECT_FALSE(r.zChanged);
  EXPECT_NEAR(drawing.GetContainer()->FindById(1)->GetExtents().left, -150, 1e-9);
  EXPECT_NEAR(drawing.GetContainer()->FindById(1)->GetExtents().bottom, -100, 1e-9);
  EXPECT_EQ(cam::CurrentProjectValues(drawing).originX, 1);
}

TEST_F(NewCamProject, FirstSaveProposesTheTitleCutAtItsFirstStopCharacter) {
  const struct {
    const char* title;
    const char* proposed;
  } cases[] = {{"Untitled", "Untitled.kw2"}, {"my part#2", "my.kw2"}, {"a%b", "a.kw2"}, {"x;y", "x.kw2"}};
  // The name ends before the first stop character, and the extension is then added. In "my part#2"
  // the space comes before the #, so only "my" is left.
  for (const auto& c : cases) EXPECT_EQ(cam::ProposedCamSaveName(c.title), c.proposed);
}

}  // namespace new_cam_project_test
