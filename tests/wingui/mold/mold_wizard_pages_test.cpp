// The mold wizard's sheet and first two pages offscreen on a two-panel wing (without a 3-D
// preview): Cancel asks first, page 1 offers the full wing only when it can be made and mirrors
// the wing after the choice, Next computes the lines and stays with a message when they fail,
// page 2 raises unset heights and short lengths to their minimum, builds and lays out the halves
// and stays when none could be built, and the trailing-edge options edit page 2's settings.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "app/errors/TraceLog.h"
#include "app/shell/AppGlobals.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldPage1.h"
#include "wingui/mold/MoldPage2.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/mold/TrailingEdgeDialog.h"

namespace moldpages {
namespace {

using namespace wingui;

// The page after the second: Next moves to it.
class FinalPage : public CMoldWizardPage {
 public:
  using CMoldWizardPage::CMoldWizardPage;
  void OnSetActive() override { Sheet()->SetWizardButtons(kWizardBack | kWizardFine); }
};

class MoldWizardPages : public testing::Test {
 protected:
  MoldWizardPages() : home_("mold_wizard_pages") {
    ResetMemories();
    previous3D_ = g_bDisabilita3D;
    g_bDisabilita3D = 1;  // offscreen: the pages run without their preview
    EXPECT_TRUE(wingtest::BuildTwoPanelWing(project_, 0.0));
    EXPECT_EQ(project_.CreaSuperfici(), 1);
  }
  ~MoldWizardPages() override {
    sheet_.reset();
    g_bDisabilita3D = previous3D_;
    ResetMemories();
  }

