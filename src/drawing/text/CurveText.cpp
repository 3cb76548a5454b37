// Texts along a curve (type 14): the curve taken from another element, the fit of width, height
// or width factor to the curve's length, and the characters placed at their distances along it
// with the curve's tangent angle.
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// UTF-8 code points of text, one string each (a broken byte stays a character of its own).
std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the sequence length: 0xC3 starts two bytes, 0xE2 three,
    // 0xF0 four. A stray continuation byte such as 0x80 matches none of them and counts as one.
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text yields its lead byte alone, so substr never
    // shortens a character silently and i cannot pass the end.
    if (i + n > text.size()) n = 1;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Point and tangent angle at arc length distance from the curve's start. Closed curves wrap;
// open curves continue straight along their end tangents beyond either end.
bool PointAtDistance(const VessaCurve* curve, double length, bool closed, double distance, VessaPoint& point,
                     double& angle) {
  // Written as a negation so that a length that is not a number is refused along with zero, before
  // fmod divides by it.
  if (!curve || !(length > 0)) return false;
  double beyond = 0;
  if (closed) {
    // fmod keeps the sign of the distance, hence the correction after it: on a length of 10, 12
    // becomes 2, and -3 stays -3 until the length is added to give 7.
    distance = std::fmod(distance, length);
    if (distance < 0) distance += length;
  } else if (distance < 0) {
    beyond = distance;
    distance = 0;
  } else if (distance > length) {
    // The overshoot is signed, negative before the start and positive past the end. With length 10
    // and distance 12, the point is found at 10 and then moved 2 along the tangent there.
    beyond = distance - length;
    distance = length;
  }
  // Length grows with the parameter: bisect for the parameter of the distance.
  double lo = curve->start.t, hi = curve->end.t;
  // The second condition ends the search once the interval is negligible relative to the
  // parameter; the count of 80 bounds it when rounding keeps that from happening.
  for (int i = 0; i < 80 && hi - lo > 1e-15 * (1 + std::fabs(hi)); ++i) {
    const double mid = 0.5 * (lo + hi);
    VessaParam p{mid, curve->start.segment};
    if (VessaCurveLengthBetween(curve, nullptr, &p) < distance)
      lo = mid;
    else
      hi = mid;
  }
  VessaParam at{0.5 * (lo + hi), curve->start.segment};
  VessaPoint tangent{1, 0};
  if (!VessaCurvePointTangentAt(curve, at, &point, &tangent)) return false;
  angle = std::atan2(tangent.y, tangent.x);
  point.x += beyond * std::cos(angle);
  point.y += beyond * std::sin(angle);
  return true;
}

}  // namespace

namespace {

// How a curve text takes the curve it follows from each type of source element.
enum class FollowedCurve : std::uint8_t { kNone, kLineAsPath, kCopy, kCircleHalves, kDisplayCurve };

constexpr drawing::PerTypeTable<FollowedCurve> kFollowedCurves{{
    {{kTypeLine}, FollowedCurve::kLineAsPath},
    {{kTypeArc, kTypePolyline, kTypeRegion, kTypeText, kTypeCurveText}, FollowedCurve::kCopy},
    {{kTypeCircle}, FollowedCurve::kCircleHalves},
    {{kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape}, FollowedCurve::kDisplayCurve},
    {{kTypeConstructionLine, kTypeRay, kTypePoint, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute,
      kTypeXRef, kTypePrintArea},
     FollowedCurve::kNone},
    {drawing::kDimensionTypes, FollowedCurve::kNone},
}};

}  // namespace

