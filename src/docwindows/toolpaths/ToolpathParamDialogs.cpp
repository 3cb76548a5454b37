// The profiling, machine-along-vector and pre-drilling dialogs over cam::ToolpathParamForm.
#include "docwindows/toolpaths/ToolpathParamDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "app/controls/Labels.h"
#include "app/windows/DialogFit.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/toolpaths/EditToolDialog.h"
#include "docwindows/toolpaths/ToolDatabaseDialog.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace docwindows::toolpaths {

namespace {

constexpr int kIdName = 1106;
constexpr int kIdToolLabel = 2193;
constexpr int kIdSelectTool = 2194;
constexpr int kIdEditTool = 2195;
constexpr int kIdSelectionLabel = 2196;
constexpr int kIdSelectElements = 2197;
constexpr int kIdPreDrill = 1141;
constexpr int kIdPreDrillParameters = 2226;
constexpr int kIdOvercut = 1142;
constexpr int kIdSaveAs = 2182;
constexpr int kIdBrowse = 1936;
// Runs parallel to kLengthCaptions and cam::kToolpathLengthIds: one index picks the edit, its unit
// label and its caption. The ids are not in rising order (1305 comes before 1303), so sorting them
// or inserting an entry in one table alone would pair units with the wrong rows.
constexpr int kUnitIds[] = {1643, 1300, 1301, 1302, 1304, 1305, 1303, 1306};
constexpr const char* kLengthCaptions[] = {
    "Start Depth :",     "Final Depth :",      "Allowance :",        "Tolerance :",
    "Machine Safe Z  :", "Home Position X  :", "Home Position Y  :", "Home Position Z  :"};
constexpr int kFallbackLabelHeight = 14;

// Sets the control id and returns the widget with its own type, so that a control can be created,
// tagged and stored in one expression.
template <typename Widget>
Widget* Tagged(Widget* widget, int id) {
  app::SetControlId(*widget, id);
  return widget;
}

QString UnitText(bool inches) {
  return QString::fromStdString(platform::LoadString(inches ? platform::kStrUnitTextInches : platform::kStrUnitTextMm));
}

// The label takes the dialog's face and height, black or red.
void ShowLabel(CLabelColore& label, const QWidget& dialog, const cam::FormLabel& text) {
  const QFont font = dialog.font();
  const QString face = font.family().isEmpty() ? QStringLiteral("Arial") : font.family();
  // pixelSize() is -1 for a font set in points, so the fallback height is used then.
  const int height = font.pixelSize() > 0 ? font.pixelSize() : kFallbackLabelHeight;
  label.SetFont(face, height, text.red ? QColor(255, 0, 0) : QColor(0, 0, 0), 0);
  label.setText(QString::fromStdString(text.text));
}

// The tool database in select mode; true with the chosen tool copied into tool.
bool PickTool(QWidget* parent, CTool& tool) {
  CDialToolDatabase picker(parent);
  picker.selectMode = 1;
  // An accepted picker can still hold no tool, which a negative type marks. In that case, as on
  // Cancel, the caller's tool is left as it was.
  if (picker.DoModal() != QDialog::Accepted || picker.chosenTool.type < 0) return false;
  tool.Copy(picker.chosenTool);
  return true;
}

// The editor works on its own copy, and the caller's tool changes only on OK; false means that
// nothing changed.
bool EditTool(QWidget* parent, CTool& tool) {
  CDialEditTool editor(parent);
  editor.tool.Copy(tool);
  if (editor.DoModal() != QDialog::Accepted) return false;
  tool.Copy(editor.tool);
  return true;
}

// The tool of the last toolpath confirmed in either dialog during this run: the dialogs of a
// project opened later start with it instead of an undefined tool.
CTool& LastConfirmedTool() {
  static CTool tool;  // type -1 until a toolpath is confirmed; user-interface thread only
  return tool;
}

QPushButton* Button(QWidget* owner, const char* text, int id) {
  auto* b = Tagged(new QPushButton(QString::fromUtf8(text), owner), id);
  // Push buttons in a dialog are auto-default, so one that has the focus would take the Enter key
  // from OK. Switching it off keeps Enter for OK.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Gives toolpath its kind, name and first tool and lays out the controls; the fields are filled
// later, by OnInitDialog. kind is kept by reference in kind_, so it must outlive the dialog.
ToolpathParamDialog::ToolpathParamDialog(const cam::ToolpathDialogKind& kind, int templateId, const char* title,
                                         const char* toolBox, const char* selectionBox, const char* selectButton,
                                         QWidget* parent)
    : CContextDialog(templateId, parent), kind_(kind) {
  toolpath.kind = kind.kind;
  toolpath.name = cam::DefaultToolpathName(kind.kind);
  toolpath.tool.type = kToolGroup;
  // A type of 0 or more means that a toolpath was confirmed earlier in this run; its tool then
  // replaces the starting one.
  if (LastConfirmedTool().type >= 0) toolpath.tool.Copy(LastConfirmedTool());
  setWindowTitle(QString::fromUtf8(title));
  auto* layout = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  name_ = Tagged(new QLineEdit(this), kIdName);
  // The default name shows whole.
  name_->setMinimumWidth(dialogfit::LineEditWidthFor(*name_, QString::fromStdString(toolpath.name)));
  grid->addWidget(new QLabel(QStringLiteral("Toolpath name :"), this), 0, 0);
  grid->addWidget(name_, 0, 1, 1, 2);
  // Row 0 holds the name, so length i goes to row i + 1: the start depth (i = 0) to row 1 and the
  // last home position (i = 7) to row 8.
  for (std::size_t i = 0; i < lengths_.size(); ++i) {
    lengths_[i] = Tagged(new CEditNumber(this), cam::kToolpathLengthIds[i]);
    units_[i] = Tagged(new QLabel(this), kUnitIds[i]);
    const int row = static_cast<int>(i) + 1;
    grid->addWidget(new QLabel(QString::fromUtf8(kLengthCaptions[i]), this), row, 0);
    grid->addWidget(lengths_[i], row, 1);
    grid->addWidget(units_[i], row, 2);
  }
  layout->addLayout(grid);

  auto* right = new QVBoxLayout;
  auto* toolGroup = new QGroupBox(QString::fromUtf8(toolBox), this);
  auto* toolLayout = new QVBoxLayout(toolGroup);
  toolLabel_ = Tagged(new CLabelColore(toolGroup), kIdToolLabel);
  toolLabel_->setWordWrap(false);
  toolLayout->addWidget(toolLabel_);
  auto* toolButtons = new QHBoxLayout;
  QPushButton* selectTool = Button(toolGroup, "Select Tool", kIdSelectTool);
  QPushButton* editTool = Button(toolGroup, "Edit Tool", kIdEditTool);
  toolButtons->addWidget(selectTool);
  toolButtons->addWidget(editTool);
  toolLayout->addLayout(toolButtons);
  right->addWidget(toolGroup);
  auto* selectionGroup = new QGroupBox(QString::fromUtf8(selectionBox), this);
  auto* selectionLayout = new QVBoxLayout(selectionGroup);
  selectionLabel_ = Tagged(new CLabelColore(selectionGroup), kIdSelectionLabel);
  selectionLabel_->setWordWrap(false);
  QPushButton* selectElements = Button(selectionGroup, selectButton, kIdSelectElements);
  selectionLayout->addWidget(selectionLabel_);
  selectionLayout->addWidget(selectElements);
  right->addWidget(selectionGroup);
  preDrill_ = Tagged(new QCheckBox(QStringLiteral("Apply Pre Drilling to Toolpath Plunges"), this), kIdPreDrill);
  QPushButton* preDrillParameters = Button(this, "Set Pre Drilling parameters", kIdPreDrillParameters);
  right->addWidget(preDrill_);
  right->addWidget(preDrillParameters);
  // overcut_ stays null for a kind without corner overcut, so code that reads or sets the box must
  // test the pointer first, as WriteControls and ReadControls do.
  if (kind.cornerOvercut) {
    overcut_ = Tagged(new QCheckBox(QStringLiteral("Apply concave corner overcut"), this), kIdOvercut);
    right->addWidget(overcut_);
  }
  auto* files = new QHBoxLayout;
  QPushButton* saveAs = Button(this, "Save as...", kIdSaveAs);
  QPushButton* browse = Button(this, "Browse...", kIdBrowse);
  files->addWidget(saveAs);
  files->addWidget(browse);
  right->addLayout(files);
  auto* buttons = new QHBoxLayout;
  ok_ = Tagged(new QPushButton(QStringLiteral("OK"), this), 1);
  auto* cancel = Tagged(new QPushButton(QStringLiteral("Cancel"), this), 2);
  auto* help = Tagged(new QPushButton(QStringLiteral("Help"), this), 9);
  ok_->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok_, cancel, help}) buttons->addWidget(b);
  right->addStretch();
  right->addLayout(buttons);
  layout->addLayout(right, 1);

