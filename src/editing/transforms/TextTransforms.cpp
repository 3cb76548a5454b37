// Texts and attributes under the element transforms (rules in TextTransforms.h).
#include "editing/transforms/TextTransforms.h"

#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "editing/AngleWrap.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/transforms/TransformSupport.h"
#include "kernel/Tolerance.h"

namespace xform {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;

// An angle in [-pi, pi].
double WrapHalfTurn(double angle) {
  WrapIntoRange(angle, -kPi, kPi);
  return angle;
}

// How far the insertion point moves along the mirrored baseline, in widths, by alignment code:
// left-based codes jump to the other end, right-based ones back, centred ones stay.
double AlignmentShift(int alignment) {
  switch (alignment) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 10:
    case 13:
      return 1.0;
    case 5:
    case 9:
    case 12:
    case 15:
      return -1.0;
    default:
      return 0.0;
  }
}

void Toggle(std::uint8_t& flag) { flag = flag ? 0 : 1; }

}  // namespace

// Text data counts when the element's type is kTypeText as well; otherwise the attribute data is
// tried. RebuildPlacedText makes the same choice, so a record goes back through the setter of the
// payload it came from. On false, text is left as it was.
bool ReadPlacedText(const CCadElement& element, PlacedText& text) {
  if (const CTextData* t = element.GetTextData(); t && element.GetType() == kTypeText) {
    text = PlacedText{t->insertion, t->angle, t->width, t->style.height, t->alignment, t->style};
    return true;
  }
  if (const CAttributeData* a = element.GetAttributeData()) {
    text = PlacedText{a->position, a->angle, a->textWidth, a->textStyle.height, a->alignment, a->textStyle};
    return true;
  }
  return false;
}

void RebuildPlacedText(CCadElement& element, const PlacedText& text) {
  if (const CTextData* t = element.GetTextData(); t && element.GetType() == kTypeText) {
    CTextProperties p;
    // Strings and flags come from the present payload, the placement from the record. The height
    // is passed on its own because MapPlacedText changes text.height and not the height inside the
    // style.
    p.text = t->text;
    p.insertion = text.insertion;
    p.angle = text.angle;
    p.width = text.width;
    p.height = text.height;
    p.alignment = text.alignment;
    p.style = text.style;
    element.SetText(p);
    return;
  }
  const CAttributeData* a = element.GetAttributeData();
  if (!a) return;
  CAttributeProperties p;
  p.tag = a->tag;
  p.prompt = a->prompt;
  p.value = a->value;
  p.hidden = a->hidden;
  p.preset = a->preset;
  p.flag5 = a->flag5;
  p.format = a->format;
  p.option = a->option;
  p.position = text.insertion;
  p.angle = text.angle;
  p.textWidth = text.width;
  p.height = text.height;
  p.alignment = text.alignment;
  p.textStyle = text.style;
  element.SetAttribute(p);
}

void MirrorPlacedText(PlacedText& text, const CPunto2D& p1, const CPunto2D& p2, bool mirrorText) {
  const double alpha = std::atan2(p2.y - p1.y, p2.x - p1.x);
  double angle = WrapHalfTurn(2 * alpha - text.angle);
  MirrorPointAboutLine(text.insertion, p1, p2);
  // Exactly vertical counts as readable at both ends. The test uses the reflected baseline, before
  // any half turn is added.
  const bool reads = angle >= -kHalfPi && angle <= kHalfPi;
  if (mirrorText) {
    if (reads) {
      // With the same baseline, the reflected letters hang below it, which is what this flag
      // expresses. Toggling lets a second mirror undo the first.
      Toggle(text.style.upsideDown);
    } else {
      angle += kPi;
      Toggle(text.style.backwards);
    }
  } else if (!reads) {
    // The shift runs along the reflected baseline, so it must come before the half turn. Example:
    // alignment 0, angle 0, width 10, insertion x = 2, mirrored about x = 0: the angle becomes pi
    // and x becomes -2, then -2 + 10 * cos(pi) = -12. The text covers -12 to -2, the mirror of 2
    // to 12.
    const double shift = AlignmentShift(text.alignment) * text.width;
    text.insertion.x += shift * std::cos(angle);
    text.insertion.y += shift * std::sin(angle);
    angle += kPi;
  }
  text.angle = angle;
}

void MapPlacedText(PlacedText& text, const CMatrice2D& m) {
  m.TransformPoint(text.insertion);
  double up = text.angle + kHalfPi, upLength = text.height;
  m.TransformPolar(up, upLength);
  double baseline = text.angle, width = text.width;
  m.TransformPolar(baseline, width);
  baseline = WrapHalfTurn(baseline);
  // The slack keeps a vertical text from flipping through rounding alone.
  if (baseline < -(kHalfPi + kReadableSlack) || baseline > kHalfPi + kReadableSlack) {
    Toggle(text.style.backwards);
    baseline = WrapHalfTurn(baseline + kPi);
  }
  // A shear tilts the up vector, so its length is not the height. Example: (x, y) -> (x + y, y)
  // with height 2 gives length 2.83 at 45 degrees, and the part across the baseline is 2 again.
  const double height = upLength * std::fabs(std::cos(up - (baseline + kHalfPi)));
  double slant = text.angle + kHalfPi - text.style.obliqueAngle;
  m.TransformAngle(slant);
  double d = WrapHalfTurn(slant - (baseline + kHalfPi));
  if (d < -kHalfPi || d > kHalfPi) {
    Toggle(text.style.upsideDown);
    d = WrapHalfTurn(d - kPi);
  }
  text.style.obliqueAngle = static_cast<float>(-d);
  // The natural width grows with the height: the factor takes up the rest of the width's change.
  if (text.width > tolerance::kZeroLength && height > tolerance::kZeroLength && text.height > tolerance::kZeroLength)
    text.style.widthFactor = static_cast<float>(text.style.widthFactor * (width / text.width) * (text.height / height));
  // Written last: the steps above measure from the old angle, width and height.
  text.angle = baseline;
  text.width = width;
  text.height = height;
}

}  // namespace xform
