// Where the self-drawn icon buttons put their parts, without a window: the border of each state,
// the icon beside or without its caption, the pressed offset, the focus rectangle; which third of
// a hover button's strip is shown; and the grey copy of an icon.
#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// The image of an icon button starts 3 pixels in; a press moves icon and caption by (1, 1).
inline constexpr int kIconButtonMargin = 3;
inline constexpr int kIconButtonMinLeft = 2;
inline constexpr QPoint kIconButtonPressedOffset{1, 1};
inline constexpr int kIconButtonFocusInset = 3;

namespace app {
struct IconButtonState {
  bool flat = true;
  bool hovered = false;   // only a flat button is ever hovered
  bool selected = false;  // held down
  bool focused = false;
  bool disabled = false;
  bool isDefault = false;
  bool checkBox = false;
  bool checked = false;
  bool drawFocusWhenFlat = false;
};

enum class IconButtonBorder {
  None,         // flat, neither hovered nor pressed
  Raised,       // highlight top and left, shadows bottom and right (two lines each)
  ShadowFrame,  // a pressed framed button
  ThinRaised,   // a hovered flat button
  ThinSunken,   // a pressed flat button
};

enum class IconButtonBackground { Hovered, Focused, Normal };
enum class IconButtonText { Hovered, Normal, Disabled };

struct IconButtonPlan {
  bool pressed = false;
  bool blackFrame = false;  // a framed button with the focus or the default: a black outline first
  QRect rect;               // the item rectangle, less the black outline
  IconButtonBackground background = IconButtonBackground::Normal;
  IconButtonBorder border = IconButtonBorder::None;
  bool useOutIcon = false;
  QPoint iconTopLeft;
  QRect captionRect;  // where the caption is centred (with word break)
  IconButtonText textColour = IconButtonText::Normal;
  bool focusRect = false;
  QRect focusRectangle;
};
}  // namespace app

namespace app {
// client: the button's client size; icon: the icon's size (empty for none); hasOutIcon: a second
// icon for the released state; textWidth: the caption's measured width, or -1 without a caption.
IconButtonPlan PlanIconButton(const IconButtonState& state, QSize client, QSize icon, bool hasOutIcon, int textWidth);
}  // namespace app

// The strip of a hover button holds three images side by side: normal, pressed, hovered.
inline constexpr int kHoverStripImages = 3;
namespace app {
enum class HoverImage { Normal = 0, Pressed = 1, Hovered = 2 };
}  // namespace app
namespace app {
HoverImage HoverImageFor(bool selected, bool hovered);
// The part of the strip one image takes (a third of its width).
QRect HoverImageRect(QSize strip, HoverImage image);

// A grey copy for the disabled look: each coloured pixel becomes 0.299 R + 0.587 G + 0.114 B
// (truncated), black stays black, the transparency is the icon's own.
QImage GreyIcon(const QImage& icon);
}  // namespace app
