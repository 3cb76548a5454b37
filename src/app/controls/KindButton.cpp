// Painting and mouse handling of the push button with kinds and styles.
#include "app/controls/KindButton.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

using namespace app;

namespace {

// The hyperlink kind's text colour (a blue).
const QColor kHyperlinkColour(0x00, 0x00, 0xE0);
// A checked toggle's text is drawn in the heaviest weight.
constexpr int kHeavyWeight = 900;
// The check and radio images: the system's caption-button width less 5.
constexpr int kCheckImageSide = 13;
// Lengths of the three lines of the drop-down triangle.
constexpr int kArrowLines[] = {5, 3, 1};
// Narrower than kSplitArrowHitWidth (18), so a press counts for the arrow a little to the left of
// what is painted: on a button 100 wide from x 82, while the frame of the pressed part starts at x
// 86.
constexpr int kArrowPartWidth = 14;

// The bitmap's shape (its pixels other than the transparent colour) in one colour.
QPixmap Shape(const QPixmap& bitmap, const QColor& colour) {
  QPixmap out(bitmap.size());
  out.fill(Qt::transparent);
  QPainter q(&out);
  // A bitmap without a mask gives a null one here; the clip is then left out and the whole
  // rectangle is filled.
  const QBitmap mask = bitmap.mask();
  if (!mask.isNull()) q.setClipRegion(QRegion(mask));
  q.fillRect(out.rect(), colour);
  return out;
}

}  // namespace

// The text colour is read from the palette once, so a later palette change does not reach
// textColor_.
CBottoneGradiente::CBottoneGradiente(QWidget* parent)
    : QPushButton(parent), textColor_(palette().color(QPalette::ButtonText)) {}

