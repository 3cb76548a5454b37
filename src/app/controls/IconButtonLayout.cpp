// The parts of the self-drawn icon and hover buttons, placed from the button's state alone.
#include "app/controls/IconButtonLayout.h"

#include <algorithm>

using namespace app;

namespace {

// Weights of the grey of an icon pixel, in thousandths (integer arithmetic truncates like the
// drawing of the disabled look always did).
constexpr int kGreyRed = 299;
constexpr int kGreyGreen = 587;
constexpr int kGreyBlue = 114;
// The three weights add up to this scale, so white stays 255 and a pixel that is already grey
// keeps its value.
constexpr int kGreyScale = 1000;

}  // namespace

IconButtonPlan app::PlanIconButton(const IconButtonState& state, QSize client, QSize icon, bool hasOutIcon,
                                   int textWidth) {
  IconButtonPlan plan;
  // A checked check box is drawn pressed even when nobody holds it down.
  plan.pressed = state.selected || (state.checkBox && state.checked);
  const bool hovered = state.flat && state.hovered;
  plan.rect = QRect(QPoint(0, 0), client);
  if (!state.flat && (state.focused || state.isDefault)) {
    plan.blackFrame = true;
    // The rectangle shrinks before anything else is placed, because border, icon, caption and
    // focus rectangle are all derived from it.
    plan.rect.adjust(1, 1, -1, -1);
  }
  if (hovered || plan.pressed)
    plan.background = IconButtonBackground::Hovered;
  else if (state.focused)
    plan.background = IconButtonBackground::Focused;

  if (!state.flat)
    plan.border = plan.pressed ? IconButtonBorder::ShadowFrame : IconButtonBorder::Raised;
  else if (plan.pressed)
    plan.border = IconButtonBorder::ThinSunken;
  else if (hovered)
    plan.border = IconButtonBorder::ThinRaised;

  plan.captionRect = plan.rect;
  if (!icon.isEmpty()) {
    // A hovered push button switches to the main icon, while a check box keeps its released icon
    // until it is pressed or checked.
    plan.useOutIcon = hasOutIcon && !plan.pressed && (state.checkBox || !hovered);
    int left = 0;
    if (textWidth >= 0) {
      // Icon and caption side by side, the pair centred; the icon keeps off the left edge.
      left = std::max(plan.rect.left() + kIconButtonMargin + (client.width() - textWidth) / 2 - icon.width(),
                      kIconButtonMinLeft);
      plan.captionRect.setLeft(plan.captionRect.left() + kIconButtonMargin + icon.width());
    } else {
      left = plan.rect.left() + (plan.rect.width() - icon.width()) / 2;
    }
    plan.iconTopLeft = QPoint(left, plan.rect.top() + (plan.rect.height() - icon.height()) / 2);
    // A check box keeps its icon in place when pressed, though its caption still moves.
    if (plan.pressed && !state.checkBox) plan.iconTopLeft += kIconButtonPressedOffset;
  }
  if (plan.pressed) plan.captionRect.translate(kIconButtonPressedOffset);

  if (state.disabled)
    plan.textColour = IconButtonText::Disabled;
  else if (hovered || plan.pressed)
    plan.textColour = IconButtonText::Hovered;

  plan.focusRect = state.focused && (!state.flat || state.drawFocusWhenFlat);
  if (plan.focusRect) {
    plan.focusRectangle = plan.rect.adjusted(kIconButtonFocusInset, kIconButtonFocusInset, -kIconButtonFocusInset,
                                             -kIconButtonFocusInset);
  }
  return plan;
}

HoverImage app::HoverImageFor(bool selected, bool hovered) {
  // Pressed is tested first, so a button held under the mouse shows the pressed image.
  if (selected) return HoverImage::Pressed;
  return hovered ? HoverImage::Hovered : HoverImage::Normal;
}

QRect app::HoverImageRect(QSize strip, HoverImage image) {
  // The division truncates: a strip 62 wide gives images of 20, and its last two columns are not
  // shown.
  const int width = strip.width() / kHoverStripImages;
  return QRect(static_cast<int>(image) * width, 0, width, strip.height());
}

QImage app::GreyIcon(const QImage& icon) {
  // This format stores each pixel as a QRgb with colours not multiplied by alpha, which the cast
  // and the weights below rely on. The work is done on a copy, so the caller's icon keeps its
  // colours.
  QImage grey = icon.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const QRgb p = line[x];
      // A pixel of (200, 100, 50) gives 124200 / 1000, truncated to 124.
      const int g = (kGreyRed * qRed(p) + kGreyGreen * qGreen(p) + kGreyBlue * qBlue(p)) / kGreyScale;
      line[x] = qRgba(g, g, g, qAlpha(p));
    }
  }
  return grey;
}
