// The dialog commands typed in a CAM window, their dialogs answered by the test: PROPERTY as one
// undo step (or none when cancelled) that drops the selection's generated paths, LAYER deselecting
// what became unselectable, LAYOUT making the default CAM print area, OPTIONS on the CAM sheet, and
// COLOR refilling the combos whatever the answer.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "CamWindowTestSupport.h"
#include "app/optionsheets/OpzioniSheet.h"
#include "app/propertypanel/PropertyEditors.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "commandviews/views/CamCommandLine.h"
#include "commandviews/views/ViewDialogCommands.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/layers/LayerLists.h"
#include "docwindows/layers/LayersManagerDialog.h"
#include "docwindows/print/StampaSheet.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElementTypes.h"
#include "settings/options/OpzioniGlobali.h"

namespace cam_dialog_commands_test {

// Runs steps in the next modal dialog of type T, then cancels it when it is still open; seen
// counts the dialogs of type T met. A modal window of another type is cancelled unanswered.
template <typename T>
void InNextDialog(int& seen, std::function<void(T&)> steps, int triesLeft = 200) {
  // The caller arms this before running the command, because a modal dialog holds the caller in
  // its own event loop and the timer fires inside that loop. seen is captured by reference and
  // must outlive the pending shots, while steps is copied into each one.
  QTimer::singleShot(10, [&seen, steps, triesLeft] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal == nullptr) {
      // Looks again every 10 ms. The default of 200 retries gives 201 looks, a little over two
      // seconds, after which the wait ends silently with seen unchanged, so the tests check seen
      // after the command.
      if (triesLeft > 0) InNextDialog<T>(seen, steps, triesLeft - 1);
      return;
    }
    // A dialog of another type skips the steps but still reaches reject() below, so the command
    // returns and the test fails on its count instead of hanging. One call serves one dialog,
    // because no further shot is armed once a dialog is met.
    if (auto* dialog = dynamic_cast<T*>(modal)) {
      ++seen;
      steps(*dialog);
    }
    // Steps that called accept() have already hidden the dialog. An ASSERT that fails inside the
    // steps leaves only that lambda, and then this reject() is what frees the blocked command.
    if (modal->isVisible()) modal->reject();
  });
}

// Opens the two-square project in a shown frame for each test. The tests send commands through
// Line() and judge them by the drawing, the pane's text and the undo steps added since SetUp().
class CamDialogCommands : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    commands::InstallCamCommandLine();
    doc_ = NewProject();
    frame_ = std::make_unique<CChildFrameCam>(*doc_, nullptr);
    ASSERT_TRUE(frame_->OnCreateClient());
    frame_->resize(900, 600);
    frame_->show();
    frame_->GetViewLink()->OnInitialUpdate();
    QApplication::processEvents();
    // Taken last, so that undo steps made while the project is built and its window opened do not
    // count in NewSteps().
    steps_ = Drawing().GetUndoStack().GetUndoCount();
  }
  void TearDown() override {
    // The frame was built on a reference to the document, so it goes first, and both go before the
    // base TearDown() uninstalls the CAM services.
    frame_.reset();
    doc_.reset();
    docwindows::SetCamPaneFactory(nullptr);
    camwintest::CamDocumentFixture::TearDown();
  }
  // A cast to a reference throws std::bad_cast on a mismatch, so a pane that is not the installed
  // command line stops the test here.
  commands::CamCommandLine& Line() { return dynamic_cast<commands::CamCommandLine&>(*frame_->GetPane()); }
  CDisegnoCam& Drawing() { return *doc_->GetDisegno(); }
  CVessaCurves& C() { return *Drawing().GetContainer(); }
  CViewCam& View() { return *frame_->GetView(); }
  int NewSteps() { return Drawing().GetUndoStack().GetUndoCount() - steps_; }
  std::string PaneText() {
    return dynamic_cast<commands::CommandPaneWidget&>(*Line().Widget()).toPlainText().toStdString();
  }
  // A generated path of the first stage on the square, as a toolpath leaves it.
  CVessaCurves& GeneratedPaths(std::int32_t square) {
    // The line runs along the small square's lower edge, from (20, 20) to (80, 20). The same line
    // does for the large square, because the tests only look at how many paths are left.
    CVessaCurves& paths = cam::Machining(*C().FindById(square))->Paths(1);
    paths.NewElement()->SetLineCurve(VessaPoint{20.0, 20.0}, VessaPoint{80.0, 20.0});
    paths.GetAt(paths.GetSize() - 1)->SetLayer(-1);
    return paths;
  }

  std::unique_ptr<CDocCam> doc_;
  std::unique_ptr<CChildFrameCam> frame_;
  int steps_ = 0;
};

