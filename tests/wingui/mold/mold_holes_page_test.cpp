// The reference-holes page offscreen in the mold wizard's sheet over real box halves: holes added
// by typed values and by a click handed over by the picture, a refused place, selecting a row
// showing its values, removing the selection, removing all answered No then Yes, the automatic
// corners at the raised distance, the fixed texts, and Next drilling the holed halves.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "../../app/AppTestSupport.h"
#include "MoldHolesTestSupport.h"
#include "app/controls/EditControls.h"
#include "platform/messages/Message.h"
#include "wingui/mold/MoldPage3.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/viewer/ChildCadViewer2.h"

namespace {

using namespace wingui;
using moldholestest::Molds;
using platform::MessageAnswer;

class MoldHolesPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Molds().ok);
    sheet_ = std::make_unique<CWizardMoldSheet>(&Molds().project);
    moldholestest::PrepareStatus(sheet_->Status());
    page_ = new CWizardMoldPage3(sheet_.get());
    sheet_->AddPage(page_);
    sheet_->AddPage(new CMoldWizardPage(sheet_.get()));  // where Next leads
    sheet_->resize(1000, 700);
    sheet_->show();
    box_ = Molds().box;
  }
  void Type(double x, double y, double d = 6.0) {
    page_->EditLength(kIdHoleX)->SetValue(x, 3);
    page_->EditLength(kIdHoleY)->SetValue(y, 3);
    page_->EditLength(kIdHoleDiameter)->SetValue(d, 3);
  }
  int Rows() const { return page_->List()->topLevelItemCount(); }
  void Select(int row) {
    page_->List()->clearSelection();
    page_->List()->topLevelItem(row)->setSelected(true);
  }

  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"mold_holes_page"};
  platform::ScopedRecordingSink sink_;
  std::unique_ptr<CWizardMoldSheet> sheet_;
  CWizardMoldPage3* page_ = nullptr;
  CRettangolo box_;
};

TEST_F(MoldHolesPage, AddPickSelectAndRemove) {
  ASSERT_EQ(sheet_->PaginaAttiva(), 0);
  EXPECT_TRUE(sheet_->NextButton()->isEnabled());
  EXPECT_FALSE(page_->SymmetricCheck()->isEnabled());  // a half wing
  EXPECT_FALSE(page_->ButtonWithId(kIdRemoveAll)->isEnabled());

  Type(box_.left + 10.0, box_.bottom + 10.0);
  page_->ButtonWithId(kIdAddHole)->click();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(page_->List()->topLevelItem(0)->text(0), "1");
  EXPECT_TRUE(page_->ButtonWithId(kIdRemoveAll)->isEnabled());

  const wing::PointMM cavity = moldholestest::CavityPoint();
  Type(cavity.x, cavity.y);
  page_->ButtonWithId(kIdAddHole)->click();
  EXPECT_EQ(Rows(), 1);
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, "Invalid hole placement!");

  // Pick mode: the marker takes the diameter; a click the picture hands over adds a hole there.
  Type(0.0, 0.0, 8.0);
  page_->ChooseCheck()->click();
  CChildCadViewer2& picture = *page_->Picture();
  EXPECT_EQ(picture.clickMode_, CChildCadViewer2::kClickPick);
  EXPECT_EQ(picture.markerDiameter_, 8.0);
  picture.clickedPoint_ = {box_.right - 10.123456, box_.top - 10.0};
  ASSERT_TRUE(picture.onPicked_);
  picture.onPicked_();
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(page_->SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(page_->Logic().Holes().GetAt(1)->x, box_.right - 10.123456);
  EXPECT_EQ(page_->Logic().Holes().GetAt(1)->diameter, 8.0);
  page_->ChooseCheck()->click();
  EXPECT_EQ(picture.clickMode_, CChildCadViewer2::kClickIdle);

  // Selecting the first row shows its values.
  Select(0);
  EXPECT_NEAR(page_->EditLength(kIdHoleX)->GetValue(), box_.left + 10.0, 1e-3);
  EXPECT_NEAR(page_->EditLength(kIdHoleDiameter)->GetValue(), 6.0, 1e-9);
  EXPECT_TRUE(page_->ButtonWithId(kIdApplySelected)->isEnabled());

  Select(1);
  page_->ButtonWithId(kIdRemoveSelected)->click();
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(page_->Logic().Holes().GetAt(0)->diameter, 6.0);

  sink_->Clear();
  sink_->QueueAnswer(MessageAnswer::No);
  page_->ButtonWithId(kIdRemoveAll)->click();
  EXPECT_EQ(Rows(), 1);
  sink_->QueueAnswer(MessageAnswer::Yes);
  page_->ButtonWithId(kIdRemoveAll)->click();
  EXPECT_EQ(Rows(), 0);
  EXPECT_FALSE(page_->ButtonWithId(kIdRemoveAll)->isEnabled());
  ASSERT_EQ(sink_->Messages().size(), 2u);
  EXPECT_EQ(sink_->Messages()[1].text, "Are you sure ?");
}