  connect(selectTool, &QPushButton::clicked, this, &ToolpathParamDialog::OnSelectTool);
  connect(editTool, &QPushButton::clicked, this, &ToolpathParamDialog::OnEditTool);
  connect(selectElements, &QPushButton::clicked, this, &ToolpathParamDialog::OnSelectElements);
  // clicked comes from the user but not from setChecked, so filling the box from a loaded file or
  // from defaults cannot open the pre-drilling dialog.
  connect(preDrill_, &QCheckBox::clicked, this, &ToolpathParamDialog::OnPreDrillClicked);
  connect(preDrillParameters, &QPushButton::clicked, this, &ToolpathParamDialog::OnPreDrillingParameters);
  connect(saveAs, &QPushButton::clicked, this, &ToolpathParamDialog::OnSaveAs);
  connect(browse, &QPushButton::clicked, this, &ToolpathParamDialog::OnBrowse);
  connect(ok_, &QPushButton::clicked, this, &ToolpathParamDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &ToolpathParamDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
}

// An id that is not in the table gives the first edit, so the reference is valid for whatever
// focus id a check returns.
CEditNumber& ToolpathParamDialog::LengthEdit(int id) const {
  for (std::size_t i = 0; i < lengths_.size(); ++i)
    if (cam::kToolpathLengthIds[i] == id) return *lengths_[i];
  return *lengths_[0];
}

// Works on toolpath and not on the controls, so call it before DoModal, which shows the result. It
// uses a form of its own because form_ is not made until OnInitDialog. Without a CAM drawing it
// does nothing, and a drawing without a container counts as millimetres.
void ToolpathParamDialog::SetDefaults() {
  if (camDrawing == nullptr) return;
  const CVessaCurves* container = camDrawing->GetContainer();
  cam::ToolpathParamForm form(toolpath, kind_, container != nullptr && container->IsInch());
  form.SetDefaults(camDrawing->GetParams());
}

// Fills the controls from toolpath on each run. After Select Elements has ended one run, the
// dialog can therefore be run again and show the values kept from it.
int ToolpathParamDialog::DoModal() {
  OnInitDialog();
  return exec();
}

void ToolpathParamDialog::OnInitDialog() {
  // Without a drawing no form is made here. The handlers test form_ for that reason, and accept
  // refuses to close the dialog.
  if (camDrawing == nullptr) return;
  const CVessaCurves* container = camDrawing->GetContainer();
  inches = container != nullptr && container->IsInch() ? 1 : 0;
  // The form is made anew with the unit just read from the drawing. It has to exist before
  // WriteControls and UpdateLabels, which use it without a test.
  form_ = std::make_unique<cam::ToolpathParamForm>(toolpath, kind_, inches != 0);
  for (QLabel* unit : units_) unit->setText(UnitText(inches != 0));
  WriteControls();
  UpdateLabels();
}

// Carries toolpath to the screen; ReadControls is the way back. form_ must exist.
void ToolpathParamDialog::WriteControls() {
  name_->setText(QString::fromStdString(toolpath.name));
  preDrill_->setChecked(toolpath.preDrillPlunges != 0);
  if (overcut_ != nullptr) overcut_->setChecked(toolpath.concaveCornerOvercut != 0);
  // The form prepares its texts from the toolpath here, so this comes before the loop that copies
  // them into the edits.
  form_->WriteControls();
  for (std::size_t i = 0; i < lengths_.size(); ++i)
    lengths_[i]->setText(QString::fromStdString(form_->Text(cam::kToolpathLengthIds[i])));
}

void ToolpathParamDialog::ReadControls() {
  toolpath.name = name_->text().toStdString();
  toolpath.preDrillPlunges = preDrill_->isChecked() ? 1 : 0;
  if (overcut_ != nullptr) toolpath.concaveCornerOvercut = overcut_->isChecked() ? 1 : 0;
  // The reverse order of WriteControls: the edits' texts go to the form first, and only then does
  // the form turn them into toolpath values. The other way round it would read the texts of the
  // previous pass.
  for (std::size_t i = 0; i < lengths_.size(); ++i)
    form_->SetText(cam::kToolpathLengthIds[i], lengths_[i]->text().toStdString());
  form_->ReadControls();
}

// Shows the tool and the selection and sets the OK state, so it has to run after each change to
// either. With a container present it uses form_, which the callers check beforehand.
void ToolpathParamDialog::UpdateLabels() {
  ShowLabel(*toolLabel_, *this, cam::ToolLabel(toolpath.tool));
  const CVessaCurves* container = camDrawing != nullptr ? camDrawing->GetContainer() : nullptr;
  // Without a container there is no selection to describe or judge, so OK is switched off and the
  // selection label keeps its text.
  if (container == nullptr) {
    ok_->setEnabled(false);
    return;
  }
  ShowLabel(*selectionLabel_, *this, form_->SelectionLabel(*container));
  ok_->setEnabled(form_->OkEnabled(*container));
}

void ToolpathParamDialog::OnSelectTool() {
  // PickTool comes first in the condition, so the chosen tool is stored even when there is no form
  // yet; only the refresh waits for form_.
  if (PickTool(this, toolpath.tool) && form_) UpdateLabels();
}

void ToolpathParamDialog::OnEditTool() {
  if (EditTool(this, toolpath.tool) && form_) UpdateLabels();
}

void ToolpathParamDialog::OnSelectElements() {
  // Takes the typed values into toolpath before the dialog closes, without the checks that accept
  // makes, so half-finished values survive the trip to the drawing.
  if (form_) ReadControls();
  done(cam::kToolpathDialogSelect);
}

void ToolpathParamDialog::OnPreDrillClicked() {
  toolpath.preDrillPlunges = preDrill_->isChecked() ? 1 : 0;
  // Pre-drilling needs a tool, so ticking the box while none is set goes straight to the
  // parameters. If the user cancels there, the box is cleared again.
  if (preDrill_->isChecked() && toolpath.preDrillTool.type < 0) OnPreDrillingParameters();
}

void ToolpathParamDialog::OnPreDrillingParameters() {
  CDialPreDrilling dialog(this);
  dialog.bridges = kind_.bridgesPreDrilling ? 1 : 0;
  // The dialog edits a copy, so Cancel leaves this toolpath as it was.
  dialog.toolpath.Copy(toolpath);
  dialog.inches = inches;
  if (dialog.DoModal() == QDialog::Accepted) {
    // The copy carries the name from the last time the controls were read, so a name typed since
    // then is taken from its field and put back. The length edits are not rewritten here; their
    // typed text stays on screen and is read by the next ReadControls.
    const std::string name = name_->text().toStdString();
    toolpath.Copy(dialog.toolpath);
    toolpath.name = name;
  }
  // Pre-drilling cannot stay on without a tool. With the box just ticked and the dialog cancelled,
  // preDrillPlunges is 1 and the tool type negative, so the flag goes back to 0 and the box is
  // unticked below.
  if (toolpath.preDrillPlunges != 0 && toolpath.preDrillTool.type < 0) toolpath.preDrillPlunges = 0;
  preDrill_->setChecked(toolpath.preDrillPlunges != 0);
}

void ToolpathParamDialog::OnBrowse() {
  const auto file = docwindows::GetDocumentPrompts().askOpenPath(cam::ParameterFileFilter(kind_.kind));
  if (!file || !form_) return;
  toolpath.LoadFromFile(*file);
  // The fields must follow the loaded toolpath at once; otherwise the next ReadControls would
  // write their old texts over the loaded values. What was typed before is replaced.
  WriteControls();
  UpdateLabels();
}

void ToolpathParamDialog::OnSaveAs() {
  const auto file = docwindows::GetDocumentPrompts().askSavePath(kind_.fileName, kind_.extension,
                                                                 cam::ParameterFileFilter(kind_.kind));
  if (!file || !form_) return;
  // Reads the fields first so that the file gets what is on screen. No check is made, so
  // parameters that OK would refuse can still be saved.
  ReadControls();
  toolpath.SaveToFile(*file);
}

// Reads the fields, lets the form check them and closes only when the check accepts. Each refusal
// puts the focus in the edit the check names and leaves the dialog open.
void ToolpathParamDialog::accept() {
  if (!form_ || camDrawing == nullptr || camDrawing->GetContainer() == nullptr) return;
  ReadControls();
  const CVessaCurves& container = *camDrawing->GetContainer();
  // The last argument tells the check whether its question has been answered with Yes. The first
  // pass sends false, so a doubtful value comes back as a question instead of being decided here.
  cam::ToolpathCheck check = form_->Check(camDrawing->GetParams(), container, false);
  if (!check.question.empty()) {
    if (platform::ShowMessage(check.question, platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                              platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
      LengthEdit(check.focusId).setFocus();
      return;
    }
    // Yes settles only the question. The second result replaces the first, and it can still carry
    // an error, which the test below reports.
    check = form_->Check(camDrawing->GetParams(), container, true);
  }
  if (!check.accepted) {
    platform::ShowMessage(check.error, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    LengthEdit(check.focusId).setFocus();
    return;
  }
  // Remembered only once the check has passed, so a refused or cancelled dialog does not change
  // the tool that the next one starts with.
  LastConfirmedTool().Copy(toolpath.tool);
  CContextDialog::accept();
}

}  // namespace docwindows::toolpaths

// Adds only the kind, the template and the captions; the behaviour is in the base, which tells the
// dialogs apart through kind_.
CDialProfilingToolpath::CDialProfilingToolpath(QWidget* parent)
    : ToolpathParamDialog(cam::ProfilingDialogKind(), kTemplateProfilingToolpath, "Profiling Toolpath",
                          "Profiling Tool : ", "Selected Regions : ", "Select Regions", parent) {}

// The twin of the profiling dialog with the vector kind, whose selection may hold curves as well
// as regions.
CDialVectorToolpath::CDialVectorToolpath(QWidget* parent)
    : ToolpathParamDialog(cam::VectorDialogKind(), kTemplateVectorToolpath, "Machine along Vector Toolpath",
                          "Machine along vector Tool : ", "Selected Vectors (Regions and Curves) : ", "Select Vectors",
                          parent) {}

// ---- CDialPreDrilling

using namespace docwindows::toolpaths;

// Builds the controls only. The caller sets toolpath, bridges and inches afterwards, and DoModal
// shows them.
CDialPreDrilling::CDialPreDrilling(QWidget* parent) : CContextDialog(kTemplatePreDrilling, parent) {
  setWindowTitle(QStringLiteral("Pre Drilling of Toolpath Plunges"));
  auto* grid = new QGridLayout(this);
  clearance_ = new CEditNumber(this);
  app::SetControlId(*clearance_, cam::kIdPlungeClearance);
  unit_ = new QLabel(this);
  app::SetControlId(*unit_, 1643);
  grid->addWidget(new QLabel(QStringLiteral("Plunge Clearance :"), this), 0, 0);
  grid->addWidget(clearance_, 0, 1);
  grid->addWidget(unit_, 0, 2);
  peck_ = new QCheckBox(QStringLiteral("Use Peck Drilling (stepped drilling)"), this);
  app::SetControlId(*peck_, 1141);
  bridgesBox_ = new QCheckBox(QStringLiteral("Apply Pre Drilling to Bridges Plunges"), this);
  // Control ids are unique only within one dialog: 1142 is the bridges box here and the corner
  // overcut box in ToolpathParamDialog, and 1141 is likewise used in both.
  app::SetControlId(*bridgesBox_, 1142);
  grid->addWidget(peck_, 1, 0, 1, 3);
  grid->addWidget(bridgesBox_, 2, 0, 1, 3);
  auto* toolGroup = new QGroupBox(QStringLiteral("Pre Drilling Tool : "), this);
  auto* toolLayout = new QVBoxLayout(toolGroup);
  toolLabel_ = new CLabelColore(toolGroup);
  app::SetControlId(*toolLabel_, 2193);
  toolLayout->addWidget(toolLabel_);
  auto* toolButtons = new QHBoxLayout;
  auto* selectTool = new QPushButton(QStringLiteral("Select Tool"), toolGroup);
  auto* editTool = new QPushButton(QStringLiteral("Edit Tool"), toolGroup);
  app::SetControlId(*selectTool, 2194);
  app::SetControlId(*editTool, 2195);
  toolButtons->addWidget(selectTool);
  toolButtons->addWidget(editTool);
  toolLayout->addLayout(toolButtons);
  grid->addWidget(toolGroup, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  ok_->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok_, cancel, help}) buttons->addWidget(b);
  grid->addLayout(buttons, 4, 0, 1, 3);
  connect(selectTool, &QPushButton::clicked, this, [this] {
    // The tool goes directly into this dialog's toolpath. As that is a copy, the caller loses
    // nothing if the dialog is then cancelled.
    if (PickTool(this, toolpath.preDrillTool)) UpdateTool();
  });
  connect(editTool, &QPushButton::clicked, this, [this] {
    if (EditTool(this, toolpath.preDrillTool)) UpdateTool();
  });
  connect(ok_, &QPushButton::clicked, this, &CDialPreDrilling::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialPreDrilling::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
}

// Shows the members the caller has set, so toolpath, bridges and inches must be in place before
// the call; a change made to them later does not reach the fields.
int CDialPreDrilling::DoModal() {
  // A disabled bridges box still shows the toolpath's flag, and accept reads it back, so the flag
  // passes through unchanged for a kind without bridges.
  bridgesBox_->setEnabled(bridges != 0);
  unit_->setText(UnitText(inches != 0));
  peck_->setChecked(toolpath.peckDrilling != 0);
  bridgesBox_->setChecked(toolpath.preDrillBridgePlunges != 0);
  clearance_->setText(QString::fromStdString(cam::LengthText(toolpath.plungeClearance, inches != 0)));
  UpdateTool();
  return exec();
}

void CDialPreDrilling::UpdateTool() {
  ShowLabel(*toolLabel_, *this, cam::ToolLabel(toolpath.preDrillTool));
  // OK stays off until a tool is set, since a negative type means none. The calling dialog
  // therefore finds pre-drilling without a tool after a Cancel, and it handles that case itself.
  ok_->setEnabled(toolpath.preDrillTool.type >= 0);
}

// Writes the fields into this dialog's copy only; the calling dialog copies it back after
// Accepted.
void CDialPreDrilling::accept() {
  toolpath.peckDrilling = peck_->isChecked() ? 1 : 0;
  toolpath.preDrillBridgePlunges = bridgesBox_->isChecked() ? 1 : 0;
  // The text is read in the same unit in which DoModal wrote it, so inches must not change while
  // the dialog is open.
  toolpath.plungeClearance = cam::LengthFromText(clearance_->text().toStdString(), inches != 0);
  CContextDialog::accept();
}
