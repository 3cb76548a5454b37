// The mold wizard's shape page: its controls, the enabling rule, the lengths read and raised to
// their minimum, the halves built and shown side by side, and the trailing-edge options dialog.
#include "wingui/mold/MoldPage2.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/controls/EditControls.h"
#include "app/errors/TraceLog.h"
#include "app/help/ContextHelp.h"
#include "platform/messages/Message.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldPreviewScene.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/mold/TrailingEdgeDialog.h"

namespace wingui {

namespace {

// Takes the mold's shape and lengths, then builds the two halves from them and shows them side by
// side. Values pass from the controls to the sheet's shared status, are raised to their minimum
// there, and go to BuildMolds, whose outcome decides whether the preview is emptied, refilled or
// left alone. Next runs the same path as the preview button and then tests the halves themselves.
// The preview is also emptied through a listener on the sheet, whichever page discards the halves.
constexpr const char* kTitle = "Mold creation Wizard: Mold shape and dimension settings";

// A row "label, length edit, unit" of the grid.
CEditLengthPos* Riga(QGridLayout& grid, int row, QWidget* parent, const char* text, const int (&ids)[3]) {
  // ids runs label, edit, unit. Swapping two of them still compiles but gives the controls each
  // other's id.
  grid.addWidget(ConId(new QLabel(QString::fromLatin1(text), parent), ids[0]), row, 0);
  auto* edit = ConId(new CEditLengthPos(parent), ids[1]);
  grid.addWidget(edit, row, 1);
  grid.addWidget(ConId(new QLabel(UnitText(), parent), ids[2]), row, 2);
  // The parent owns all three widgets; the edit is handed back because its value is read and
  // written later.
  return edit;
}

}  // namespace

// The listener registered here captures this page, so the page has to live as long as the sheet
// can report deleted molds.
CWizardMoldPage2::CWizardMoldPage2(CWizardMoldSheet* sheet, QWidget* parent)
    : CWizardStlPageBase(sheet, kIdMoldPage2, kTitle, parent) {
  BuildPage();
  // Whoever discards the halves (this page or the cutting-plane page) empties this preview too.
  sheet->ListenDeletedMolds([this] { EmptySolids(); });
}

void CWizardMoldPage2::BuildPage() {
  auto* shape = ConId(new QGroupBox(QStringLiteral("Select the Shape of the Mold: "), this), kIdShapeGroup);
  auto* grid = new QGridLayout(shape);
  box_ = ConId(new QRadioButton(QStringLiteral("Box"), shape), kIdBox);
  shaped_ = ConId(new QRadioButton(QStringLiteral("Shaped around the Solid crossing section"), shape), kIdShaped);
  auto* group = new QButtonGroup(this);
  group->addButton(box_);
  group->addButton(shaped_);
  grid->addWidget(box_, 0, 0, 1, 3);
  grid->addWidget(shaped_, 1, 0, 1, 3);
  offset_ = Riga(*grid, 2, shape, "with Offset = ", {kIdOffsetLabel, kIdOffset, kIdOffsetUnit});
  auto* options =
      ConId(new QPushButton(QStringLiteral("Go to Advanced Trailing edge options..."), shape), kIdTrailingEdgeOptions);
  // In a dialog, Enter typed in an edit can press an auto-default button; switching that off keeps
  // Enter from opening the options.
  options->setAutoDefault(false);
  grid->addWidget(options, 3, 0, 1, 3);
  PageColumn().addWidget(shape);
  for (QRadioButton* r : {box_, shaped_}) connect(r, &QRadioButton::clicked, this, [this] { UpdateControls(); });
  connect(options, &QPushButton::clicked, this, [this] { OnTrailingEdgeOptions(); });
  BuildHeights();
  BuildEdges();
  auto* preview = ConId(new QPushButton(QStringLiteral("3D Preview"), this), kIdPreview3D);
  preview->setAutoDefault(false);
  PageColumn().addWidget(preview);
  connect(preview, &QPushButton::clicked, this, [this] { OnPreview3D(); });
  (Sheet()->Status().p2.shape == kShapedForm ? shaped_ : box_)->setChecked(true);
  // Comes last because it writes into the height and border edits, which BuildHeights and
  // BuildEdges have just created.
  ShowLengths();
}

void CWizardMoldPage2::BuildHeights() {
  auto* heights = ConId(new QGroupBox(QStringLiteral(" Height of A and B Molds: "), this), kIdHeightGroup);
  auto* grid = new QGridLayout(heights);
  heightA_ = Riga(*grid, 0, heights, "A Height = ", {kIdHeightLabelA, kIdHeightA, kIdHeightUnitA});
  heightB_ = Riga(*grid, 1, heights, "B Height = ", {kIdHeightLabelB, kIdHeightB, kIdHeightUnitB});
  auto* note = new QLabel(
      QStringLiteral("These values stay for the minimal Z distance from the mold ground and the deepest milled point."),
      heights);
  // Wrapping keeps this long sentence from setting the width of the whole column.
  note->setWordWrap(true);
  grid->addWidget(note, 2, 0, 1, 3);
  PageColumn().addWidget(heights);
}

void CWizardMoldPage2::BuildEdges() {
  // Kept in a member so that UpdateControls can hide the four border rows in one call.
  edges_ = ConId(new QGroupBox(QStringLiteral(" Border sizes of the Mold Box: "), this), kIdEdgeGroup);
  auto* grid = new QGridLayout(edges_);
  left_ = Riga(*grid, 0, edges_, "Left X border =", {kIdLeftLabel, kIdLeft, kIdLeftUnit});
  right_ = Riga(*grid, 1, edges_, "Right X border =", {kIdRightLabel, kIdRight, kIdRightUnit});
  lower_ = Riga(*grid, 2, edges_, "Bottom Y border =", {kIdLowerLabel, kIdLower, kIdLowerUnit});
  upper_ = Riga(*grid, 3, edges_, "Top Y border =", {kIdUpperLabel, kIdUpper, kIdUpperUnit});
  PageColumn().addWidget(edges_);
}

// Takes the lengths as typed, with no minimum applied; ReadValues adds that step before a build.
void CWizardMoldPage2::ReadControls() {
  Page2Settings& p = Sheet()->Status().p2;
  p.shape = shaped_->isChecked() ? kShapedForm : kBoxForm;
  p.offset = offset_->GetValue();
  p.heightA = heightA_->GetValue();
  p.heightB = heightB_->GetValue();
  p.left = left_->GetValue();
  p.right = right_->GetValue();
  p.bottom = lower_->GetValue();
  p.top = upper_->GetValue();
}

// Writes the lengths alone. The shape buttons are set once in BuildPage and then follow the user's
// clicks.
void CWizardMoldPage2::ShowLengths() {
  const Page2Settings& p = Sheet()->Status().p2;
  offset_->SetValue(p.offset);
  heightA_->SetValue(p.heightA);
  heightB_->SetValue(p.heightB);
  left_->SetValue(p.left);
  right_->SetValue(p.right);
  lower_->SetValue(p.bottom);
  upper_->SetValue(p.top);
}

void CWizardMoldPage2::Inizializza() {
  initialised_ = true;
  UpdateTree();
  SetBusy(true);
  Init3DView();
  UpdateControls();
  SetBusy(false);
}

void CWizardMoldPage2::UpdateControls() {
  // All lengths are read, whichever shape is chosen: a left border of 50 stays 50 in the status
  // while the shaped form hides its edit, and is there again when the user returns to the box.
  ReadControls();
  const bool shaped = Sheet()->Status().p2.shape == kShapedForm;
  offset_->setEnabled(shaped);
  edges_->setVisible(!shaped);
}

void CWizardMoldPage2::OnSetActive() {
  AddTraceLine("CWizardMoldPage2::OnSetActive()");
  if (!initialised_) Inizializza();
  UpdateControls();
  Sheet()->SetWizardButtons(kWizardBack | kWizardNext);
  // Must follow UpdateControls, which copies the edits into the status: the other way round, the
  // old heights in the edits would overwrite the adjusted ones. ShowLengths then brings the
  // adjusted values back to the edits.
  SetMinHeights(Sheet()->Status().p2);
  ShowLengths();
}

void CWizardMoldPage2::OnKillActive() { DropSolids(); }

void CWizardMoldPage2::ReadValues() {
  ReadControls();
  // Building uses the status, so the limit is applied there: a typed 0.4 reaches BuildMolds as
  // 1.0.
  LimitLengths(Sheet()->Status().p2);
}

void CWizardMoldPage2::OnPreview3D() {
  WaitCursor wait;
  ReadValues();
  switch (BuildMolds(Sheet()->Status(), Sheet()->MoldWarning())) {
    case MoldOutcome::Failed:
      // Halves of earlier settings must not stay on view as if they were the result of this build.
      EmptySolids();
      Render();
      break;
    case MoldOutcome::Built:
      ShowMolds();
      break;
    // The halves already match the settings, so nothing is rebuilt or redrawn.
    case MoldOutcome::Current:
      break;
  }
}

bool CWizardMoldPage2::OnWizardNext() {
  AddTraceLine("CWizardMoldPage2::OnWizardNext()");
  // The outcome is not returned, so the test below looks at the halves. It thus holds for new and
  // for current ones, and one empty half is enough to stay on the page.
  OnPreview3D();
  const MoldWizardStatus& s = Sheet()->Status();
  if (s.moldA.parts_.GetSize() > 0 && s.moldB.parts_.GetSize() > 0) return true;
  // Without halves the holes and export pages would have nothing to work on: stay here.
  platform::ShowMessage(MoldFailureText(s.project, s.moldFailure), platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

void CWizardMoldPage2::OnTrailingEdgeOptions() {
  CDialTrailingEdge dialog(Sheet(), this);
  dialog.exec();
}

void CWizardMoldPage2::EmptySolids() { EmptyMoldHalf(*this); }

// Needs no EmptySolids of its own: the listener registered in the constructor empties this preview
// when the halves are discarded.
void CWizardMoldPage2::ClearMolds() { wingui::ClearMolds(Sheet()->Status(), Sheet()->MoldWarning()); }

void CWizardMoldPage2::ShowMolds() {
  WaitCursor wait;
  const MoldWizardStatus& s = Sheet()->Status();
  ShowMoldHalves(*this, s, s.moldA, s.moldB);
}

// Reads no controls: the edits keep what was typed, and the next activation copies it into the
// status through UpdateControls.
void CWizardMoldPage2::OnWizardBack() { AddTraceLine("CWizardMoldPage2::OnWizardBack()"); }

}  // namespace wingui