TEST_F(MoldHolesPage, AutomaticCornersAtTheRaisedDistanceAreDrilledOnNext) {
  Type(0.0, 0.0, 6.0);
  page_->EditNumber()->SetValue(4);
  page_->EditLength(kIdHoleDistance)->SetValue(2.0, 3);
  page_->ButtonWithId(kIdAutomaticHoles)->click();
  ASSERT_EQ(Rows(), 4);
  // A distance below (6 + 1) / 2 is raised to 3.5.
  EXPECT_DOUBLE_EQ(page_->Logic().Holes().GetAt(0)->x, box_.left + 3.5);
  EXPECT_DOUBLE_EQ(page_->Logic().Holes().GetAt(0)->y, box_.bottom + 3.5);

  sheet_->NextButton()->click();
  EXPECT_EQ(sheet_->PaginaAttiva(), 1);
  EXPECT_TRUE(sink_->Messages().empty());
  EXPECT_EQ(sheet_->Status().holedA.parts_.GetSize(), 1);
  EXPECT_EQ(sheet_->Status().holedB.parts_.GetSize(), 1);
  // Just under the parting face at the first corner: solid in the built half, a hole in the holed one.
  double z = 0.0;
  ASSERT_TRUE(page_->Logic().GetPartingZ(box_.left + 3.5, box_.bottom + 3.5, z));
  const CPunto3D under(box_.left + 3.5, box_.bottom + 3.5, z - 1.0);
  EXPECT_TRUE(sheet_->Status().moldA.parts_.GetAt(0)->PuntoInterno(under));
  EXPECT_FALSE(sheet_->Status().holedA.parts_.GetAt(0)->PuntoInterno(under));
}

// The page is made with the sheet, before the shape page settles the shape: the shaped mold's
// distance is taken when the page is first shown.
TEST_F(MoldHolesPage, ShapedMoldDistanceIsTakenOnTheFirstVisit) {
  CWizardMoldSheet sheet(&Molds().project);
  moldholestest::PrepareStatus(sheet.Status());
  auto* page = new CWizardMoldPage3(&sheet);
  sheet.AddPage(page);
  sheet.Status().p2.shape = kShapedForm;
  sheet.Status().p2.offset = 15.0;
  sheet.show();
  EXPECT_NEAR(page->EditLength(kIdHoleDistance)->GetValue(), 7.5, 1e-9);
  EXPECT_NEAR(page_->EditLength(kIdHoleDistance)->GetValue(), 8.0, 1e-9);  // the box keeps 8
}

TEST_F(MoldHolesPage, FixedTexts) {
  ASSERT_EQ(page_->ReferenceCombo()->count(), 2);
  EXPECT_EQ(page_->ReferenceCombo()->itemText(0), "from the OUTER edge of the mold ");
  EXPECT_EQ(page_->ReferenceCombo()->itemText(1), "from the INNER edge of the mold");
  EXPECT_EQ(page_->ChooseCheck()->text(),
            "Add a new Hole by clicking the right position in the picture and using Diameter and Depth values as "
            "specified in the 'Reference Hole settings' frame");
  QTreeWidgetItem* header = page_->List()->headerItem();
  const char* titles[] = {"#", "Pos. x, y:", "Diameter:", "Depth A:", "Depth B:"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(header->text(c), titles[c]) << c;
  EXPECT_EQ(page_->List()->columnWidth(1), 130);
}

}  // namespace
