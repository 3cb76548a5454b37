// Kinds, checked state and layout of the push button with kinds and styles.
#include "app/controls/KindButtonLogic.h"

#include <array>

using namespace app;

namespace {

// The switches of kinds 0 to 11, in kind order.
constexpr std::array<KindSwitches, kKindHyperlink + 1> kKindSwitches = {{
    {true, false, false, false, false},   // 0 frameless
    {false, false, false, false, false},  // 1 plain
    {false, true, false, false, false},   // 2 hot tracking
    {false, false, true, false, false},   // 3 drop-down
    {false, true, true, false, false},    // 4 hot drop-down
    {false, false, false, true, false},   // 5 split
    {false, true, false, true, false},    // 6 hot split
    {false, false, false, false, false},  // 7 toggle
    {false, true, false, false, false},   // 8 hot toggle
    {false, false, false, false, false},  // 9 check box
    {false, false, false, false, false},  // 10 radio
    {true, false, false, false, true},    // 11 hyperlink
}};

constexpr int kContentMargin = 5;    // bitmap and check image from the left, text after them
constexpr int kDropDownReserve = 6;  // room kept free for the arrow at the right
constexpr int kSplitReserve = 12;    // room kept free for the arrow part
constexpr int kArrowFromRight = 10;  // the arrow's top-left corner from the right...
constexpr int kArrowFromBottom = 8;  // ...and from the bottom
constexpr int kSeparatorFromRight = 15;
constexpr int kSeparatorWidth = 2;
constexpr int kSeparatorInset = 3;
constexpr int kFocusInset = 4;

}  // namespace

void app::KindButtonLogic::SetKind(int kind) {
  // The check also guards the table index below. kind_ stays as it was, so whether a check can be
  // stored goes on following the old kind.
  if (kind < 0 || kind > kKindHyperlink) {
    switches_ = KindSwitches{};
    return;
  }
  kind_ = kind;
  switches_ = kKindSwitches[kind];
  // A check box or radio loses its check here even when the same kind is set again, so SetCheck
  // has to come after SetKind.
  if (kind != kKindToggle && kind != kKindHotToggle) checked_ = false;
}

void app::KindButtonLogic::SetStyle(int style) {
  if (style >= kStyleBitmapOnly && style <= kStyleWrapped) style_ = style;
}

bool app::KindButtonLogic::SetCheck(bool checked) {
  if (!ToggleKind()) return false;
  checked_ = checked;
  return true;
}

void app::KindButtonLogic::Press(int x, int width) {
  if (switches_.splitDropDown) arrowPressed_ = x >= width - kSplitArrowHitWidth;
}

bool app::KindButtonLogic::Release(bool inside) {
  const bool before = checked_;
  // A radio that is already checked stays so and the result is false. Nothing here unchecks the
  // other radios of a group; that is left to the owner.
  if (ToggleKind() && inside) SetCheck(kind_ == kKindRadio ? true : !checked_);
  arrowPressed_ = false;
  return checked_ != before;
}

void app::KindButtonLogic::MouseEnter() {
  if (switches_.hotTracking) mouseInside_ = true;
}

void app::KindButtonLogic::MouseLeave() {
  mouseInside_ = false;
  arrowPressed_ = false;
}

