// The project wizard's window (see WizardSheet.h): page stack, wizard buttons, status bar, exit.
#include "wingui/wizard/WizardSheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/StringTable.h"
#include "wingui/wizard/WizardNavigation.h"
#include "wingui/wizard/WizardPage.h"

namespace wingui {

namespace {
// On its first showing the sheet takes the screen but this margin on every side.
constexpr int kMargineSchermo = 10;
}  // namespace

CProgettoSheet::CProgettoSheet(std::unique_ptr<CProgetto> project, QWidget* parent)
    : QDialog(parent), project_(std::move(project)), logic_(*project_) {
  setWindowTitle(QString::fromStdString(platform::LoadString(platform::kStrWizardCaption)));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargineSchermo, kMargineSchermo + kAltezzaBarraStato, kMargineSchermo, kMargineSchermo);
  stack_ = new QStackedWidget;
  // On a screen smaller than a page needs (or with longer texts) the page scrolls rather than
  // reaching past the screen's edges.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(stack_);
  layout->addWidget(scroll, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  back_ = new QPushButton(tr("< &Back"), this);
  next_ = new QPushButton(tr("&Next >"), this);
  finish_ = new QPushButton(tr("&Finish"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  for (QPushButton* b : {back_, next_, finish_, cancel_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(back_, &QPushButton::clicked, this, [this] { Vai(project_->PaginaAttiva - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { Vai(project_->PaginaAttiva + 1); });
  connect(finish_, &QPushButton::clicked, this, [this] { Fine(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

CProgettoSheet::~CProgettoSheet() = default;

void CProgettoSheet::AggiungiPagina(CProgettoPageBase* page) {
  page->setParent(stack_);
  pages_.push_back(page);
  stack_->addWidget(page);
  page->Inizializza(this);
}

void CProgettoSheet::Avvia() {
  while (static_cast<int>(pages_.size()) < wing::kPageCount)
    AggiungiPagina(new CProgettoPageBase(static_cast<int>(pages_.size())));
  MostraPaginaAttiva();
}

CProgettoPageBase* CProgettoSheet::Pagina(int index) const {
  return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

int CProgettoSheet::Vai(int target) {
  if (CProgettoPageBase* page = Pagina(project_->PaginaAttiva)) page->OnKillActive();
  logic_.Vai(target);
  MostraPaginaAttiva();
  return project_->PaginaAttiva;
}

void CProgettoSheet::ImpostaExpertMode(int on) {
  logic_.ImpostaExpertMode(on);
  if (CProgettoPageBase* page = Pagina(project_->PaginaAttiva)) page->MostraPulsantiPassi();
}

void CProgettoSheet::ImpostaPasso(int colour) {
  project_->Passo = colour;
  repaint(QRect(0, 0, width(), kAltezzaBarraStato));
}

int CProgettoSheet::SalvaDatiAttuali() { return logic_.SalvaDatiAttuali(); }

void CProgettoSheet::reject() {
  if (CProgettoPageBase* page = Pagina(project_->PaginaAttiva)) page->OnKillActive();
  if (logic_.ConfermaUscita()) {
    QDialog::reject();
    return;
  }
  MostraPaginaAttiva();
}

void CProgettoSheet::Fine() {
  CProgettoPageBase* page = Pagina(project_->PaginaAttiva);
  if (page == nullptr) return;
  page->OnKillActive();
  if (page->OnWizardFinish()) accept();
}

void CProgettoSheet::MostraPaginaAttiva() {
  if (CProgettoPageBase* page = Pagina(project_->PaginaAttiva)) {
    stack_->setCurrentWidget(page);
    page->OnSetActive();
  }
  const int bits = logic_.BottoniAttivi();
  back_->setEnabled((bits & kBottoneIndietro) != 0);
  next_->setVisible((bits & kBottoneFine) == 0);
  next_->setEnabled((bits & kBottoneAvanti) != 0);
  finish_->setVisible((bits & kBottoneFine) != 0);
  update();
}

void CProgettoSheet::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  const ColoreRgb c = ColoreBarraStato(logic_.ColoreStato());
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width(), kAltezzaBarraStato), QColor(c.r, c.g, c.b));
}

void CProgettoSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (placed_) return;
  placed_ = true;
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    setGeometry(area.adjusted(kMargineSchermo, kMargineSchermo, -kMargineSchermo, -kMargineSchermo));
  }
}

}  // namespace wingui