TEST_F(CamDialogCommands, PropertyChangingTheColourIsOneUndoStep) {
  CCadElement& square = *C().FindById(camwintest::kSmallSquare);
  square.Select(true, 0);
  // Bound before the command and read after it, so the test relies on the region keeping this same
  // container and emptying it in place.
  const CVessaCurves& paths = GeneratedPaths(camwintest::kSmallSquare);
  int seen = 0;
  InNextDialog<CDialProperties>(seen, [this](CDialProperties& d) {
    auto* colour = dynamic_cast<CPropertyItemCombo*>(d.Row(docwindows::properties::kRowColour));
    ASSERT_TRUE(colour != nullptr && colour->Combo() != nullptr) << "no colour row";
    colour->Combo()->setCurrentIndex(colour->Combo()->findData(5));
    // Queued before accept(), so that the answer is already waiting when the question is asked.
    sink_->QueueAnswer(platform::MessageAnswer::Yes);  // apply the modifications?
    d.accept();
  });
  Line().EseguiComando("PROPERTY");
  ASSERT_EQ(seen, 1);
  EXPECT_EQ(square.GetColor(), 5);
  EXPECT_EQ(NewSteps(), 1);
  EXPECT_EQ(Drawing().GetUndoStack().GetUndoName(), "Modified 1 objects");
  EXPECT_NE(PaneText().find("Modifying 1 objects"), std::string::npos) << PaneText();
  EXPECT_EQ(paths.GetSize(), 0) << "the changed region keeps no generated path";
  EXPECT_FALSE(Line().Session().CommandRuns());
}

TEST_F(CamDialogCommands, PropertyCancelledLeavesNoStepButDropsTheGeneratedPaths) {
  C().FindById(camwintest::kLargeSquare)->Select(true, 0);
  const CVessaCurves& paths = GeneratedPaths(camwintest::kLargeSquare);
  const int colour = C().FindById(camwintest::kLargeSquare)->GetColor();
  int seen = 0;
  // The steps are empty on purpose: InNextDialog rejects a dialog that is still visible, and that
  // is the cancel being tested.
  InNextDialog<CDialProperties>(seen, [](CDialProperties&) {});
  Line().EseguiComando("PROPERTY");
  ASSERT_EQ(seen, 1);
  EXPECT_EQ(NewSteps(), 0);
  EXPECT_EQ(C().FindById(camwintest::kLargeSquare)->GetColor(), colour);
  EXPECT_EQ(PaneText().find("Modifying"), std::string::npos) << PaneText();
  EXPECT_EQ(paths.GetSize(), 0) << "recording the selection drops its generated paths";
  EXPECT_FALSE(Line().Session().CommandRuns());
  EXPECT_TRUE(PaneText().ends_with("Command: ")) << PaneText();
}

