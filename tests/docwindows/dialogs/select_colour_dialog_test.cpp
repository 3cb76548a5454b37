// The Select Color dialog through its modal run: the index box's keywords and clamped numbers,
// clicks and hover on cells, the colour chooser on a palette entry and on the background, the
// buttons each mode shows, Reset to the background option, ".cco" files through the file
// dialogs, and Cancel leaving palette and option as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "platform/messages/Message.h"
#include "settings/options/OpzioniGlobali.h"

namespace select_colour_dialog_test {

namespace fs = std::filesystem;
using docwindows::ColourRequest;
using docwindows::SelectColourDialog;

// Drives a colour dialog from inside its own modal loop and then checks what it left in the
// palette, the background option and the files. The script is queued on a zero timer before
// exec(), so it runs once the loop turns, and a dialog the script leaves open is rejected so that
// exec() returns. The dialogs edit a working copy, which reaches the caller's palette and
// g_GlobalOptions.CadBGColor on OK, so tests look at the working copy during the run and at the
// caller's state after it. Nested choosers block the script, so their answers must be queued
// before the click that opens them.
int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    steps();
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

// Answers the next modal dialog of type T that opens over owner with answer; counts the answers.
template <typename T>
void AnswerNext(QWidget& owner, int& answered, const std::function<void(T&)>& answer) {
  // The caller is about to block in the nested dialog's loop, and that loop is what fires this
  // shot. The answer is captured by value because the call that queued it may have returned by
  // then, while the counter is held by reference and must outlive the wait.
  QTimer::singleShot(0, &owner, [&owner, &answered, answer] {
    if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
      ++answered;
      answer(*modal);
    } else {
      // Queues a fresh zero timer instead of looping here, so control goes back to the event loop
      // and the dialog gets its chance to open.
      AnswerNext<T>(owner, answered, answer);  // not up yet
    }
  });
}

QPoint CentreOf(const SelectColourDialog& d, int index) {
  annotation::ColourCellRect r;
  // The index goes into the failure text, since a click at a wrong point would otherwise show up
  // only as an unrelated mismatch later.
  EXPECT_TRUE(d.Layout().CellRect(index, r)) << index;
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class SelectColour : public ::testing::Test {
 protected:
  // OK writes the global background option, so each test puts back the value it found and cannot
  // colour the next one.
  void SetUp() override { savedBackground_ = g_GlobalOptions.CadBGColor; }
  void TearDown() override { g_GlobalOptions.CadBGColor = savedBackground_; }
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
  int savedBackground_ = 0;
};

TEST_F(SelectColour, IndexBoxKeywordsAndClampedNumbers) {
  // Numbers are held to 0..255, so 300 gives 255 and -5 gives 0. Text with no leading number gives
  // 0, and " 42x" gives 42 because the blank and the trailing letter are ignored. ByBoundary and
  // ByLayer share -1.
  const struct {
    const char* text;
    int chosen;
  } cases[] = {{"300", 255}, {"-5", 0}, {"abc", 0}, {"ByBoundary", -1}, {"ByLayer", -1}, {"ByBlock", -2}, {" 42x", 42}};
  for (const auto& c : cases) {
    CDialSelezionaColore palette;
    SelectColourDialog dialog(palette, ColourRequest{});
    const int result = RunModal(dialog, [&] {
      dialog.IndexBox().setText(c.text);
      dialog.accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenIndex(), c.chosen) << c.text;
  }
}

TEST_F(SelectColour, ClickHoverAndTheButtonsOfEachMode) {
  CDialSelezionaColore palette;
  // The starting index -1 appears as "ByLayer" in this mode. The flags bring up the ByLayer and
  // ByBlock buttons and leave ByBoundary hidden.
  SelectColourDialog dialog(palette, ColourRequest{-1, true, true, false, false});
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.IndexBox().text(), "ByLayer");
    QTest::mouseMove(&dialog, CentreOf(dialog, 21));
    EXPECT_EQ(dialog.HoverIndexText().text(), "Color index: 21");
    EXPECT_EQ(dialog.HoverRgbText().text(), "Red, Green, Blue:    255, 159, 127");
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, CentreOf(dialog, 130));
    EXPECT_EQ(dialog.IndexBox().text(), "130");
    dialog.Button(kIdColourByBlock)->click();
    EXPECT_EQ(dialog.ChosenIndex(), -2);
    EXPECT_TRUE(dialog.Button(kIdColourByLayer)->isVisible());
    EXPECT_FALSE(dialog.Button(kIdColourByBoundary)->isVisible());
  });
  CDialSelezionaColore fills;
  SelectColourDialog fill(fills, ColourRequest{3, false, false, true, false});
  RunModal(fill, [&] {
    EXPECT_FALSE(fill.Button(kIdColourByLayer)->isVisible());
    EXPECT_FALSE(fill.Button(kIdColourByBlock)->isVisible());
    ASSERT_TRUE(fill.Button(kIdColourByBoundary)->isVisible());
    fill.Button(kIdColourByBoundary)->click();
    EXPECT_EQ(fill.IndexBox().text(), "ByBoundary");
    // The same -1 that read "ByLayer" in the first dialog reads "ByBoundary" here: the mode
    // decides the word, not the number.
    EXPECT_EQ(fill.ChosenIndex(), -1);
  });
}

