// The wing plan page offscreen inside the wizard sheet: the list of panels with the selected
// panel's values, an Apply through the edit, split with undo and redo through the buttons, the
// reference line of the focused root chord edit, and a spin with no panel selected.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/services/InputValue.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/wingplan/WingPlanPage.h"
#include "wingui/wizard/WizardSheet.h"

namespace {

using namespace wingui;

// Reads one column from top to bottom as the user sees it, with rounding and unit, so the expected
// values are texts such as "200.00 mm".
std::vector<std::string> Column(QTreeWidget* list, int column) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    texts.push_back(list->topLevelItem(i)->text(column).toStdString());
  return texts;
}

struct WingPlanPage : ::testing::Test {
  // Stays the first member: members are built in this order and destroyed in reverse, and the
  // widgets of the sheet need the application for their whole life.
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"wing_plan_page"};
  platform::ScopedRecordingSink sink;
  // The sheet takes a finished project, so a lambda called on the spot builds the panels and sets
  // the active page before the sheet exists.
  CProjectSheet sheet{[] {
    auto p = std::make_unique<CProgetto>("", 1);
    p->Nome = "Plan";
    wingtest::BuildPanels(*p, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200);
    p->PaginaAttiva = wing::kPlanformPage;
    return p;
  }()};
  CProgettoPageWingPlan* page = nullptr;

  void SetUp() override {
    // The two pages ahead of the plan are bare base pages. They fill their places in the sheet,
    // and the tests do not touch them.
    sheet.AddPage(new CProgettoPageBase(wing::kGeneralPage));
    sheet.AddPage(new CProgettoPageBase(wing::kPicturePage));
    page = new CProgettoPageWingPlan;
    sheet.AddPage(page);
    sheet.Start();
    sheet.resize(1000, 700);
    // A child of a hidden window is never visible, so without show() the check that the
    // transparency slider is hidden would pass whatever the page did.
    sheet.show();
  }
  void Select(int row) { page->List()->setCurrentItem(page->List()->topLevelItem(row)); }
};

TEST_F(WingPlanPage, ListsThePanelsAndAppliesALengthThroughItsEdit) {
  EXPECT_EQ(Column(page->List(), 0), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Column(page->List(), 1), (std::vector<std::string>{"200.00 mm", "200.00 mm", "200.00 mm"}));
  EXPECT_EQ(page->List()->currentItem(), page->List()->topLevelItem(0)) << "the first panel is selected";
  EXPECT_FALSE(page->Info()->text().isEmpty());
  EXPECT_FALSE(page->UndoButton()->isEnabled());
  EXPECT_FALSE(page->Transparency()->isVisible()) << "no picture under the plan";

  Select(1);
  // B ends at 180/20, so its chord is 160. The edit shows the number without the unit that the
  // list adds.
  EXPECT_EQ(page->Edit(kEndChordDimension)->text().toStdString(), "160.00");
  // Setting the text only fills the edit; the click on Apply carries the value to the project.
  page->Edit(kLengthDimension)->setText("250");
  page->Applica(kLengthDimension)->click();
  // The default rule keeps the span: the next panel gives the 50 mm.
  EXPECT_EQ(Column(page->List(), 1), (std::vector<std::string>{"200.00 mm", "250.00 mm", "150.00 mm"}));
  EXPECT_EQ(page->List()->currentItem(), page->List()->topLevelItem(1)) << "the selection stays";
  EXPECT_TRUE(page->UndoButton()->isEnabled());
  EXPECT_EQ(sheet.Progetto().pageModified_[wing::kPlanformPage], 1);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(WingPlanPage, SplitUndoAndRedoThroughTheButtons) {
  const InputValueHook previous = SetInputValueHook([](CDialInputValue& d) {
    d.value = 50.0;
    return true;
  });
  Select(0);
  page->SplitButton()->click();
  // The hook's 50 cuts A into 50 + 150, and the panels behind it move down one row.
  EXPECT_EQ(Column(page->List(), 1), (std::vector<std::string>{"50.00 mm", "150.00 mm", "200.00 mm", "200.00 mm"}));
  page->UndoButton()->click();
  EXPECT_EQ(Column(page->List(), 0), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(page->RedoButton()->isEnabled());
  page->RedoButton()->click();
  // The letters follow the position in the chain, so a fourth panel brings a D and does not rename
  // the others.
  EXPECT_EQ(Column(page->List(), 0), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_FALSE(page->RedoButton()->isEnabled());
  // Puts the shared hook back, so that later tests do not get the answer 50.
  SetInputValueHook(previous);
}

TEST_F(WingPlanPage, FocusingTheRootChordDrawsItsLineAndASpinWithoutPanelReports) {
  CVessaCurves& c = *sheet.Progetto().Disegno->GetContainer();
  const int layer = c.GetLayerTable()->FindByName(wing::kReferenceLinesLayer);
  auto lines = [&] {
    int n = 0;
    // Each element adds 0 or 1. Both conditions are needed: being on the reference layer is not
    // enough, the element must also be a line.
    for (int i = 0; i < c.GetSize(); ++i) n += c.GetAt(i)->GetLayer() == layer && c.GetAt(i)->GetType() == kTypeLine;
    return n;
  };
  QFocusEvent in(QEvent::FocusIn);
  // The event is sent straight to the edit and handled before sendEvent returns, so the test does
  // not depend on the offscreen window getting real keyboard focus.
  QApplication::sendEvent(page->Edit(kRootChordDimension), &in);
  EXPECT_EQ(page->Logic()->ActiveDimension(), kRootChordDimension);
  EXPECT_EQ(lines(), 1);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(page->Edit(kRootChordDimension), &out);
  EXPECT_EQ(lines(), 0);

  page->List()->clearSelection();
  EXPECT_FALSE(page->Applica(kLengthDimension)->isEnabled());
  // Calls the spin directly, since the Apply button is disabled without a selection and could not
  // reach this path.
  page->Spin(kLengthDimension, -1);
  const auto shown = sink->Messages();
  // Stops the test when the count is wrong, because the next lines index both messages.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, platform::LoadString(platform::kStrPanelValueRefused));
  EXPECT_EQ(shown[1].text, platform::LoadString(platform::kStrPanelSettingsHint));
}

}  // namespace