  // The sheet with pages 1, 2 and a last page, shown on page 1.
  CWizardMoldSheet& Apri() {
    sheet_ = std::make_unique<CWizardMoldSheet>(&project_);
    page1_ = new CWizardMoldPage1(sheet_.get());
    page2_ = new CWizardMoldPage2(sheet_.get());
    sheet_->AddPage(page1_);
    sheet_->AddPage(page2_);
    sheet_->AddPage(new FinalPage(sheet_.get()));
    sheet_->show();
    EXPECT_EQ(sheet_->PaginaAttiva(), 0);
    return *sheet_;
  }
  template <class W>
  W& Control(CWizardStlPageBase& page, int id) {
    W* w = dynamic_cast<W*>(page.Control(id));
    EXPECT_NE(w, nullptr) << id;
    return *w;
  }
  CMesh3D* Ala() { return page1_->SolidGroup().mesh_.GetAt(0); }

  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_;
  platform::ScopedRecordingSink sink_;
  CProgetto project_;
  std::unique_ptr<CWizardMoldSheet> sheet_;
  CWizardMoldPage1* page1_ = nullptr;
  CWizardMoldPage2* page2_ = nullptr;
  int previous3D_ = 0;
};

TEST_F(MoldWizardPages, CancelAsksFirstAndNoKeepsTheWizardOpen) {
  CWizardMoldSheet& sheet = Apri();
  EXPECT_EQ(sheet.windowTitle().toStdString(), "Creating Molds Wizard");
  sink_->QueueAnswer(platform::MessageAnswer::No);
  sheet.CancelButton()->click();
  EXPECT_TRUE(sheet.isVisible());
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, platform::LoadString(platform::kStrMoldWizardConfirmExit));
  EXPECT_EQ(sink_->Messages()[0].buttons, platform::MessageButtons::YesNo);
  sheet.close();  // the close box asks too
  EXPECT_TRUE(sheet.isVisible());
  sink_->QueueAnswer(platform::MessageAnswer::Yes);
  sheet.CancelButton()->click();
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(sink_->Messages().size(), 3u);
}

TEST_F(MoldWizardPages, PageOneShowsTheMirroredHalfWingAndTheFullWingWhenChosen) {
  Apri();
  EXPECT_FALSE(sheet_->BackButton()->isEnabled());
  EXPECT_TRUE(sheet_->NextButton()->isEnabled());
  ASSERT_EQ(page1_->SolidGroup().mesh_.GetSize(), 1);
  EXPECT_EQ(page1_->SolidGroup().name_, "Solids");
  EXPECT_EQ(Ala()->name_, "Wing");
  EXPECT_EQ(Ala()->colour_, 0xFFFF00u);
  EXPECT_EQ(Ala()->onlyMirrored_, 1);
  EXPECT_EQ(Ala()->alsoMirrored_, 0);
  auto& full = Control<QRadioButton>(*page1_, kIdWholeWing);
  EXPECT_TRUE(full.isEnabled());
  full.click();
  EXPECT_EQ(sheet_->Status().p1.wingChoice, kWholeWingMold);
  EXPECT_EQ(Ala()->onlyMirrored_, 0);
  EXPECT_EQ(Ala()->alsoMirrored_, 1);
  // A full wing has no root cutting line to choose.
  EXPECT_TRUE(Control<QComboBox>(*page1_, kIdRootLine).isHidden());
  EXPECT_TRUE(page1_->Control(kIdRootLineLabel)->isHidden());
  EXPECT_FALSE(Control<QComboBox>(*page1_, kIdTipLine).isHidden());
  Control<QRadioButton>(*page1_, kIdHalfWing).click();
  EXPECT_FALSE(Control<QComboBox>(*page1_, kIdRootLine).isHidden());
}

TEST_F(MoldWizardPages, HalvesApartOfferOnlyTheHalfWingAndAnEarlierFullChoiceFallsBack) {
  project_.DistanzaFraSemialiMM = 0.5;
  sheet_ = std::make_unique<CWizardMoldSheet>(&project_);
  sheet_->Status().p1.wingChoice = kWholeWingMold;
  page1_ = new CWizardMoldPage1(sheet_.get());
  sheet_->AddPage(page1_);
  sheet_->show();
  EXPECT_FALSE(Control<QRadioButton>(*page1_, kIdWholeWing).isEnabled());
  EXPECT_TRUE(Control<QRadioButton>(*page1_, kIdHalfWing).isChecked());
  EXPECT_EQ(sheet_->Status().p1.wingChoice, kHalfWingMold);
  // The wing is shown moved by half the gap.
  EXPECT_DOUBLE_EQ(Ala()->placement_.m[1][3], -0.25);
}

TEST_F(MoldWizardPages, NextWalksToPageTwoWhichBuildsAndLaysOutTheHalves) {
  Apri();
  Control<CEditLengthPos>(*page1_, kIdExtrusionB).SetValue(2.0);
  sheet_->NextButton()->click();
  ASSERT_EQ(sheet_->PaginaAttiva(), 1) << (sink_->Messages().empty() ? "" : sink_->Messages()[0].text);
  EXPECT_DOUBLE_EQ(sheet_->Status().p1.extrusionB, 2.0);
  EXPECT_TRUE(HasCutLines(project_));
  // Unset heights show their minimum; the box borders are shown, the offset is off.
  EXPECT_DOUBLE_EQ(sheet_->Status().p2.heightA, 1.0);
  EXPECT_DOUBLE_EQ(Control<CEditLengthPos>(*page2_, kIdHeightB).GetValue(), 1.0);
  EXPECT_FALSE(page2_->Control(kIdEdgeGroup)->isHidden());
  EXPECT_FALSE(Control<CEditLengthPos>(*page2_, kIdOffset).isEnabled());
  EXPECT_TRUE(sheet_->BackButton()->isEnabled());
  Control<CEditLengthPos>(*page2_, kIdHeightA).SetValue(8.0);
  Control<CEditLengthPos>(*page2_, kIdLeft).setText(QStringLiteral("0.3"));
  Control<QPushButton>(*page2_, kIdPreview3D).click();
  const MoldWizardStatus& s = sheet_->Status();
  EXPECT_DOUBLE_EQ(s.p2.left, 1.0);
  ASSERT_EQ(s.moldA.parts_.GetSize(), 1);
  ASSERT_EQ(s.moldB.parts_.GetSize(), 1);
  CGruppo3D& solids = page2_->SolidGroup();
  ASSERT_EQ(solids.mesh_.GetSize(), 2);
  EXPECT_EQ(solids.mesh_.GetAt(0)->name_, "Mold A");
  EXPECT_EQ(solids.mesh_.GetAt(1)->name_, "Mold B");
  EXPECT_EQ(solids.mesh_.GetAt(1)->colour_, 0x00FF00u);
  const CBox3D boxA = s.moldA.parts_.GetBox();
  EXPECT_FLOAT_EQ(page2_->Scene().box_[1], static_cast<float>(boxA.xmax - boxA.xmin));
  EXPECT_FLOAT_EQ(page2_->Scene().box_[5], static_cast<float>(boxA.zmax - boxA.zmin));
  sheet_->NextButton()->click();
  EXPECT_EQ(sheet_->PaginaAttiva(), 2);
  EXPECT_TRUE(sheet_->EndButton()->isVisible());
  // Back on page 1 with nothing changed: the lines and halves stay. Back is traced by the page
  // that is left before the previous one is shown.
  sheet_->Back();
  sheet_->Back();
  const auto& trace = g_TraceLog.Lines();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[trace.size() - 2], "CWizardMoldPage2::OnWizardBack()");
  EXPECT_EQ(trace.back(), "CWizardMoldPage1::OnSetActive()");
  sheet_->Next();
  EXPECT_EQ(s.moldA.parts_.GetSize(), 1);
  // A new mold type discards them, and page 2's preview with them.
  sheet_->Back();
  Control<QRadioButton>(*page1_, kIdPositiveMold).click();
  sheet_->Next();
  EXPECT_EQ(s.moldA.parts_.GetSize(), 0);
  EXPECT_EQ(solids.mesh_.GetSize(), 0);
}

