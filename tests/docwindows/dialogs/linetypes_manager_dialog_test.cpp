// The linetypes manager's window through its modal run: the buttons with nothing selected and on
// the solid row, the reference question of Remove from drawing, and OK's result.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "../../app/AppTestSupport.h"
#include "annotation/AnnotationServices.h"
#include "docwindows/dialogs/LinetypesManagerDialog.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "platform/messages/Message.h"

namespace linetypes_manager_dialog_test {

int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    steps();
    // The steps of the removal test leave the dialog open, so this reject is the Cancel whose
    // effect that test checks afterwards.
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

class LinetypesManagerDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    saved_ = g_LinetypeTable;
    // Emptied after the copy was taken, so the global list holds DASH alone and does not depend on
    // what was loaded before.
    g_LinetypeTable.RemoveAll();
    CTipoLinea dash("DASH");
    g_LinetypeTable.Add(dash);
    folder_ = testsupport::FreshDir("patterns");
    drawing_ = std::make_unique<CVessaCurves>();
    // The drawing hands out its table through a more general type; the cast gives access to Add.
    auto* table = dynamic_cast<CTabellaTipiLinea*>(drawing_->GetLinetypeTable());
    CTipoLinea hidden("hidden");
    table->Add(hidden);
    // Both elements refer to index 0, the linetype hidden, and they are the 2 objects counted in
    // the removal question.
    for (int i = 0; i < 2; ++i) drawing_->NewElement()->SetLinetype(0);
  }
  void TearDown() override { g_LinetypeTable = saved_; }
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
  CTabellaTipiLinea saved_;
  std::filesystem::path folder_;
  std::unique_ptr<CVessaCurves> drawing_;
};

TEST_F(LinetypesManagerDialog, ButtonsFollowTheSelectionAndOkGivesTheSolidRow) {
  CDialTipiLinea dialog(*drawing_, folder_);
  // Set before the run, this puts the solid row at the top of the drawing's list: two rows here,
  // against one in the test below, which leaves it alone.
  dialog.continuousLine_ = 1;
  const int result = RunModal(dialog, [&] {
    // These eight buttons act on a selected row, so without a selection they are disabled; New
    // needs none.
    for (int id : {kIdGlobalModify, kIdGlobalRemove, kIdGlobalClone, kIdGlobalAddToDrawing, kIdDrawingModify,
                   kIdDrawingRemove, kIdDrawingClone, kIdDrawingAddToGlobal}) {
      EXPECT_FALSE(dialog.Button(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(dialog.Button(kIdGlobalNew)->isEnabled());
    QTreeWidget& rows = dialog.DrawingList();
    ASSERT_EQ(rows.topLevelItemCount(), 2);
    EXPECT_EQ(rows.topLevelItem(0)->text(0), "Solid line");
    rows.topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(dialog.Button(kIdDrawingRemove)->isEnabled());
    // Cleared first, so that the solid row is the only one selected whether or not the list allows
    // several.
    rows.clearSelection();
    rows.topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(dialog.Button(kIdDrawingRemove)->isEnabled()) << "the solid row is no linetype";
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // With the solid row selected, OK gives -3, which cannot be mistaken for an index into the
  // table.
  EXPECT_EQ(dialog.result_, -3);
}

TEST_F(LinetypesManagerDialog, RemoveFromDrawingAsksWithTheCount) {
  CDialTipiLinea dialog(*drawing_, folder_);
  RunModal(dialog, [&] {
    // Without the solid row, row 0 is the linetype hidden.
    dialog.DrawingList().topLevelItem(0)->setSelected(true);
    // The question is asked during the click, so the answer has to be queued before it.
    sink_->QueueAnswer(platform::MessageAnswer::No);
    dialog.Button(kIdDrawingRemove)->click();
    EXPECT_EQ(dialog.DrawingList().topLevelItemCount(), 1) << "No keeps it";
    sink_->QueueAnswer(platform::MessageAnswer::Yes);
    dialog.Button(kIdDrawingRemove)->click();
    EXPECT_EQ(dialog.DrawingList().topLevelItemCount(), 0);
  });
  // Both clicks asked, the one answered No and the one answered Yes.
  ASSERT_EQ(sink_->Messages().size(), 2u);
  EXPECT_EQ(sink_->Messages()[0].text,
            "This Linetype is referenced by 2 objects.\nIf you remove it will be used the default Linetype.\n\n"
            "Do you confirm this action?");
  // The removal confirmed with Yes had taken effect in the list only for the length of the run;
  // the first element still refers to index 0 after the Cancel.
  EXPECT_EQ(drawing_->GetAt(0)->GetLinetype(), 0) << "Cancel keeps the elements' linetype";
}

}  // namespace linetypes_manager_dialog_test
