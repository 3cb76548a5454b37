// The mold wizard's cutting-plane page: its controls, the wing preview with its mirror image after
// the wing choice, the enabling rule, and Next computing the cutting lines.
#include "wingui/mold/MoldPage1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "app/controls/EditControls.h"
#include "app/errors/TraceLog.h"
#include "app/help/ContextHelp.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "preview3d/window/Vista3DWnd.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/MoldWizardSheet.h"

namespace wingui {

namespace {

// Collects the mold type, wing extent, cutting lines and extrusions, and previews the wing they
// apply to. The constructor builds the controls and fills them from the sheet's shared status;
// ReadControls copies them back before the enabling rule or a computation uses them. The first
// activation discards the cutting lines, starts the 3D view and adds the wing mesh, while later
// ones just refresh the extrusions. Next compares the settings with the earlier ones, computes the
// lines and lets the wizard go on unless that failed.
constexpr const char* kTitle = "Mold creation Wizard: cutting plane and Mold type settings";
// The order carries meaning: ReadControls stores the combo's index in rootLine and tipLine, so
// "Follow mean line" is 2 for both. Moving an entry would change what a stored setting selects.
constexpr const char* kLines[] = {"Automatic",
                                  "Follow upper surface",
                                  "Follow mean line",
                                  "Follow chord line (if possible)",
                                  "Follow lower surface",
                                  "Keep access to interior"};

}  // namespace

CWizardMoldPage1::CWizardMoldPage1(CWizardMoldSheet* sheet, QWidget* parent)
    : CWizardStlPageBase(sheet, kIdMoldPage1, kTitle, parent) {
  BuildPage();
}

void CWizardMoldPage1::BuildPage() {
  auto* grid = new QGridLayout;
  negative_ = ConId(new QRadioButton(QStringLiteral("Negative mold"), this), kIdNegativeMold);
  positive_ = ConId(new QRadioButton(QStringLiteral("Positive mold"), this), kIdPositiveMold);
  // Without the two groups Qt would treat all four radio buttons of this parent as one exclusive
  // set, and choosing a wing would uncheck the mold type.
  auto* type = new QButtonGroup(this);
  type->addButton(negative_);
  type->addButton(positive_);
  grid->addWidget(negative_, 0, 0, 1, 2);
  grid->addWidget(positive_, 0, 2, 1, 2);
  extrusionA_ = ConId(new CEditLengthPos(this), kIdExtrusionA);
  extrusionB_ = ConId(new CEditLengthPos(this), kIdExtrusionB);
  grid->addWidget(new QLabel(QStringLiteral("Mold 'A' extrusion :"), this), 1, 0, 1, 2);
  grid->addWidget(extrusionA_, 1, 2);
  grid->addWidget(ConId(new QLabel(UnitText(), this), kIdExtrusionUnitA), 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Mold 'B' extrusion :"), this), 2, 0, 1, 2);
  grid->addWidget(extrusionB_, 2, 2);
  grid->addWidget(ConId(new QLabel(UnitText(), this), kIdExtrusionUnitB), 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("The Mold 'A' is the lower one"), this), 3, 0, 1, 4);
  halfWing_ = ConId(new QRadioButton(QStringLiteral("Only Left or Right Half wing"), this), kIdHalfWing);
  wholeWing_ = ConId(new QRadioButton(QStringLiteral("Full wing (if available)"), this), kIdWholeWing);
  auto* wing = new QButtonGroup(this);
  wing->addButton(halfWing_);
  wing->addButton(wholeWing_);
  grid->addWidget(halfWing_, 4, 0, 1, 4);
  grid->addWidget(wholeWing_, 5, 0, 1, 4);
  rootLabel_ = ConId(new QLabel(QStringLiteral("Root cutting line:"), this), kIdRootLineLabel);
  rootLine_ = ComboWithItems(this, kIdRootLine, kLines);
  tipLabel_ = ConId(new QLabel(QStringLiteral("Tip cutting line:"), this), kIdTipLineLabel);
  tipLine_ = ComboWithItems(this, kIdTipLine, kLines);
  grid->addWidget(rootLabel_, 6, 0, 1, 2);
  grid->addWidget(rootLine_, 6, 2, 1, 2);
  grid->addWidget(tipLabel_, 7, 0, 1, 2);
  grid->addWidget(tipLine_, 7, 2, 1, 2);
  PageColumn().addLayout(grid);
  // clicked comes from the user alone, so the setChecked calls in ShowControls and UpdateControls
  // do not run OnWingChoice again.
  for (QRadioButton* r : {halfWing_, wholeWing_}) connect(r, &QRadioButton::clicked, this, [this] { OnWingChoice(); });
  ShowControls();
}

void CWizardMoldPage1::ReadControls() {
  Page1Settings& p = Sheet()->Status().p1;
  p.moldType = positive_->isChecked() ? kPositiveMold : kNegativeMold;
  p.wingChoice = wholeWing_->isChecked() ? kWholeWingMold : kHalfWingMold;
  p.rootLine = rootLine_->currentIndex();
  p.tipLine = tipLine_->currentIndex();
  p.extrusionA = extrusionA_->GetValue();
  p.extrusionB = extrusionB_->GetValue();
}

// A mold type other than kPositiveMold shows as negative and a wing choice other than
// kWholeWingMold as half, so one button of each pair is checked whatever the status holds.
void CWizardMoldPage1::ShowControls() {
  const Page1Settings& p = Sheet()->Status().p1;
  (p.moldType == kPositiveMold ? positive_ : negative_)->setChecked(true);
  (p.wingChoice == kWholeWingMold ? wholeWing_ : halfWing_)->setChecked(true);
  rootLine_->setCurrentIndex(p.rootLine);
  tipLine_->setCurrentIndex(p.tipLine);
  extrusionA_->SetValue(p.extrusionA);
  extrusionB_->SetValue(p.extrusionB);
}

// The wingui:: prefix is needed: inside the class the bare name finds this method, which takes no
// arguments, and not the free function.
void CWizardMoldPage1::ResetCuttingLines() { wingui::ResetCuttingLines(Sheet()->Status(), Sheet()->MoldWarning()); }

void CWizardMoldPage1::Inizializza() {
  initialised_ = true;
  ResetCuttingLines();
  SetBusy(true);
  // The render window first: the wing is then fitted into it and drawn at once.
  Init3DView();
  ShowWing();
  UpdateControls();
  SetBusy(false);
}

void CWizardMoldPage1::ShowWing() {
  MoldWizardStatus& s = Sheet()->Status();
  if (s.project == nullptr) return;
  WaitCursor wait;
  // Emptied before the build, so that the size test below sees the new result and no triangles of
  // a former one.
  s.wingSurface.parts_.RemoveAll();
  if (!s.project->CreaStlAla(s.wingSurface, 1) || s.wingSurface.parts_.GetSize() == 0) return;
  // SetMirror takes the mesh at index 0, so the wing has to stay the first one in the group.
  CMesh3D* mesh = SolidGroup().mesh_.Aggiungi();
  mesh->name_ = platform::LoadString(platform::kStrSceneWing);
  mesh->colour_ = kMeshCyan;
  mesh->edges_ = s.project->StlDrawSpigoli ? 1 : 0;
  mesh->smoothing_ = s.project->StlApplySmoothing ? 1 : 0;
  // Half of DistanzaFraSemialiMM is applied, towards negative y: a value of 40 moves the mesh by
  // -20.
  mesh->placement_.Translate(0.0, -s.project->DistanzaFraSemialiMM / 2, 0.0, 0);
  mesh->ImpostaTriangoli(s.wingSurface.parts_.SharedAt(0), true);
  // The mirror flags come before the bounding box, and the box before centring, because the flags
  // decide which halves are visible. OnWingChoice keeps the same order.
  SetMirror();
  Scene().CalcolaBoundingBox();
  UpdateTree();
  CentraVista();
  Render();
}

// The mesh holds the left half wing: a half wing shows only its mirror image (the right half), a
// full wing both.
void CWizardMoldPage1::SetMirror() {
  CGruppo3D& solids = SolidGroup();
  // The group is empty when the wing could not be built; there is nothing to mirror then.
  if (solids.mesh_.GetSize() == 0) return;
  CMesh3D* mesh = solids.mesh_.GetAt(0);
  const bool full = Sheet()->Status().FullWing();
  mesh->alsoMirrored_ = full ? 1 : 0;
  mesh->onlyMirrored_ = full ? 0 : 1;
}

void CWizardMoldPage1::UpdateControls() {
  ReadControls();
  MoldWizardStatus& s = Sheet()->Status();
  if (s.project == nullptr) return;
  const Page1ControlStatus c = Page1Rule(*s.project, s.p1.wingChoice);
  wholeWing_->setEnabled(c.fullWingEnabled);
  wholeWing_->setToolTip(QString::fromStdString(c.fullWingRefusal));
  // Status and button are corrected together when the rule answers another choice than the one
  // asked for. If the button kept the refused choice, the next ReadControls would put it back into
  // the status.
  if (c.wingChoice != s.p1.wingChoice) {
    s.p1.wingChoice = c.wingChoice;
    halfWing_->setChecked(true);
  }
  rootLabel_->setVisible(c.rootLineShown);
  rootLine_->setVisible(c.rootLineShown);
  tipLabel_->setVisible(c.tipLineShown);
  tipLine_->setVisible(c.tipLineShown);
}

void CWizardMoldPage1::OnWingChoice() {
  // Brings the new choice into the status before SetMirror asks it for FullWing().
  ReadControls();
  // The mirror changes while the group holds exactly one item; with 0 or 2 items the view stays as
  // it is and just the controls are updated.
  if (SolidGroup().mesh_.GetSize() + SolidGroup().rasterPlanes_.GetSize() == 1) {
    SetMirror();
    Scene().CalcolaBoundingBox();
    CentraVista();
  }
  UpdateControls();
}

void CWizardMoldPage1::OnSetActive() {
  AddTraceLine("CWizardMoldPage1::OnSetActive()");
  if (!initialised_) Inizializza();
  Sheet()->SetWizardButtons(kWizardNext);
  const Page1Settings& p = Sheet()->Status().p1;
  extrusionA_->SetValue(p.extrusionA);
  extrusionB_->SetValue(p.extrusionB);
}

void CWizardMoldPage1::OnKillActive() { DropSolids(); }

bool CWizardMoldPage1::OnWizardNext() {
  AddTraceLine("CWizardMoldPage1::OnWizardNext()");
  ReadControls();
  MoldWizardStatus& s = Sheet()->Status();
  // Runs after ReadControls, so that the values now on the page are the ones compared, and before
  // the lines are computed from them.
  CheckSettingsChanged1(s, Sheet()->MoldWarning());
  LineOutcome result = LineOutcome::Failed;
  {
    WaitCursor wait;
    // The inner block ends the wait cursor before a message box can open. Any outcome other than
    // Failed lets the wizard go on.
    result = ComputeCuttingLines(s);
  }
  if (result != LineOutcome::Failed) return true;
  platform::ShowMessage(MoldFailureText(Sheet()->Status().project), platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

}  // namespace wingui
