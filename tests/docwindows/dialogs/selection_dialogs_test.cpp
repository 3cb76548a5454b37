// The selection and pick dialogs through their modal runs: the type filter's boxes and result,
// the single-object list with its blinking candidate in a view, and the two symbol dialogs with
// the name checks of a new symbol.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "../../app/AppTestSupport.h"
#include "annotation/styles/symbols/Symbols.h"
#include "docwindows/dialogs/PickObjectDialog.h"
#include "docwindows/dialogs/SelectionFilterDialog.h"
#include "docwindows/dialogs/SymbolDialogs.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "platform/messages/Message.h"

namespace selection_dialogs_test {

// Runs the filter, pick and symbol dialogs modally and checks the result fields they leave behind.
// Steps are queued before exec() and run inside it, and a dialog still visible afterwards is
// rejected, so a script without accept() doubles as a Cancel. The pick dialog works against a
// recording view that takes the place of a real drawing window. The symbol tests replace the
// global symbol library for their duration, and message boxes are answered from a queue in the
// recording sink, which must be filled before the accept() that asks.
int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    steps();
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

class SelectionDialogs : public ::testing::Test {
 protected:
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
};

TEST_F(SelectionDialogs, FilterShowsGroupsAndReturnsTheCheckedKinds) {
  // 0x2000 is bit 13 (1 << 13) and checks box 12, so a box's number is one below its bit.
  CDialFiltroSelezione dialog(0x2000);
  const int result = RunModal(dialog, [&] {
    EXPECT_TRUE(dialog.Box(12).isChecked()) << "Text";
    EXPECT_FALSE(dialog.Box(5).isChecked()) << "Line";
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
      if (app::ControlId(*b) == kIdFilterDisableAll) b->click();
    }
    EXPECT_FALSE(dialog.Box(12).isChecked());
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // Bit 26 (1 << 26) is still set after Disable All, so an emptied filter returns this value and
  // not 0.
  EXPECT_EQ(dialog.mask_, 0x4000000u);

  // This script never accepts, so RunModal rejects the dialog after Enable All has changed the
  // boxes; the mask must still be the one passed in.
  CDialFiltroSelezione cancelled(0x1234);
  RunModal(cancelled, [&] {
    for (QPushButton* b : cancelled.findChildren<QPushButton*>()) {
      if (app::ControlId(*b) == kIdFilterEnableAll) b->click();
    }
  });
  EXPECT_EQ(cancelled.mask_, 0x1234u) << "Cancel leaves the mask";
}

// A view stand-in: a drawing with three lines, what was shown over it and how often it repainted.
class FakeView : public docwindows::PickBlinkView {
 public:
  FakeView() {
    for (int i = 0; i < 3; ++i) ids.push_back(drawing.AddNewElement());
  }
  void RepaintNow() override { ++repaints; }
  const CCadElement* FindElementById(std::int32_t id) const override { return drawing.FindById(id); }
  void ShowTemporaryHighlight(const CCadElement* element, annotation::ColourRef colour, int penWidth) override {
    // A null element is recorded as id 0, so a call without an element can be told from one that
    // highlights a candidate.
    shown.push_back({element ? element->GetId() : 0, colour, penWidth});
  }
  struct Shown {
    std::int32_t id;
    annotation::ColourRef colour;
    int width;
  };
  CVessaCurves drawing;
  std::vector<std::int32_t> ids;
  std::vector<Shown> shown;
  int repaints = 0;
};

TEST_F(SelectionDialogs, PickListsTheLastCandidateFirstAndBlinksIt) {
  FakeView view;
  CDialSelezionaOggetto dialog;
  // ids_ and types_ run in parallel, one entry per candidate, and are filled with the view before
  // the modal run starts.
  dialog.ids_ = view.ids;
  dialog.types_ = {kTypeLine, kTypeCircle, kTypeText};
  dialog.view_ = &view;
  const int result = RunModal(dialog, [&] {
    ASSERT_EQ(dialog.List().topLevelItemCount(), 3);
    // Rows run backwards through the candidates: of three, row 0 shows ids[2] and row 2 shows
    // ids[0].
    EXPECT_EQ(dialog.List().topLevelItem(0)->text(1).toInt(), view.ids[2]);
    EXPECT_EQ(dialog.List().topLevelItem(2)->text(1).toInt(), view.ids[0]);
    EXPECT_EQ(dialog.pos(), QPoint(0, 0));
    // Drops whatever was highlighted while the dialog opened. The two steps below then run without
    // a return to the event loop, so no timer can add a third entry.
    view.shown.clear();
    dialog.BlinkStep();
    dialog.BlinkStep();
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_EQ(view.shown[0].id, view.ids[2]);
    EXPECT_EQ(view.shown[0].colour, annotation::MakeColourRef(0, 255, 0));
    // The colour alternates from one step to the next, green first and then red.
    EXPECT_EQ(view.shown[1].colour, annotation::MakeColourRef(255, 0, 0));
    EXPECT_EQ(view.shown[1].width, 3);
    const int repaints = view.repaints;
    dialog.List().setCurrentItem(dialog.List().topLevelItem(1));
    EXPECT_GT(view.repaints, repaints) << "a new candidate repaints the view";
    // A new candidate starts its blinking from the beginning instead of carrying on the old count.
    EXPECT_EQ(dialog.BlinkCount(), 0);
    dialog.List().setCurrentItem(dialog.List().topLevelItem(0));
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // chosen_ indexes the candidate vectors, not the rows: row 0 of three is candidate 3 - 1 - 0 =
  // 2.
  EXPECT_EQ(dialog.chosen_, 2) << "the top row holds the last candidate";

  CDialSelezionaOggetto empty;
  RunModal(empty, [&] { empty.accept(); });
  // With no candidates OK still closes the dialog, and -1 stands for no choice.
  EXPECT_EQ(empty.chosen_, -1);
}

class SymbolLibraryFixture : public SelectionDialogs {
 protected:
  void SetUp() override {
    // The library is a global, so a full copy is kept and assigned back in TearDown.
    saved_ = g_SymbolLibrary;
    g_SymbolLibrary.RemoveAll();
    // Added out of alphabetical order, so a list that merely kept the library's order would fail
    // the sorting check.
    for (const char* name : {"Washer", "ABC"}) {
      CSagoma symbol;
      symbol.SetName(name);
      CCadElement* line = symbol.Curves().NewElement();
      // The diagonal gives the symbol an extent in both directions, so there is something to draw
      // in its icon.
      line->AppendVertex(-1, -1);
      line->AppendVertex(1, 1);
      g_SymbolLibrary.AddCopy(symbol);
    }
  }
  void TearDown() override { g_SymbolLibrary = saved_; }
  CLibreriaSagome saved_;
};

TEST_F(SymbolLibraryFixture, SelectSymbolReturnsTheChosenName) {
  CDialSelezionaSimbolo none;
  RunModal(none, [&] {
    EXPECT_EQ(none.List().count(), 2);
    EXPECT_EQ(none.List().item(0)->text(), "ABC") << "sorted by label";
    EXPECT_FALSE(none.List().item(0)->icon().isNull());
    // Accepting with nothing selected is allowed and leaves the name empty.
    none.accept();
  });
  EXPECT_EQ(none.nameText_, "");
  CDialSelezionaSimbolo chosen;
  RunModal(chosen, [&] {
    chosen.List().item(1)->setSelected(true);
    chosen.accept();
  });
  EXPECT_EQ(chosen.nameText_, "Washer");
}

TEST_F(SymbolLibraryFixture, NewSymbolChecksTheNameAndAsksBeforeReplacing) {
  CDialNuovoSimbolo dialog;
  // Visibility is noted during the run because exec() hides the dialog when it returns, after
  // which staying open and closing look alike.
  bool stayedOnBlank = false, stayedOnNo = false, stayedOnPath = false;
  const int result = RunModal(dialog, [&] {
    EXPECT_FALSE(dialog.OkButton().isEnabled());
    dialog.NameEdit().setText("   ");
    EXPECT_TRUE(dialog.OkButton().isEnabled()) << "enabled before trimming";
    dialog.accept();
    stayedOnBlank = dialog.isVisible();
    dialog.NameEdit().setText("../outside");
    dialog.accept();
    stayedOnPath = dialog.isVisible();
    // The name is trimmed to "abc" and matches "ABC" whatever the case, so accept() asks before
    // replacing. No keeps the dialog open.
    sink_->QueueAnswer(platform::MessageAnswer::No);
    dialog.NameEdit().setText("  abc ");
    dialog.accept();
    stayedOnNo = dialog.isVisible();
    sink_->QueueAnswer(platform::MessageAnswer::Yes);
    // The box still holds the same text, so the question comes again and Yes lets it through.
    dialog.accept();
  });
  EXPECT_TRUE(stayedOnBlank);
  EXPECT_TRUE(stayedOnPath);
  EXPECT_TRUE(stayedOnNo);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.nameText_, "abc");
  const auto messages = sink_->Messages();
  // One refusal for the blank name, one for the path, and the overwrite question twice.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].text, "The symbol name is missing, or it includes some invalid chars");
  EXPECT_EQ(messages[1].text, messages[0].text);
  EXPECT_EQ(messages[2].text, "A symbol with this name already exists, will you overwrite it?");
  EXPECT_EQ(messages[2].buttons, platform::MessageButtons::YesNo);

  CDialNuovoSimbolo fromList;
  RunModal(fromList, [&] {
    fromList.List().item(1)->setSelected(true);
    fromList.List().setCurrentItem(fromList.List().item(1));
    EXPECT_EQ(fromList.NameEdit().text(), "Washer") << "a chosen item's name goes into the box";
  });
}

}  // namespace selection_dialogs_test
