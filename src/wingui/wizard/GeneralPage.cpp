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

#include "app/controls/EditControls.h"
#include "app/help/ContextHelp.h"
#include "app/settings/UnitaMisura.h"
#include "app/shell/AppGlobals.h"
#include "preview3d/DialStlPreviewSettings.h"
#include "wingui/wizard/WizardSheet.h"

namespace wingui {

namespace {

constexpr const char* kUnitaPredefinita = "mm";

void Identifica(QWidget* control, int id) {
  SetControlId(*control, id);
  control->setObjectName(QString::number(id));
}

// The project keeps CR LF line breaks in its description; the edit works with LF.
QString DescrizioneVisibile(const std::string& text) {
  return QString::fromStdString(text).remove(QLatin1Char('\r'));
}
std::string DescrizioneProgetto(const QString& text) {
  return QString(text).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

// A number edit at its own width, with its unit label beside it.
QHBoxLayout* ConUnita(QWidget* edit, QLabel* unit, QWidget* after = nullptr) {
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  if (unit != nullptr) row->addWidget(unit);
  if (after != nullptr) row->addWidget(after);
  row->addStretch(1);
  return row;
}

}  // namespace

CProgettoPageGen::CProgettoPageGen(QWidget* parent) : CProgettoPageBase(wing::kGeneralPage, parent) {
  QWidget* area = Contenuto();
  auto* form = new QFormLayout(area);
  nome_ = new QLineEdit(area);
  descrizione_ = new QPlainTextEdit(area);
  lunghezza_ = new CEditLengthPos(area);
  distanza_ = new CEditLengthPos(area);
  corda_ = new CEditLengthPos(area);
  pannelli_ = new QLineEdit(area);
  wingTip_ = new QCheckBox(tr("Apply the wingtip"), area);
  larghezzaTip_ = new CEditLengthPos(area);
  impostazioniStl_ = new QPushButton(tr("STL preview settings..."), area);
  for (QLabel*& unit : unita_) unit = new QLabel(area);
  Identifica(nome_, kIdNomeProgetto);
  Identifica(descrizione_, kIdDescrizione);
  Identifica(lunghezza_, kIdLunghezza);
  Identifica(distanza_, kIdDistanzaSemiali);
  Identifica(corda_, kIdCordaRoot);
  Identifica(pannelli_, kIdNumPannelli);
  Identifica(wingTip_, kIdApplicaWingTip);
  Identifica(larghezzaTip_, kIdLunghezzaWingTip);
  Identifica(impostazioniStl_, kIdImpostazioniStl);

  form->addRow(tr("Project name :"), nome_);
  form->addRow(tr("Description :"), descrizione_);
  form->addRow(tr("Half-wing length :"), ConUnita(lunghezza_, unita_[0]));
  form->addRow(tr("Distance between half-wings :"), ConUnita(distanza_, unita_[1]));
  form->addRow(tr("Root Chord length :"), ConUnita(corda_, unita_[2]));
  form->addRow(tr("Number of panels:"), ConUnita(pannelli_, nullptr));
  form->addRow(wingTip_, ConUnita(larghezzaTip_, unita_[3], new QLabel(tr("wide"), area)));
  auto* line = new QFrame(area);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  form->addRow(line);
  // The button keeps the width of its text; the rest of the row stays empty.
  auto* stlRow = new QHBoxLayout;
  stlRow->addWidget(impostazioniStl_);
  stlRow->addStretch(1);
  form->addRow(stlRow);

  connect(nome_, &QLineEdit::textChanged, this, [this] { TestoCambiato(); });
  connect(descrizione_, &QPlainTextEdit::textChanged, this, [this] { TestoCambiato(); });
  connect(distanza_, &QLineEdit::textChanged, this, [this] { DistanzaCambiata(); });
  connect(wingTip_, &QCheckBox::clicked, this, [this](bool on) { larghezzaTip_->setEnabled(on); });
  connect(impostazioniStl_, &QPushButton::clicked, this, [this] {
    if (Sheet() == nullptr) return;
    CDialStlPreviewSettings dialog(&Sheet()->Progetto());
    dialog.exec();
  });
}

CProgettoPageGen::~CProgettoPageGen() = default;

void CProgettoPageGen::Inizializza(CProgettoSheet* sheet) {
  CProgettoPageBase::Inizializza(sheet);
  logic_ = std::make_unique<LogicaPaginaGen>(sheet->Progetto(), g_pUnitaMisura.get());
}

void CProgettoPageGen::OnSetActive() {
  if (logic_ == nullptr) return;
  pronto_ = false;
  MostraCampi(logic_->Mostra());
  const QString unit = QString::fromStdString(g_pUnitaMisura ? g_pUnitaMisura->GetUnitAbbrev() : kUnitaPredefinita);
  for (QLabel* label : unita_) label->setText(unit);
  const bool editable = logic_->NumeriModificabili();
  for (QWidget* number : {static_cast<QWidget*>(lunghezza_), static_cast<QWidget*>(corda_),
                          static_cast<QWidget*>(pannelli_), static_cast<QWidget*>(wingTip_)})
    number->setEnabled(editable);
  larghezzaTip_->setEnabled(editable && wingTip_->isChecked());
  CProgettoPageBase::OnSetActive();
  Sheet()->Logica().ImpostaModificata(Passo(), logic_->ModificataAllAttivazione());
  pronto_ = true;
  // A name refused on the way forward is typed here again.
  if (nome_->text().isEmpty()) nome_->setFocus();
}

void CProgettoPageGen::OnKillActive() {
  LeggiValori();
  CProgettoPageBase::OnKillActive();
}

void CProgettoPageGen::LeggiValori() {
  if (logic_ != nullptr && pronto_) logic_->Leggi(Campi());
}

QWidget* CProgettoPageGen::Controllo(int id) const {
  for (QWidget* control : Contenuto()->findChildren<QWidget*>())
    if (control->objectName() == QString::number(id)) return control;
  return nullptr;
}

void CProgettoPageGen::MostraCampi(const CampiPaginaGen& f) {
  const QSignalBlocker b1(nome_), b2(descrizione_), b3(distanza_);
  nome_->setText(QString::fromStdString(f.nome));
  descrizione_->setPlainText(DescrizioneVisibile(f.descrizione));
  lunghezza_->setText(QString::fromStdString(f.lunghezza));
  distanza_->setText(QString::fromStdString(f.distanza));
  corda_->setText(QString::fromStdString(f.corda));
  pannelli_->setText(QString::fromStdString(f.pannelli));
  wingTip_->setChecked(f.applicaWingTip != 0);
  larghezzaTip_->setText(QString::fromStdString(f.wingTip));
}

CampiPaginaGen CProgettoPageGen::Campi() const {
  CampiPaginaGen f;
  f.nome = nome_->text().toStdString();
  f.descrizione = DescrizioneProgetto(descrizione_->toPlainText());
  f.lunghezza = lunghezza_->text().toStdString();
  f.distanza = distanza_->text().toStdString();
  f.corda = corda_->text().toStdString();
  f.pannelli = pannelli_->text().toStdString();
  f.wingTip = larghezzaTip_->text().toStdString();
  f.applicaWingTip = wingTip_->isChecked() ? 1 : 0;
  return f;
}

void CProgettoPageGen::TestoCambiato() {
  if (!pronto_ || Sheet() == nullptr) return;
  Sheet()->Progetto().Modificato = 1;
  LeggiValori();
}

void CProgettoPageGen::DistanzaCambiata() {
  if (!pronto_ || Sheet() == nullptr) return;
  Sheet()->Logica().ImpostaModificata(Passo(), 1);
  LeggiValori();
}

}  // namespace wingui
