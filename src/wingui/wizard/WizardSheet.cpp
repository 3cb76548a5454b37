// The project wizard's window (see WizardSheet.h): page stack, wizard buttons, status bar, exit.
#include "wingui/wizard/WizardSheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <iterator>

#include "app/help/ContextHelp.h"
#include "platform/strings/StringTable.h"
#include "wingui/wizard/WizardNavigation.h"
#include "wingui/wizard/WizardPage.h"

namespace wingui {

namespace {
// On its first showing the sheet takes the screen but this margin on every side.
constexpr int kScreenMargin = 10;
// The help topic of each page, in page order: its own page of the manual.
constexpr int kPageHelpTemplates[] = {104, 562, 563, 565, 573, 489};
// ShowHelp indexes the table by page number, so adding a page without its help topic stops the
// build here.
static_assert(std::size(kPageHelpTemplates) == wing::kPageCount);
}  // namespace

// The logic works on the project owned by project_, so project_ must be declared before logic_ in
// the class: members are initialised in declaration order, whatever this list says.
CProjectSheet::CProjectSheet(std::unique_ptr<CProgetto> project, QWidget* parent)
    : QDialog(parent), project_(std::move(project)), logic_(*project_) {
  setWindowTitle(QString::fromStdString(platform::LoadString(platform::kStrWizardCaption)));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  // The top margin is 10 + 3 = 13 pixels, which keeps the child widgets off the strip where
  // paintEvent draws the status bar.
  layout->setContentsMargins(kScreenMargin, kScreenMargin + kStatusBarHeight, kScreenMargin, kScreenMargin);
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
  help_ = new QPushButton(tr("Help"), this);
  for (QPushButton* b : {back_, next_, finish_, cancel_, help_}) {
    // In a dialog, Enter presses an auto-default button. With this off, Enter in a page's field
    // does not change the page or end the wizard.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  // The active page is read when the button is clicked, not when it is connected. On page 2 Back
  // asks for 1 and Next for 3.
  connect(back_, &QPushButton::clicked, this, [this] { Go(project_->PaginaAttiva - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { Go(project_->PaginaAttiva + 1); });
  connect(finish_, &QPushButton::clicked, this, [this] { Fine(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void CProjectSheet::ShowHelp() const {
  const int page = project_->PaginaAttiva;
  MostraArgomentoAiuto(page >= 0 && page < wing::kPageCount ? kPageHelpTemplates[page] : kPageHelpTemplates[0]);
}

void CProjectSheet::keyPressEvent(QKeyEvent* event) {
  // F1 anywhere on the wizard (a control that does not take the key passes it here).
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    event->accept();
    return;
  }
  // The other keys keep their dialog meaning. Escape, for one, reaches reject() and so gets the
  // same exit question as Cancel.
  QDialog::keyPressEvent(event);
}

CProjectSheet::~CProjectSheet() = default;

// The stack becomes the page's parent and deletes it with itself, so the caller must not. The
// page's index is its place in the order of calls. Inizializza comes last because it already reads
// the project through the sheet.
void CProjectSheet::AddPage(CProgettoPageBase* page) {
  page->setParent(stack_);
  pages_.push_back(page);
  stack_->addWidget(page);
  page->Inizializza(this);
}

void CProjectSheet::Start() {
  // The next free index is the current number of pages: after four calls of AddPage, plain pages
  // are made for steps 4 and 5.
  while (static_cast<int>(pages_.size()) < wing::kPageCount)
    AddPage(new CProgettoPageBase(static_cast<int>(pages_.size())));
  ShowActivePage();
}

// Gives null for an index without a page, including every index before the first AddPage, so
// callers test the result.
CProgettoPageBase* CProjectSheet::Page(int index) const {
  return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

int CProjectSheet::Go(int target) {
  // Must come before the logic's Go, which works on the project: the values still in the controls
  // would otherwise be missing from it.
  if (CProgettoPageBase* page = Page(project_->PaginaAttiva)) page->OnKillActive();
  logic_.Go(target);
  ShowActivePage();
  // The logic decides which page is active afterwards, so the index is read back and the caller
  // should not assume it equals target.
  return project_->PaginaAttiva;
}

void CProjectSheet::SetExpertMode(int on) {
  logic_.SetExpertMode(on);
  // Only the active page is refreshed. The others read the mode again when they are activated,
  // through OnSetActive.
  if (CProgettoPageBase* page = Page(project_->PaginaAttiva)) page->MostraPulsantiPassi();
}

void CProjectSheet::ImpostaPasso(int colour) {
  project_->Passo = colour;
  // repaint draws at once instead of waiting for the event loop, so the colour shows even when
  // longer work follows in the same call. Only the bar's strip is redrawn.
  repaint(QRect(0, 0, width(), kStatusBarHeight));
}

int CProjectSheet::SalvaDatiAttuali() { return logic_.SalvaDatiAttuali(); }

void CProjectSheet::reject() {
  // The controls' values go into the project before the exit question, so whatever that question
  // decides or saves includes the last edits.
  if (CProgettoPageBase* page = Page(project_->PaginaAttiva)) page->OnKillActive();
  if (logic_.ConfermaUscita()) {
    QDialog::reject();
    return;
  }
  // The user stays. The page was already left by OnKillActive, so it is activated again and its
  // controls are filled from the project.
  ShowActivePage();
}

void CProjectSheet::Fine() {
  CProgettoPageBase* page = Page(project_->PaginaAttiva);
  if (page == nullptr) return;
  // The finish step saves the project, so the values have to be taken from the controls first.
  // accept() then makes exec return Accepted, which OpenWizard reports as finished; when the page
  // answers false, the dialog stays open.
  page->OnKillActive();
  if (page->OnWizardFinish()) accept();
}

void CProjectSheet::ShowActivePage() {
  if (CProgettoPageBase* page = Page(project_->PaginaAttiva)) {
    stack_->setCurrentWidget(page);
    page->OnSetActive();
  }
  // Next and Finish share one place, and the End bit picks which is visible. Bits 5 (Back and End)
  // hide Next and show Finish; bits 2 (Next alone) show Next and disable Back.
  const int bits = logic_.ActiveButtons();
  back_->setEnabled((bits & kBackButton) != 0);
  next_->setVisible((bits & kEndButton) == 0);
  next_->setEnabled((bits & kNextButton) != 0);
  finish_->setVisible((bits & kEndButton) != 0);
  // The status colour may differ on the new page, and paintEvent is what draws it, so a redraw is
  // requested.
  update();
}

void CProjectSheet::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  const RgbColour c = StatusBarColour(logic_.StatusColour());
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width(), kStatusBarHeight), QColor(c.r, c.g, c.b));
}

void CProjectSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placed on the first showing only, so a later one keeps the size and position the user gave the
  // window.
  if (placed_) return;
  placed_ = true;
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // adjusted adds its values to the left, top, right and bottom edges, so the last two are
    // negative to move inwards. A free area of 1920 by 1040 gives a window of 1900 by 1020.
    setGeometry(area.adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin));
  }
}

}  // namespace wingui
