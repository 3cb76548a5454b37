// The properties dialog through its modal run: the group combo, mixed radii shown as varies, a
// radius typed and applied after the question, the diameter following the radius, and Cancel
// asking while changes are pending.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "annotation/AnnotationServices.h"
#include "app/notes/DialTer.h"
#include "app/propertypanel/PropertyEditors.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/RichTextData.h"
#include "drawing/text/TextData.h"
#include "platform/messages/Message.h"

namespace properties_dialog_test {

using namespace docwindows::properties;

// Tests the properties dialog inside its real modal loop. RunModal sets a zero-delay timer, so the
// steps run once exec() is processing events; a dialog still visible afterwards is closed as
// Rejected, because a failed ASSERT leaves just the steps and exec() would otherwise go on
// waiting. The fixture supplies a drawing, circles that are selected when made, and a message
// sink. An answer is queued before the call that asks for it, and the questions are read back from
// the sink. Results are checked on the elements themselves, not just on the rows.
int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    steps();
    if (dialog.isVisible()) dialog.done(QDialog::Rejected);
  });
  return dialog.exec();
}

class PropertiesDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    drawing_.Initialize("", nullptr);
  }
  CCadElement* Circle(double x, double radius) {
    CCadElement* e = drawing_.GetContainer()->NewElement();
    e->SetCircleCurve({x, 0}, radius);
    e->Select(true, 0);
    return e;
  }
  double Radius(int i) {
    VessaPoint c{};
    double r = 0, s = 0, w = 0;
    drawing_.GetContainer()->GetAt(i)->GetCircleDefinition(c, r, s, w);
    return r;
  }
  // Null both when the current group does not show the row and when the row is of another editor
  // class.
  CPropertyItemEdit* Edit(CDialProperties& d, int key) { return dynamic_cast<CPropertyItemEdit*>(d.Row(key)); }

  // Members are built in this order and destroyed in reverse, so the application exists before the
  // sink and the drawing and outlives them.
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
  CDisegno drawing_;
};

