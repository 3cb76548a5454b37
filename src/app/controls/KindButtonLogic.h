// The push button with kinds and styles, without a window: what each kind switches on, how a click
// changes the checked state of the toggle, check-box and radio kinds, and where the frame, bitmap,
// check image, drop-down arrow, text and focus rectangle go.
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Kinds: 0 frameless, 1 plain, 2 hot tracking, 3/4 drop-down (4 hot), 5/6 split drop-down (6 hot),
// 7 toggle, 8 hot toggle, 9 check box, 10 radio, 11 hyperlink.
inline constexpr int kKindFrameless = 0;
inline constexpr int kKindPlain = 1;
inline constexpr int kKindDropDown = 3;
inline constexpr int kKindSplit = 5;
inline constexpr int kKindToggle = 7;
inline constexpr int kKindHotToggle = 8;
inline constexpr int kKindCheckBox = 9;
inline constexpr int kKindRadio = 10;
inline constexpr int kKindHyperlink = 11;
// Styles: 0 bitmap only, 1 bitmap then one line of text, 2 one centred line, 3 wrapped lines.
inline constexpr int kStyleBitmapOnly = 0;
inline constexpr int kStyleBitmapText = 1;
inline constexpr int kStyleCentred = 2;
inline constexpr int kStyleWrapped = 3;
// Focus styles: none, a focus rectangle, a focus rectangle and the dark default frame.
inline constexpr int kFocusStyleDefaultFrame = 2;

// A press within this many pixels of the right edge presses the arrow part of a split button.
inline constexpr int kSplitArrowHitWidth = 18;

namespace app {
struct KindSwitches {
  bool noFrame = false;
  bool hotTracking = false;
  bool dropDown = false;
  bool splitDropDown = false;
  bool hyperlink = false;
};

enum class KindFrame { None, Flat, ThinRaised, ThinSunken, PushButton };

struct KindButtonPlan {
  KindFrame frame = KindFrame::None;
  bool frameChecked = false;  // the push-button frame drawn pushed in by the checked state
  bool framePushed = false;
  bool arrowPartFrame = false;  // a pressed arrow part over the rightmost 14 pixels
  bool offset = false;          // bitmap and text move by (1, 1)
  QRect bitmapRect;             // empty without a bitmap
  QRect checkImageRect;         // kinds 9 and 10
  bool arrow = false;
  QPoint arrowTopLeft;
  bool separator = false;
  QRect separatorRect;
  QRect textRect;  // empty: no text drawn
  bool heavyText = false;
  bool focusRect = false;
  QRect focusRectangle;
  bool defaultFrame = false;
};

class KindButtonLogic {
 public:
  int Kind() const { return kind_; }
  int Style() const { return style_; }
  int FocusStyle() const { return focusStyle_; }
  const KindSwitches& Switches() const { return switches_; }
  bool Checked() const { return checked_; }
  bool MouseInside() const { return mouseInside_; }
  bool ArrowPressed() const { return arrowPressed_; }
  bool TextShown() const { return style_ != kStyleBitmapOnly; }

  // A kind from 0 to 11 sets its switches (and clears the checked state unless it is a toggle);
  // a code above 11 turns every switch off and keeps the stored kind.
  void SetKind(int kind);
  // Styles 0 to 3; other codes are ignored.
  void SetStyle(int style);
  void SetFocusStyle(int style) { focusStyle_ = style; }
  // Stored for the toggle, check-box and radio kinds only; true when stored.
  bool SetCheck(bool checked);

  // The left button went down at x of a button width wide.
  void Press(int x, int width);
  // It came up, inside the button or not: a toggle inverts, a radio checks. True when the checked
  // state changed.
  bool Release(bool inside);
  void MouseEnter();  // only hot-tracking kinds track the mouse
  void MouseLeave();

  // client: the button's size; bitmap: its bitmap's size (empty for none); checkImage: the side of
  // the check or radio image; textSize: the measured text.
  KindButtonPlan Plan(QSize client, QSize bitmap, int checkImage, QSize textSize, bool selected, bool focused,
                      bool isDefault) const;

 private:
  bool ToggleKind() const { return kind_ >= kKindToggle && kind_ <= kKindRadio; }
  bool CheckImageKind() const { return kind_ == kKindCheckBox || kind_ == kKindRadio; }

  int kind_ = kKindPlain;
  int style_ = kStyleCentred;
  int focusStyle_ = 0;
  KindSwitches switches_;
  bool checked_ = false;
  bool mouseInside_ = false;
  bool arrowPressed_ = false;
};
}  // namespace app
