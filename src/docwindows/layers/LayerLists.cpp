// The two layer lists over the report list: pictures, the rename edit's limit, and a refill
// shown at once with its row in view.
#include "docwindows/layers/LayerLists.h"

#include <QLineEdit>

#include "docwindows/layers/LayerListImages.h"

using namespace docwindows::layers;

CListCtrlLayerFile::CListCtrlLayerFile(QWidget* parent) : CListCtrlColonne(parent), rows_(Model()) {
  setIconSize(QSize(kLayerImageWidth, kLayerImageHeight));
  SetFitColumns(true);
  // Names the base class on purpose: the override below would call rows_ again, which would call
  // this again, without end.
  rows_.openEditor = [this](int row, int column) { return CListCtrlColonne::StartEdit(row, column); };
}

void CListCtrlLayerFile::SetupColumns() { SetColumns(LayerFileRows::ColumnLayout()); }

// An open edit is committed before the rows are rebuilt, so the typed text still reaches the row
// it was typed for. The pictures are made anew because the linetypes and lineweights they show may
// have changed.
void CListCtrlLayerFile::Fill(bool keepSelection) {
  EndEdit(true);
  rows_.Fill(keepSelection);
  SetImageList(LayerFileImages(palette, rows_.linetypes, rows_.lineweights));
}

void CListCtrlLayerFile::SelectOnly(int row) {
  Model().SetAllItemsState(kStateAny, kStateNotSelected | kStateNotFocused);
  Model().SetItemStates(row, kStateSelected | kStateFocused);
  Refresh();
  // Looked up after Refresh, so that the item belongs to the rows as now shown.
  if (QTreeWidgetItem* item = topLevelItem(row)) scrollToItem(item);
}

bool CListCtrlLayerFile::StartEdit(int row, int column) {
  // A second click into the cell being edited leaves the editor and its text alone; a click
  // elsewhere commits the edit first.
  if (Model().IsEditing() && Model().EditRow() == row && Model().EditColumn() == column) return true;
  EndEdit(true);
  const LayerClick click = rows_.StartEdit(row, column);
  if (click == LayerClick::EditStarted) {
    EditControl()->setMaxLength(kLayerNameEditLimit);
    return true;
  }
  // The change may have moved the row and altered the tables behind the samples, so the pictures
  // are rebuilt and the row is found again by its focus.
  if (click == LayerClick::Refilled) {
    SetImageList(LayerFileImages(palette, rows_.linetypes, rows_.lineweights));
    const int shownRow = Model().FindNextItem(kStateFocused, -1);
    if (QTreeWidgetItem* item = topLevelItem(shownRow)) scrollToItem(item);
  } else {
    Refresh();
  }
  return false;
}

bool CListCtrlLayerFile::EndEdit(bool commit) {
  // Makes the call harmless when no edit is open, which Fill and StartEdit rely on.
  if (!Model().IsEditing()) return false;
  Model().SetEditText(EditControl()->text().toStdString());
  const bool changed = rows_.EndEdit(commit);
  EditControl()->hide();
  Refresh();
  return changed;
}

// The base class is built before rows_, so Model() is ready when rows_ takes its reference.
CListCtrlLayer::CListCtrlLayer(QWidget* parent) : CListCtrlColonne(parent), rows_(Model()) {
  setIconSize(QSize(kLayerImageWidth, kLayerImageHeight));
  SetFitColumns(true);
  rows_.openEditor = [this](int row, int column) { return CListCtrlColonne::StartEdit(row, column); };
}

void CListCtrlLayer::SetupColumns() { SetColumns(LayerFilterRows::ColumnLayout()); }

void CListCtrlLayer::Fill() {
  EndEdit(true);
  rows_.Fill();
  SetImageList(LayerFilterImages(palette));
}

bool CListCtrlLayer::StartEdit(int row, int column) {
  if (Model().IsEditing() && Model().EditRow() == row && Model().EditColumn() == column) return true;
  EndEdit(true);
  if (rows_.StartEdit(row, column)) return true;
  Refresh();
  // Choosing a colour or lineweight refills the rows and focuses the clicked one, so this keeps it
  // in view. The pictures need no rebuilding here, since they depend on the palette alone.
  if (QTreeWidgetItem* item = topLevelItem(Model().FindNextItem(kStateFocused, -1))) scrollToItem(item);
  return false;
}

bool CListCtrlLayer::EndEdit(bool commit) {
  if (!Model().IsEditing()) return false;
  // The typed text lives in the line edit, while LayerFilterRows::EndEdit reads it from the model,
  // so it is copied across first.
  Model().SetEditText(EditControl()->text().toStdString());
  const bool changed = rows_.EndEdit(commit);
  EditControl()->hide();
  Refresh();
  return changed;
}