TEST_F(PropertiesDialog, MixedRadiiAppliedAfterTheQuestion) {
  Circle(0, 10);
  Circle(50, 20);
  CDialProperties dialog(drawing_);
  const int result = RunModal(dialog, [&] {
    // With a single kind selected there is no entry for all objects, so index 0 is the circle
    // group itself.
    EXPECT_EQ(dialog.GroupCombo().count(), 1);
    EXPECT_EQ(dialog.GroupCombo().itemText(0), "Circle (2)");
    ASSERT_NE(Edit(dialog, kRowRadius), nullptr);
    EXPECT_EQ(Edit(dialog, kRowRadius)->GetText(), "** VARIES **");
    EXPECT_FALSE(dialog.ApplyButton().isEnabled());
    EXPECT_FALSE(dialog.OnApply()) << "varies left in place is no change";
    Edit(dialog, kRowRadius)->SetText("15");
    sink_->QueueAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(dialog.OnApply());
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(dialog.IsModified());
  EXPECT_NEAR(Radius(0), 15, 1e-9);
  EXPECT_NEAR(Radius(1), 15, 1e-9);
  ASSERT_FALSE(sink_->Messages().empty());
  EXPECT_EQ(sink_->Messages()[0].text, "Apply modifications to objects type 'Circle'");
}

TEST_F(PropertiesDialog, SeveralKindsAndCancelAsksWhileChangesArePending) {
  Circle(0, 10);
  CCadElement* line = drawing_.GetContainer()->NewElement();
  line->SetLineCurve({0, 0}, {5, 5});
  // The curve is taken off and set again with an explicit type, since the dialog groups elements
  // by their type.
  line->SetCurve(line->DetachCurve(), kTypeLine);
  line->Select(true, 0);
  CDialProperties dialog(drawing_);
  bool stayed = false;
  RunModal(dialog, [&] {
    ASSERT_EQ(dialog.GroupCombo().count(), 3);
    EXPECT_EQ(dialog.GroupCombo().itemText(0), "All selected objects (2)");
    EXPECT_TRUE(dialog.GroupCombo().isEnabled());
    // Row() gives null for a row that the current group does not show.
    EXPECT_EQ(dialog.Row(kRowRadius), nullptr) << "all selected objects show the general rows only";
    EXPECT_NE(Edit(dialog, kRowLinetypeScale), nullptr);
    EXPECT_EQ(dialog.GroupCombo().itemText(1), "Circle (1)");
    dialog.GroupCombo().setCurrentIndex(1);
    ASSERT_NE(Edit(dialog, kRowDiameter), nullptr);
    Edit(dialog, kRowRadius)->SetText("30");
    // The first reject() is answered No and must leave the dialog open; the second, answered Yes,
    // closes it. That makes the two messages counted at the end.
    sink_->QueueAnswer(platform::MessageAnswer::No);
    dialog.reject();
    // Read inside the steps, because once exec() has returned the dialog is closed in either case.
    stayed = dialog.isVisible();
    sink_->QueueAnswer(platform::MessageAnswer::Yes);
    dialog.reject();
  });
  EXPECT_TRUE(stayed) << "No keeps the dialog and its edits";
  // The typed 30 was never applied, so the dialog reports no modification and the circle keeps its
  // radius of 10.
  EXPECT_FALSE(dialog.IsModified());
  EXPECT_NEAR(Radius(0), 10, 1e-9);
  ASSERT_EQ(sink_->Messages().size(), 2u);
  EXPECT_EQ(sink_->Messages()[0].text, "Cancel modifications for type 'Circle'");
}

// Cancel after an Apply puts the elements back, so the caller's undo step is dropped unrecorded.
TEST_F(PropertiesDialog, CancelAfterApplyRestoresTheElements) {
  Circle(0, 10);
  Circle(50, 20);
  CDialProperties dialog(drawing_);
  const int result = RunModal(dialog, [&] {
    Edit(dialog, kRowRadius)->SetText("15");
    sink_->QueueAnswer(platform::MessageAnswer::Yes);
    ASSERT_TRUE(dialog.OnApply());
    EXPECT_NEAR(Radius(1), 15, 1e-9);
    // No answer is queued for this call, as the Apply has left no edit pending. What it has to
    // undo are values already written to the elements.
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  // The flag goes back to false although an Apply succeeded, so it tells whether changes remain in
  // the drawing, not whether some were once made.
  EXPECT_FALSE(dialog.IsModified());
  EXPECT_NEAR(Radius(0), 10, 1e-9);
  EXPECT_NEAR(Radius(1), 20, 1e-9);
  VessaPoint centre{};
  double r = 0, s = 0, w = 0;
  drawing_.GetContainer()->GetAt(1)->GetCircleDefinition(centre, r, s, w);
  // The second circle started at x = 50, so its position has to come back along with its radius.
  EXPECT_NEAR(centre.x, 50, 1e-9);
}

// Every kind's rows are built when its group is shown: a text's text and style, a rich-text box's
// margin (150 ignored on Apply), a region's hatch rows greyed by its flood fill, and a polyline's
// read-outs and vertices list.
TEST_F(PropertiesDialog, KindRowsOfTextsRichTextRegionsAndPolylines) {
  CVessaCurves& c = *drawing_.GetContainer();
  CCadElement* text = c.NewElement();
  CTextProperties props;
  props.text = "Note";
  props.height = 5;
  text->SetText(props);
  text->Select(true, 0);
  CCadElement* box = c.NewElement();
  RichTextArgs args;
  args.margin = 4;
  box->SetRichText(args);
  box->Select(true, 0);
  CCadElement boundary(0);
  // A closed triangle whose last vertex repeats the first. The boundary is a local element outside
  // the container, so it adds no group of its own.
  for (VessaPoint p : {VessaPoint{0, 0}, {10, 0}, {10, 10}, {0, 0}}) boundary.AddVertexXY(p.x, p.y);
  boundary.SetCurve(boundary.DetachCurve(), kTypePolyline);
  CCadElement* region = c.NewElement();
  region->SetRegion(boundary, false, false, 0);
  // Style -1 makes the region a flood fill, which is what makes its pattern rows read-only below.
  region->SetHatchStyle(-1);
  region->Select(true, 0);
  CDialProperties dialog(drawing_);
  RunModal(dialog, [&] {
    // One entry for all selected objects, then the text, the rich-text box and the region.
    ASSERT_EQ(dialog.GroupCombo().count(), 4);
    dialog.GroupCombo().setCurrentIndex(1);
    ASSERT_NE(Edit(dialog, kRowText), nullptr);
    EXPECT_EQ(Edit(dialog, kRowText)->GetText(), "Note");
    EXPECT_NE(dialog.Row(kRowTextStyle), nullptr);
    EXPECT_NE(dialog.Row(kRowTextStyleButton), nullptr);
    EXPECT_EQ(dialog.Row(kRowLinetype), nullptr);
    EXPECT_NE(dialog.Row(kRowVertices), nullptr);
    dialog.GroupCombo().setCurrentIndex(2);
    ASSERT_NE(Edit(dialog, kRowMargin), nullptr);
    Edit(dialog, kRowMargin)->SetText("150");
    EXPECT_FALSE(dialog.OnApply()) << "a margin of 150 is no change";
    dialog.GroupCombo().setCurrentIndex(3);
    ASSERT_NE(Edit(dialog, kRowHatchScale), nullptr);
    EXPECT_TRUE(dialog.Row(kRowHatchScale)->IsReadOnly()) << "a flood fill greys the pattern rows";
    EXPECT_FALSE(dialog.Row(kRowFillColour)->IsReadOnly());
    dialog.accept();
  });
  EXPECT_DOUBLE_EQ(box->GetRichTextData()->margin, 4);
}

// "Modify text...." of a rich-text box opens the notes editor on a copy of the box's text: a text
// ended with the editor's OK reaches the box at Apply, one the editor closed untouched does not.
TEST_F(PropertiesDialog, TheNotesEditorEditsTheBoxTextTakenAtApply) {
  CCadElement* box = drawing_.GetContainer()->NewElement();
  RichTextArgs args;
  args.text = "{\\rtf1\\ansi Old note\\par}";
  box->SetRichText(args);
  box->Select(true, 0);
  CDialProperties dialog(drawing_);
  int edited = 0;
  // Has to be called before OnModifyRichText, which blocks in the editor's own modal loop; the
  // timer then fires inside that loop. The typed text is captured by value because the callback
  // runs after this function has returned, while the counter outlives both.
  const auto editNext = [&](const QString& typed) {
    QTimer::singleShot(0, &dialog, [&edited, typed] {
      auto* editor = dynamic_cast<CDialTer*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr) << "the notes editor runs modally";
      ++edited;
      // Holds on the second opening too, since the first one was closed without changing the text.
      EXPECT_TRUE(editor->Editor().toPlainText().contains(QStringLiteral("Old note")));
      // An empty text stands for closing the editor untouched.
      if (typed.isEmpty()) {
        editor->reject();
        return;
      }
      editor->Editor().setPlainText(typed);
      editor->OnOk();
    });
  };
  RunModal(dialog, [&] {
    ASSERT_NE(dialog.Row(kRowRichButton), nullptr);
    editNext({});
    dialog.OnModifyRichText();
    EXPECT_FALSE(dialog.OnApply()) << "an editor closed without changes changes nothing";
    editNext(QStringLiteral("New note"));
    dialog.OnModifyRichText();
    EXPECT_EQ(box->GetRichTextData()->text, args.text) << "the box keeps its text until Apply";
    sink_->QueueAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(dialog.OnApply());
    dialog.accept();
  });
  // Both openings must have reached the editor; a callback that stopped at its first check would
  // not be counted.
  EXPECT_EQ(edited, 2);
  // The box stores rich text, so the new words are searched for within the markup instead of
  // compared with the whole string.
  EXPECT_NE(box->GetRichTextData()->text.find("New note"), std::string::npos) << box->GetRichTextData()->text;
}

}  // namespace properties_dialog_test