TEST_F(CamDialogCommands, LayerConfirmedDeselectsTheElementsOfALayerMadeUnselectable) {
  CLayer parts("Parts");
  const int partsIndex = C().GetLayerTable()->Add(parts, false);
  CCadElement& small = *C().FindById(camwintest::kSmallSquare);
  CCadElement& large = *C().FindById(camwintest::kLargeSquare);
  // The index returned by Add() serves as the element's layer number. Only the small square moves
  // to "Parts"; the large one is selected too but stays on its own layer, to show that the
  // deselection is limited to the changed layer.
  small.SetLayer(static_cast<std::int16_t>(partsIndex));
  small.Select(true, 0);
  large.Select(true, 0);
  int seen = 0;
  InNextDialog<CDialGestoreLayer>(seen, [](CDialGestoreLayer& d) {
    EXPECT_FALSE(d.List().Rows().linetypesEditable) << "the CAM window fixes the linetype cells";
    EXPECT_FALSE(d.List().Rows().lineweightsEditable) << "the CAM window fixes the lineweight cells";
    // Found by name, because the dialog's row need not equal the layer's index in the table.
    const int row = d.RowOf("Parts");
    ASSERT_GE(row, 0);
    d.OnCellClicked(row, docwindows::layers::kColSelect);
    d.accept();
  });
  Line().EseguiComando("LAYER");
  ASSERT_EQ(seen, 1);
  EXPECT_EQ(C().GetLayerTable()->GetAt(partsIndex)->Select, 0);
  EXPECT_FALSE(small.IsSelected());
  EXPECT_TRUE(large.IsSelected());
  EXPECT_EQ(NewSteps(), 0) << "layer changes make no undo step";
  EXPECT_FALSE(Line().Session().CommandRuns());
}

TEST_F(CamDialogCommands, LayoutWithoutAPrintAreaMakesTheDefaultOne) {
  // No print area chosen: nothing opens.
  View().screenDc_.rememberedPrintAreaId = 0;
  int seen = 0;
  // Five retries make six looks in about 60 ms, well inside the 150 ms wait below. This poll has
  // to run out before the next one is armed, or it would meet the second LAYOUT's sheet with these
  // empty steps and cancel it.
  InNextDialog<CStampaSheet>(
      seen, [](CStampaSheet&) {}, 5);
  Line().EseguiComando("LAYOUT");
  QTest::qWait(150);
  EXPECT_EQ(seen, 0);

  // The chosen one is gone and the drawing has none left: the default one is made and edited.
  for (int i = C().GetSize() - 1; i >= 0; --i) {
    // Walking from the end keeps the indexes still to be visited valid, since a removal shifts
    // only the elements after it.
    if (C().GetAt(i)->GetType() == kTypePrintArea) C().RemoveAt(i);
  }
  // Id 2 belonged to the print area just removed, so the command starts from a remembered id that
  // no longer finds anything.
  View().screenDc_.rememberedPrintAreaId = 2;
  InNextDialog<CStampaSheet>(seen, [](CStampaSheet& sheet) { sheet.accept(); });
  Line().EseguiComando("LAYOUT");
  ASSERT_EQ(seen, 1);
  // The screen context remembers whichever area its last paint drew: the drawing is asked.
  std::vector<const CCadElement*> areas;
  for (int i = 0; i < C().GetSize(); ++i) {
    if (C().GetAt(i)->GetType() == kTypePrintArea) areas.push_back(C().GetAt(i));
  }
  ASSERT_EQ(areas.size(), 1u) << "one default print area is made";
  EXPECT_NE(areas[0]->GetId(), 2);
  EXPECT_TRUE(areas[0]->IsCurrentPrintArea());
  // Covers both LAYOUT commands: the first adds no step, and making the area and editing its
  // layout share a single one.
  EXPECT_EQ(NewSteps(), 1);
  EXPECT_EQ(Drawing().GetUndoStack().GetUndoName(), "Modifying printing layout");
  EXPECT_NE(PaneText().find("Printing layout modified"), std::string::npos) << PaneText();
  EXPECT_EQ(View().switches_.printAreaShown, 1);
  EXPECT_FALSE(Line().Session().CommandRuns());
}

