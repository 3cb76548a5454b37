// The picture edit dialog and its modal entry; see PictureEditDialog.h. The buttons' pictures are
// drawn here: a tile per button with its icon (theme icons for the standard turns, flips and
// zooms, the program's own for the rest).
#include "wingui/picture/PictureEditDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

#include "app/controls/IconButtons.h"
#include "app/controls/Icons.h"
#include "platform/strings/StringTable.h"
#include "wingui/picture/PictureWnd.h"

namespace {

// Builds a window around the PictureEditor that the picture window owns. Buttons, shortcuts and
// the slider act on the picture window. Its onStateChanged callback leads back to UpdatePrompt,
// which takes the prompt and the state of OK from the editor. The editor also decides how the
// dialog ends: OnOK closes only after Accept has written the picture, and reject closes only when
// Cancel says so. RunPictureEditDialog wraps this in a modal run, unless a runner has been set in
// its place.
constexpr int kPictureWindowId = 1000;
constexpr int kTransparencyId = 1008;
constexpr int kPromptId = 1007;
constexpr int kTileHeight = 28;
constexpr int kTileWidth = 32;
constexpr int kIconSize = 22;
// The strip holds the images in this order, so it is 3 x 32 = 96 pixels wide and 28 high.
constexpr int kStripImages = 3;  // normal, pressed, hovered
constexpr int kScreenBorder = 10;
constexpr int kTopBand = 3;  // the yellow band along the top of the dialog

// A function-local static is built on first use, so a runner can be set at any time. An empty
// function means the real dialog runs.
PictureEditRunner& Runner() {
  static PictureEditRunner runner;
  return runner;
}

QString Text(int id) { return QString::fromStdString(platform::LoadString(id)); }

// The three images of a button side by side, each a tile with the icon.
QPixmap IconStrip(const QIcon& icon) {
  QPixmap strip(kTileWidth * kStripImages, kTileHeight);
  // A new pixmap has undefined contents until it is filled.
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  const QColor fills[kStripImages] = {QColor(235, 235, 235), QColor(160, 160, 160), QColor(205, 225, 255)};
  const QPixmap picture = icon.pixmap(kIconSize, kIconSize);
  for (int k = 0; k < kStripImages; ++k) {
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so 31 x 27
    // gives an outline of exactly 32 x 28 and neighbouring tiles do not overlap.
    const QRect tile(k * kTileWidth, 0, kTileWidth - 1, kTileHeight - 1);
    painter.fillRect(tile, fills[k]);
    painter.setPen(Qt::darkGray);
    painter.drawRect(tile);
    // Centres the icon: the first tile's centre is (15, 13), less 10 each way gives (5, 3), which
    // leaves 5 pixels free at the left and right and 3 above and below.
    painter.drawPixmap(tile.center() - QPoint(kIconSize / 2 - 1, kIconSize / 2 - 1), picture);
  }
  return strip;
}

}  // namespace

PictureEditResult wingui::RunPictureEditDialog(int kind, const std::filesystem::path& source,
                                               const std::filesystem::path& target, QWidget* parent) {
  if (Runner()) return Runner()(kind, source, target, parent);
  CDialImmagine dialog(kind, source, target, parent);
  // The default result has accepted false, which is how the caller learns of a cancelled dialog.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.Result();
}

void wingui::SetPictureEditRunner(PictureEditRunner runner) { Runner() = std::move(runner); }

