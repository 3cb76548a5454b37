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

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace wingui {

namespace {
constexpr int kMargin = 10;  // pixels: the sheet's place from the screen's corner
}  // namespace

CWizardMoldSheet::CWizardMoldSheet(CProgetto* project, QWidget* parent) : QDialog(parent) {
  state_.project = project;
  setWindowTitle(QString::fromStdString(platform::LoadString(platform::kStrMoldWizardCaption)));
  stack_ = new QStackedWidget(this);
  back_ = new QPushButton(QStringLiteral("< &Back"), this);
  next_ = new QPushButton(QStringLiteral("&Next >"), this);
  finish_ = new QPushButton(QStringLiteral("&Finish"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  // Auto-default buttons in a dialog react to Enter, so Enter typed in a page's edit field could
  // otherwise move the wizard.
  for (QPushButton* b : {back_, next_, finish_, cancel_}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {back_, next_, finish_, cancel_}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(stack_, 1);
  main->addLayout(buttons);
  connect(back_, &QPushButton::clicked, this, [this] { Back(); });
  connect(next_, &QPushButton::clicked, this, [this] { Next(); });
  connect(finish_, &QPushButton::clicked, this, [this] { Fine(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // No page is active yet, so Back and Next start disabled and Finish hidden; each page asks for
  // its own buttons in OnSetActive.
  SetWizardButtons(0);
}

CWizardMoldSheet::~CWizardMoldSheet() = default;

void CWizardMoldSheet::AddPage(CMoldWizardPage* page) {
  if (page == nullptr) return;
  pages_.push_back(page);
  stack_->addWidget(page);
}

// An index out of range gives null, including the -1 that active_ holds before the first page;
// ShowPage, Next and reject rely on this.
CMoldWizardPage* CWizardMoldSheet::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

// Next and Finish exclude each other: kWizardBack | kWizardFine (1 + 4 = 5) enables Back, hides
// Next and shows Finish enabled.
void CWizardMoldSheet::SetWizardButtons(int buttons) {
  back_->setEnabled((buttons & kWizardBack) != 0);
  next_->setVisible((buttons & kWizardFine) == 0);
  next_->setEnabled((buttons & kWizardNext) != 0);
  finish_->setVisible((buttons & kWizardFine) != 0);
  finish_->setEnabled((buttons & kWizardFine) != 0);
}

void CWizardMoldSheet::ShowPage(int index) {
  CMoldWizardPage* page = Page(index);
  if (page == nullptr) return;
  // The old page lets go while active_ still names it; showing the same page again runs only its
  // OnSetActive.
  if (CMoldWizardPage* old = Page(active_); old != nullptr && old != page) old->OnKillActive();
  active_ = index;
  stack_->setCurrentWidget(page);
  // Comes last, so the page finds itself already active and current in the stack.
  page->OnSetActive();
}

void CWizardMoldSheet::Back() {
  if (active_ <= 0) return;
  if (CMoldWizardPage* page = Page(active_)) page->OnWizardBack();
  ShowPage(active_ - 1);
}

// On the last page this returns before OnWizardNext runs; a false from OnWizardNext leaves the
// page active, without OnKillActive.
void CWizardMoldSheet::Next() {
  CMoldWizardPage* page = Page(active_);
  if (page == nullptr || active_ + 1 >= PageCount()) return;
  if (page->OnWizardNext()) ShowPage(active_ + 1);
}

void CWizardMoldSheet::Fine() {
  CMoldWizardPage* page = Page(active_);
  if (page == nullptr || !page->OnWizardFinish()) return;
  // Accepting does not pass through ShowPage, so the last page must be released here.
  page->OnKillActive();
  accept();
}

bool CWizardMoldSheet::ConfirmExit() {
  return platform::ShowMessage(platform::kStrMoldWizardConfirmExit, platform::MessageButtons::YesNo,
                               platform::MessageAnswer::No,
                               platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

// QDialog routes Escape and the close box here as well, so one question covers every way of
// cancelling; on No the page stays untouched.
void CWizardMoldSheet::reject() {
  if (!ConfirmExit()) return;
  if (CMoldWizardPage* page = Page(active_)) page->OnKillActive();
  QDialog::reject();
}

void CWizardMoldSheet::Start() {
  // active_ turns non-negative with the first page shown, so the later call from showEvent neither
  // moves the sheet nor activates page 0 twice.
  if (active_ >= 0) return;  // already placed and started
  if (const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // An area of 1920 x 1040 at (0, 0) gives a sheet of 1900 x 1020 at (10, 10).
    setGeometry(area.left() + kMargin, area.top() + kMargin, area.width() - 2 * kMargin, area.height() - 2 * kMargin);
  }
  ShowPage(0);
}

void CWizardMoldSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Start();
}

}  // namespace wingui