TEST_F(SelectColour, ChooserEditsAnEntryOrTheBackgroundAndCancelKeepsBoth) {
  g_GlobalOptions.CadBGColor = 0xFFFFFF;
  CDialSelezionaColore palette;
  const annotation::PaletteColours before = palette.Entries();
  int answered = 0;
  {
    SelectColourDialog dialog(palette, ColourRequest{});
    RunModal(dialog, [&] {
      // No answer is queued for this double click, so it has to return without opening a chooser.
      QTest::mouseDClick(&dialog, Qt::LeftButton, {}, CentreOf(dialog, 5));
      EXPECT_EQ(answered, 0) << "the standard colours are not edited";
      AnswerNext<QColorDialog>(dialog, answered, [](QColorDialog& c) {
        c.setCurrentColor(QColor(1, 2, 3));
        c.accept();
      });
      QTest::mouseDClick(&dialog, Qt::LeftButton, {}, CentreOf(dialog, 10));
      // The edit is visible in the working copy at once, while the caller's palette is compared
      // only after the dialog has gone.
      EXPECT_EQ(dialog.Working().Entries()[10], annotation::MakeColourRef(1, 2, 3));
      AnswerNext<QColorDialog>(dialog, answered, [](QColorDialog& c) {
        c.setCurrentColor(QColor(10, 20, 30));
        c.accept();
      });
      QTest::mouseDClick(&dialog, Qt::LeftButton, {}, QPoint(2, 2));  // no cell: the background
      EXPECT_EQ(dialog.Background(), QColor(10, 20, 30));
      dialog.reject();
    });
  }
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(palette.Entries(), before) << "Cancel keeps none of the palette edits";
  // The chooser had set the dialog's background to 10, 20, 30, so an unchanged option shows that
  // the colour stayed inside the dialog.
  EXPECT_EQ(g_GlobalOptions.CadBGColor, 0xFFFFFF);

  SelectColourDialog again(palette, ColourRequest{});
  RunModal(again, [&] {
    AnswerNext<QColorDialog>(again, answered, [](QColorDialog& c) {
      c.setCurrentColor(QColor(1, 2, 3));
      c.accept();
    });
    QTest::mouseDClick(&again, Qt::LeftButton, {}, CentreOf(again, 10));
    // Double-clicking edits the entry; the index box decides which colour is chosen, and so which
    // one OK marks as used.
    again.IndexBox().setText("10");
    again.accept();
  });
  EXPECT_EQ(palette.Entries()[10], annotation::MakeColourRef(1, 2, 3));
  EXPECT_TRUE(palette.IsElementColourUsed(10)) << "OK marks the chosen colour as used";
}

TEST_F(SelectColour, ResetShowsTheBackgroundOptionAndOkStoresIt) {
  CDialSelezionaColore palette;
  // Gives Reset a difference to undo; with an untouched palette the comparison with
  // DefaultPalette() would prove nothing.
  palette.SetEntry(12, annotation::MakeColourRef(9, 9, 9));
  SelectColourDialog dialog(palette, ColourRequest{});
  RunModal(dialog, [&] {
    // Set after the dialog was built, so Reset passes only if it reads the option at the click and
    // not a value kept from construction.
    g_GlobalOptions.CadBGColor = static_cast<int>(annotation::MakeColourRef(0, 0, 64));  // changed elsewhere
    dialog.Button(kIdColourReset)->click();
    EXPECT_EQ(dialog.Working().Entries(), DefaultPalette());
    EXPECT_EQ(dialog.Background(), QColor(0, 0, 64));
    dialog.accept();
  });
  EXPECT_EQ(palette.Entries(), DefaultPalette());
  EXPECT_EQ(g_GlobalOptions.CadBGColor, static_cast<int>(annotation::MakeColourRef(0, 0, 64)));
}

TEST_F(SelectColour, SaveAndLoadColourFilesThroughTheFileDialogs) {
  const fs::path folder = testsupport::FreshDir("colours");
  const fs::path file = folder / "mine.cco";
  CDialSelezionaColore palette;
  int answered = 0;
  SelectColourDialog dialog(palette, ColourRequest{});
  RunModal(dialog, [&] {
    AnswerNext<QColorDialog>(dialog, answered, [](QColorDialog& c) {
      c.setCurrentColor(QColor(7, 8, 9));
      c.accept();
    });
    QTest::mouseDClick(&dialog, Qt::LeftButton, {}, CentreOf(dialog, 200));
    AnswerNext<QFileDialog>(dialog, answered, [&](QFileDialog& f) {
      f.selectFile(QString::fromStdString((folder / "mine").string()));
      // accept() is protected in QFileDialog but public in QDialog; the cast makes the call
      // possible and virtual dispatch still runs the file dialog's version.
      static_cast<QDialog&>(f).accept();  // the file dialog's own accept takes the file
    });
    dialog.Button(kIdColourSave)->click();
    ASSERT_TRUE(fs::exists(file)) << "the extension is added";
    EXPECT_EQ(fs::file_size(file), kPaletteBlockBytes);
    // Drops the edit of entry 200, so finding 7, 8, 9 there afterwards can only come from the
    // loaded file.
    dialog.Button(kIdColourReset)->click();
    AnswerNext<QFileDialog>(dialog, answered, [&](QFileDialog& f) {
      f.selectFile(QString::fromStdString(file.string()));
      static_cast<QDialog&>(f).accept();  // the file dialog's own accept takes the file
    });
    dialog.Button(kIdColourLoad)->click();
    EXPECT_EQ(dialog.Working().Entries()[200], annotation::MakeColourRef(7, 8, 9));
  });
  // One colour chooser plus the save and the load dialog.
  EXPECT_EQ(answered, 3);
  EXPECT_TRUE(sink_->Messages().empty());
}

}  // namespace select_colour_dialog_test