// The order matters: the picture window comes before the buttons that act on it, and the prompt,
// OK and the slider exist before the picture is loaded and UpdatePrompt uses them.
CDialImmagine::CDialImmagine(int kind, const std::filesystem::path& source, const std::filesystem::path& target,
                             QWidget* parent)
    : CContextDialog(kTemplateId, parent), target_(target) {
  setWindowTitle(Text(kind != 0 ? platform::kStrPictureTitleSide : platform::kStrPictureTitleTop));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  // The top margin is 13, not 10, so that no control covers the yellow band painted in paintEvent.
  layout->setContentsMargins(kScreenBorder, kScreenBorder + kTopBand, kScreenBorder, kScreenBorder);
  auto* bar = new QWidget(this);
  layout->addWidget(bar);
  // BuildButtons copies this pointer into its button actions, so the window must be created first.
  picture_ = new CPictureWnd(this);
  app::SetControlId(*picture_, kPictureWindowId);
  layout->addWidget(picture_, 1);
  BuildButtons(bar);

  auto* bottom = new QHBoxLayout;
  prompt_ = new QLabel(this);
  prompt_->setWordWrap(true);
  app::SetControlId(*prompt_, kPromptId);
  bottom->addWidget(prompt_, 1);
  ok_ = new QPushButton(tr("OK"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  auto* help = new QPushButton(tr("&Help"), this);
  ok_->setDefault(true);
  for (QPushButton* button : {ok_, cancel, help}) bottom->addWidget(button);
  layout->addLayout(bottom);
  connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
  // Goes through the overridden reject, as Esc does, so both follow the same rules about click
  // modes and unsaved calibration.
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });

  picture_->onStateChanged = [this] { UpdatePrompt(); };
  picture_->LoadPicture(source);
  // Setting the value does not emit sliderReleased, so this moves the slider without rebuilding
  // the display.
  transparency_->setValue(picture::kDefaultTransparency);  // loading faded the picture by as much
  // Nothing is calibrated yet, so OK starts disabled and the prompt asks for the calibration.
  UpdatePrompt();

  const QScreen* screen =
      parent != nullptr && parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    // The available area leaves out task bars and panels. An area of 1920 x 1040 gives a dialog of
    // 1900 x 1020, placed 10 pixels in from its corner.
    const QRect area = screen->availableGeometry();
    setGeometry(area.x() + kScreenBorder, area.y() + kScreenBorder, area.width() - 2 * kScreenBorder,
                area.height() - 2 * kScreenBorder);
  }
}

