// The elliptic planform wizard window offscreen: one-edge choice disabling the other edge's
// controls, start angles clamped on reading, a preview reaching the owner, Reset, a refused OK
// (tip level with the root LE point) keeping the panels, and OK cutting the ellipses in; the
// up-down steps, the focused length edit's reference lines, the unit labels and Help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "../HelpTestSupport.h"
#include "app/controls/EditControls.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/messages/Message.h"
#include "settings/options/UnitaMisura.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/elliptic/EllipticPlanformDialog.h"
#include "wingui/elliptic/EllipticReferences.h"

namespace {

// The application object comes first so that it is built before the other members and destroyed
// after them. Each test gets a fresh project, so panels cut by one test don't reach the next.
struct EllipticPlanformDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"elliptic_planform_dialog"};
  platform::ScopedRecordingSink sink;
  CProgetto project;
  void SetUp() override { wingtest::BuildPanels(project, {{300, 20, 180}, {200, 40, 160}}, 200); }
};

TEST_F(EllipticPlanformDialog, EdgesPreviewResetAndOk) {
  wingui::CDialEllipticWizard dialog(project, 0, 0.0);
  int previews = 0;
  // Connected after construction, so the opening preview is not in the count and the click on an
  // edge choice below is the first one seen.
  QObject::connect(&dialog, &wingui::CDialEllipticWizard::ShowPreview,
                   [&](const CCadElement&, const CCadElement&) { ++previews; });
  EXPECT_TRUE(dialog.Edges(wingui::kBothEdges)->isChecked());
  EXPECT_EQ(dialog.Result().le.GetType(), kTypeSpline) << "the opening previews at once";

  dialog.Edges(wingui::kTrailingEdgeOnly)->click();
  EXPECT_EQ(previews, 1);
  EXPECT_FALSE(dialog.LeadingEdgeAngle()->isEnabled());
  EXPECT_FALSE(dialog.LeadingEdgeType()->isEnabled());
  EXPECT_TRUE(dialog.TrailingEdgeAngle()->isEnabled());
  // The edge left out has an empty curve of type 0, although the opening had computed it: a new
  // preview replaces the whole result.
  EXPECT_EQ(dialog.Result().le.GetType(), 0);

  dialog.Edges(wingui::kLeadingEdgeOnly)->click();
  dialog.LeadingEdgeAngle()->setText("90");
  // Typed angles are limited when the dialog reads them, and the limited value is written back
  // into the edit: 90 becomes 81.
  dialog.Preview()->click();
  EXPECT_EQ(dialog.LeadingEdgeAngle()->text(), "81.00");
  // Back to a plain angle, so that the refusal below comes from the tip point alone: 100 - (-100)
  // = 200 is the root LE height.
  dialog.LeadingEdgeAngle()->setText("0");
  dialog.SweepDistance()->SetValue(-100.0);  // the tip point level with the root LE point
  const double le0 = project.Pannelli[0]->yLEFineMM;
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(project.Pannelli[0]->yLEFineMM, le0);

  dialog.Reimposta()->click();
  EXPECT_EQ(dialog.LeadingEdgeAngle()->text(), "0.00");
  EXPECT_DOUBLE_EQ(dialog.SweepDistance()->GetValue(), 0.0);
  dialog.Edges(wingui::kBothEdges)->click();
  // Moves the tip point out to x = 550. Without it both ellipses would meet at (500, 100), while
  // now the LE ends at about 141.7 on the last panel.
  dialog.Extra()->SetValue(50.0);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NEAR(project.Pannelli[1]->yLEFineMM, 100.0 + 100.0 * std::sqrt(1.0 - (500.0 / 550.0) * (500.0 / 550.0)), 0.05);
}

// The live elements on the reference layer of the project's wing-plan drawing.
int ReferenceElements(CProgetto& project) {
  CVessaCurves& c = *project.Disegno->GetContainer();
  const int layer = c.GetLayerTable()->FindByName(wing::kReferenceLinesLayer);
  int n = 0;
  // Erased elements can still be in the container, so they have to be left out for a count of 0 to
  // mean that no line is shown.
  for (int i = 0; i < c.GetSize(); ++i)
    if (c.GetAt(i)->GetLayer() == layer && !c.GetAt(i)->IsErased()) ++n;
  return n;
}

