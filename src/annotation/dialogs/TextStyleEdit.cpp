// The text style dialog's rules: control values into the style, the name checks, the preview.
#include "annotation/dialogs/TextStyleEdit.h"

#include <algorithm>

#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "platform/strings/StringIds.h"

namespace annotation {
namespace {

// Carries a text style to and from the values of its dialog, which shows the oblique angle in
// degrees while the style stores radians. On the way back, numbers out of range are moved to the
// nearest limit instead of being refused; only the name has a check that can return a message. The
// preview is built as ordinary drawing elements in a container the caller supplies.
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 180.0 * 0.3183098861837907;
constexpr double kSmallestWidthFactor = 0.1;
constexpr double kLargestWidthFactor = 20.0;
constexpr double kLargestOblique = 1.0471975511965976;  // 60 degrees

}  // namespace

TextStyleControls ControlsOfStyle(const CStileTesto& style) {
  TextStyleControls c;
  c.name = style.name;
  c.fontName = style.faceName;
  c.fontStyle = style.kind;
  c.height = style.height;
  c.widthFactor = style.widthFactor;
  c.obliqueDegrees = style.obliqueAngle * kDegreesPerRadian;
  c.backwards = style.backwards != 0;
  c.upsideDown = style.upsideDown != 0;
  return c;
}

void ApplyTextStyleControls(const TextStyleControls& controls, CStileTesto& style) {
  style.name = controls.name;
  style.backwards = controls.backwards ? 1 : 0;
  style.upsideDown = controls.upsideDown ? 1 : 0;
  // The clamp must come before the cast: row -1, a combo with no selection, becomes 0, where a
  // bare cast to std::uint8_t would give 255.
  style.kind = static_cast<std::uint8_t>(std::clamp(controls.fontStyle, 0, kFontStyleRows - 1));
  if (controls.fontName) style.faceName = *controls.fontName;
  style.height = static_cast<float>(controls.height);
  double width = controls.widthFactor;
  if (!(width > kSmallestWidthFactor)) width = kSmallestWidthFactor;  // NaN too
  if (width >= kLargestWidthFactor) width = kLargestWidthFactor;
  double oblique = controls.obliqueDegrees * kRadiansPerDegree;
  if (oblique >= kLargestOblique) oblique = kLargestOblique;
  // Written as a negated comparison so that NaN, which passes the test above, ends at -60 degrees.
  // An input of 75 is held to 60.
  if (!(oblique > -kLargestOblique)) oblique = -kLargestOblique;
  style.widthFactor = static_cast<float>(width);
  style.obliqueAngle = static_cast<float>(oblique);
}

int CheckTextStyleName(const std::string& name, const std::string& nameAtOpening, const CTabellaStiliTesto& table) {
  if (name.empty()) return platform::kStrTextStyleNameRequired;
  // Comparing keys first lets the style keep its name or change only its case, "Notes" to "NOTES";
  // a lookup alone would find the style's own entry and report it as taken.
  if (StyleNameKey(name) != StyleNameKey(nameAtOpening) && table.FindIndex(name) >= 0)
    return platform::kStrTextStyleNameTaken;
  return 0;
}

void BuildTextStylePreview(CVessaCurves& into, const std::string& text, const CStileTesto& style) {
  CTextProperties p;
  p.text = text;
  p.insertion.x = 10;
  p.insertion.y = 10;
  p.insertion.flag = 1;
  p.angle = 0;
  p.width = 100;
  p.height = 10;
  p.alignment = 2;
  p.style = style;
  into.NewElement()->SetText(p);
  PointArgs point;
  // Same place as the text's insertion, so the point marks where the text is anchored.
  point.position = {10, 10};
  point.kind = 0;
  point.scale = 5;  // the point's size
  into.NewElement()->SetPoint(point);
  // Runs after both elements are in, so that the extents take in the text and the point.
  into.RecomputeExtents(false);
}

}  // namespace annotation