KindButtonPlan app::KindButtonLogic::Plan(QSize client, QSize bitmap, int checkImage, QSize textSize, bool selected,
                                          bool focused, bool isDefault) const {
  KindButtonPlan plan;
  const int w = client.width(), h = client.height();
  if (!CheckImageKind() && !switches_.noFrame) {
    // An unchecked hot kind shows a frame only while the mouse is inside. A checked hot toggle
    // goes to the other branch and keeps its push-button frame wherever the mouse is.
    if (switches_.hotTracking && !checked_) {
      plan.frame = !mouseInside_ ? KindFrame::Flat : selected ? KindFrame::ThinSunken : KindFrame::ThinRaised;
    } else {
      plan.frame = KindFrame::PushButton;
      plan.frameChecked = checked_;
      // In this branch a split button's whole frame does not sink: a press on the arrow part sinks
      // that part alone, and a press elsewhere only moves the contents by a pixel.
      plan.framePushed = !checked_ && selected && !switches_.splitDropDown;
      plan.arrowPartFrame = switches_.splitDropDown && arrowPressed_;
    }
  }
  plan.offset = selected && !switches_.noFrame && !CheckImageKind() && !arrowPressed_;
  const QPoint shift = plan.offset ? QPoint(1, 1) : QPoint(0, 0);

  int contentRight = 0;  // where the text may start
  if (!bitmap.isEmpty()) {
    const int x = TextShown() || CheckImageKind() ? kContentMargin : (w - bitmap.width()) / 2;
    plan.bitmapRect = QRect(QPoint(x, (h - bitmap.height()) / 2), bitmap).translated(shift);
    // Taken from the unshifted x, because the text rectangle gets the shift itself further down
    // and would otherwise move twice.
    contentRight = x + bitmap.width();
  }
  const int bitmapRight = contentRight;
  if (CheckImageKind()) {
    // With a bitmap 16 wide and text shown, the bitmap ends at 5 + 16 = 21, the image starts at 26
    // and, being 13 wide, ends at 39; left-aligned text then starts at 44.
    const int x = bitmap.isEmpty() ? 0 : contentRight + kContentMargin;
    plan.checkImageRect = QRect(x, (h - checkImage) / 2, checkImage, checkImage);
    contentRight = x + checkImage;
  }
  if (switches_.dropDown || switches_.splitDropDown) {
    plan.arrow = true;
    plan.arrowTopLeft = QPoint(w - kArrowFromRight, h - kArrowFromBottom);
    if (selected || arrowPressed_) plan.arrowTopLeft += QPoint(1, 1);
    // While the arrow part is pressed its own frame marks the border, so the separator is left
    // out.
    if (switches_.splitDropDown && !arrowPressed_) {
      plan.separator = true;
      plan.separatorRect = QRect(w - kSeparatorFromRight, kSeparatorInset, kSeparatorWidth, h - 2 * kSeparatorInset);
    }
  }
  const int textLimit = w - (switches_.splitDropDown ? kSplitReserve : switches_.dropDown ? kDropDownReserve : 0);
  if (TextShown()) {
    const int left = contentRight + (style_ == kStyleCentred ? 0 : kContentMargin);
    const int room = textLimit - left;
    if (room > 0) {
      int x = left, width = room;
      // With a room of 100 and no bitmap, a text 40 wide gets x 30 and width 40. A text as wide as
      // the room or wider keeps the whole room, and the painter shortens it. Without any room the
      // rectangle stays empty and no text is drawn.
      if (style_ == kStyleCentred && textSize.width() < room) {
        x = left + (room - textSize.width()) / 2;
        width = textSize.width();
      }
      plan.textRect = QRect(x, (h - textSize.height()) / 2, width, textSize.height()).translated(shift);
    }
    plan.heavyText = checked_ && !CheckImageKind();
  }
  // The hyperlink kind has no frame either, but it can still show the focus.
  const bool focusKind = kind_ != kKindFrameless && !switches_.hotTracking;
  plan.focusRect = focusKind && focused && focusStyle_ >= 1 && focusStyle_ <= kFocusStyleDefaultFrame;
  if (plan.focusRect) {
    // Built from two corners that both belong to the rectangle, hence the -1. A plain button of
    // 100 by 30 without a bitmap gets (4, 4) to (95, 25), which is 92 by 22.
    plan.focusRectangle =
        QRect(QPoint(bitmapRight + kFocusInset, kFocusInset), QPoint(textLimit - kFocusInset - 1, h - kFocusInset - 1));
  }
  const bool defaultKind = kind_ == kKindPlain || kind_ == kKindDropDown || kind_ == kKindSplit;
  plan.defaultFrame = defaultKind && focusStyle_ == kFocusStyleDefaultFrame && focused && isDefault;
  return plan;
}
