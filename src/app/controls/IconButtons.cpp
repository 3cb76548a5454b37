// Painting and mouse handling of the icon push button and the three-image hover button.
#include "app/controls/IconButtons.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

using namespace app;

namespace {

// The caption is centred and broken at words.
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

// The four lines of a raised border: outer top and left in the highlight, inner in the light
// colour, outer bottom and right in the dark shadow, inner in the shadow.
void DrawRaisedBorder(QPainter& p, const QRect& r, const QPalette& pal) {
  const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
  p.setPen(pal.color(QPalette::Light));
  p.drawLine(l, b, l, t);
  p.drawLine(l, t, rt, t);
  p.setPen(pal.color(QPalette::Midlight));
  p.drawLine(l + 1, b - 1, l + 1, t + 1);
  p.drawLine(l + 1, t + 1, rt - 1, t + 1);
  // The bottom and right lines are drawn after the top and left ones, so they own the two corners
  // where both meet, bottom left and top right.
  p.setPen(pal.color(QPalette::Shadow));
  p.drawLine(l, b, rt, b);
  p.drawLine(rt, b, rt, t);
  p.setPen(pal.color(QPalette::Dark));
  p.drawLine(l + 1, b - 1, rt - 1, b - 1);
  p.drawLine(rt - 1, b - 1, rt - 1, t + 1);
}

// One line per side; swapping the light and dark colours is all that makes the border look sunken
// instead of raised.
void DrawThinBorder(QPainter& p, const QRect& r, const QPalette& pal, bool sunken) {
  const QColor topLeft = pal.color(sunken ? QPalette::Dark : QPalette::Light);
  const QColor bottomRight = pal.color(sunken ? QPalette::Light : QPalette::Dark);
  p.setPen(topLeft);
  p.drawLine(r.left(), r.bottom(), r.left(), r.top());
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.setPen(bottomRight);
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.bottom(), r.right(), r.top());
}

}  // namespace

CButtonOwnerDraw::CButtonOwnerDraw(QWidget* parent) : QPushButton(parent) {}

int CButtonOwnerDraw::SetIcon(const QPixmap& in, const QPixmap& out) {
  in_ = in;
  // A released icon without a main one is dropped, as painting looks at the main icon first.
  out_ = in.isNull() ? QPixmap() : out;
  update();
  return in.isNull() ? 1 : 0;
}

int CButtonOwnerDraw::SetIconWithGreyOut(const QPixmap& in) {
  return SetIcon(in, in.isNull() ? QPixmap() : QPixmap::fromImage(GreyIcon(in.toImage())));
}

void CButtonOwnerDraw::SetFlat(bool flat, bool repaint) {
  flat_ = flat;
  // enterEvent sets the hover for flat buttons alone, so a hover left over from the flat look has
  // to be cleared here.
  if (!flat_) hovered_ = false;
  if (repaint) update();
}

// Gathers the live widget state and leaves the decisions to PlanIconButton. It changes nothing, so
// it can be called outside painting too.
IconButtonPlan CButtonOwnerDraw::Plan() const {
  IconButtonState s;
  s.flat = flat_;
  s.hovered = hovered_;
  s.selected = isDown();
  s.focused = hasFocus();
  s.disabled = !isEnabled();
  s.isDefault = isDefault();
  s.checkBox = isCheckable();
  s.checked = isChecked();
  s.drawFocusWhenFlat = drawFocusWhenFlat_;
  // The caption is measured with the flags it is drawn with, so a wrapped text counts with its
  // wrapped width. -1 tells the layout there is no caption, which centres the icon.
  const int textWidth = text().isEmpty() ? -1 : fontMetrics().boundingRect(rect(), kCaptionFlags, text()).width();
  // The size in device-independent pixels keeps a high-resolution pixmap aligned with the widget's
  // own coordinates.
  return PlanIconButton(s, size(), in_.isNull() ? QSize() : in_.deviceIndependentSize().toSize(), !out_.isNull(),
                        textWidth);
}

