// The CAD and CAM options sheets: halved sizes with their minimums and the other bounds, the
// backup/apply/cancel cycle over open documents (a lower undo limit keeps the newest steps,
// Cancel restores every value, the line-pattern length too), and the sheets run through exec().
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "../AppTestSupport.h"
#include "app/help/HelpRouting.h"
#include "app/optionsheets/OpzioniSheet.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/undo/UndoDisegno.h"

namespace options_sheet_test {

using namespace optionsheets;

constexpr int kIdOk = 1;  // the sheet's OK and Cancel buttons
constexpr int kIdCancel = 2;

// Finds the field by the option it writes, not by its label or position. The result points into
// pages, so the caller must keep that vector alive while using it.
const IntField& FieldOf(const std::vector<PageTable>& pages, int COpzioniGlobali::*option) {
  for (const PageTable& page : pages) {
    for (const IntField& field : page.integers) {
      if (field.option == option) return field;
    }
  }
  // A field missing from the tables ends the test with a failure instead of letting a case be
  // skipped.
  throw std::runtime_error("no such field");
}

TEST(OptionsRules, TypedSizesAreStoredHalvedOrBoundedAndShownDoubled) {
  struct Case {
    int COpzioniGlobali::*option;
    int typed;
    int stored;
  };
  // Sizes are halved with the remainder dropped, then raised to their minimum: 7 gives 3, while 1
  // gives 0 and is raised to 1. The marker size 4 gives 2 and is raised to 3, and the point size
  // -4 gives -2 and is raised to 0. SecondiDiVitaOSnapElements is neither halved nor bounded, so
  // -3 stays.
  const Case cases[] = {
      {&COpzioniGlobali::LenLineeCursor, 7, 3},
      {&COpzioniGlobali::LenLineeCursor, 1, 1},
      {&COpzioniGlobali::LenLineeCursor, 0, 1},
      {&COpzioniGlobali::AutosnapmarkerSizePixel, 5, 3},
      {&COpzioniGlobali::AutosnapmarkerSizePixel, 4, 3},
      {&COpzioniGlobali::DimPunto, -4, 0},
      {&COpzioniGlobali::GripSizePixel, 3, 2},
      {&COpzioniGlobali::GripSizePixel, 9, 4},
      {&COpzioniGlobali::SecondiDiVitaOSnapElementsFar, 1, 2},
      {&COpzioniGlobali::SecondiDiVitaOSnapElements, -3, -3},
      {&COpzioniGlobali::MinAreaRegioneHatchPixels, -5, 0},
  };
  // Kept in a variable because FieldOf returns a reference into it.
  const std::vector<PageTable> cad = CadPages();
  for (const Case& c : cases) {
    const IntField& field = FieldOf(cad, c.option);
    EXPECT_EQ(StoredValue(field, c.typed), c.stored) << field.label << " typed " << c.typed;
  }
  // Doubling does not bring back an odd entry: 7 is stored as 3 and shown as 6.
  EXPECT_EQ(ShownValue(FieldOf(cad, &COpzioniGlobali::LenLineeCursor), 3), 6);
  EXPECT_EQ(ShownValue(FieldOf(cad, &COpzioniGlobali::SecondiDiVitaOSnapElements), 3), 3);
  const std::vector<PageTable> cam = CamPages();
  EXPECT_EQ(StoredValue(FieldOf(cam, &COpzioniGlobali::MaxNumUndo), 0), 1);
  EXPECT_EQ(StoredValue(FieldOf(cam, &COpzioniGlobali::SecondsBetweenBackupsCam), 5), 10);
  // The fraction is cut off, not rounded, as 12.75 would otherwise give 13.
  EXPECT_EQ(StoredFontHeight(12.75), 12);
  EXPECT_EQ(StoredLinePatternLength(0.0), kMinLinePatternLength);
  EXPECT_EQ(StoredLinePatternLength(2.5), 2.5);
}

TEST(OptionsRules, PagesComeInTheirOrderAndTransparencyRowsMatchByPrefix) {
  std::vector<int> cad, cam;
  for (const PageTable& p : CadPages()) cad.push_back(p.templateId);
  for (const PageTable& p : CamPages()) cam.push_back(p.templateId);
  EXPECT_EQ(cad, (std::vector<int>{540, 539, 538, 537}));
  EXPECT_EQ(cam, (std::vector<int>{508, 509, 519, 510, 512, 511}));
  // No row text begins with "20", so this value has no row. The value 1 does find one, because the
  // match looks only at the beginning of the text.
  EXPECT_EQ(TransparencyRow(20), -1);
  EXPECT_EQ(TransparencyRow(1), 2);  // "10"
  EXPECT_EQ(TransparencyRow(90), 17);
  EXPECT_EQ(TransparencyRows().size(), 20u);
}

TEST(OptionsRules, CursorResetSetsOnlyTheGripsSizeAndColours) {
  COpzioniGlobali options;
  // None of these three values is the one a reset gives, so both a change and a missing change can
  // be seen.
  options.LenLineeCursor = 77;
  options.Cam_GripSizePixel = 9;
  options.Cam_RGBBridge = 1;
  ResetPage(CamPages()[1], options);
  EXPECT_EQ(options.LenLineeCursor, 77);
  EXPECT_EQ(options.Cam_GripSizePixel, 3);
  EXPECT_EQ(options.Cam_RGBBridge, 0x00FFFF);
}

// An open document with an undo history, counting its restyles.
struct FakeDocument : OptionsDocument {
  // The container must exist before steps are pushed, and it is declared ahead of undo so that it
  // also outlives the stack.
  explicit FakeDocument(int steps) : undo(CPilaUndo::kDefaultMaxNumUndo) {
    for (int i = 0; i < steps; ++i) {
      undo.PushStep(container, nullptr, nullptr);
    }
  }
  CPilaUndo* UndoStack() override { return &undo; }
  CVessaCurves* Container() override { return &container; }
  void RestyleAndRedrawViews(const COpzioniGlobali&) override { ++restyled; }

