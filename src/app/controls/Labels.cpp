// The two label controls over QLabel.
#include "app/controls/Labels.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

using namespace app;

namespace {
constexpr int kHeavyWeight = 900;
constexpr int kNormalWeight = 400;
}  // namespace

LabelColoreStyle app::ApplyLabelFont(LabelColoreStyle s, const QString& face, int height, const QColor& colour,
                                     int flags) {
  s.face = face;
  s.height = height;
  s.colour = colour;
  // The styles add up over calls: after a call with kLabelBold, one with kLabelCentre alone gives
  // a label that is centred and still bold.
  if (flags & kLabelBold) s.bold = true;
  if (flags & kLabelItalic) s.italic = true;
  if (flags & kLabelUnderline) s.underline = true;
  if (flags & kLabelStrikeOut) s.strikeOut = true;
  if (flags & kLabelAntialiased) s.antialiased = true;
  // Unlike the styles, the alignment is set anew by each call, and exactly one of the three is
  // true afterwards.
  s.centre = (flags & kLabelCentre) != 0;
  s.right = !s.centre && (flags & kLabelRight) != 0;
  s.left = !s.centre && !s.right;
  return s;
}

QFont app::MakeLabelFont(const LabelColoreStyle& s) {
  QFont font(s.face);
  const int pixels = s.height < 0 ? -s.height : s.height;
  // Qt accepts only pixel sizes above 0, so a height of 0 needs a size from elsewhere. Heights of
  // 12 and -12 give the same font.
  font.setPixelSize(pixels > 0 ? pixels : QFontInfo(QApplication::font()).pixelSize());
  font.setWeight(static_cast<QFont::Weight>(s.bold ? kHeavyWeight : kNormalWeight));
  font.setItalic(s.italic);
  font.setUnderline(s.underline);
  font.setStrikeOut(s.strikeOut);
  font.setStyleStrategy(s.antialiased ? QFont::PreferAntialias : QFont::PreferDefault);
  return font;
}

int app::LabelTextFlags(const LabelColoreStyle& s) {
  const int horizontal = s.centre ? Qt::AlignHCenter : s.right ? Qt::AlignRight : Qt::AlignLeft;
  return horizontal | Qt::AlignTop | Qt::TextWordWrap;  // no Qt::TextShowMnemonic
}

CLabelColore::CLabelColore(QWidget* parent) : QLabel(parent) {}

void CLabelColore::SetFont(const QString& faceName, int height, const QColor& textColour, int flags) {
  style_ = ApplyLabelFont(style_, faceName, height, textColour, flags);
  // The layout measures the text in the font it is painted in, so a taller font gets its height.
  setFont(MakeLabelFont(style_));
  updateGeometry();
}

// Replaces QLabel's painting altogether: the text is drawn as it stands, so markup is not
// interpreted, and it fills the whole rectangle without the label's margins.
void CLabelColore::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  p.setPen(style_.colour);
  p.setBackgroundMode(Qt::TransparentMode);
  p.setFont(MakeLabelFont(style_));  // made for this paint only, as the style may change between
  p.drawText(rect(), LabelTextFlags(style_), text());
}

CLabelLampeggiante::CLabelLampeggiante(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  colour_ = palette().color(QPalette::WindowText);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  const QFont gui = QApplication::font();
  // Kept negative to mean a character height: a font of 13 pixels is stored as -13.
  logFontHeight_ = -QFontInfo(gui).pixelSize();
  setFont(gui);
}

void CLabelLampeggiante::SetTextColor(const QColor& colour) {
  colour_ = colour;
  QPalette pal = palette();
  // QLabel paints plain text in this palette role; colour_ alone would change only what TextColor
  // returns.
  pal.setColor(QPalette::WindowText, colour);
  setPalette(pal);
  // Unlike update(), this paints before returning, so a visible label changes even if the caller
  // stays busy.
  repaint();
}

void CLabelLampeggiante::SetFontSize(int size) {
  logFontHeight_ = -size;
  QFont f = font();
  // setPixelSize refuses 0 and below, so the smallest font is 1 pixel.
  f.setPixelSize(size > 0 ? size : 1);
  setFont(f);
  repaint();
}

void CLabelLampeggiante::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  // Acts on the press, not on the release. The handler is tested because calling an empty
  // std::function throws.
  if (notify_ && event->button() == Qt::LeftButton && onClick_) onClick_();
}
