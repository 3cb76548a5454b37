// The panel apply rules dialog and the DXF output optimisations dialog (see PanelSettingsDialogs.h).
#include "wingui/wingplan/PanelSettingsDialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/controls/EditControls.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/DialogFit.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"

namespace wingui {

namespace {

// Runs two settings dialogs, each around its own copy of the stored values. The constructor reads
// the settings into a member struct and builds the widgets, showEvent copies the struct into the
// widgets, and accept copies the widgets back, writes the file and closes. Cancel leads to the
// plain reject, which leaves struct and file as they were. The radio button ids are the stored
// numbers themselves, so the order of the captions is part of the file's meaning.
struct RadioGroup {
  const char* title;
  std::vector<const char*> voci;
};

// The group captions keep their two blanks before "of": they are the texts users know.
const std::array<RadioGroup, 4>& RuleGroups() {
  // The groups must stand in the order of Members, and a caption's position in its group is the
  // value stored. Moving "Move both of them of the same value" from third place would change what
  // a stored chord rule of 2 means.
  static const std::array<RadioGroup, 4> groups = {{
      {"When you modify the Length of the actual Panel:",
       {"Adjust the total length of the Half Panel",
        "Keep the total length of the Half Panel fixed and adjust (if possible) the length of NEXT Panel(s)",
        "Keep the total length of the Half Panel fixed and adjust (if possible) the length of PREVIOUS Panel(s)"}},
      {"When you modify the tip Y position of the Leading Edge of the actual Panel:",
       {"Keep the local Chord fixed", "Keep the Trailing Edge Y position fixed"}},
      {"When you modify the tip Chord of the actual Panel:",
       {"Keep the Leading Edge Y position fixed", "Keep the Trailing Edge Y position fixed",
        "Move both of them of the same value"}},
      {"When you modify the tip Y position of the Trailing Edge of the actual Panel:",
       {"Keep the local Chord fixed", "Keep the Leading Edge Y position fixed"}},
  }};
  return groups;
}

// Points into r in the order of RuleGroups, so one index serves a button group and its field. The
// pointers hold only while r lives.
std::array<int*, 4> Members(PanelRules& r) { return {&r.length, &r.leadingEdge, &r.chord, &r.trailingEdge}; }

void CentreOnParent(QWidget& dialog) {
  // A dialog without a parent stays where it is. With one, a 400 by 300 dialog gets its corner 200
  // left of and 150 above the parent's centre.
  if (const QWidget* parent = dialog.parentWidget()) {
    const QPoint centre = parent->mapToGlobal(parent->rect().center());
    dialog.move(centre - QPoint(dialog.width() / 2, dialog.height() / 2));
  }
}

QDialogButtonBox* Buttons(QDialog* dialog) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
  box->button(QDialogButtonBox::Ok)->setText(QObject::tr("&OK"));
  box->button(QDialogButtonBox::Cancel)->setText(QObject::tr("&Cancel"));
  box->button(QDialogButtonBox::Help)->setText(QObject::tr("&Help"));
  // accept is virtual, so this connection reaches the dialog's own override, which saves before it
  // closes.
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

// Writes the per-user settings file, its folder made first (a fresh user has none yet).
bool Salva(const CSettingsIni& ini) {
  // The error_code overload keeps a failed folder creation from throwing; the caller gets the
  // result of Flush.
  std::error_code ignored;
  std::filesystem::create_directories(ini.Path().parent_path(), ignored);
  return ini.Flush();
}

// The unit the length edits show: the user's, or millimetres before start-up made it.
std::string NomeUnita() {
  if (g_pUnitaMisura) return g_pUnitaMisura->GetUnitName();
  CUnitaMisura millimetres;
  millimetres.SetCode(kUnitMillimetres);
  return millimetres.GetUnitName();
}

}  // namespace

CDialPanelSettings::CDialPanelSettings(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Customize how to apply Panel settings"));
  dialogfit::WidenToCaptionOnShow(*this);
  CSettingsIni ini;
  rules_.Leggi(ini);
  auto* layout = new QVBoxLayout(this);
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    auto* box = new QGroupBox(QString::fromUtf8(RuleGroups()[g].title), this);
    auto* inner = new QVBoxLayout(box);
    groups_[g] = new QButtonGroup(this);
    const auto& items = RuleGroups()[g].voci;
    for (std::size_t k = 0; k < items.size(); ++k) {
      auto* radio = new QRadioButton(QString::fromUtf8(items[k]), box);
      // The explicit id is the value to store. Ids that Qt assigns itself are negative, and accept
      // would pass over them.
      groups_[g]->addButton(radio, static_cast<int>(k));
      inner->addWidget(radio);
    }
    layout->addWidget(box);
  }
  layout->addWidget(Buttons(this));
}