// Replaces this element's curve with one derived from the source, by the way the table lists for
// the source's type. When the source has no usable curve or its type maps to kNone, the present
// curve is left as it is, and no failure is reported.
void CCadElement::TakeCurveFromElement(const CCadElement& source) {
  switch (kFollowedCurves[source.GetType()]) {
    case FollowedCurve::kLineAsPath: {
      VessaPoint a{}, b{};
      if (!source.curve || !VessaCurveStartPoint(source.curve.get(), a) || !VessaCurveEndPoint(source.curve.get(), b))
        return;
      // Both end points are already read here, so a line that cannot supply them costs the element
      // nothing.
      curve.reset();
      AddVertexXY(a.x, a.y);
      AddVertexXY(b.x, b.y);
      return;
    }
    case FollowedCurve::kCopy:
      if (source.curve) SetCurve(source.curve.get(), -1);
      return;
    case FollowedCurve::kCircleHalves: {
      VessaPoint centre{};
      double radius = 0;
      if (!source.curve || !VessaCurveGetArcCentre(source.curve.get(), centre) ||
          !VessaCurveGetArcRadius(source.curve.get(), radius))
        return;
      curve.reset();
      // The angles are a start and a sweep: pi from 0, then pi from pi, which together make the
      // full turn. Distances along the text's curve therefore count from angle 0 of the circle.
      AddArcSegment(centre, radius, 0.0, std::numbers::pi, 1, false);
      AddArcSegment(centre, radius, std::numbers::pi, std::numbers::pi, 1, false);
      return;
    }
    case FollowedCurve::kDisplayCurve: {
      // The source's display curve, built without touching the source.
      CCadElement copy(0);
      copy.Copy(source);
      VessaCurve* display = copy.GetCurve(0);
      if (display) SetCurve(display, -1);
      return;
    }
    case FollowedCurve::kNone:
      return;
  }
}

void CCadElement::SetCurveText(const std::string& text, double height, std::int32_t alignment, const CStileTesto& style,
                               const CCadElement& source) {
  FreeGeometry();
  CTextData t;
  // If a text payload is still present, the fields not set below carry over from it.
  if (auto* old = std::get_if<PayloadBox<CTextData>>(&Data())) t = **old;
  t.text = text;
  ExpandTextControlCodes(t.text);
  t.text = RemoveUnderlineCodes(t.text);
  t.insertion.flag = 1;
  t.basePoint.flag = 1;
  t.alignment = alignment;
  t.style = style;
  t.style.height = static_cast<float>(std::fabs(height) < kTextZero ? GetDefaultTextHeight() : height);
  Data() = PayloadBox<CTextData>(std::move(t));
  TakeCurveFromElement(source);
  // The layout below needs payload, curve and type in place: it returns at once for another type,
  // and counts a missing curve as length 0.
  type = kTypeCurveText;
  LayoutCurveText();
  SetModifiedFlag(true);
  FreeDisplayList();
  InvalidateCaches();
}

// Sets the width the text takes up on the curve, and basePoint.y, its offset across the curve;
// BuildCurveTextGlyphs reads both, so this has to run first. Alignment 0 adapts the height to the
// curve's length and 1 the width factor, while the others leave both alone.
void CCadElement::LayoutCurveText() {
  CTextData* t = GetTextData();
  if (type != kTypeCurveText || !t) return;
  CStileTesto& style = t->style;
  TextExtent extent;
  MeasureText(t->text, style, kTextMeasureSize, extent);
  const double cx = extent.cx;
  const double length = curve ? VessaCurveLength(curve.get()) : 0.0;
  // An empty text measures 0: it keeps its height and width factor instead of dividing by it.
  switch (t->alignment) {
    case 0:
      t->width = length;
      if (std::fabs(cx * style.widthFactor) > kTextZero) {
        // cx is treated as the width at height 100: with cx 400, factor 1 and a length of 200, the
        // height becomes 50.
        const double h = 100.0 * t->width / (cx * style.widthFactor);
        if (std::fabs(h) >= kTextZero) style.height = static_cast<float>(h);
      }
      break;
    case 1:
      t->width = length;
      if (std::fabs(style.height / 100.0 * cx) > kTextZero)
        style.widthFactor = static_cast<float>(t->width / (style.height / 100.0 * cx));
      break;
    case 6:
      t->width = length;
      break;
    default:
      // A text longer than the curve is capped at its length; the glyph spacing then turns
      // negative and draws the characters together.
      t->width = std::min(length, style.height / 100.0 * style.widthFactor * cx);
      break;
  }
  double a = 0, d = 0;
  GetFontAscentDescent(style.faceName, a, d);
  const double h = style.height;
  double offset = 0;
  switch (t->alignment) {
    case 4:
      offset = -h * 0.4 * a;
      break;
    case 10:
    case 11:
    case 12:
      offset = -h * 0.5 * a;
      break;
    case 13:
    case 14:
    case 15:
      offset = h * d;
      break;
    default:
      break;
  }
  if (style.backwards) offset = -offset;
  t->basePoint.x = 0;
  t->basePoint.y = offset;
  t->basePoint.flag = 1;
}

