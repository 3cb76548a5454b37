// The outline editor dialog offscreen: the controls that need one panel follow the selection,
// Apply reaches the selected panel's edge and undo and redo put it back and forth, a refill keeps
// the selection, OK stays open on crossing edges, Cancel asks only after changes and puts the
// panels back, and Esc never closes the dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/curveeditors/OutlineEditorDialog.h"
#include "wingui/curveeditors/OutlineEditorWnd.h"

namespace {

using namespace wingui;
using platform::MessageAnswer;

struct OutlineEditorDialog : ::testing::Test {
  // Members are constructed in the order declared, so the application exists before anything that
  // may need it and is destroyed last; Qt allows no widget without one.
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"outline_editor_dialog"};
  platform::ScopedRecordingSink sink;
  CProgetto project;
  void SetUp() override {
    // Panel A spans 300 mm and ends with its TE at 20 and LE at 150; B spans 200 mm more and ends
    // at 40 and 160. The root chord is 200 mm.
    wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}}, 200);
    project.NuovoDisegno();
  }
  // Looks the panel up on each call, so a check after undo, redo or cancel reads what the project
  // holds at that moment.
  CPannello& P(int i) { return *project.Pannelli[i]; }
  // Copies the recorded texts in order; comparing the whole list checks the number of messages as
  // well as their wording.
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& m : sink->Messages()) t.push_back(m.text);
    return t;
  }
};

TEST_F(OutlineEditorDialog, PanelControlsFollowTheSelection) {
  CDialWingplanOutlines dialog(project);
  dialog.show();
  EXPECT_EQ(dialog.Selection(), std::vector<int>{0}) << "the first panel is selected at opening";
  EXPECT_EQ(dialog.OutlineWindow()->SelectedPanel(), 0);
  EXPECT_TRUE(dialog.Info()->text().startsWith("Half Wing root Chord = 200.00 mm"));

  // With two panels there is no single curve to show, so kind, count and Apply are disabled for
  // both edges. Straightening stays enabled because it works on a run of panels.
  dialog.SelectPanels({0, 1});
  for (int edge : {kLeadingEdgeIndex, kTrailingEdgeIndex}) {
    EXPECT_FALSE(dialog.KindCombo(edge)->isEnabled());
    EXPECT_FALSE(dialog.Points(edge)->isEnabled());
    EXPECT_FALSE(dialog.Applica(edge)->isEnabled());
    EXPECT_TRUE(dialog.Straighten(edge)->isEnabled());
  }
  EXPECT_FALSE(dialog.EllipticPlanform()->isEnabled());
  EXPECT_EQ(dialog.OutlineWindow()->SelectedPanel(), -1) << "no curves to edit for two panels";
  EXPECT_TRUE(dialog.Info()->text().startsWith("Num. selected panels = 2"));

  // Going back to one panel must enable the controls again, not only disable them on the way out.
  dialog.SelectPanels({1});
  EXPECT_TRUE(dialog.Applica(kTrailingEdgeIndex)->isEnabled());
  EXPECT_TRUE(dialog.EllipticPlanform()->isEnabled());
  EXPECT_EQ(dialog.OutlineWindow()->SelectedPanel(), 1);
}

TEST_F(OutlineEditorDialog, ApplyUndoAndRedo) {
  CDialWingplanOutlines dialog(project);
  dialog.show();
  // In this dialog the kIdCancel command is the undo button; leaving without saving goes through
  // reject() instead.
  QAbstractButton* undo = dialog.Command(kIdCancel);
  QAbstractButton* redo = dialog.Command(kIdRedo);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  dialog.SelectPanels({1});
  EXPECT_EQ(dialog.KindCombo(kTrailingEdgeIndex)->currentIndex(), kPolylineCurve);
  EXPECT_EQ(dialog.Points(kTrailingEdgeIndex)->GetValue(), 0);

  // The kind constants double as the combo's row indices, so their values and the order of its
  // entries must stay in step.
  dialog.KindCombo(kTrailingEdgeIndex)->setCurrentIndex(kSplineCurve);
  dialog.Points(kTrailingEdgeIndex)->SetValue(3);
  dialog.Applica(kTrailingEdgeIndex)->click();
  EXPECT_EQ(GetCurveKind(P(1).CurvaTE), kSplineCurve);
  EXPECT_EQ(GetInternalPointCount(P(1).CurvaTE), 3);
  EXPECT_EQ(GetCurveKind(P(1).CurvaLE), kPolylineCurve) << "only the TE changes";
  EXPECT_EQ(dialog.Selection(), std::vector<int>{1}) << "the refill keeps the selection";
  EXPECT_TRUE(undo->isEnabled());

  undo->click();
  EXPECT_EQ(GetCurveKind(P(1).CurvaTE), kPolylineCurve);
  EXPECT_EQ(dialog.KindCombo(kTrailingEdgeIndex)->currentIndex(), kPolylineCurve)
      << "the controls show the undone curve";
  // A single undo empties the history, so choosing the kind, setting the count and clicking Apply
  // amount to one step together.
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  redo->click();
  EXPECT_EQ(GetInternalPointCount(P(1).CurvaTE), 3);
  EXPECT_EQ(dialog.Points(kTrailingEdgeIndex)->GetValue(), 3);
  EXPECT_TRUE(sink->Messages().empty());
}

