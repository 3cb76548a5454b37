// The wizard page base: header with title, Expert mode check box and step buttons (see
// WizardPage.h). The step buttons' pictures are drawn here: a numbered tile per page, "S" to save.
#include "wingui/wizard/WizardPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/controls/IconButtons.h"
#include "platform/strings/StringTable.h"
#include "wingui/wizard/WizardSheet.h"

namespace wingui {

namespace {

constexpr int kStepSide = 24;      // one image of a step button's strip, pixels
constexpr int kStripPictures = 3;  // normal, pressed, hovered

// The three images of a step button side by side, each a tile with the button's label.
QPixmap StepStrip(const QString& label) {
  QPixmap strip(kStepSide * kStripPictures, kStepSide);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  const QColor fills[kStripPictures] = {QColor(230, 230, 230), QColor(150, 150, 150), QColor(200, 220, 255)};
  for (int k = 0; k < kStripPictures; ++k) {
    // One pixel short on each side because drawRect with a one-pixel pen reaches one pixel past
    // the rectangle's width and height. The outline of the first tile covers pixels 0 to 23, and
    // the next tile starts at 24.
    const QRect tile(k * kStepSide, 0, kStepSide - 1, kStepSide - 1);
    painter.fillRect(tile, fills[k]);
    painter.setPen(Qt::black);
    painter.drawRect(tile);
    painter.drawText(tile, Qt::AlignCenter, label);
  }
  return strip;
}

// Table positions count from 0 and labels from 1, so index 0 reads "1" and index 5 reads "6".
QString StepLabel(const StepButton& button, int index) {
  return button.targetPage == kSaveStep ? QStringLiteral("S") : QString::number(index + 1);
}

}  // namespace

// Builds the widgets only. The sheet is not known yet, so nothing is connected until Inizializza,
// and a derived constructor can already put its controls into Content().
CProgettoPageBase::CProgettoPageBase(int stepIndex, QWidget* parent) : QWidget(parent), stepIndex_(stepIndex) {
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  title_ = new QLabel(this);
  // An index outside the page table leaves the title empty instead of reading past the array.
  if (stepIndex_ >= 0 && stepIndex_ < wing::kPageCount)
    title_->setText(QString::fromUtf8(WizardPages()[stepIndex_].title));
  header->addWidget(title_, 1);
  for (int k = 0; k < kStepButtonCount; ++k) {
    steps_[k] = new CHoverButton(this);
    steps_[k]->LoadBitmap(StepStrip(StepLabel(StepButtons()[k], k)));
    steps_[k]->SetToolTipText(QString::fromStdString(platform::LoadString(StepButtons()[k].tooltip)), true);
    header->addWidget(steps_[k]);
  }
  expert_ = new QCheckBox(tr("Expert mode"), this);
  header->addWidget(expert_);
  layout->addLayout(header);
  content_ = new QWidget(this);
  layout->addWidget(content_, 1);
}

void CProgettoPageBase::Inizializza(CProjectSheet* sheet) {
  sheet_ = sheet;
  // The connections are made here, so a second call would connect everything again and one click
  // would then act twice. An override has to call this base version, or the header stays dead and
  // Sheet() stays null.
  for (int k = 0; k < kStepButtonCount; ++k)
    connect(steps_[k], &QAbstractButton::clicked, this, [this, k] { StepPressed(k); });
  connect(expert_, &QCheckBox::toggled, this, [this](bool on) {
    if (sheet_ != nullptr) sheet_->SetExpertMode(on ? 1 : 0);
  });
  MostraPulsantiPassi();
}

void CProgettoPageBase::MostraPulsantiPassi() {
  const int expert = sheet_ != nullptr ? sheet_->Progetto().ExpertMode : 0;
  // Setting the check box from code would otherwise emit toggled, which calls the sheet's
  // SetExpertMode and comes back into this method. Only the user's own click should take that
  // path.
  const QSignalBlocker block(expert_);
  expert_->setChecked(expert != 0);
  for (int k = 0; k < kStepButtonCount; ++k) {
    const ButtonStatus state = StepButtonStatus(expert, stepIndex_, k);
    steps_[k]->setVisible(state.visibile);
    steps_[k]->setEnabled(state.enabled);
    steps_[k]->setDown(state.pressed);
  }
}

void CProgettoPageBase::OnSetActive() {
  // Each activation starts with the flag cleared. An override that wants to mark the page changed
  // must do so after calling this base version, or the mark is wiped.
  if (sheet_ != nullptr) sheet_->Progetto().pageModified_[stepIndex_] = 0;
  MostraPulsantiPassi();
}

void CProgettoPageBase::OnKillActive() {}

// Without a sheet nothing can be saved, so the answer is false and the wizard stays open.
bool CProgettoPageBase::OnWizardFinish() { return sheet_ != nullptr && sheet_->SalvaDatiAttuali() != 0; }

int CProgettoPageBase::GetModificata() const {
  return sheet_ != nullptr ? sheet_->Progetto().pageModified_[stepIndex_] : 0;
}

// Goes through the sheet's logic, not straight to the flag as OnSetActive does, because setting it
// also has to mark the project modified.
void CProgettoPageBase::SetModificata(int flag) {
  if (sheet_ != nullptr) sheet_->Logic().SetPageModified(stepIndex_, flag);
}

void CProgettoPageBase::StepPressed(int button) {
  if (sheet_ == nullptr) return;
  const int target = StepButtons()[button].targetPage;
  if (target == kSaveStep) {
    // Saving does not leave the page, so the controls' values must be put into the project by hand
    // before it is written. The jump below needs no such call, since the sheet's Go makes it.
    OnKillActive();
    sheet_->SalvaDatiAttuali();
  } else {
    sheet_->Go(target);
  }
}

}  // namespace wingui
