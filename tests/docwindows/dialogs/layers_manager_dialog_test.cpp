// The layers manager through its modal run: a rename typed into the name cell is cleaned and a
// duplicate refused, New Layer and the switch buttons change the drawing's table, the colour cell
// opens Select Color over the dialog, and Cancel puts the table back exactly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/Palette.h"
#include "docwindows/dialogs/LayersManagerDialog.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/MioMemFile.h"
#include "platform/Message.h"

namespace layers_manager_dialog_test {

// Runs steps inside the dialog's own event loop and returns the result of exec(). The timer is
// queued first because exec() blocks until the dialog closes.
int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    steps();
    // A failed ASSERT in steps leaves only that lambda, with the dialog still open; rejecting it
    // here keeps exec() from waiting for ever.
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

// Answers the next modal dialog of type T that opens with answer.
template <typename T>
void AnswerNext(QWidget& owner, int& answered, const std::function<void(T&)>& answer) {
  // The function returns before the timer fires, so answer is copied, while owner and answered are
  // held by reference and must outlive the wait. With owner as the context, the timer is dropped
  // if owner is destroyed.
  QTimer::singleShot(0, &owner, [&owner, &answered, answer] {
    // The owner is itself modal, so it is ruled out in case it is also of type T.
    if (auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget()); modal && modal != &owner) {
      ++answered;
      answer(*modal);
    } else {
      // The expected dialog is not up yet, so the wait queues itself again for the next turn of
      // the event loop.
      AnswerNext<T>(owner, answered, answer);
    }
  });
}

class LayersManagerDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    drawing_ = std::make_unique<CVessaCurves>();
    drawing_->GetLayerTable()->Add(CLayer("Walls"), false);
    drawing_->GetLayerTable()->Add(CLayer("Doors"), false);
  }
  CLayerTable& Layers() { return *drawing_->GetLayerTable(); }
  // Serialises the layer table, so that two states can be compared in everything Write stores and
  // not field by field.
  std::vector<std::uint8_t> Record() {
    CMioMemFile f;
    Layers().Write(f);
    return std::vector<std::uint8_t>(f.Data(), f.Data() + f.GetLength());
  }
  // Finds a row by its shown name, or gives -1. The tests look rows up again after a change
  // because a remembered row number may no longer fit.
  int RowOf(CDialGestoreLayer& d, const std::string& name) {
    for (int r = 0; r < d.List().rowCount(); ++r) {
      if (d.List().item(r, kColName)->text().toStdString() == name) return r;
    }
    return -1;
  }

  // Members are built in the order declared, so the application exists before the sink, the
  // drawing and the palette.
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
  std::unique_ptr<CVessaCurves> drawing_;
  CDialSelezionaColore palette_;
};

TEST_F(LayersManagerDialog, RenameInTheCellThenOkKeepsIt) {
  CDialGestoreLayer dialog(*drawing_, &palette_, testsupport::FreshDir("layers-linetypes"));
  const int result = RunModal(dialog, [&] {
    // SetUp added two layers; the third is the one a new drawing's table already holds.
    ASSERT_EQ(dialog.List().rowCount(), 3);
    EXPECT_EQ(dialog.Status().text(), "Selected 0 Layers of 3.");
    EXPECT_FALSE(dialog.Button(kIdMakeCurrent)->isEnabled());
    const int walls = RowOf(dialog, "Walls");
    // The cleaning turns the space and the < into underscores and the * into a hyphen, which gives
    // a_b-c_d.
    dialog.List().item(walls, kColName)->setText("a b*c<d");
    QApplication::processEvents();
    EXPECT_NE(RowOf(dialog, "a_b-c_d"), -1) << "the cell shows the cleaned name";
    // This differs from the renamed layer only in case, so its refusal shows that names are
    // compared without regard to case.
    dialog.List().item(RowOf(dialog, "Doors"), kColName)->setText("A_B-C_D");
    QApplication::processEvents();
    EXPECT_NE(RowOf(dialog, "Doors"), -1) << "a duplicate is refused and the old name shown again";
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_GE(Layers().FindByName("a_b-c_d"), 0);
  EXPECT_GE(Layers().FindByName("Doors"), 0);
  ASSERT_FALSE(sink_->Messages().empty());
  EXPECT_EQ(sink_->Messages().back().text, "A Layer with this name already exists!");
}

TEST_F(LayersManagerDialog, CancelRestoresTheTableAfterEveryKindOfChange) {
  // Taken before the dialog is built, so it holds the table untouched.
  const std::vector<std::uint8_t> before = Record();
  CDialGestoreLayer dialog(*drawing_, &palette_, testsupport::FreshDir("layers-linetypes"));
  int answered = 0;
  const int result = RunModal(dialog, [&] {
    QTest::mouseClick(dialog.Button(kIdNewLayer), Qt::LeftButton);
    EXPECT_EQ(dialog.List().rowCount(), 4);
    // The three existing layers have indexes 0 to 2, so the new one gets index 3 and the name
    // Layer3.
    EXPECT_EQ(Layers().FindByName("Layer3"), 3);
    const int walls = RowOf(dialog, "Walls");
    dialog.List().selectRow(walls);
    QTest::mouseClick(dialog.Button(kIdFirstSwitchButton + 1), Qt::LeftButton);  // On: off
    EXPECT_EQ(Layers().GetByName("Walls")->On, 0);
    dialog.List().selectRow(RowOf(dialog, "Walls"));
    // Must be queued before the click on the colour cell, because that call returns only after the
    // colour dialog has closed.
    AnswerNext<docwindows::SelectColourDialog>(dialog, answered, [](docwindows::SelectColourDialog& colours) {
      colours.IndexBox().setText("3");
      colours.accept();
    });
    dialog.OnCellClicked(RowOf(dialog, "Walls"), kColColour);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Layers().GetByName("Walls")->colour, 3);
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  // One comparison of bytes covers the added layer, the switch and the colour together.
  EXPECT_EQ(Record(), before);
}

}  // namespace layers_manager_dialog_test