// Straightening both LEs asks about the chord; with crossing edges OK names the panel and stays.
TEST_F(OutlineEditorDialog, OkRefusesCrossingEdges) {
  CDialWingplanOutlines dialog(project);
  dialog.show();
  dialog.SelectPanels({0, 1});
  // The answer is queued before the click because the question is asked, and must be answered,
  // while the click is still being handled.
  sink->QueueAnswer(MessageAnswer::No);
  dialog.Straighten(kTrailingEdgeIndex)->click();
  EXPECT_EQ(Texts(), std::vector<std::string>{platform::LoadString(platform::kStrKeepChordFixed)});
  // Drops the chord question so that the crossing message from accept() can be compared as the
  // only text.
  sink->Clear();

  CCadElement& le = P(1).CurvaLE;
  VessaPoint a{}, b{};
  // The ends are read first because StartPolyline begins the element anew. Only the middle is
  // moved: halfway between x = 300 and 500 the LE drops to -100, while the straightened TE is at
  // about 32 there.
  ASSERT_TRUE(le.GetEndPoint(0, a) && le.GetEndPoint(1, b));
  ASSERT_TRUE(StartPolyline(le, a.x, a.y));
  le.AddVertexXY((a.x + b.x) / 2, -100.0);  // the LE dips below the TE
  le.AddVertexXY(b.x, b.y);
  // The curve was changed directly, without the editor window, so the window's signal is raised by
  // hand to tell the dialog about it.
  emit dialog.OutlineWindow()->panelCurveChanged();
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Texts(),
            std::vector<std::string>{platform::FormatString(platform::kStrPanelEdgesCross, {std::string("B")})});
}

// Three dialogs run in turn on the same project: one untouched, one whose only change is undone,
// and one with a change left. The first two must leave the panels as they were, or the last would
// not start from polyline edges.
TEST_F(OutlineEditorDialog, CancelAsksOnlyAfterChangesAndPutsThePanelsBack) {
  {
    CDialWingplanOutlines dialog(project);
    dialog.show();
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(sink->Messages().empty()) << "nothing changed, nothing asked";
  }
  {
    CDialWingplanOutlines dialog(project);
    dialog.show();
    // No selection call is needed here, as the first panel is selected at opening.
    dialog.KindCombo(kLeadingEdgeIndex)->setCurrentIndex(kSplineCurve);
    dialog.Applica(kLeadingEdgeIndex)->click();
    dialog.Command(kIdCancel)->click();
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(sink->Messages().empty()) << "every change undone, nothing asked";
  }
  CDialWingplanOutlines dialog(project);
  dialog.show();
  dialog.SelectPanels({0});
  dialog.KindCombo(kLeadingEdgeIndex)->setCurrentIndex(kTangentSplineCurve);
  dialog.Applica(kLeadingEdgeIndex)->click();
  ASSERT_EQ(GetCurveKind(P(0).CurvaLE), kTangentSplineCurve);

  // Answering No must keep both the dialog and the edit, so the user can carry on from the same
  // state.
  sink->QueueAnswer(MessageAnswer::No);
  dialog.reject();
  EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog";
  EXPECT_EQ(GetCurveKind(P(0).CurvaLE), kTangentSplineCurve);
  sink->QueueAnswer(MessageAnswer::Yes);
  dialog.reject();
  EXPECT_FALSE(dialog.isVisible());
  // The sink is not cleared between the two attempts, so the list holds the question twice: each
  // reject() asks afresh.
  EXPECT_EQ(Texts(), std::vector<std::string>(2, platform::LoadString(platform::kStrExitWithoutSaving)));
  EXPECT_EQ(GetCurveKind(P(0).CurvaLE), kPolylineCurve) << "the panels as opened";
}

TEST_F(OutlineEditorDialog, EscapeOnlyDropsTheWindowsCommand) {
  CDialWingplanOutlines dialog(project);
  dialog.show();
  // The idle prompt is kept for comparison, since the add-point command replaces the status text
  // while it waits for a click.
  const QString prompt = dialog.Status()->text();
  dialog.Command(kIdAddPoint)->click();
  EXPECT_NE(dialog.Status()->text(), prompt);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // QDialog by default answers Esc with reject(), and with nothing changed that would close the
  // dialog without a question. Staying visible therefore shows that the key is handled before that
  // default.
  QApplication::sendEvent(&dialog, &esc);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Status()->text(), prompt) << "back to the editor's prompt";
}

}  // namespace
