// The wizard's angled tips page offscreen on a two-panel wing: Apply stores the typed angles
// within their limits and draws the cut outlines, values typed but not applied are applied when
// the page is left by Next or Back, and a wing tip switches the tip rows off.
#include <QCheckBox>
#include <QPushButton>
#include <numbers>

#include "../WizardEndTestSupport.h"
#include "app/controls/EditControls.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/project/Progetto.h"
#include "wingui/wizard/AngledTipsPage.h"

namespace wizardend {
namespace {

using namespace wingui;

constexpr double kDegree = std::numbers::pi / 180.0;

// Valid only for a sheet that holds the angled tips page, as the sheets opened by these tests do:
// the cast result is used without a check.
CProgettoPageAngledTips& Page(CProjectSheet& sheet) {
  return *dynamic_cast<CProgettoPageAngledTips*>(sheet.Page(wing::kAngledTipsPage));
}

// Works as a user would: the switch is clicked so that the page's click handling runs, and only if
// it is off, since a second click would turn it off again. The switch comes first because the edit
// is disabled until it is on.
void TypeInto(CProgettoPageAngledTips& page, int row, const char* degrees) {
  if (!page.Check(row)->isChecked()) page.Check(row)->click();
  page.Edit(row)->setText(QString::fromUtf8(degrees));
}

using AngledTipsPageTest = WizardEndTest;

TEST_F(AngledTipsPageTest, ApplyStoresTheAnglesWithinTheirLimitsAndTheEditsKeepWhatWasTyped) {
  CProjectSheet& sheet = Apri(AlaConNome("Apply", false), wing::kAngledTipsPage);
  CProgettoPageAngledTips& page = Page(sheet);
  CProgetto& p = sheet.Progetto();
  EXPECT_FALSE(page.Edit(kRootVertical)->isEnabled());
  TypeInto(page, kRootVertical, "75");
  EXPECT_TRUE(page.Edit(kRootVertical)->isEnabled());
  TypeInto(page, kTipHorizontal, "-50");
  // Typing alone leaves the project as it was; the values wait in the page until Apply.
  EXPECT_EQ(p.ApplyRootVert, 0);
  page.ApplyButton()->click();
  EXPECT_EQ(p.ApplyRootVert, 1);
  EXPECT_DOUBLE_EQ(p.RootVertAngle, 1.0471975511965976);
  EXPECT_EQ(p.ApplyTipHoriz, 1);
  EXPECT_DOUBLE_EQ(p.TipHorizAngle, -0.7853981633974483);
  // The limit acts on the stored angle and not on the text: the project holds 60 degrees while the
  // edit still reads 75.
  EXPECT_EQ(page.Edit(kRootVertical)->text(), QStringLiteral("75"));
  EXPECT_NE(p.RootCutOutline.GetCurve(), nullptr);
  EXPECT_NE(p.TipCutOutline.GetCurve(), nullptr);
  EXPECT_EQ(page.GetModificata(), 1);
  EXPECT_TRUE(sink_->Messages().empty());
}

TEST_F(AngledTipsPageTest, AnglesTypedButNotAppliedAreAppliedWhenThePageIsLeft) {
  struct Case {
    const char* way;
    int reached;
  };
  // Next and Back must both apply what is pending, so each way gets a project and a sheet of its
  // own.
  for (const Case& c : {Case{"next", wing::kLastPage}, Case{"back", wing::kPanelsPage}}) {
    SCOPED_TRACE(c.way);
    CProjectSheet& sheet = Apri(AlaConNome(std::string("Typed_") + c.way, false), wing::kAngledTipsPage);
    CProgettoPageAngledTips& page = Page(sheet);
    CProgetto& p = sheet.Progetto();
    TypeInto(page, kRootHorizontal, "12.5");
    TypeInto(page, kTipVertical, "-70");
    (c.reached == wing::kLastPage ? sheet.NextButton() : sheet.BackButton())->click();
    EXPECT_EQ(p.PaginaAttiva, c.reached);
    EXPECT_EQ(p.ApplyRootHoriz, 1);
    EXPECT_DOUBLE_EQ(p.RootHorizAngle, 12.5 * kDegree);
    EXPECT_EQ(p.ApplyTipVert, 1);
    // Leaving the page applies the same limits as the button: -70 degrees is stored as -60.
    EXPECT_DOUBLE_EQ(p.TipVertAngle, -1.0471975511965976);
    EXPECT_NE(p.RootCutOutline.GetCurve(), nullptr);
    EXPECT_EQ(p.Modificato, 1) << "Cancel now asks before the angles are lost";

    // Shown again, the page holds the applied values; left untouched, it writes nothing over an
    // angle the project holds.
    sheet.Go(wing::kAngledTipsPage);
    ASSERT_EQ(p.PaginaAttiva, wing::kAngledTipsPage);
    // Coming back fills the edits from the project, so the limited -60 replaces the typed -70.
    EXPECT_EQ(page.Edit(kTipVertical)->GetValue(), -60.0);
    EXPECT_TRUE(page.Check(kRootHorizontal)->isChecked());
    // Changes the project behind the page, which still shows 12.5 degrees, about 0.218 radians. If
    // leaving the page wrote its values back without a pending change, 0.3 would be lost.
    p.RootHorizAngle = 0.3;
    sheet.NextButton()->click();
    EXPECT_EQ(p.PaginaAttiva, wing::kLastPage);
    EXPECT_DOUBLE_EQ(p.RootHorizAngle, 0.3);
  }
}

TEST_F(AngledTipsPageTest, AWingTipDisablesTheTipRowsAndClearsTheirSwitches) {
  std::unique_ptr<CProgetto> project = AlaConNome("Tipped", true);
  // Set before the sheet opens, so the checks below show that opening the page is what clears
  // them.
  project->ApplyTipVert = project->ApplyTipHoriz = 1;
  project->TipVertAngle = 10 * kDegree;
  CProjectSheet& sheet = Apri(std::move(project), wing::kAngledTipsPage);
  CProgettoPageAngledTips& page = Page(sheet);
  // Both the switch and the edit of a tip row are locked, so the user cannot turn the angle on
  // again while the wing ends in a tip.
  for (int row : {kTipVertical, kTipHorizontal}) {
    EXPECT_FALSE(page.Check(row)->isEnabled()) << row;
    EXPECT_FALSE(page.Check(row)->isChecked()) << row;
    EXPECT_FALSE(page.Edit(row)->isEnabled()) << row;
  }
  EXPECT_TRUE(page.Check(kRootVertical)->isEnabled());
  // The switches are cleared in the project too, without a click on Apply.
  EXPECT_EQ(sheet.Progetto().ApplyTipVert, 0);
  EXPECT_EQ(sheet.Progetto().ApplyTipHoriz, 0);
}

// 3D Preview on a wing whose surfaces cannot be built opens no window and says why.
TEST_F(AngledTipsPageTest, The3DPreviewWithoutSurfacesSaysWhy) {
  CProjectSheet& sheet = Apri(AlaConNome("NoSkin", false), wing::kAngledTipsPage);
  CProgettoPageAngledTips& page = Page(sheet);
  // Emptying the upper skin is what leaves the preview without surfaces to show.
  sheet.Progetto().UpperSkinStl.parts_.RemoveAll();
  // The button is found by its object name, which is its control number written as text.
  auto* preview = page.findChild<QPushButton*>(QString::number(kIdPreview3DTip));
  ASSERT_NE(preview, nullptr);
  // Drops whatever was reported while the sheet opened, so the count below belongs to the click
  // alone.
  sink_->Clear();
  preview->click();
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text,
            CProgetto::StlFailureText(platform::LoadString(platform::kStrStlCauseNoSurfaces)));
  EXPECT_EQ(sink_->Messages()[0].icon, platform::MessageIcon::Error);
}

}  // namespace
}  // namespace wizardend
