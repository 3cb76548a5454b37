// The mold wizard's sheet: the page stack with Back, Next, Finish and Cancel below it, placed over
// the screen's available area, Cancel and the close box confirmed before the wizard ends.
#include "wingui/mold/MoldWizardSheet.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/Message.h"
#include "platform/StringTable.h"

namespace wingui {

namespace {
constexpr int kMargine = 10;  // pixels: the sheet's place from the screen's corner
}  // namespace

CWizardMoldSheet::CWizardMoldSheet(CProgetto* project, QWidget* parent) : QDialog(parent) {
  state_.project = project;
  setWindowTitle(QString::fromStdString(platform::LoadString(platform::kStrMoldWizardCaption)));
  stack_ = new QStackedWidget(this);
  back_ = new QPushButton(QStringLiteral("< &Back"), this);
  next_ = new QPushButton(QStringLiteral("&Next >"), this);
  finish_ = new QPushButton(QStringLiteral("&Finish"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  for (QPushButton* b : {back_, next_, finish_, cancel_}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {back_, next_, finish_, cancel_}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(stack_, 1);
  main->addLayout(buttons);
  connect(back_, &QPushButton::clicked, this, [this] { Indietro(); });
  connect(next_, &QPushButton::clicked, this, [this] { Avanti(); });
  connect(finish_, &QPushButton::clicked, this, [this] { Fine(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  SetWizardButtons(0);
}

CWizardMoldSheet::~CWizardMoldSheet() = default;

void CWizardMoldSheet::AggiungiPagina(CMoldWizardPage* page) {
  if (page == nullptr) return;
  pages_.push_back(page);
  stack_->addWidget(page);
}

CMoldWizardPage* CWizardMoldSheet::Pagina(int index) const {
  return index >= 0 && index < NumeroPagine() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void CWizardMoldSheet::SetWizardButtons(int buttons) {
  back_->setEnabled((buttons & kWizardIndietro) != 0);
  next_->setVisible((buttons & kWizardFine) == 0);
  next_->setEnabled((buttons & kWizardAvanti) != 0);
  finish_->setVisible((buttons & kWizardFine) != 0);
  finish_->setEnabled((buttons & kWizardFine) != 0);
}

void CWizardMoldSheet::MostraPagina(int index) {
  CMoldWizardPage* page = Pagina(index);
  if (page == nullptr) return;
  if (CMoldWizardPage* old = Pagina(active_); old != nullptr && old != page) old->OnKillActive();
  active_ = index;
  stack_->setCurrentWidget(page);
  page->OnSetActive();
}

void CWizardMoldSheet::Indietro() {
  if (active_ <= 0) return;
  if (CMoldWizardPage* page = Pagina(active_)) page->OnWizardBack();
  MostraPagina(active_ - 1);
}

void CWizardMoldSheet::Avanti() {
  CMoldWizardPage* page = Pagina(active_);
  if (page == nullptr || active_ + 1 >= NumeroPagine()) return;
  if (page->OnWizardNext()) MostraPagina(active_ + 1);
}

void CWizardMoldSheet::Fine() {
  CMoldWizardPage* page = Pagina(active_);
  if (page == nullptr || !page->OnWizardFinish()) return;
  page->OnKillActive();
  accept();
}

bool CWizardMoldSheet::ConfirmExit() {
  return platform::ShowMessage(platform::kStrMoldWizardConfirmExit, platform::MessageButtons::YesNo,
                               platform::MessageAnswer::No,
                               platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

void CWizardMoldSheet::reject() {
  if (!ConfirmExit()) return;
  if (CMoldWizardPage* page = Pagina(active_)) page->OnKillActive();
  QDialog::reject();
}

void CWizardMoldSheet::Avvia() {
  if (active_ >= 0) return;  // already placed and started
  if (const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    setGeometry(area.left() + kMargine, area.top() + kMargine, area.width() - 2 * kMargine,
                area.height() - 2 * kMargine);
  }
  MostraPagina(0);
}

void CWizardMoldSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Avvia();
}

}  // namespace wingui