  CVessaCurves container;
  CPilaUndo undo;
  int restyled = 0;
};

class Session : public ::testing::Test {
 protected:
  // The session is already built when this line runs, but each test calls Open later, so the limit
  // is in place by then.
  Session() { options.MaxNumUndo = CPilaUndo::kDefaultMaxNumUndo; }
  // Hands over a function and not a list, so the pointers are gathered when the session asks for
  // them.
  DocumentList Documents() {
    return [this] { return std::vector<OptionsDocument*>{&first, &second}; };
  }
  COpzioniGlobali options;
  FakeDocument first{8};
  FakeDocument second{2};
  // Declared last because it is given the options and the first document's container, which must
  // be built before it.
  OptionsSession session{SheetKind::Cam, options, Documents(), &first.container};
};

TEST_F(Session, LoweringTheUndoLimitKeepsTheNewestStepsOfEachDocument) {
  // Taken before the cut, to prove that steps are dropped from the old end and the latest one
  // stays the same object.
  const CUndoDisegno* newest = first.undo.GetNewestUndo();
  session.Open();
  options.MaxNumUndo = 3;
  session.Apply();
  EXPECT_EQ(first.undo.GetUndoCount(), 4);  // the three newest steps and the state below them
  EXPECT_EQ(first.undo.GetNewestUndo(), newest);
  // Two steps are within the limit of 3, so this history is left as it was.
  EXPECT_EQ(second.undo.GetUndoCount(), 2);
  EXPECT_EQ(first.undo.GetCapacity(), 3);
  EXPECT_EQ(first.restyled, 1);
  // A second apply with the same limit changes no history.
  first.undo.PushStep(first.container, nullptr, nullptr);
  // The extra step did not make the history longer, since the limit of 3 was already in force. The
  // restyle count still rises, because each Apply restyles the document whether or not the limit
  // changed.
  session.Apply();
  EXPECT_EQ(first.undo.GetUndoCount(), 4);
  EXPECT_EQ(first.restyled, 2);
}

TEST_F(Session, CancelRestoresEveryChangedValueSinceTheLastApply) {
  session.Open();
  // Read after Open, as the value that Cancel has to bring back.
  const double pattern = session.LinePatternLength();
  options.CadBGColor = 0x123456;
  options.LenLineeCursor = 3;
  session.SetLinePatternLength(0.0);
  // The minimum takes effect as soon as the length is set, before any Apply.
  EXPECT_EQ(session.LinePatternLength(), kMinLinePatternLength);
  session.Cancel();
  EXPECT_EQ(options.CadBGColor, COpzioniGlobali().CadBGColor);
  EXPECT_EQ(options.LenLineeCursor, COpzioniGlobali().LenLineeCursor);
  EXPECT_EQ(session.LinePatternLength(), pattern);
  // Applied values survive a later Cancel.
  session.Open();
  options.CadBGColor = 0x654321;
  session.SetLinePatternLength(4.5);
  session.Apply();
  options.CadBGColor = 1;
  // Cancel returns to the last applied state and not to the one at Open: the colour goes from 1
  // back to 0x654321, not to its default.
  session.Cancel();
  EXPECT_EQ(options.CadBGColor, 0x654321);
  EXPECT_EQ(session.LinePatternLength(), 4.5);
}

TEST(MaterialBlock, AnEmptyCamDrawingIsLeftAlone) {
  CVessaCurves empty;
  COpzioniGlobali options;
  ApplyMaterialBlock(empty, options);
  // With no curves to enclose, no block is added to the container either.
  EXPECT_EQ(empty.GetSize(), 0);
}

// The sheets on screen, run modally with real clicks on their buttons.
class Sheet : public ::testing::Test {
 protected:
  // Qt widgets need an application object, so this runs before a test body builds its sheet.
  Sheet() { apptest::EnsureApplication(); }
  // DoModal blocks until the sheet closes, so the click is queued beforehand and runs inside the
  // sheet's event loop. The sheet is also the timer's context, so nothing fires if it is gone by
  // then. What the callback captures by reference must live until DoModal returns.
  static void ClickLater(OptionsSheet& sheet, int id, std::function<void()> before = {}) {
    QTimer::singleShot(0, &sheet, [&sheet, id, before] {
      if (before) before();
      for (QPushButton* b : sheet.findChildren<QPushButton*>()) {
        if (app::ControlId(*b) == id) b->click();
      }
    });
  }
  // The cast is unchecked, so W must be the real class of the control with that id.
  template <typename W>
  static W& Control(OptionsSheet& sheet, int page, int id) {
    return *static_cast<W*>(sheet.Page(page).Control(id));
  }
  COpzioniGlobali options;
};

TEST_F(Sheet, OkStoresTheShownPageHalvedAndCancelRestores) {
  {
    COpzioniSheet sheet(options, {}, nullptr);
    ClickLater(sheet, kIdOk, [&] {
      // OK stores the page that is shown, so the edited page has to be the current one.
      sheet.Tabs().setCurrentIndex(1);
      Control<QSpinBox>(sheet, 1, 2117).setValue(7);
    });
    EXPECT_EQ(sheet.DoModal(), QDialog::Accepted);
    EXPECT_EQ(options.LenLineeCursor, 3);
  }
  {
    COpzioniSheet sheet(options, {}, nullptr);
    ClickLater(sheet, kIdCancel, [&] {
      sheet.Tabs().setCurrentIndex(1);
      // The 3 stored by the first sheet is shown doubled.
      EXPECT_EQ(Control<QSpinBox>(sheet, 1, 2117).value(), 6);
      Control<QSpinBox>(sheet, 1, 2117).setValue(40);
      // This writes 20 to the options, so Cancel has a real change to undo. Without it the 3 below
      // would prove nothing.
      sheet.Tabs().setCurrentIndex(0);  // leaving the page stores it
    });
    EXPECT_EQ(sheet.DoModal(), QDialog::Rejected);
    EXPECT_EQ(options.LenLineeCursor, 3);
  }
}

TEST_F(Sheet, ApplyThenCancelKeepsTheAppliedValues) {
  FakeDocument document(4);
  COpzioniCamSheet sheet(
      options, [&] { return std::vector<OptionsDocument*>{&document}; }, &document.container);
  const CUndoDisegno* newest = document.undo.GetNewestUndo();
  ClickLater(sheet, kIdCancel, [&] {
    sheet.Tabs().setCurrentIndex(5);                // "More....."
    Control<QSpinBox>(sheet, 5, 2125).setValue(0);  // undo level: stored as 1
    // Apply is clicked while the sheet stays open; ClickLater presses Cancel once this callback
    // returns.
    for (QPushButton* b : sheet.findChildren<QPushButton*>()) {
      if (app::ControlId(*b) == kSheetApplyId) b->click();
    }
  });
  sheet.DoModal();
  EXPECT_EQ(options.MaxNumUndo, 1);
  // A limit of 1 leaves the newest step and the state below it.
  EXPECT_EQ(document.undo.GetUndoCount(), 2);
  EXPECT_EQ(document.undo.GetNewestUndo(), newest);
  // Only Apply restyled the document; the Cancel after it did not.
  EXPECT_EQ(document.restyled, 1);
}

TEST_F(Sheet, ResetThenCancelLeavesTheOptionsAsTheyWere) {
  options.Cam_GripSizePixel = 7;
  COpzioniCamSheet sheet(options, {}, nullptr);
  ClickLater(sheet, kIdCancel, [&] {
    sheet.Tabs().setCurrentIndex(1);
    // Searches this page's own buttons only, so a reset button on another page cannot be pressed
    // by mistake.
    for (QPushButton* b : sheet.Page(1).findChildren<QPushButton*>()) {
      if (app::ControlId(*b) == kResetButtonId) b->click();
    }
    // The reset value 3, shown doubled, proves that the reset reached the control before Cancel
    // undid it.
    EXPECT_EQ(Control<QSpinBox>(sheet, 1, 2120).value(), 6);
  });
  sheet.DoModal();
  EXPECT_EQ(options.Cam_GripSizePixel, 7);
}

TEST_F(Sheet, AnUnknownFaceIsAddedToTheFontCombo) {
  options.NomeFontEditView = "No Such Face Anywhere";
  COpzioniSheet sheet(options, {}, nullptr);
  auto& combo = Control<QComboBox>(sheet, 0, 1895);
  // A face that is not in the list is added and selected, so the stored name is not replaced by
  // another one.
  EXPECT_EQ(combo.currentText(), "No Such Face Anywhere");
  COpzioniCamSheet cam(options, {}, nullptr);
  options.CamMaterialBlockTransparency = 20;
  // The sheet was built before the option changed, so the page is loaded again. The value 20
  // matches no row, and the combo shows no selection instead of a wrong one.
  cam.Page(0).Load();
  EXPECT_EQ(Control<QComboBox>(cam, 0, 2158).currentIndex(), -1);
}

}  // namespace options_sheet_test
