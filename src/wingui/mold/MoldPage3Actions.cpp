// What the reference-holes page does when it is shown, left or used: the values read and shown,
// the list filled, the buttons enabled, the picture drawn, and each button's work through the
// page's logic (see MoldPage3.h).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include "app/controls/EditControls.h"
#include "app/errors/TraceLog.h"
#include "app/progress/ProgressDialogs.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/DialogFit.h"
#include "drawing/document/Disegno.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/mold/MoldPage3.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/viewer/ChildCadViewer2.h"

namespace wingui {

namespace {

// Decimals of the length edits (-1: the edit's own for the unit).
constexpr int kEditDecimals = -1;

// Holds the wait cursor for one scope. Qt stacks override cursors, so each set needs exactly one
// restore; the destructor gives it on early returns too, and copying is barred because a copy
// would restore a second time.
struct WaitCursorScope {
  WaitCursorScope() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursorScope() { QApplication::restoreOverrideCursor(); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace

// Gathers the seven edits into one HoleSettings and hands them over together, then sets the three
// modes that live outside it. The handlers that add, change or lay out holes call this first,
// since the logic works from its own settings and not from the controls.
void CWizardMoldPage3::ReadValues() {
  wing::HoleSettings typed;
  typed.x = x_->GetValue();
  typed.y = y_->GetValue();
  typed.diameter = diameter_->GetValue();
  typed.depthA = depthA_->GetValue();
  typed.depthB = depthB_->GetValue();
  typed.count = count_->GetValue();
  typed.distance = distance_->GetValue();
  logic_->ReadValues(typed);
  logic_->pickMode = pick_->isChecked() ? 1 : 0;
  logic_->symmetric = symmetric_->isChecked() ? 1 : 0;
  // An empty combo selection reports index -1, which is stored as 0, the first entry.
  logic_->distanceReference = std::max(0, reference_->currentIndex());
}

void CWizardMoldPage3::ShowValues() {
  const wing::HoleSettings& s = logic_->Settings();
  x_->SetValue(s.x, kEditDecimals);
  y_->SetValue(s.y, kEditDecimals);
  diameter_->SetValue(s.diameter, kEditDecimals);
  depthA_->SetValue(s.depthA, kEditDecimals);
  depthB_->SetValue(s.depthB, kEditDecimals);
  count_->SetValue(s.count);
  distance_->SetValue(s.distance, kEditDecimals);
  pick_->setChecked(logic_->pickMode != 0);
  symmetric_->setChecked(logic_->symmetric != 0);
  reference_->setCurrentIndex(logic_->distanceReference);
}

// Rebuilds the rows from the logic's holes and keeps the selection near where it was. With row 4
// of rows 0 to 4 selected and its hole removed, four rows remain and row 3 is selected; with
// nothing selected before, row 0 is.
void CWizardMoldPage3::FillHoleList() {
  // Clearing and reselecting raise selection signals; the guard makes OnHoleSelected ignore them,
  // or the refill would overwrite the typed values with a hole's.
  listGuard_ = 1;
  // Read before the clear, which drops the selection.
  const std::vector<int> before = SelectedRows();
  int keep = before.empty() ? 0 : before.front();
  list_->clear();
  const CUnitaMisura units = g_pUnitaMisura ? *g_pUnitaMisura : CUnitaMisura();
  for (const HoleRow& r : logic_->Rows(units)) {
    auto* item = new QTreeWidgetItem(list_);
    const std::string texts[] = {r.number, r.location, r.diameter, r.depthA, r.depthB};
    for (int c = 0; c < 5; ++c) item->setText(c, QString::fromStdString(texts[c]));
  }
  dialogfit::WidenColumnsToContents(*list_);
  // An empty list gives -1 here, and then nothing is selected.
  keep = std::min(keep, list_->topLevelItemCount() - 1);
  if (QTreeWidgetItem* item = keep >= 0 ? list_->topLevelItem(keep) : nullptr) {
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
  }
  listGuard_ = 0;
  EnableButtons();
}

// Called after FillHoleList, which has put the selection back on an older row. On an empty list
// the index is -1, topLevelItem gives null, and nothing is selected.
void CWizardMoldPage3::SelectLast() {
  listGuard_ = 1;
  list_->clearSelection();
  if (QTreeWidgetItem* last = list_->topLevelItem(list_->topLevelItemCount() - 1)) {
    list_->setCurrentItem(last);
    list_->scrollToItem(last);
  }
  listGuard_ = 0;
  // The guard kept OnHoleSelected from doing this, so the buttons are brought in line with the new
  // selection here.
  EnableButtons();
}

void CWizardMoldPage3::EnableButtons() {
  const HoleEnabling a = logic_->EnableButtons(static_cast<int>(list_->selectedItems().size()));
  applySelected_->setEnabled(a.applySelected);
  removeSelected_->setEnabled(a.removeSelected);
  removeAll_->setEnabled(a.removeAll);
  symmetric_->setEnabled(a.symmetric);
}

// The selected rows go into the drawing as well as the holes, so a change of selection needs a
// redraw, and the list must be up to date before this is called.
void CWizardMoldPage3::DrawPicture() {
  WaitCursorScope wait;
  logic_->DrawPicture(*drawing_->GetContainer(), SelectedRows());
  picture_->inches_ = g_pUnitaMisura != nullptr && g_pUnitaMisura->IsInches();
  picture_->ZoomFit();
}

// The list goes first because DrawPicture reads the selection from it; the other way round it
// would use row numbers from before the edit.
void CWizardMoldPage3::AfterEdit() {
  FillHoleList();
  DrawPicture();
}

void CWizardMoldPage3::OnSetActive() {
  AddTraceLine("CWizardMoldPage3::OnSetActive()");
  Sheet()->SetWizardButtons(kWizardBack | kWizardNext);
  picture_->PlaceOverControl(frame_->objectName());
  if (!initialised_) {
    // Made on the first visit, when the shape page has settled the mold's shape.
    initialised_ = true;
    logic_->Initialise();
    FillHoleList();
  }
  // Runs on each visit, unlike Initialise, and before ShowValues, so that the edits show whatever
  // it changes in the settings.
  logic_->Activate();
  ShowValues();
  DrawPicture();
  EnableButtons();
}

// Leaving the page gives up the picture's bitmaps; OnSetActive draws the picture again on return.
void CWizardMoldPage3::OnKillActive() { picture_->FreeBitmaps(); }

bool CWizardMoldPage3::OnWizardNext() {
  AddTraceLine("CWizardMoldPage3::OnWizardNext()");
  WaitCursorScope wait;
  ReadValues();
  CDialProgresso progress(platform::kStrApplyingReferenceHoles, this);
  logic_->ApplyHoles([&progress](int done, int total) { progress.SetProgress(done, total); });
  return true;
}

// Copies the first selected hole into the settings and the edits, ready to be altered and applied.
// With several rows selected, the one with the lowest index supplies the values.
void CWizardMoldPage3::OnHoleSelected() {
  if (listGuard_) return;
  listGuard_ = 1;
  const std::vector<int> selected = SelectedRows();
  if (!selected.empty()) {
    // ShowValues below rewrites every control, so the typed count, distance and modes are read
    // first; otherwise they would fall back to older values.
    ReadValues();
    if (const CReferenceHole* h = logic_->Holes().GetAt(selected.front())) {
      wing::HoleSettings& s = logic_->Settings();
      s.x = h->x;
      s.y = h->y;
      s.diameter = h->diameter;
      s.depthA = h->depthA;
      s.depthB = h->depthB;
    }
    ShowValues();
  }
  // Done for an empty selection too, so that the picture follows a deselection.
  DrawPicture();
  EnableButtons();
  listGuard_ = 0;
}

void CWizardMoldPage3::OnCheckHoles() {
  // The list and picture are refreshed only when the logic returns true; the remove, apply and
  // automatic handlers follow the same pattern.
  if (logic_->OnCheckHoles()) AfterEdit();
}

void CWizardMoldPage3::OnRemoveSelected() {
  if (logic_->RemoveSelected(SelectedRows())) AfterEdit();
}

void CWizardMoldPage3::OnRemoveAll() {
  if (logic_->RemoveAll()) AfterEdit();
}

void CWizardMoldPage3::OnAddHole() {
  ReadValues();
  if (logic_->AddHole()) ShowAdded();
}

// SelectLast comes before DrawPicture so that the new hole is drawn as the selected one.
void CWizardMoldPage3::ShowAdded() {
  FillHoleList();
  SelectLast();
  DrawPicture();
}

void CWizardMoldPage3::OnApplyToSelected() {
  const std::vector<int> selected = SelectedRows();
  // Leaves before the edits are read, so with no row selected the settings stay untouched.
  if (selected.empty()) return;
  ReadValues();
  if (logic_->ApplyToSelected(selected)) AfterEdit();
}

void CWizardMoldPage3::OnPickHoles() {
  ReadValues();
  if (pick_->isChecked()) {
    // Taken after ReadValues, so the marker has the diameter just typed, with the limits applied.
    picture_->markerDiameter_ = logic_->Settings().diameter;
    picture_->clickMode_ = CChildCadViewer2::kClickPick;
  } else {
    picture_->clickMode_ = CChildCadViewer2::kClickIdle;
    // Clears what pick mode left over the drawing; the redraw takes it off the screen.
    picture_->DynamicElements().RemoveAll();
    picture_->Redraw();
  }
}

// The edits are read first so that the new hole gets the typed diameter and depths; its position
// comes from the click. The values are shown again even when no hole was added.
void CWizardMoldPage3::OnPicturePicked() {
  ReadValues();
  // The hole goes at the clicked point itself, not at its rounding in the edits.
  const bool added = logic_->PickHole(picture_->clickedPoint_.x, picture_->clickedPoint_.y);
  ShowValues();
  if (added) ShowAdded();
}

void CWizardMoldPage3::OnAutomaticHoles() {
  ReadValues();
  if (logic_->AutomaticHoles()) AfterEdit();
}

void CWizardMoldPage3::wheelEvent(QWheelEvent* event) {
  // The wheel zooms the picture wherever the pointer is on the page.
  QCoreApplication::sendEvent(picture_, event);
}

// The picture lies over the frame without following it by itself, so it is placed again whenever
// the frame moves or changes size. The event is passed on in either case.
bool CWizardMoldPage3::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
    picture_->PlaceOverControl(frame_->objectName());
  return CMoldWizardPage::eventFilter(watched, event);
}

void CWizardMoldPage3::OnWizardBack() { AddTraceLine("CWizardMoldPage3::OnWizardBack()"); }

}  // namespace wingui