// Walks the curve by arc length, placing each character at the middle of its advance, and replaces
// the display list with the result. An empty text still installs an empty list.
void CCadElement::BuildCurveTextGlyphs() {
  const CTextData* t = GetTextData();
  if (type != kTypeCurveText || !t || !curve) return;
  auto list = std::make_unique<CurveTextGlyphList>();
  const std::vector<std::string> chars = SplitCharacters(RemoveUnderlineCodes(t->text));
  const int n = static_cast<int>(chars.size());
  const double length = VessaCurveLength(curve.get());
  const bool closed = VessaCurveIsClosed(curve.get());
  const double W = t->width, g = t->basePoint.y, h = t->style.height;
  const int align = t->alignment;
  double step = W;
  if (n > 1) {
    const bool fitted = align == 0 || align == 1 || align == 6;
    step = W / (fitted ? (closed ? n : n - 1) : (closed ? n + 1 : n));
  }
  double start = 0;
  bool backwards = false;
  switch (align) {
    case 1:
      // Five characters on an open curve with width 100 have a step of 25, so the first advance
      // begins at 10.
      start = 0.4 * step;
      break;
    case 3:
    case 4:
    case 8:
    case 11:
    case 14:
      start = (length - W) * 0.5;
      break;
    case 5:
    case 9:
    case 12:
    case 15:
      start = length;
      backwards = true;
      break;
    default:
      break;
  }
  if (t->style.upsideDown) backwards = !backwards;

  // Small sizes round the advances: measure at 30 or more and scale back.
  double k = 1;
  while (h * k < 30 && k < 1e9) k *= 2;
  std::vector<double> widths(chars.size(), 0.0);
  double sum = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    TextExtent e;
    MeasureText(chars[i], t->style, h * k, e);
    // A height of 2.5 is measured at 40, with k at 16, and divided back. The cap on k ends the
    // doubling when the height is zero.
    widths[i] = e.cx / k;
    sum += widths[i];
  }
  // The leftover is shared among n characters, not n - 1 gaps: width 100 with advances totalling
  // 80 and five characters gives 4 after each, the last included.
  double spacing = n > 0 ? (W - sum) / n : 0.0;
  if (backwards) {
    // Negated advances let the same loop walk towards the curve's start; taking the characters
    // last to first keeps their order along the curve.
    for (double& w : widths) w = -w;
    spacing = -spacing;
  }
  double at = start;
  for (int j = 0; j < n; ++j) {
    const std::size_t i = static_cast<std::size_t>(backwards ? n - 1 - j : j);
    const double centre = at + widths[i] / 2;
    VessaPoint p{};
    double theta = 0;
    if (PointAtDistance(curve.get(), length, closed, centre, p, theta)) {
      // The normal points to the right of the tangent and is subtracted, so a positive offset
      // moves the glyph left: at angle 0 the normal is (0, -1) and y grows by g.
      const double nx = std::cos(theta - std::numbers::pi / 2), ny = std::sin(theta - std::numbers::pi / 2);
      list->glyphs.push_back(CurveTextGlyph{chars[i], p.x - g * nx, p.y - g * ny, theta});
    }
    // Advances even when no point was found, so a skipped character leaves its gap.
    at = centre + widths[i] / 2 + spacing;
  }
  SetDisplayList(std::move(list));
}