void CBottoneGradiente::SetTipo(int kind) {
  logic_.SetKind(kind);
  setCursor(logic_.Switches().hyperlink ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void CBottoneGradiente::SetStyle(int style) {
  logic_.SetStyle(style);
  update();
}

void CBottoneGradiente::SetFocusStyle(int style) {
  logic_.SetFocusStyle(style);
  update();
}

void CBottoneGradiente::SetBitmap(const QPixmap& bitmap, QColor transparent) {
  bitmap_ = bitmap;
  // The mask makes the pixels of exactly this colour transparent; Shape takes the outline for the
  // disabled look from the same mask.
  if (!bitmap_.isNull()) bitmap_.setMask(bitmap_.createMaskFromColor(transparent, Qt::MaskInColor));
  update();
}

void CBottoneGradiente::SetCheck(bool checked) {
  // Repaints whenever the kind can hold a check, even if the value stays the same. CheckChanged is
  // not emitted here, so a slot connected to it can call SetCheck without looping.
  if (logic_.SetCheck(checked)) update();
}

// Both TextSize and paintEvent take their font from here, so the text is measured in the heavier
// weight it is painted in when a toggle is checked.
QFont CBottoneGradiente::TextFont() const {
  QFont f = font();
  const bool imageKind = logic_.Kind() == kKindCheckBox || logic_.Kind() == kKindRadio;
  if (logic_.Checked() && !imageKind) f.setWeight(QFont::Weight(kHeavyWeight));
  if (logic_.Switches().hyperlink) f.setUnderline(true);
  return f;
}

QSize CBottoneGradiente::TextSize() const {
  const int flags = logic_.Style() == kStyleWrapped ? Qt::TextWordWrap : Qt::TextSingleLine;
  return QFontMetrics(TextFont()).boundingRect(rect(), flags, text()).size();
}

KindButtonPlan CBottoneGradiente::Plan() const {
  return logic_.Plan(size(), bitmap_.isNull() ? QSize() : bitmap_.size(), kCheckImageSide, TextSize(), isDown(),
                     hasFocus(), isDefault());
}

// The base class's painting is not called. The layers go from back to front: background, frame,
// bitmap, check image, arrow, separator, text, focus rectangle and default frame.
void CBottoneGradiente::paintEvent(QPaintEvent*) {
  const KindButtonPlan plan = Plan();
  const QPalette& pal = palette();
  QPainter p(this);
  p.fillRect(rect(), pal.color(QPalette::Button));
  if (plan.frame == KindFrame::PushButton) {
    QStyleOptionButton option;
    option.initFrom(this);
    if (plan.frameChecked) option.state |= QStyle::State_On;
    option.state |= plan.framePushed || plan.frameChecked ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
    if (plan.arrowPartFrame) {
      // A second panel over the right end of the one just drawn. The option is reused, so the
      // raised state of the first panel has to be taken out as the sunken one goes in.
      option.rect = QRect(width() - kArrowPartWidth, 0, kArrowPartWidth, height());
      option.state = (option.state & ~QStyle::State_Raised) | QStyle::State_Sunken | QStyle::State_On;
      style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, this);
    }
  } else if (plan.frame == KindFrame::ThinRaised || plan.frame == KindFrame::ThinSunken) {
    const bool sunken = plan.frame == KindFrame::ThinSunken;
    p.setPen(pal.color(sunken ? QPalette::Dark : QPalette::Light));
    p.drawLine(0, height() - 1, 0, 0);
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(pal.color(sunken ? QPalette::Light : QPalette::Dark));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, height() - 1, width() - 1, 0);
  }
  if (!plan.bitmapRect.isEmpty()) {
    if (isEnabled()) {
      p.drawPixmap(plan.bitmapRect.topLeft(), bitmap_);
    } else {
      // Embossed in one colour: the shape in the highlight one pixel down-right, then in the shadow.
      p.drawPixmap(plan.bitmapRect.topLeft() + QPoint(1, 1), Shape(bitmap_, pal.color(QPalette::Light)));
      p.drawPixmap(plan.bitmapRect.topLeft(), Shape(bitmap_, pal.color(QPalette::Dark)));
    }
  }
  if (!plan.checkImageRect.isEmpty()) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = plan.checkImageRect;
    option.state |= logic_.Checked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown()) option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(logic_.Kind() == kKindRadio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                           &option, &p, this);
  }
  if (plan.arrow) {
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    QPoint at = plan.arrowTopLeft;
    for (int length : kArrowLines) {
      // Both end points belong to the line, hence length - 1. On a button of 100 by 50 the arrow
      // starts at (90, 42) and its lines cover x 90 to 94, 91 to 93 and 92 alone.
      p.drawLine(at, at + QPoint(length - 1, 0));
      at += QPoint(1, 1);
    }
  }
  if (plan.separator) p.fillRect(plan.separatorRect, pal.color(QPalette::Dark));
  if (!plan.textRect.isEmpty()) {
    p.setFont(TextFont());
    const int flags = Qt::AlignVCenter | (logic_.Style() == kStyleWrapped ? Qt::TextWordWrap : Qt::TextSingleLine) |
                      (logic_.Style() == kStyleCentred ? Qt::AlignHCenter : Qt::AlignLeft);
    const Qt::TextElideMode elide = logic_.Style() == kStyleWrapped ? Qt::ElideNone : Qt::ElideRight;
    // One line that is too wide for its rectangle ends in an ellipsis. Wrapped text is left whole,
    // since its length may well exceed the width of one line.
    const QString shown = p.fontMetrics().elidedText(text(), elide, plan.textRect.width());
    if (!isEnabled()) {
      p.setPen(pal.color(QPalette::Light));
      p.drawText(plan.textRect.translated(1, 1), flags, shown);
      p.setPen(pal.color(QPalette::Disabled, QPalette::Text));
    } else {
      p.setPen(logic_.Switches().hyperlink ? kHyperlinkColour : textColor_);
    }
    p.drawText(plan.textRect, flags, shown);
  }
  if (plan.focusRect) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = plan.focusRectangle;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
  if (plan.defaultFrame) {
    p.setPen(pal.color(QPalette::Shadow));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // without the -1 they would fall outside the button.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void CBottoneGradiente::mousePressEvent(QMouseEvent* event) {
  // Comes before the base class, which sets the down state and repaints: Plan must already know
  // whether the arrow part was hit.
  if (event->button() == Qt::LeftButton) logic_.Press(event->position().toPoint().x(), width());
  QPushButton::mousePressEvent(event);
}

void CBottoneGradiente::mouseReleaseEvent(QMouseEvent* event) {
  bool changed = false;
  // Comes before the base class, which emits clicked: a slot there already finds the new checked
  // state and the arrow press cleared. CheckChanged follows after clicked, and only if the state
  // really changed.
  if (event->button() == Qt::LeftButton) changed = logic_.Release(rect().contains(event->position().toPoint()));
  QPushButton::mouseReleaseEvent(event);
  update();
  if (changed) emit CheckChanged(logic_.Checked());
}

void CBottoneGradiente::enterEvent(QEnterEvent* event) {
  logic_.MouseEnter();
  update();
  QPushButton::enterEvent(event);
}

void CBottoneGradiente::leaveEvent(QEvent* event) {
  logic_.MouseLeave();
  update();
  QPushButton::leaveEvent(event);
}
