// The information box and the mapped-colour bitmap button.
#include "app/controls/DrawingAids.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

using namespace app;

namespace {
// Draws two independent aids. The information box measures its font afresh on each call, and
// GetRect and LineTop use the same line pitch, so the text Draw writes stays inside the frame. The
// button recolours a strip of four images when it is loaded and keeps the unmapped source, from
// which it maps again when the palette changes. Painting then copies out the one image that
// matches the button's state.
constexpr int kInfoFontHeight = 12;   // pixels
constexpr int kInfoFontWeight = 100;  // thin, as the views have always shown it
}  // namespace

CRiquadroInfo::CRiquadroInfo() { SetFont(QStringLiteral("Verdana"), kInfoFontHeight, kInfoFontWeight, false); }

void CRiquadroInfo::SetFont(const QString& face, int height, int weight, bool italic) {
  font_ = QFont(face);
  // A negative height counts by its size: -12 gives 12 pixels.
  font_.setPixelSize(height > 0 ? height : -height);
  font_.setWeight(static_cast<QFont::Weight>(weight));
  font_.setItalic(italic);
}

int CRiquadroInfo::LineTop(int i) const {
  const QFontMetrics m(font_);
  return top + verticalMargin + i * (m.height() + 2 * verticalMargin);
}

QRect CRiquadroInfo::GetRect() const {
  const QFontMetrics m(font_);
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, m.horizontalAdvance(line));
  const int height = static_cast<int>(lines.size()) * (m.height() + 2 * verticalMargin);
  return QRect(left, top, widest + 2 * horizontalMargin, height);
}

void CRiquadroInfo::Draw(QPainter& p) const {
  if (!visible || lines.isEmpty()) return;
  p.save();
  p.setBrush(background);
  // A zero-width pen is cosmetic: the border stays one pixel wide under any painter scale.
  p.setPen(QPen(border, 0));
  p.setFont(font_);
  p.drawRoundedRect(GetRect(), kCornerEllipse / 2.0, kCornerEllipse / 2.0);
  p.setPen(Qt::black);
  p.setBackground(background);
  const QFontMetrics m(font_);
  // drawText takes the baseline, not the top, hence the added ascent.
  for (int i = 0; i < lines.size(); ++i) p.drawText(left + horizontalMargin, LineTop(i) + m.ascent(), lines[i]);
  p.restore();
}

MappedButtonImage app::MappedButtonImageFor(bool pressed, bool focused, bool enabled) {
  if (pressed) return kImagePressed;
  if (focused) return kImageFocused;
  if (!enabled) return kImageDisabled;
  return kImageNormal;
}

QImage app::MapButtonColours(const QImage& bitmap, const QPalette& palette) {
  // One 32-bit layout lets the rows be read as QRgb, and the caller's image stays untouched.
  QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
  const std::pair<QRgb, QRgb> map[] = {
      {qRgb(0, 0, 0), palette.color(QPalette::ButtonText).rgb()},
      {qRgb(128, 128, 128), palette.color(QPalette::Dark).rgb()},
      {qRgb(192, 192, 192), palette.color(QPalette::Button).rgb()},
      {qRgb(255, 255, 255), palette.color(QPalette::Light).rgb()},
  };
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      for (const auto& [from, to] : map) {
        // Alpha is ignored in the comparison, and a replaced pixel becomes opaque.
        if ((row[x] | 0xFF000000u) == from) {
          row[x] = to;
          // Stopping here keeps a pixel from being mapped twice: black turned into white button
          // text would otherwise match the white entry next.
          break;
        }
      }
    }
  }
  return out;
}

CMappedBitmapButton::CMappedBitmapButton(QWidget* parent) : QAbstractButton(parent) {}

bool CMappedBitmapButton::LoadBitmap(const QImage& bitmap) {
  // Cleared first, so a rejected bitmap leaves the button empty rather than showing the previous
  // one.
  images_ = QPixmap();
  source_ = bitmap;
  if (bitmap.isNull() || bitmap.width() < kMappedButtonImages) return false;
  images_ = QPixmap::fromImage(MapButtonColours(bitmap, palette()));
  update();
  return !images_.isNull();
}

QSize CMappedBitmapButton::ImageSize() const {
  if (images_.isNull()) return {};
  return {images_.width() / kMappedButtonImages, images_.height()};
}

void CMappedBitmapButton::SizeToContent() { setFixedSize(ImageSize()); }

MappedButtonImage CMappedBitmapButton::CurrentImage() const {
  return MappedButtonImageFor(isDown(), hasFocus(), isEnabled());
}

void CMappedBitmapButton::paintEvent(QPaintEvent*) {
  if (images_.isNull()) return;
  QPainter p(this);
  const QSize size = ImageSize();
  // The enum's value is the image's place in the strip: focused, 2, starts two image widths in.
  p.drawPixmap(QPoint(0, 0), images_, QRect(QPoint(size.width() * CurrentImage(), 0), size));
}

void CMappedBitmapButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // The image count is 0 until a bitmap has loaded, so an empty button skips the remapping.
  if (event->type() == QEvent::PaletteChange && ImageCount() == kMappedButtonImages) {
    LoadBitmap(source_);  // the greys follow the new colours
  }
}
