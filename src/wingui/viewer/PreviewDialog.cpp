// The Preview dialog (see PreviewDialog.h). The buttons' pictures are drawn here: a tile with the
// button's letter, normal, pressed and hovered side by side.
#include "wingui/viewer/PreviewDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/controls/IconButtons.h"
#include "drawing/document/Disegno.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace {

constexpr int kTileSide = 24;
constexpr int kTiles = 3;
constexpr int kRasterLevelMax = 255;
// Full screen leaves this margin on every side.
constexpr int kScreenMargin = 10;
constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 480;

QPixmap LetterStrip(const QString& letter) {
  QPixmap strip(kTileSide * kTiles, kTileSide);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  const QColor fills[kTiles] = {QColor(230, 230, 230), QColor(150, 150, 150), QColor(200, 220, 255)};
  for (int k = 0; k < kTiles; ++k) {
    const QRect tile(k * kTileSide, 0, kTileSide - 1, kTileSide - 1);
    painter.fillRect(tile, fills[k]);
    painter.setPen(Qt::black);
    painter.drawRect(tile);
    painter.drawText(tile, Qt::AlignCenter, letter);
  }
  return strip;
}

CHoverButton* ZoomButton(QWidget* parent, const QString& letter, int tip) {
  auto* button = new CHoverButton(parent);
  button->LoadBitmap(LetterStrip(letter));
  button->SetToolTipText(QString::fromStdString(platform::LoadString(tip)), true);
  return button;
}

}  // namespace

CDialPreview::CDialPreview(QWidget* parent) : CContextDialog(kTemplateId, parent) {
  setWindowTitle(tr("Preview"));
  resize(kInitialWidth, kInitialHeight);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  fit_ = ZoomButton(this, "F", platform::kStrTipZoomFit);
  zoomIn_ = ZoomButton(this, "E", platform::kStrTipZoomIn);
  zoomOut_ = ZoomButton(this, "O", platform::kStrTipZoomOut);
  for (CHoverButton* b : {fit_, zoomIn_, zoomOut_}) top->addWidget(b);
  top->addStretch(1);
  sliderLabel_ = new QLabel(tr("Transparency :"), this);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, kRasterLevelMax);
  slider_->setValue(kRasterLevelStart);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(kRasterLevelStart);
  top->addWidget(sliderLabel_);
  top->addWidget(slider_);
  help_ = new QPushButton(tr("&Help"), this);
  exit_ = new QPushButton(tr("Exit"), this);
  for (QPushButton* b : {help_, exit_}) {
    b->setAutoDefault(false);
    top->addWidget(b);
  }
  layout->addLayout(top);
  viewer_ = new CChildCadViewer(this);
  layout->addWidget(viewer_, 1);

  connect(fit_, &QAbstractButton::clicked, this, [this] { viewer_->ZoomFit(); });
  connect(zoomIn_, &QAbstractButton::clicked, this,
          [this] { viewer_->ZoomBy(viewer::kZoomInFactor, viewer::ZoomAnchor::kCentre); });
  connect(zoomOut_, &QAbstractButton::clicked, this,
          [this] { viewer_->ZoomBy(viewer::kButtonZoomOutFactor, viewer::ZoomAnchor::kCentre); });
  // The picture is faded again only when the user lets go of the slider: fading is slow.
  connect(slider_, &QSlider::sliderReleased, this, [this] { viewer_->SetRasterLevel(slider_->value()); });
  connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { OnHelp(); });
}

void CDialPreview::SetDrawing(CDisegno* drawing, bool inches) {
  viewer_->drawing_ = drawing;
  viewer_->inches_ = inches;
}

void CDialPreview::showEvent(QShowEvent* event) {
  CContextDialog::showEvent(event);
  if (initialised_) return;
  initialised_ = true;
  Inizializza();
}

void CDialPreview::Inizializza() {
  if (fullScreen_) {
    if (const QScreen* screen = this->screen()) {
      const QRect area = screen->availableGeometry();
      setGeometry(area.adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin));
    }
  }
  if (viewer_->drawing_ == nullptr) return;
  // No preview from within the preview.
  viewer_->fullScreenAllowed_ = false;
  const bool picture = viewer_->drawing_->Content().raster.image != nullptr;
  sliderLabel_->setVisible(picture);
  slider_->setVisible(picture);
  slider_->setValue(kRasterLevelStart);
  viewer_->SetRasterLevel(kRasterLevelStart);
  // The layout has given the viewer its size by now: fit the drawing into it.
  QApplication::sendPostedEvents(this, QEvent::LayoutRequest);
  viewer_->ZoomFit();
}

void CDialPreview::wheelEvent(QWheelEvent* event) {
  // Handed on to the viewer, which zooms while the pointer is over it. Through its viewport: a
  // scroll area takes its mouse and wheel input there.
  QApplication::sendEvent(viewer_->viewport(), event);
}