TEST_F(MoldWizardPages, PageOneStaysWithAnErrorWhenTheLinesCannotBeMade) {
  Apri();
  project_.Pannelli.RemoveAll();
  sheet_->Next();
  EXPECT_EQ(sheet_->PaginaAttiva(), 0);
  ASSERT_FALSE(sink_->Messages().empty());
  const auto last = sink_->Messages().back();
  EXPECT_EQ(last.text, platform::LoadString(platform::kStrMoldSettingsProblem));
  EXPECT_EQ(last.icon, platform::MessageIcon::Error);
}

TEST_F(MoldWizardPages, PageTwoStaysWithAnErrorWhenNoHalvesCouldBeBuilt) {
  Apri();
  sheet_->Next();
  ASSERT_EQ(sheet_->PaginaAttiva(), 1);
  sheet_->Status().wingSurface.parts_.RemoveAll();
  sink_->Clear();
  sheet_->Next();
  EXPECT_EQ(sheet_->PaginaAttiva(), 1);
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, platform::LoadString(platform::kStrMoldSettingsProblem));
  EXPECT_EQ(page2_->SolidGroup().mesh_.GetSize(), 0);
}

TEST_F(MoldWizardPages, ShapedMoldEnablesTheOffsetAndHidesTheBorders) {
  Apri();
  sheet_->Next();
  Control<QRadioButton>(*page2_, kIdShaped).click();
  EXPECT_EQ(sheet_->Status().p2.shape, kShapedForm);
  EXPECT_TRUE(Control<CEditLengthPos>(*page2_, kIdOffset).isEnabled());
  EXPECT_TRUE(page2_->Control(kIdEdgeGroup)->isHidden());
}

TEST_F(MoldWizardPages, TrailingEdgeOptionsFollowKeepZeroAndKeepWhatTheLastClickRead) {
  project_.Pannelli[project_.Pannelli.GetSize() - 1]->IS_WINGTIP = 0;
  Apri();
  Page2Settings& p2 = sheet_->Status().p2;
  p2.insideOffset = 4.0;
  p2.tipChamfer = 2;
  {
    CDialTrailingEdge dialog(sheet_.get());
    EXPECT_EQ(dialog.TipChamfer().currentIndex(), 2);
    EXPECT_EQ(dialog.TipChamfer().itemText(3).toStdString(), "Tangent to local Trailing edge ");
    EXPECT_DOUBLE_EQ(dialog.InnerOffset().GetValue(), 4.0);
    for (QWidget* w : {static_cast<QWidget*>(&dialog.TipChamfer()), static_cast<QWidget*>(&dialog.RootChamfer()),
                       static_cast<QWidget*>(&dialog.ApplyTip()), static_cast<QWidget*>(&dialog.InnerOffset())})
      EXPECT_FALSE(w->isEnabled());
    dialog.RootChamfer().setCurrentIndex(1);
    dialog.ZeroEdge().click();
    EXPECT_TRUE(dialog.TipChamfer().isEnabled());
    EXPECT_TRUE(dialog.RootChamfer().isEnabled());
    EXPECT_FALSE(dialog.ApplyTip().isEnabled());  // the last panel is no wing tip
    EXPECT_TRUE(dialog.InnerOffset().isEnabled());
    dialog.InnerOffset().SetValue(9.0);
    dialog.RootChamfer().setCurrentIndex(3);
    dialog.reject();
  }
  // Cancel keeps what the click read; the inside offset is read only on OK.
  EXPECT_EQ(p2.keepTrailingEdgeZero, 1);
  EXPECT_EQ(p2.rootChamfer, 1);
  EXPECT_DOUBLE_EQ(p2.insideOffset, 4.0);
  sheet_->Status().p1.wingChoice = kWholeWingMold;
  CDialTrailingEdge dialog(sheet_.get());
  EXPECT_FALSE(dialog.RootChamfer().isEnabled());  // a full wing has no root chamfer
  dialog.InnerOffset().SetValue(9.0);
  dialog.accept();
  EXPECT_DOUBLE_EQ(p2.insideOffset, 9.0);
}

}  // namespace
}  // namespace moldpages
