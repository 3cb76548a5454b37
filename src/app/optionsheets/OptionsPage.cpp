// The options page widget: its controls from the page table and the page's special controls.
#include "app/optionsheets/OptionsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace optionsheets {

namespace {
// The edits filter input but leave ranges to the page's own rules.
constexpr int kEditLimit = 1000000;
constexpr int kColourBoxWidth = 48;
constexpr int kPaletteLast = 255;

// A stored colour keeps red in the low byte, then green, then blue, so 0xFF0000 gives QColor(0, 0,
// 255), a pure blue. ToColorRef packs the bytes in the same order.
QColor FromColorRef(int colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
int ToColorRef(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QSpinBox* IntegerEdit(QWidget* parent) {
  auto* edit = new QSpinBox(parent);
  edit->setRange(-kEditLimit, kEditLimit);
  return edit;
}

QDoubleSpinBox* RealEdit(QWidget* parent, int decimals, double minimum) {
  auto* edit = new QDoubleSpinBox(parent);
  edit->setDecimals(decimals);
  edit->setRange(minimum, kEditLimit);
  return edit;
}

QComboBox* RowsCombo(QWidget* parent, const std::vector<std::string>& rows) {
  auto* combo = new QComboBox(parent);
  for (const std::string& row : rows) combo->addItem(QString::fromStdString(row));
  return combo;
}

// The cast relies on the constructor having installed a QFormLayout before any of the Build
// methods run.
QFormLayout& Form(QWidget& page) { return *static_cast<QFormLayout*>(page.layout()); }

// The id given here is the key that Control searches by, so a control that other code looks up
// must pass through this helper.
template <typename W>
W* Tagged(W* widget, int id) {
  app::SetControlId(*widget, id);
  return widget;
}
}  // namespace

// The base class is initialised before table_, so templateId is read before the table is moved
// from. The options and session are held by reference and must outlive the page.
OptionsPage::OptionsPage(PageTable table, SheetKind kind, COpzioniGlobali& options, OptionsSession& session,
                         QWidget* parent)
    : CContextPropertyPage(table.templateId, 0, parent),
      table_(std::move(table)),
      kind_(kind),
      options_(options),
      session_(session) {
  new QFormLayout(this);
  // The build order sets the row order: the view extras stand above the table's rows. The More
  // extras come after the table because their radio buttons are inserted at the top, while the CAD
  // line pattern row is appended at the end. Load runs last, as it needs all the controls.
  if (table_.templateId == kCadViewPage || table_.templateId == kCamViewPage) BuildViewExtras();
  BuildTable();
  if (table_.templateId == kCadMorePage || table_.templateId == kCamMorePage) BuildMoreExtras();
  if (!table_.reset.empty()) {
    auto* reset = Tagged(new QPushButton(QStringLiteral("Reset"), this), kResetButtonId);
    connect(reset, &QPushButton::clicked, this, [this] { OnReset(); });
    Form(*this).addRow(reset);
  }
  Load();
}

// Each control vector is filled in the order of its table list, so index i means the same field in
// both. Load and Store pair them by that index, and skipping a field here would shift the ones
// after it.
void OptionsPage::BuildTable() {
  QFormLayout& form = Form(*this);
  for (const ColourField& field : table_.colours) {
    auto* box = Tagged(new QPushButton(this), field.controlId);
    box->setFixedWidth(kColourBoxWidth);
    connect(box, &QPushButton::clicked, this, [this, field, box] { PickColour(field, *box); });
    form.addRow(QString::fromUtf8(field.label), box);
    colourBoxes_.push_back(box);
  }
  for (const IntField& field : table_.integers) {
    integers_.push_back(Tagged(IntegerEdit(this), field.controlId));
    form.addRow(QString::fromUtf8(field.label), integers_.back());
  }
  for (const ChoiceField& field : table_.choices) {
    choices_.push_back(Tagged(RowsCombo(this, ToolpathShowRows()), field.controlId));
    form.addRow(QString::fromUtf8(field.label), choices_.back());
  }
  for (const CheckField& field : table_.checks) {
    checks_.push_back(Tagged(new QCheckBox(QString::fromUtf8(field.label), this), field.controlId));
    form.addRow(checks_.back());
    // The crash-recovery switch enables its seconds edit at once.
    connect(checks_.back(), &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
  }
}

// Members for controls that the kind of sheet does not have stay null, and Load and Store test
// them before use. The three font controls are created together, so testing fontName_ covers them
// all.
void OptionsPage::BuildViewExtras() {
  QFormLayout& form = Form(*this);
  if (kind_ == SheetKind::Cam) {
    materialColour_ = Tagged(new QSpinBox(this), 2115);
    materialColour_->setRange(0, kPaletteLast);
    form.addRow(QStringLiteral("CAM Material block color :"), materialColour_);
  }
  fontName_ = Tagged(new QFontComboBox(this), 1895);
  form.addRow(QStringLiteral("Font name :"), fontName_);
  fontStyle_ = Tagged(RowsCombo(this, FontStyleRows()), 1896);
  form.addRow(QStringLiteral("Font style :"), fontStyle_);
  fontHeight_ = Tagged(RealEdit(this, kHeightDecimals, 0.0), 1897);
  form.addRow(QStringLiteral("Font height :"), fontHeight_);
  if (kind_ == SheetKind::Cad) {
    textHeight_ = Tagged(RealEdit(this, kHeightDecimals, 0.0), 2117);
    form.addRow(QStringLiteral("Default Text height :"), textHeight_);
  } else {
    transparency_ = Tagged(RowsCombo(this, TransparencyRows()), 2158);
    form.addRow(QStringLiteral("Material block transparency :"), transparency_);
    // The chosen percentage goes into the options at once, and Store does not write it. The
    // connection is made after the rows are added, since adding the first row selects it and would
    // overwrite the option with 0. Row -1, meaning no selection, leaves the option alone.
    connect(transparency_, &QComboBox::currentIndexChanged, this, [this](int row) {
      if (row >= 0)
        options_.CamMaterialBlockTransparency = std::stoi(TransparencyRows()[static_cast<std::size_t>(row)]);
    });
  }
}

void OptionsPage::BuildMoreExtras() {
  QFormLayout& form = Form(*this);
  auto* group = new QButtonGroup(this);
  alwaysMenu_ = Tagged(new QRadioButton(QStringLiteral("Always open Contextual Menu"), this), 2127);
  enterOnClick_ = Tagged(new QRadioButton(QStringLiteral("'Enter' if click is longer than"), this), 2128);
  group->addButton(alwaysMenu_, 0);
  group->addButton(enterOnClick_, 1);
  // Inserting at rows 0 and 1 pushes the table's rows down, so the two radio buttons head the
  // page.
  form.insertRow(0, alwaysMenu_);
  form.insertRow(1, enterOnClick_);
  // idClicked follows user clicks and not setChecked, which is why Load calls UpdateEnabling
  // itself.
  connect(group, &QButtonGroup::idClicked, this, [this] { UpdateEnabling(); });
  if (kind_ == SheetKind::Cad) {
    linePattern_ = Tagged(RealEdit(this, kLinePatternDecimals, 0.0), 1822);
    form.addRow(QStringLiteral("Global line pattern length :"), linePattern_);
  }
}

// Ids are unique only within a page: 2117 is the crosshair size on the cursor pages but the
// default text height on the CAD view page. Callers that cast the result must know which page they
// are on.
QWidget* OptionsPage::Control(int id) const {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (app::ControlId(*w) == id) return w;
  }
  return nullptr;
}

void OptionsPage::PaintColourBox(QPushButton& box, int colour) const {
  box.setStyleSheet(QStringLiteral("background-color: %1").arg(FromColorRef(colour).name()));
}

// A picked colour is written to the options immediately, so Store has no colour step. A cancelled
// dialog returns an invalid colour and changes nothing.
void OptionsPage::PickColour(const ColourField& field, QPushButton& box) {
  const QColor chosen = QColorDialog::getColor(FromColorRef(options_.*(field.option)), this);
  if (!chosen.isValid()) return;
  options_.*(field.option) = ToColorRef(chosen);
  PaintColourBox(box, options_.*(field.option));
}

void OptionsPage::UpdateEnabling() {
  // Id 2129 is also the smart snap size on the Snaps pages. There enterOnClick_ is null, so that
  // edit is left enabled.
  if (QWidget* ms = Control(2129); ms && enterOnClick_) ms->setEnabled(enterOnClick_->isChecked());
  // Id 1142 is a different check box on the view, toolpath and import pages, so the backup pairing
  // below must be limited to the CAM More page.
  if (kind_ != SheetKind::Cam || table_.templateId != kCamMorePage) return;
  auto* backup = static_cast<QCheckBox*>(Control(1142));
  if (QWidget* seconds = Control(2126); seconds && backup) seconds->setEnabled(backup->isChecked());
}

void OptionsPage::Load() {
  for (std::size_t i = 0; i < colourBoxes_.size(); ++i)
    PaintColourBox(*colourBoxes_[i], options_.*(table_.colours[i].option));
  for (std::size_t i = 0; i < integers_.size(); ++i) {
    integers_[i]->setValue(ShownValue(table_.integers[i], options_.*(table_.integers[i].option)));
  }
  for (std::size_t i = 0; i < checks_.size(); ++i) checks_[i]->setChecked(options_.*(table_.checks[i].option) != 0);
  for (std::size_t i = 0; i < choices_.size(); ++i) choices_[i]->setCurrentIndex(options_.*(table_.choices[i].option));
  if (fontName_) {
    const QString face = QString::fromStdString(options_.NomeFontEditView);
    // A stored face missing from the list is added so that it can be selected, and Store then
    // keeps its name.
    if (!face.isEmpty() && fontName_->findText(face) < 0) fontName_->addItem(face);
    if (!face.isEmpty()) fontName_->setCurrentIndex(fontName_->findText(face));
    fontStyle_->setCurrentIndex(options_.StileTestoEditView);
    fontHeight_->setValue(options_.AltezzaTestoEditView);
  }
  if (textHeight_) textHeight_->setValue(options_.AltezzaTestoDefault);
  if (materialColour_) materialColour_->setValue(options_.iCamMaterialBlockColor);
  if (transparency_) transparency_->setCurrentIndex(TransparencyRow(options_.CamMaterialBlockTransparency));
  // Only the value 1 selects the 'Enter' button; any other value shows the menu button, and the
  // next Store writes it as 0.
  if (alwaysMenu_) (options_.APPLICA_RIGHTCLICK_ENTER == 1 ? enterOnClick_ : alwaysMenu_)->setChecked(true);
  if (linePattern_) linePattern_->setValue(session_.LinePatternLength());
  // Setting a check box to the state it already has emits no signal, so the dependent edits are
  // brought into line here.
  UpdateEnabling();
}

// Writes back the controls that do not update the options as they change; colours and transparency
// have already been written. The line pattern length goes to the session instead of the options.
void OptionsPage::Store() {
  for (std::size_t i = 0; i < integers_.size(); ++i) {
    // The rule is applied to the option, not to the edit. Typing 5 for the autosnap size stores 3,
    // and the edit shows 6 only after the next Load.
    options_.*(table_.integers[i].option) = StoredValue(table_.integers[i], integers_[i]->value());
  }
  for (std::size_t i = 0; i < checks_.size(); ++i)
    options_.*(table_.checks[i].option) = checks_[i]->isChecked() ? 1 : 0;
  for (std::size_t i = 0; i < choices_.size(); ++i) options_.*(table_.choices[i].option) = choices_[i]->currentIndex();
  if (fontName_) {
    // With no face selected the index is -1, and the stored name is kept.
    if (fontName_->currentIndex() >= 0) options_.NomeFontEditView = fontName_->currentText().toStdString();
    options_.StileTestoEditView = fontStyle_->currentIndex();
    options_.AltezzaTestoEditView = StoredFontHeight(fontHeight_->value());
  }
  if (textHeight_) options_.AltezzaTestoDefault = textHeight_->value();
  if (materialColour_) options_.iCamMaterialBlockColor = materialColour_->value();
  if (alwaysMenu_) options_.APPLICA_RIGHTCLICK_ENTER = enterOnClick_->isChecked() ? 1 : 0;
  if (linePattern_) session_.SetLinePatternLength(linePattern_->value());
}

// Load refreshes every control from the options, so values typed but not yet stored are dropped,
// even for fields that the reset list does not name.
void OptionsPage::OnReset() {
  ResetPage(table_, options_);
  Load();
}

}  // namespace optionsheets