TEST_F(EllipticPlanformDialog, UpDownStepsPreviewAndTheLengthsShowTheirReferenceLines) {
  // The lines go onto the wing plan as the wing plan page draws it (their end marks are sized by it).
  project.NuovoDisegno();
  // Must come before the dialog shows any reference line, since the lines are added to this
  // drawing.
  ASSERT_EQ(project.DisegnaPianta(-1, nullptr), 1);
  wingui::CDialEllipticWizard dialog(project, 0, 0.0);
  int previews = 0, redraws = 0;
  QObject::connect(&dialog, &wingui::CDialEllipticWizard::ShowPreview,
                   [&](const CCadElement&, const CCadElement&) { ++previews; });
  QObject::connect(&dialog, &wingui::CDialEllipticWizard::ChangedReferences, [&] { ++redraws; });
  using W = wingui::CDialEllipticWizard;

  // Half a degree below the limit: a full step would give 60.5 and is cut to 60. The up-down range
  // is narrower than that of typed angles, which go up to 81.
  dialog.LeadingEdgeAngle()->setText("59.5");
  dialog.Su(W::LeadingEdgeAngleSpin)->click();
  EXPECT_EQ(dialog.LeadingEdgeAngle()->text(), "60.00");
  EXPECT_EQ(previews, 1);
  dialog.Su(W::LeadingEdgeAngleSpin)->click();
  EXPECT_EQ(previews, 1) << "the up-down range ends at 60 degrees: no change, no preview";
  EXPECT_EQ(redraws, 0);

  dialog.Su(W::SpinExtra)->click();
  EXPECT_DOUBLE_EQ(dialog.Extra()->GetValue(), 1.0);
  EXPECT_EQ(previews, 2);
  // Clicking the arrows marks the length as focused just as entering its edit does, so the lines
  // appear without a focus event.
  EXPECT_EQ(dialog.Focus(), wingui::kExtraFocus);
  EXPECT_EQ(redraws, 1);
  // Only presence is checked, as the end marks add elements of their own to the lines.
  EXPECT_GT(ReferenceElements(project), 0);
  dialog.Extra()->SetValue(0.0);
  // The value stays at 0 and no preview is sent, but the step still shows the lines and so counts
  // as a redraw.
  dialog.Giu(W::SpinExtra)->click();
  EXPECT_EQ(previews, 2) << "no extra length below 0";

  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  // The focus passes straight from the extra length to the swept-back value, with no focus-out for
  // the first, so the state must simply be replaced.
  QApplication::sendEvent(dialog.SweepDistance(), &in);
  EXPECT_EQ(dialog.Focus(), wingui::kSweepFocus);
  QApplication::sendEvent(dialog.SweepDistance(), &out);
  EXPECT_EQ(dialog.Focus(), wingui::kNoFocus);
  EXPECT_EQ(ReferenceElements(project), 0) << "leaving the edit removes the lines";
  // The four are the step up, the step at the limit, the focus-in and the focus-out.
  EXPECT_EQ(redraws, 4) << "the step at the limit still showed the lines";
  dialog.Giu(W::SweepSpin)->click();
  EXPECT_DOUBLE_EQ(dialog.SweepDistance()->GetValue(), -1.0) << "the swept-back value has no lower limit";
  // A step brings the focus state back even after the edit was left.
  EXPECT_EQ(dialog.Focus(), wingui::kSweepFocus);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(EllipticPlanformDialog, UnitLabelsFollowTheUserUnitAndHelpOpensTheWizardsPage) {
  const wingtest::HelpPageRecorder help;
  // The inch unit must be in place before the dialog is built and stay until both labels are read.
  // Only then is the held object moved back, so later tests find the global as it was.
  std::unique_ptr<CUnitaMisura> previous = std::exchange(g_pUnitaMisura, std::make_unique<CUnitaMisura>());
  g_pUnitaMisura->SetCode(kUnitInches);
  wingui::CDialEllipticWizard dialog(project, 0, 0.0);
  EXPECT_EQ(dialog.ExtraUnit()->text(), "in");
  EXPECT_EQ(dialog.SweepUnit()->text(), "in");
  g_pUnitaMisura = std::move(previous);
  dialog.HelpButton()->click();
  // Comparing the whole list also shows that one click opens the page just once.
  EXPECT_EQ(help.Opened(), std::vector<std::string>{"AUG.70.063.htm"});
}

}  // namespace
