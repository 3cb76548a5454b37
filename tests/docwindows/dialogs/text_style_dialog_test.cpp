// The text style dialog through its modal run: the "Standard" name locked, a font that is not
// installed kept as a row of its own, limits applied on OK, a duplicate name refused with its
// message, Cancel leaving the caller's style as it was, and a preview that shows ink.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "app/controls/ComboBoxSuper.h"
#include "app/controls/EditControls.h"
#include "docwindows/dialogs/TextStyleDialog.h"
#include "platform/messages/Message.h"

namespace text_style_dialog_test {

// Runs the text style dialog modally and compares the caller's style before and after. The dialog
// is built on a reference to that style but edits a copy of its own, so the style changes on an
// accepted OK and stays as it was on Cancel. Steps are queued before exec() and run inside its
// loop, and a dialog they leave open is rejected. Refused names are recognised by the dialog
// staying visible and by the texts caught in the recording sink.
int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    steps();
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

class TextStyleDialog : public ::testing::Test {
 protected:
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
};

TEST_F(TextStyleDialog, StandardKeepsItsNameAndAMissingFontStaysSelectable) {
  CStileTesto standard;
  standard.name = "Standard";
  standard.faceName = "No Such Font Family 42";
  CDialStileTesto dialog(standard, 0);
  RunModal(dialog, [&] {
    EXPECT_FALSE(dialog.NameEdit().isEnabled());
    EXPECT_EQ(dialog.FontCombo().currentText(), "No Such Font Family 42");
    EXPECT_EQ(dialog.FontStyleCombo().count(), 4);
    EXPECT_EQ(dialog.FontStyleCombo().itemText(3), "Bold Italic");
  });
  CStileTesto other;
  other.name = "Notes";
  // Never run modally: the lock on the name depends on the style passed in and is already settled
  // by the constructor.
  CDialStileTesto editable(other, 0);
  EXPECT_TRUE(editable.NameEdit().isEnabled());
}

TEST_F(TextStyleDialog, OkAppliesTheLimitsToTheCallersStyle) {
  CStileTesto style;
  style.name = "Notes";
  style.height = 3.5f;
  CDialStileTesto dialog(style, 0);
  const int result = RunModal(dialog, [&] {
    EXPECT_EQ(dialog.HeightEdit().text(), "3.50");
    // Zero is below the smallest width factor and is raised to 0.1.
    dialog.WidthEdit().setText("0");
    // The box takes degrees and the style keeps radians: 75 is cut to 60, which is stored as pi /
    // 3, about 1.0472.
    dialog.ObliqueEdit().setText("75");
    dialog.Backwards().setChecked(true);
    dialog.FontStyleCombo().setCurrentIndex(1);
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_FLOAT_EQ(style.widthFactor, 0.1f);
  EXPECT_NEAR(style.obliqueAngle, 1.0471975511965976, 1e-6);
  EXPECT_EQ(style.backwards, 1);
  EXPECT_EQ(style.kind, 1);
  // Values out of range are corrected silently, unlike a bad name, which brings up a message.
  EXPECT_TRUE(sink_->Messages().empty());
}

TEST_F(TextStyleDialog, EmptyOrTakenNamesAreRefusedAndTheDialogStays) {
  // The refusal below needs this name in the global table; without it there would be nothing to
  // collide with.
  ASSERT_GE(g_TextStyleTable.FindIndex("Standard"), 0);
  CStileTesto style;
  style.name = "Notes";
  CDialStileTesto dialog(style, 0);
  bool stayed = false;
  const int result = RunModal(dialog, [&] {
    dialog.NameEdit().setText("");
    dialog.accept();
    // Names are compared without regard to case, so this counts as "Standard".
    dialog.NameEdit().setText("sTaNdArD");
    dialog.accept();
    stayed = dialog.isVisible();
    dialog.NameEdit().setText("Labels");
    dialog.accept();
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(style.name, "Labels");
  ASSERT_EQ(sink_->Messages().size(), 2u);
  EXPECT_EQ(sink_->Messages()[0].text, "Text Style name required");
  EXPECT_EQ(sink_->Messages()[1].text, "A Text Style with this name already exists.");
}

TEST_F(TextStyleDialog, CancelLeavesTheStyleAfterPreviewUpdates) {
  CStileTesto style;
  style.name = "Notes";
  style.widthFactor = 1.5f;
  // A full copy to compare with, since the dialog keeps access to the style itself.
  const CStileTesto before = style;
  CDialStileTesto dialog(style, 0);
  QImage shown;
  const int result = RunModal(dialog, [&] {
    dialog.WidthEdit().setText("3");
    dialog.UpsideDown().setChecked(true);
    // Called directly so that the preview has taken the new values before it is grabbed.
    dialog.OnUpdatePreview();
    // Grabbed while the dialog is up; the pixels are counted after it has closed.
    shown = dialog.PreviewFrame().grab().toImage();
    EXPECT_FLOAT_EQ(dialog.Edited().widthFactor, 3.0f) << "the preview shows the controls' values";
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(style, before) << "Cancel keeps none of the preview's copies";
  int ink = 0;
  for (int y = 0; y < shown.height(); ++y) {
    // The comparison adds 1 for each pixel darker than mid grey.
    for (int x = 0; x < shown.width(); ++x) ink += qGray(shown.pixel(x, y)) < 128;
  }
  EXPECT_GT(ink, 50) << "the preview draws the text";
}

}  // namespace text_style_dialog_test