// The grip size of the sheet's second page (shown doubled) typed as 18, kept by OK as 9 and put back
// by Cancel.
TEST_F(CamDialogCommands, OptionsRunsTheCamSheetWhichRestoresOnCancel) {
  const int grip = g_GlobalOptions.Cam_GripSizePixel;
  g_GlobalOptions.Cam_GripSizePixel = 7;
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    int seen = 0;
    InNextDialog<COpzioniCamSheet>(seen, [ok](COpzioniCamSheet& sheet) {
      sheet.Tabs().setCurrentIndex(1);
      auto* size = qobject_cast<QSpinBox*>(sheet.Page(1).Control(2120));
      ASSERT_NE(size, nullptr);
      EXPECT_EQ(size->value(), 14);
      size->setValue(18);
      sheet.Tabs().setCurrentIndex(0);  // leaving the page stores it
      // Without accept() the sheet is still visible when the steps end, so InNextDialog cancels
      // it. By then leaving the page has stored 18 / 2 = 9, and Cancel has to undo that store.
      if (ok) sheet.accept();
    });
    Line().EseguiComando("OPTIONS");
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(g_GlobalOptions.Cam_GripSizePixel, ok ? 9 : 7);
    g_GlobalOptions.Cam_GripSizePixel = 7;
  }
  // The options are global and outlive the test. The test body itself uses EXPECT, not ASSERT, so
  // a failed check still gets to this line.
  g_GlobalOptions.Cam_GripSizePixel = grip;
  EXPECT_EQ(NewSteps(), 0);
  EXPECT_FALSE(Line().Session().CommandRuns());
  EXPECT_EQ(PaneText().find("Impossible to apply the command"), std::string::npos) << PaneText();
}

TEST_F(CamDialogCommands, ColorRefillsTheCombosWhetherConfirmedOrCancelled) {
  const int cadBackground = g_GlobalOptions.CadBGColor;
  const int camBackground = g_GlobalOptions.CamBGColor;
  g_GlobalOptions.CadBGColor = 0x000000;
  // The two backgrounds differ so that a dialog showing the CAD one would be noticed.
  g_GlobalOptions.CamBGColor = 0x3050A0;
  int refills = 0;
  // Built by hand around the window's view and session so that its callback can count the refills.
  // The COLOR typed at the end goes through the window's own command line and is not counted here.
  const commands::DialogCommandView view{View(), Line().Session(), nullptr, true, [&refills] { ++refills; }};
  View().screenDc_.m_attributiNuovi.colour = 3;
  int seen = 0;
  QColor background;
  InNextDialog<docwindows::SelectColourDialog>(
      seen, [&background](docwindows::SelectColourDialog& d) { background = d.Background(); });
  EXPECT_EQ(commands::ScegliColore(view, 0), 0);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(refills, 1) << "a cancelled colour still refills the combos";
  // The option keeps red in its low byte: 0x3050A0 is red A0, green 50, blue 30, which QRgb writes
  // as A05030. The mask drops QRgb's alpha byte.
  EXPECT_EQ(background.rgb() & 0xFFFFFF, 0xA05030u) << "the dialog shows the CAM background";
  EXPECT_EQ(View().screenDc_.m_attributiNuovi.colour, 3);

  InNextDialog<docwindows::SelectColourDialog>(seen, [](docwindows::SelectColourDialog& d) {
    d.IndexBox().setText(QStringLiteral("6"));
    d.accept();
  });
  EXPECT_EQ(commands::ScegliColore(view, 0), 1);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(refills, 2);
  EXPECT_EQ(View().screenDc_.m_attributiNuovi.colour, 6);

  // Typed in the window, COLOR opens the dialog and ends with the idle prompt.
  InNextDialog<docwindows::SelectColourDialog>(seen, [](docwindows::SelectColourDialog&) {});
  Line().EseguiComando("COLOR");
  EXPECT_EQ(seen, 3);
  EXPECT_FALSE(Line().Session().CommandRuns());
  EXPECT_TRUE(PaneText().ends_with("Command: ")) << PaneText();
  g_GlobalOptions.CadBGColor = cadBackground;
  g_GlobalOptions.CamBGColor = camBackground;
}

}  // namespace cam_dialog_commands_test
