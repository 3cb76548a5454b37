// The layers manager opened on a CAD document: Cancel leaves the drawing's layers, categories,
// palette, modified state and undo history as they were; OK keeps the changes and marks the
// document changed; a loaded external reference lists its layers and keeps their switches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../DocWindowsTestSupport.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "docwindows/layers/LayerLists.h"
#include "docwindows/layers/LayersManagerDialog.h"
#include "docwindows/layers/OpenLayersManager.h"
#include "drawing/document/backdrop/XRefDocuments.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/undo/UndoDisegno.h"

namespace open_layers_manager_test {

// Opens the manager through OpenLayersManager on a whole document and compares the document before
// and after. Since that call creates the dialog and blocks until it closes, InNextManager has to
// be armed first; it finds the dialog as the active modal widget, runs the steps and ends it with
// OK or Cancel. LayerBytes gives the stored form of the drawing's layer table, so a single
// comparison tells whether any stored layer data changed.
std::vector<std::uint8_t> LayerBytes(CDisegno& drawing) {
  CMioMemFile f;
  drawing.GetContainer()->GetLayerTable()->Write(f);
  return std::vector<std::uint8_t>(f.Data(), f.Data() + f.GetLength());
}

// Runs steps inside the next layers manager to open, then ends it with OK or Cancel.
void InNextManager(const std::function<void(CDialGestoreLayer&)>& steps, bool ok) {
  // The dialog does not exist yet, so the timer has no context object and the steps are copied
  // into it. Each time no manager is active it arms itself again.
  QTimer::singleShot(0, [steps, ok] {
    auto* dialog = dynamic_cast<CDialGestoreLayer*>(QApplication::activeModalWidget());
    if (!dialog) return InNextManager(steps, ok);
    steps(*dialog);
    // Runs even if a failed ASSERT ended steps early, so the manager closes and the blocked call
    // returns.
    if (ok)
      dialog->accept();
    else
      dialog->reject();
  });
}

class OpenLayersManagerTest : public docwintest::DocumentFixture {};

TEST_F(OpenLayersManagerTest, CancelLeavesTheDocumentAsItWasAndOkKeepsTheChanges) {
  std::unique_ptr<CDocCad> doc = NewDrawingWithLine();
  CDisegno& drawing = *doc->GetDisegno();
  // Cleared after the drawing is set up, so a set flag later can come from the manager alone.
  doc->SetModifiedFlag(false);
  const std::vector<std::uint8_t> layers = LayerBytes(drawing);
  const int undoSteps = drawing.GetUndoStack().GetUndoCount();
  const std::uint32_t colour20 = drawing.Content().palette[20];
  // The content holds the categories through a base type; casting to a reference throws if the
  // object is of another type, instead of giving null.
  auto& categories = dynamic_cast<CElencoCategorieLayer&>(*drawing.Content().layerCategories);
  const int categoryCount = categories.GetSize();
  InNextManager(
      [&](CDialGestoreLayer& d) {
        QTest::mouseClick(d.Button(kIdNewLayer), Qt::LeftButton);
        // Added straight to the document's list while the manager is open, so Cancel must restore
        // the list from its own copy.
        categories.AddNew();
      },
      false);
  EXPECT_EQ(docwindows::OpenLayersManager(*doc, nullptr), QDialog::Rejected);
  EXPECT_EQ(LayerBytes(drawing), layers);
  EXPECT_EQ(categories.GetSize(), categoryCount);
  EXPECT_EQ(drawing.Content().palette[20], colour20);
  EXPECT_EQ(drawing.GetUndoStack().GetUndoCount(), undoSteps);
  EXPECT_FALSE(doc->IsModified());

  // The same click as before, now ended with OK, so the differing outcome is due to the way the
  // dialog closes.
  InNextManager([](CDialGestoreLayer& d) { QTest::mouseClick(d.Button(kIdNewLayer), Qt::LeftButton); }, true);
  EXPECT_EQ(docwindows::OpenLayersManager(*doc, nullptr), QDialog::Accepted);
  EXPECT_NE(LayerBytes(drawing), layers);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(drawing.GetUndoStack().GetUndoCount(), undoSteps) << "layer changes make no undo step";
}

TEST_F(OpenLayersManagerTest, ALoadedExternalReferenceListsItsLayers) {
  std::unique_ptr<CDocCad> doc = NewDrawingWithLine();
  auto referenced = std::make_unique<CDisegno>();
  referenced->Initialize("/plans/roof.kw1", nullptr);
  referenced->GetContainer()->GetLayerTable()->Add(CLayer("Roof"), false);
  // Ownership of the drawing moves into the list, so the test reaches it again through the index
  // that Add returns.
  CDisegno& xref = *doc->GetElencoXRef()->GetAt(doc->GetElencoXRef()->Add(std::move(referenced)));
  InNextManager(
      [](CDialGestoreLayer& d) {
        int roof = -1;
        for (int r = 0; r < d.List().Model().RowCount(); ++r) {
          // Matches the end of the name, so the test does not depend on the prefix put before an
          // external layer.
          if (d.List().Model().ItemText(r, docwindows::layers::kColName).ends_with("|Roof")) roof = r;
        }
        ASSERT_GE(roof, 0);
        d.OnCellClicked(roof, docwindows::layers::kColOn);
      },
      true);
  EXPECT_EQ(docwindows::OpenLayersManager(*doc, nullptr), QDialog::Accepted);
  EXPECT_EQ(xref.GetContainer()->GetLayerTable()->GetByName("Roof")->On, 0);
  // The live table and the saved one are separate results of OK. The pointer can be null, so it is
  // asserted before the next line reads through it.
  ASSERT_NE(xref.GetSavedLayerTable(), nullptr) << "OK keeps the referenced layers' switches with the document";
  EXPECT_EQ(xref.GetSavedLayerTable()->GetByName("Roof")->On, 0);
}

}  // namespace open_layers_manager_test