// Draws from back to front: outline, background, border, icon, caption, focus frame. The
// background fill covers plan.rect, so moving it later would wipe out the border.
void CButtonOwnerDraw::paintEvent(QPaintEvent*) {
  const IconButtonPlan plan = Plan();
  const QPalette& pal = palette();
  QPainter p(this);
  if (plan.blackFrame) {
    p.setPen(Qt::black);
    // With a one-pixel pen drawRect reaches one pixel further right and down than the rectangle's
    // size, so 80 by 24 needs a rectangle of 79 by 23 to stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  p.fillRect(plan.rect, pal.color(QPalette::Button));
  const QRect border = plan.rect.adjusted(0, 0, -1, -1);
  switch (plan.border) {
    case IconButtonBorder::Raised:
      DrawRaisedBorder(p, border, pal);
      break;
    case IconButtonBorder::ShadowFrame:
      p.setPen(pal.color(QPalette::Dark));
      p.drawRect(border);
      break;
    case IconButtonBorder::ThinRaised:
      DrawThinBorder(p, border, pal, false);
      break;
    case IconButtonBorder::ThinSunken:
      DrawThinBorder(p, border, pal, true);
      break;
    case IconButtonBorder::None:
      break;
  }
  if (!in_.isNull()) {
    const QPixmap& icon = plan.useOutIcon ? out_ : in_;
    // Greying the grey copy made by SetIconWithGreyOut a second time leaves it unchanged, so both
    // icons can take this path.
    const QPixmap shown = isEnabled() ? icon : QPixmap::fromImage(GreyIcon(icon.toImage()));
    p.drawPixmap(plan.iconTopLeft, shown);
  }
  if (!text().isEmpty()) {
    if (plan.textColour == IconButtonText::Disabled) {
      p.setPen(pal.color(QPalette::Light));
      // A light copy one pixel down and right, then the dark text over it, gives the engraved look
      // of a disabled caption.
      p.drawText(plan.captionRect.translated(1, 1), kCaptionFlags, text());
      p.setPen(pal.color(QPalette::Dark));
    } else {
      p.setPen(pal.color(QPalette::ButtonText));
    }
    p.drawText(plan.captionRect, kCaptionFlags, text());
  }
  if (plan.focusRect) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Set after initFrom, which fills in the whole widget's rectangle and would overwrite this
    // one.
    option.rect = plan.focusRectangle;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

void CButtonOwnerDraw::enterEvent(QEnterEvent* event) {
  // A button already held down when the mouse came over it does not light up.
  if (flat_ && event->buttons() == Qt::NoButton) {
    hovered_ = true;
    update();
  }
  QPushButton::enterEvent(event);
}

void CButtonOwnerDraw::leaveEvent(QEvent* event) {
  CancelHover();
  QPushButton::leaveEvent(event);
}

// The hover ends with the focus even if the mouse is still over the button; it lights up again at
// the next enter event.
void CButtonOwnerDraw::focusOutEvent(QFocusEvent* event) {
  CancelHover();
  QPushButton::focusOutEvent(event);
}

void CButtonOwnerDraw::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    // isEnabled already reports the new state when this event arrives, so the branch runs on
    // disabling and not on enabling.
    PassFocusOn();
    CancelHover();
  } else if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    CancelHover();
  }
  QPushButton::changeEvent(event);
}

void CButtonOwnerDraw::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CButtonOwnerDraw::CancelHover() {
  // Several events can end the same hover, so the early return saves needless repaints.
  if (!hovered_) return;
  hovered_ = false;
  update();
}

void CButtonOwnerDraw::PassFocusOn() {
  QWidget* parent = parentWidget();
  if (parent == nullptr) return;
  // The focus chain is a ring, so coming back to this button means no candidate was found and the
  // parent takes the focus.
  for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
    const bool tabStop = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    // Visibility is asked relative to the parent, so a candidate still counts while the parent
    // itself is not yet shown. Widgets outside the parent are passed over.
    if (tabStop && w->isEnabled() && parent->isAncestorOf(w) && w->isVisibleTo(parent)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  parent->setFocus(Qt::OtherFocusReason);
}

CHoverButton::CHoverButton(QWidget* parent) : QAbstractButton(parent) {}

void CHoverButton::LoadBitmap(const QPixmap& strip) {
  strip_ = strip;
  // The size comes from the same function paintEvent cuts with, so widget and image match. It must
  // be set before updateGeometry, which makes layouts ask sizeHint again.
  imageSize_ = HoverImageRect(strip.size(), HoverImage::Normal).size();
  resize(imageSize_);
  updateGeometry();
}

// The text is not kept when inactive, so activating the tooltip later means passing it again.
void CHoverButton::SetToolTipText(const QString& text, bool activate) { setToolTip(activate ? text : QString()); }

void CHoverButton::paintEvent(QPaintEvent*) {
  if (strip_.isNull()) return;
  QPainter p(this);
  // The source rectangle is one third of the strip, drawn unscaled at the top left corner.
  const QRect source = HoverImageRect(strip_.size(), HoverImageFor(isDown(), hovered_));
  p.drawPixmap(QPoint(0, 0), strip_, source);
}

void CHoverButton::enterEvent(QEnterEvent* event) {
  // Unlike CButtonOwnerDraw, this button registers the hover even when a mouse button is already
  // held.
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void CHoverButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}
