// The wizard's general-settings page (see GeneralPage.h): a form of the project's name,
// description and first-planform numbers, with the "Stl Preview settings" button.
#include "wingui/wizard/GeneralPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

#include "app/controls/EditControls.h"
#include "app/help/ContextHelp.h"
#include "app/shell/AppGlobals.h"
#include "preview3d/stlpreview/DialStlPreviewSettings.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/wizard/WizardSheet.h"

namespace wingui {

namespace {

constexpr const char* kDefaultUnit = "mm";
// Lines of text the description box shows; a longer description scrolls.
constexpr int kDescriptionLines = 5;

// The id also becomes the object name, in decimal, and Control() finds a widget by comparing that
// name.
void Identify(QWidget* control, int id) {
  app::SetControlId(*control, id);
  control->setObjectName(QString::number(id));
}

// The project keeps CR LF line breaks in its description; the edit works with LF.
QString VisibleDescription(const std::string& text) { return QString::fromStdString(text).remove(QLatin1Char('\r')); }
// Existing CRs are removed first, so a line break that already is CR LF does not end up as CR CR
// LF: "a\nb" and "a\r\nb" both give "a\r\nb". The work is done on a copy because remove and
// replace change the string in place.
std::string ProjectDescription(const QString& text) {
  return QString(text).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

// A number edit at its own width, with its unit label beside it.
QHBoxLayout* WithUnit(QWidget* edit, QLabel* unit, QWidget* after = nullptr) {
  // The row is created without a parent; the form takes ownership when the row is added. The
  // stretch at the end takes the spare width, which would otherwise widen the edit.
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  if (unit != nullptr) row->addWidget(unit);
  if (after != nullptr) row->addWidget(after);
  row->addStretch(1);
  return row;
}

}  // namespace

CProgettoPageGen::CProgettoPageGen(QWidget* parent) : CProgettoPageBase(wing::kGeneralPage, parent) {
  QWidget* area = Content();
  // The rows keep their own heights; the page's room left over stays below them.
  auto* column = new QVBoxLayout(area);
  auto* form = new QFormLayout;
  column->addLayout(form);
  column->addStretch(1);
  nome_ = new QLineEdit(area);
  description_ = new QPlainTextEdit(area);
  length_ = new CEditLengthPos(area);
  distance_ = new CEditLengthPos(area);
  chord_ = new CEditLengthPos(area);
  panels_ = new QLineEdit(area);
  wingTip_ = new QCheckBox(tr("Apply the wingtip"), area);
  tipWidth_ = new CEditLengthPos(area);
  stlSettings_ = new QPushButton(tr("STL preview settings..."), area);
  // The loop variable is a reference to the pointer, so each new label is stored in the array
  // itself.
  for (QLabel*& unit : unit_) unit = new QLabel(area);
  // A few lines high, so that the wing's sizes below stay in view on the page.
  description_->setFixedHeight(
      description_->fontMetrics().lineSpacing() * kDescriptionLines +
      2 * (description_->frameWidth() + static_cast<int>(std::ceil(description_->document()->documentMargin()))));
  Identify(nome_, kIdProjectName);
  Identify(description_, kIdDescription);
  Identify(length_, kIdLength);
  Identify(distance_, kIdHalfWingDistance);
  Identify(chord_, kIdRootChord);
  Identify(panels_, kIdPanelCount);
  Identify(wingTip_, kIdApplyWingTip);
  Identify(tipWidth_, kIdWingTipLength);
  Identify(stlSettings_, kIdStlSettings);

  form->addRow(tr("Project name :"), nome_);
  form->addRow(tr("Description :"), description_);
  form->addRow(tr("Half-wing length :"), WithUnit(length_, unit_[0]));
  form->addRow(tr("Distance between half-wings :"), WithUnit(distance_, unit_[1]));
  form->addRow(tr("Root Chord length :"), WithUnit(chord_, unit_[2]));
  form->addRow(tr("Number of panels:"), WithUnit(panels_, nullptr));
  // The check box stands in the label column, so the switch and the width it governs share one
  // row.
  form->addRow(wingTip_, WithUnit(tipWidth_, unit_[3], new QLabel(tr("wide"), area)));
  auto* line = new QFrame(area);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  form->addRow(line);
  // The button keeps the width of its text; the rest of the row stays empty.
  auto* stlRow = new QHBoxLayout;
  stlRow->addWidget(stlSettings_);
  stlRow->addStretch(1);
  form->addRow(stlRow);

  // textChanged is also emitted when code sets the text, so the handlers behind it test pronto_.
  // Length, chord, panel count and tip width have no handler of their own: they are read along
  // with the others, at the latest when the page is left.
  connect(nome_, &QLineEdit::textChanged, this, [this] { ChangedText(); });
  connect(description_, &QPlainTextEdit::textChanged, this, [this] { ChangedText(); });
  connect(distance_, &QLineEdit::textChanged, this, [this] { ChangedDistance(); });
  // clicked comes only from the user, not from setChecked, so filling the page does not run this;
  // OnSetActive sets the width's state itself.
  connect(wingTip_, &QCheckBox::clicked, this, [this](bool on) { tipWidth_->setEnabled(on); });
  connect(stlSettings_, &QPushButton::clicked, this, [this] {
    if (Sheet() == nullptr) return;
    CDialStlPreviewSettings dialog(&Sheet()->Progetto());
    dialog.exec();
  });
}

CProgettoPageGen::~CProgettoPageGen() = default;

void CProgettoPageGen::Inizializza(CProjectSheet* sheet) {
  CProgettoPageBase::Inizializza(sheet);
  // The base class takes the sheet first; the logic is then bound to that sheet's project. The
  // unit object may be absent, in which case a null pointer is passed.
  logic_ = std::make_unique<GeneralPageLogic>(sheet->Progetto(), g_pUnitaMisura.get());
}

void CProgettoPageGen::OnSetActive() {
  if (logic_ == nullptr) return;
  // While this is false the change handlers and LeggiValori do nothing, so a half-filled form is
  // not read back into the project.
  pronto_ = false;
  ShowFields(logic_->FieldsToShow());
  // The unit is fetched on every activation, so the labels follow a unit changed since the last
  // visit.
  const QString unit = QString::fromStdString(g_pUnitaMisura ? g_pUnitaMisura->GetUnitAbbrev() : kDefaultUnit);
  for (QLabel* label : unit_) label->setText(unit);
  const bool editable = logic_->EditableNumbers();
  // Name, description and distance are not in this list: they stay editable when the other numbers
  // are locked.
  for (QWidget* number : {static_cast<QWidget*>(length_), static_cast<QWidget*>(chord_), static_cast<QWidget*>(panels_),
                          static_cast<QWidget*>(wingTip_)})
    number->setEnabled(editable);
  // This reads the check box, so it has to come after ShowFields. The width needs both conditions:
  // editable numbers and the wing tip switched on.
  tipWidth_->setEnabled(editable && wingTip_->isChecked());
  CProgettoPageBase::OnSetActive();
  Sheet()->Logic().SetPageModified(Passo(), logic_->ModifiedOnActivation());
  pronto_ = true;
  // A name refused on the way forward is typed here again.
  if (nome_->text().isEmpty()) nome_->setFocus();
}

void CProgettoPageGen::OnKillActive() {
  // The fields go to the logic before the base class handles the leaving, so it already finds the
  // project up to date.
  LeggiValori();
  CProgettoPageBase::OnKillActive();
}

void CProgettoPageGen::LeggiValori() {
  // All fields are handed over together, as text; what to make of an empty or half-typed number is
  // left to the logic.
  if (logic_ != nullptr && pronto_) logic_->Leggi(Fields());
}

// The search covers nested children too and returns null when no control has this id.
QWidget* CProgettoPageGen::Control(int id) const {
  for (QWidget* control : Content()->findChildren<QWidget*>())
    if (control->objectName() == QString::number(id)) return control;
  return nullptr;
}

void CProgettoPageGen::ShowFields(const GeneralPageFields& f) {
  // These three are the fields whose textChanged is connected. The blockers last until the
  // function returns, so showing the project's values does not count as an edit.
  const QSignalBlocker b1(nome_), b2(description_), b3(distance_);
  nome_->setText(QString::fromStdString(f.nome));
  description_->setPlainText(VisibleDescription(f.descriptionText));
  length_->setText(QString::fromStdString(f.length));
  distance_->setText(QString::fromStdString(f.distanza));
  chord_->setText(QString::fromStdString(f.chord));
  panels_->setText(QString::fromStdString(f.pannelli));
  wingTip_->setChecked(f.applyWingTip != 0);
  tipWidth_->setText(QString::fromStdString(f.wingTip));
}

GeneralPageFields CProgettoPageGen::Fields() const {
  GeneralPageFields f;
  f.nome = nome_->text().toStdString();
  // The line breaks are turned back to the project's form here, the reverse of what ShowFields
  // does.
  f.descriptionText = ProjectDescription(description_->toPlainText());
  f.length = length_->text().toStdString();
  f.distanza = distance_->text().toStdString();
  f.chord = chord_->text().toStdString();
  f.pannelli = panels_->text().toStdString();
  f.wingTip = tipWidth_->text().toStdString();
  f.applyWingTip = wingTip_->isChecked() ? 1 : 0;
  return f;
}

// Runs at every keystroke in the name or description: it marks the project itself as changed, then
// stores the whole form, not just the edited field.
void CProgettoPageGen::ChangedText() {
  if (!pronto_ || Sheet() == nullptr) return;
  Sheet()->Progetto().Modificato = 1;
  LeggiValori();
}

// Unlike the texts, a new distance marks this page as modified in the sheet's logic, before the
// values are read.
void CProgettoPageGen::ChangedDistance() {
  if (!pronto_ || Sheet() == nullptr) return;
  Sheet()->Logic().SetPageModified(Passo(), 1);
  LeggiValori();
}

}  // namespace wingui