// Returns null for a group outside 0 to 3, and also for a value that no button of the group has.
QRadioButton* CDialPanelSettings::Radio(int group, int value) const {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return nullptr;
  return qobject_cast<QRadioButton*>(groups_[group]->button(value));
}

void CDialPanelSettings::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnParent(*this);
  // The buttons are set from rules_ at the show, so choices dropped by Cancel do not come back
  // when the dialog is shown again.
  const std::array<int*, 4> members = Members(rules_);
  for (std::size_t g = 0; g < groups_.size(); ++g)
    if (QAbstractButton* b = groups_[g]->button(*members[g])) b->setChecked(true);
}

void CDialPanelSettings::accept() {
  const std::array<int*, 4> members = Members(rules_);
  // checkedId is -1 when no button is checked, as after a stored number without a button. The
  // field then keeps its old number instead of taking -1.
  for (std::size_t g = 0; g < groups_.size(); ++g)
    if (groups_[g]->checkedId() >= 0) *members[g] = groups_[g]->checkedId();
  CSettingsIni ini;
  rules_.Scrivi(ini);
  Salva(ini);
  // The base call closes the dialog and comes last, so a caller waiting on it finds the rules
  // already updated.
  QDialog::accept();
}

CDialDxfOptimizations::CDialDxfOptimizations(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("DXF output optimizations (Wing Panel export) :"));
  dialogfit::WidenToCaptionOnShow(*this);
  CSettingsIni ini;
  options_.Leggi(ini);
  auto* layout = new QGridLayout(this);
  types_ = new QButtonGroup(this);
  const char* texts[] = {"Write all the Vertices of the Polylines (max precision)",
                         "Apply optimization converting lines in Arc and Circles",
                         "Apply optimization decreasing the number of Vertices in Polylines"};
  // Counts grid rows, not types: the first radio takes row 0, the second row 1 with its tolerance
  // on row 2, the third row 3 with its tolerance on row 4, and the buttons row 5.
  int row = 0;
  for (int k = 0; k < 3; ++k) {
    auto* radio = new QRadioButton(QString::fromUtf8(texts[k]), this);
    types_->addButton(radio, k);
    layout->addWidget(radio, row++, 0, 1, 3);
    if (k == kAllPolylines) continue;
    // A reference to the member pointer, so the assignment below sets arcs_ or vertices_ itself.
    // The unit labels start at type 1, hence the index k - 1.
    CEditLength*& edit = k == kArcPolylines ? arcs_ : vertices_;
    edit = new CEditLength(this);
    units_[k - 1] = new QLabel(this);
    layout->addWidget(new QLabel(tr("Maximum tolerated error ="), this), row, 0);
    layout->addWidget(edit, row, 1);
    layout->addWidget(units_[k - 1], row++, 2);
  }
  layout->addWidget(Buttons(this), row, 0, 1, 3);
  // idClicked comes from user clicks only, not from setChecked, so showEvent has to call
  // AggiornaControlli itself.
  connect(types_, &QButtonGroup::idClicked, this, [this](int) { AggiornaControlli(); });
}

QRadioButton* CDialDxfOptimizations::Radio(int type) const { return qobject_cast<QRadioButton*>(types_->button(type)); }

void CDialDxfOptimizations::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnParent(*this);
  arcs_->SetValue(options_.arcErrorMM, kToleranceDecimals);
  vertices_->SetValue(options_.vertexErrorMM, kToleranceDecimals);
  if (QAbstractButton* b = types_->button(options_.polylineType)) b->setChecked(true);
  for (QLabel* label : units_) label->setText(QString::fromStdString(NomeUnita()));
  AggiornaControlli();
}

void CDialDxfOptimizations::AggiornaControlli() {
  const ToleranceEditsEnabled a = EnableTolerances(types_->checkedId());
  arcs_->setEnabled(a.arcError);
  vertices_->setEnabled(a.vertexError);
}

void CDialDxfOptimizations::accept() {
  if (types_->checkedId() >= 0) options_.polylineType = types_->checkedId();
  // Both tolerances are read even when their edit is disabled, so the one belonging to a type not
  // chosen is kept too.
  options_.arcErrorMM = arcs_->GetValue();
  options_.vertexErrorMM = vertices_->GetValue();
  CSettingsIni ini;
  // Scrivi also removes the signs in options_, so Opzioni returns the same tolerances as were
  // written.
  options_.Scrivi(ini);
  Salva(ini);
  QDialog::accept();
}

}  // namespace wingui