void CDialImmagine::BuildButtons(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  struct Button {
    int id;
    const char* label;  // the button's name for screen readers
    icons::IconRef icon;
    int tip;
    std::function<void()> action;
  };
  using icons::Own;
  using icons::Themed;
  CPictureWnd* w = picture_;
  // The shortcuts below pick their actions by position (8, 9 and 10 are fit, in and out), so
  // adding or moving a row above those means changing the indices too. The counterclockwise
  // quarter turn is passed as 270 degrees.
  const Button buttons[] = {
      {1015,
       "Crop",
       {&Own, "picture-crop"},
       platform::kStrTipPictureCrop,
       [w] { w->StartMode(picture::ClickMode::kCropCorner1); }},
      {1010, "Rot90", {&Themed, "object-rotate-right"}, platform::kStrTipPictureRotate90, [w] { w->Rotate(90); }},
      {1011, "Rot90CCW", {&Themed, "object-rotate-left"}, platform::kStrTipPictureRotate90Ccw, [w] { w->Rotate(270); }},
      {1012, "Rot180", {&Own, "picture-rotate-180"}, platform::kStrTipPictureRotate180, [w] { w->Rotate(180); }},
      {1013, "Flip H", {&Themed, "object-flip-horizontal"}, platform::kStrTipPictureFlipH, [w] { w->Mirror(); }},
      {1014, "Flip V", {&Themed, "object-flip-vertical"}, platform::kStrTipPictureFlipV, [w] { w->Flip(); }},
      {1019,
       "RotateFine",
       {&Own, "picture-rotate-fine"},
       platform::kStrTipPictureRibVertical,
       [w] { w->StartMode(picture::ClickMode::kRotation1); }},
      {1009,
       "Calib",
       {&Own, "picture-calibrate"},
       platform::kStrTipPictureCalibrate,
       [w] { w->StartMode(picture::ClickMode::kCalibration1); }},
      {1016, "F", {&Themed, "zoom-fit-best"}, platform::kStrTipZoomFit, [w] { w->ZoomFit(); }},
      {1017,
       "E",
       {&Themed, "zoom-in"},
       platform::kStrTipZoomIn,
       [w] { w->ZoomBy(picture::kZoomInFactor, viewer::ZoomAnchor::kCentre); }},
      {1018,
       "O",
       {&Themed, "zoom-out"},
       platform::kStrTipZoomOut,
       [w] { w->ZoomBy(picture::kZoomOutFactor, viewer::ZoomAnchor::kCentre); }},
  };
  for (const Button& b : buttons) {
    auto* button = new CHoverButton(bar);
    button->setObjectName(QString::number(b.id));
    app::SetControlId(*button, b.id);
    const QIcon icon = b.icon.Load();
    button->setIcon(icon);
    button->setAccessibleName(QString::fromUtf8(b.label));
    button->LoadBitmap(IconStrip(icon));
    button->SetToolTipText(Text(b.tip), true);
    // The connection keeps its own copy of the action, which therefore outlives this local table.
    connect(button, &QAbstractButton::clicked, this, b.action);
    row->addWidget(button);
  }
  // The zoom commands' keys, as in the drawing viewers.
  const std::pair<const char*, std::function<void()>> keys[] = {
      {"Ctrl+F", buttons[8].action}, {"Ctrl+E", buttons[9].action}, {"Ctrl+O", buttons[10].action}};
  for (const auto& [key, action] : keys)
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, action);

  row->addStretch(1);
  row->addWidget(new QLabel(tr("Transparency :"), bar));
  transparency_ = new QSlider(Qt::Horizontal, bar);
  app::SetControlId(*transparency_, kTransparencyId);
  transparency_->setRange(0, picture::kOpaqueWhite);
  transparency_->setTickPosition(QSlider::TicksBelow);
  transparency_->setTickInterval(picture::kDefaultTransparency);
  row->addWidget(transparency_);
  // The signal comes once, at the end of a drag. The editor recomputes every pixel of the display
  // copy for a new level, so intermediate positions are not followed.
  connect(transparency_, &QSlider::sliderReleased, this, [this] { OnTransparencyReleased(); });
}

void CDialImmagine::OnTransparencyReleased() {
  picture_->SetTransparency(transparency_->value());
  // Takes the keyboard focus off the slider, so the keys that follow no longer move it.
  picture_->setFocus();
}

QString CDialImmagine::PromptText() const { return prompt_->text(); }
bool CDialImmagine::OkEnabled() const { return ok_->isEnabled(); }

void CDialImmagine::UpdatePrompt() {
  const picture::PictureEditor& editor = picture_->Editor();
  ok_->setEnabled(editor.OkEnabled());
  prompt_->setText(Text(editor.PromptId()));
}

void CDialImmagine::OnOK() {
  // When Accept refuses, it has shown the reason and left result_ untouched, and the dialog stays
  // open for another try.
  if (picture_->Editor().Accept(target_, &result_)) accept();
}

void CDialImmagine::reject() {
  switch (picture_->Editor().Cancel()) {
    case picture::CancelAction::kLeaveClickMode:
      // The editor has already dropped its mode; this lets the window follow. Returning without
      // QDialog::reject keeps the dialog open, so a second Esc is needed to close it.
      picture_->LeaveClickMode();
      return;
    case picture::CancelAction::kStayOpen:
      return;
    case picture::CancelAction::kClose:
      result_ = {};
      QDialog::reject();
      return;
  }
}

void CDialImmagine::showEvent(QShowEvent* event) {
  CContextDialog::showEvent(event);
  // The window has its real size only now.
  if (!fitted_) picture_->ZoomFit();
  fitted_ = true;
}

void CDialImmagine::paintEvent(QPaintEvent* event) {
  CContextDialog::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width(), kTopBand), Qt::yellow);
}
