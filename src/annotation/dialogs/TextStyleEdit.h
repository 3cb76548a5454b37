// What the "Text style" dialog decides, without its window: how the controls' values go into the
// style (width factor held to 0.1 .. 20, oblique angle to +-60 degrees), whether the name may be
// kept, and the two elements its preview draws.
#pragma once
#include <optional>
#include <string>

#include "annotation/styles/text/StileTesto.h"

class CTabellaStiliTesto;
class CVessaCurves;

namespace annotation {

// The text the preview shows when the dialog opens.
inline constexpr const char* kTextStylePreviewText = "Aa%%uBcCc%%uDdEeFf 012";
// The font-style rows are the four texts from platform::kStrFontStyleNormal on: "Normal", "Bold",
// "Italic", "Bold Italic".
inline constexpr int kFontStyleRows = 4;

// The values the dialog's controls hold.
struct TextStyleControls {
  std::string name;
  std::optional<std::string> fontName;  // the selected font row's text; none: keep the style's
  int fontStyle = 0;                    // row of the font-style combo
  double height = 0;                    // drawing units
  double widthFactor = 1;
  double obliqueDegrees = 0;
  bool backwards = false;
  bool upsideDown = false;
};

// The controls as the style stands (the oblique angle in degrees).
TextStyleControls ControlsOfStyle(const CStileTesto& style);
// Copies the controls into style: the width factor not above 0.1 becomes 0.1 and from 20 up 20;
// the oblique angle (radians) is held within +-60 degrees; the height is taken as it is.
void ApplyTextStyleControls(const TextStyleControls& controls, CStileTesto& style);
// 0 when the name may close the dialog; else the message id (kStrTextStyleNameRequired or
// kStrTextStyleNameTaken): an empty name, or a name that
// differs (in any case) from the one at opening and that the program-wide table already holds.
int CheckTextStyleName(const std::string& name, const std::string& nameAtOpening, const CTabellaStiliTesto& table);
// Fills into (an empty container) with the preview: a single-line text of text anchored at
// (10, 10), angle 0, width 100, height 10, alignment 2, in style, and a point at (10, 10).
void BuildTextStylePreview(CVessaCurves& into, const std::string& text, const CStileTesto& style);

}  // namespace annotation
