// The three progress dialogs and the Qt form of the headless progress interface.
#include "app/progress/ProgressDialogs.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/help/ContextHelp.h"
#include "app/progress/ProgressMath.h"
#include "drawing/container/ContainerBreak.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringTable.h"

using namespace app;

namespace {

// The dialog templates' own texts and control ids.
constexpr const char* kWorkingCaption = "Working...";
constexpr const char* kStopText = "STOP";
constexpr const char* kStatusText = "Progress status :";
constexpr const char* kInitialPercent = " 0 %";
constexpr int kIdStop = 1;
constexpr int kIdCancel = 2;
constexpr int kIdProgressBar = 1003;
constexpr int kIdPercentText = 1004;
constexpr int kIdStatusText = 1021;
constexpr int kIdWorkingBar = 1173;
constexpr int kDialogWidth = 320;  // pixels

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Progress dialogs have no parent widget: a disabled parent would disable them (and their
// Cancel) with it. They stay above the window they belong to and over its centre.
void PlaceOver(QDialog& dialog, QWidget* over) {
  // Has to happen before show(), since changing a window flag hides a widget that is already
  // visible.
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  dialog.setFixedWidth(kDialogWidth);
  // The height comes from sizeHint(), so the controls must already be in the layout; that is why
  // the constructors call Build first. Without a window to centre on, the position is left to Qt.
  if (over != nullptr)
    dialog.move(over->geometry().center() - QPoint(kDialogWidth / 2, dialog.sizeHint().height() / 2));
}

// The bar counts in percent, so the 0..100 of BarPercent goes into it unscaled. CDialProgress
// replaces this range with its own. The parent widget owns the bar and deletes it.
QProgressBar* NewBar(QWidget& parent, int id) {
  auto* bar = new QProgressBar(&parent);
  bar->setRange(0, kPercentFull);
  bar->setValue(0);
  bar->setTextVisible(false);
  SetControlId(*bar, id);
  return bar;
}

QLabel* NewLabel(QWidget& parent, const QString& text, int id) {
  auto* label = new QLabel(text, &parent);
  SetControlId(*label, id);
  return label;
}

}  // namespace

// The parent only decides where the dialog is placed; the window handed to owner_ is the main
// window in any case. The dialog keeps the flag's address and writes to it on STOP, so the flag
// must outlive the dialog.
CDialWorking::CDialWorking(int* cancelFlag, QWidget* parent, int captionId, int statusId)
    : cancel_(cancelFlag), owner_(AppMainWindow()) {
  // Clears what an earlier run may have left in the flag, or the new work would count as stopped
  // before it began.
  if (cancel_ != nullptr) *cancel_ = 0;
  Build(captionId != 0 ? platform::LoadString(captionId) : kWorkingCaption,
        statusId != 0 ? platform::LoadString(statusId) : kStatusText);
  PlaceOver(*this, parent != nullptr ? parent->window() : AppMainWindow());
  if (cancel_ == nullptr) {
    stop_->setEnabled(false);
    stop_->setVisible(false);
  }
  show();
}

CDialWorking::CDialWorking(int* cancelFlag, const std::string& caption, const std::string& status, QWidget* parent)
    : cancel_(cancelFlag), owner_(AppMainWindow()) {
  if (cancel_ != nullptr) *cancel_ = 0;
  Build(caption, status);
  PlaceOver(*this, parent != nullptr ? parent->window() : AppMainWindow());
  if (cancel_ == nullptr) stop_->setEnabled(false);
  show();
}

CDialWorking::~CDialWorking() { owner_.Restore(); }

// Both constructors call this before they touch stop_, which is null until the button is made
// here.
void CDialWorking::Build(const std::string& caption, const std::string& status) {
  setWindowTitle(Text(caption));
  auto* layout = new QVBoxLayout(this);
  status_ = NewLabel(*this, Text(status), kIdStatusText);
  bar_ = NewBar(*this, kIdWorkingBar);
  stop_ = new QPushButton(QString::fromLatin1(kStopText), this);
  SetControlId(*stop_, kIdStop);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  layout->addWidget(stop_, 0, Qt::AlignHCenter);
  connect(stop_, &QPushButton::clicked, this, [this] { OnStop(); });
}

// Runs only while events are being handled, so a caller that never pumps never sees its flag
// change.
void CDialWorking::OnStop() {
  if (cancel_ != nullptr) *cancel_ = 1;
  hide();  // the caller sees the flag at its next check and ends the dialog
}

int CDialWorking::IsCancelled() const { return cancel_ != nullptr ? *cancel_ : 0; }

// Moves the bar without pumping, unlike CDialProgresso::SetProgress; the caller must also call
// PumpMessages for a click on STOP to arrive.
void CDialWorking::SetProgress(double done, double total) { bar_->setValue(BarPercent(done, total)); }

int CDialWorking::PumpMessages() {
  if (QCoreApplication::closingDown()) return 0;
  QCoreApplication::processEvents();
  // Asked again after the events, so that the result holds for the moment at which the caller's
  // loop goes on.
  return QCoreApplication::closingDown() ? 0 : 1;
}

CDialProgresso::CDialProgresso(int statusId, QWidget* parent) : owner_(AppMainWindow()) {
  Build(statusId != 0 ? platform::LoadString(statusId) : std::string());
  PlaceOver(*this, parent != nullptr ? parent->window() : AppMainWindow());
  show();
}

CDialProgresso::CDialProgresso(const std::string& status, QWidget* parent) : owner_(AppMainWindow()) {
  Build(status);
  PlaceOver(*this, parent != nullptr ? parent->window() : AppMainWindow());
  show();
}

CDialProgresso::~CDialProgresso() {
  if (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  owner_.Restore();
}

void CDialProgresso::Build(const std::string& status) {
  auto* layout = new QVBoxLayout(this);
  status_ = NewLabel(*this, Text(status), kIdStatusText);
  bar_ = NewBar(*this, kIdWorkingBar);
  layout->addWidget(status_);
  layout->addWidget(bar_);
}

void CDialProgresso::SetProgress(double done, double total) {
  bar_->setValue(BarPercent(done, total));
  QCoreApplication::processEvents();
  repaint();
  // Override cursors form a stack. Pushing one only when there is none keeps repeated updates from
  // piling up cursors that the single restore in the destructor could not remove.
  if (QGuiApplication::overrideCursor() == nullptr) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

// Builds the controls but neither shows the dialog nor touches the owner; both wait for Create, so
// the range can be set in between.
CDialProgress::CDialProgress(int captionId, bool cancelEnabled)
    : captionId_(captionId != 0 ? captionId : platform::kStrLoadingInProgress),
      cancelEnabled_(cancelEnabled),
      bar_(NewBar(*this, kIdProgressBar)),
      percent_(NewLabel(*this, QString::fromLatin1(kInitialPercent), kIdPercentText)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  SetControlId(*cancel_, kIdCancel);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(bar_, 1);
  row->addWidget(percent_);
  layout->addLayout(row);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

CDialProgress::~CDialProgress() { DestroyWindow(); }

bool CDialProgress::Create(QWidget* parent) {
  QWidget* owner = parent != nullptr ? parent->window() : AppMainWindow();
  owner_.emplace(owner);
  bar_->setRange(lower_, upper_);
  bar_->setValue(lower_);
  // The first SetPos returns this lower bound as the previous position.
  position_ = lower_;
  cancel_->setEnabled(cancelEnabled_);
  setWindowTitle(Text(platform::LoadString(captionId_)));
  PlaceOver(*this, owner);
  show();
  return true;
}

void CDialProgress::SetRange(int lower, int upper) {
  // The bar keeps 16-bit bounds; the percent text works from the same wrapped values.
  lower_ = To16Bit(lower);
  upper_ = To16Bit(upper);
  // An upper bound that wrapped below the lower one leaves the bar an empty range. SetRange(0,
  // 40000) stores -25536 in upper_ and gives the bar 0..0, while the percent text still works from
  // -25536 and reads 0%.
  bar_->setRange(lower_, std::max(lower_, upper_));
}

void CDialProgress::SetStep(int step) { step_ = step; }

int CDialProgress::SetPos(int position) {
  Pump();
  const int previous = position_;
  position_ = position;
  // QProgressBar ignores a value outside its range, so without the clamp an overshoot would leave
  // the bar where it stood. The text below uses the unclamped position: in 0..100 a position of
  // 150 fills the bar and reads 50%.
  bar_->setValue(std::clamp(position, bar_->minimum(), bar_->maximum()));
  const QString text = QString::fromStdString(PercentText(RangePercent(lower_, upper_, position)));
  if (percent_->text() != text) percent_->setText(text);
  return previous;
}

bool CDialProgress::CheckCancelButton() {
  Pump();
  return cancelled_;
}

// Emptying owner_ makes a second call harmless, which the destructor relies on after an explicit
// call. The owner is given back before the dialog hides, so that it can take the activation as the
// dialog goes.
void CDialProgress::DestroyWindow() {
  if (owner_) owner_->Restore();
  owner_.reset();
  hide();
}

QString CDialProgress::PercentLabel() const { return percent_->text(); }

// Does not pass on to QDialog::reject, which would hide the dialog while the caller is still
// working. The flag waits for the next CheckCancelButton.
void CDialProgress::reject() { cancelled_ = true; }

// Delivers waiting events, the Cancel click among them, so other handlers may run before this
// returns.
void CDialProgress::Pump() { QCoreApplication::processEvents(); }

namespace {

// A headless operation's progress: a "Working..." dialog with STOP, shown for the operation's
// life; each step moves the bar, pumps and reports whether STOP was pressed.
class DialogProgress : public platform::IProgress {
 public:
  explicit DialogProgress(const std::string& caption) : dialog_(&cancel_, caption, kStatusText, AppMainWindow()) {}
  // Returns false once STOP was pressed. Pumping before the check lets a click that is already
  // waiting count in this same step.
  bool Step(std::uint64_t done, std::uint64_t total) override {
    dialog_.SetProgress(static_cast<double>(done), static_cast<double>(total));
    dialog_.PumpMessages();
    return dialog_.IsCancelled() == 0;
  }

 private:
  // Must stay declared before dialog_: members are built in this order and destroyed in reverse,
  // so the flag exists when the dialog's constructor clears it and outlives the dialog that points
  // to it.
  int cancel_ = 0;
  CDialWorking dialog_;
};

}  // namespace

namespace {

// The drawing model's long operations ask for their dialog by a caption string id and a further
// text; both make the caption of the same dialog.
std::unique_ptr<platform::IProgress> OpenDrawingProgress(int captionId, const std::string& text) {
  // An id without a string leaves the further text alone as the caption. With both, a space joins
  // them: "Loading" and "part" give "Loading part".
  std::string caption = platform::HasString(captionId) ? platform::LoadString(captionId) : std::string();
  if (!text.empty()) caption += caption.empty() ? text : " " + text;
  return platform::MakeProgress(caption);
}

}  // namespace

void app::InstallProgressDialogs() {
  SetProgressDialogHook(&OpenDrawingProgress);
  platform::SetProgressFactory([](const std::string& caption) -> std::unique_ptr<platform::IProgress> {
    // Checked at each request, not at installation. Creating a widget without an application
    // object aborts the program, so the caller gets no progress object instead.
    if (QApplication::instance() == nullptr) return nullptr;
    return std::make_unique<DialogProgress>(caption);
  });
}
