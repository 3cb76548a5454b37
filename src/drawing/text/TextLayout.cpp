// Single-line text layout: control codes, measuring with the platform font service at the fixed
// size 100, fitting by alignment and the frame and base point of the 16 alignment codes; the
// type-13 setters built on it.
#include <atomic>
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/payloads/blocks/AttributeData.h"
#include "kernel/construction/Construct.h"
#include "platform/fonts/Fonts.h"

namespace {

// Null until a provider is set, and GetFontHeightRatio then answers 1.0. Atomic, so one thread may
// swap the provider while another lays out text.
std::atomic<FontHeightRatioProvider> gRatioProvider{nullptr};

// Works in one pass from left to right and does not search the replaced text again, so a
// replacement may contain the pattern. The pattern must not be empty: the position would stop
// advancing and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

enum class HPos { Left, Centre, Right };
// Codes not listed, including unknown ones, count as left.
HPos HorizontalOf(int alignment) {
  switch (alignment) {
    case 3:
    case 4:
    case 8:
    case 11:
    case 14:
      return HPos::Centre;
    case 5:
    case 9:
    case 12:
    case 15:
      return HPos::Right;
    default:
      return HPos::Left;
  }
}

// A height that cannot stay: the previous one, or the default text height when that is too small too.
float KeptHeight(double wanted, double previous) {
  // The magnitude is tested, so a negative height survives. A NaN fails the comparison and falls
  // through to the next candidate.
  if (std::fabs(wanted) >= kTextZero) return static_cast<float>(wanted);
  if (std::fabs(previous) >= kTextZero) return static_cast<float>(previous);
  return static_cast<float>(GetDefaultTextHeight());
}

}  // namespace

// The order matters: "%%%U" becomes "%U", not an underline toggle, because the triple percent is
// replaced first. Expand a text once only: nine percent signs become three, and a second pass
// would reduce those to one.
void ExpandTextControlCodes(std::string& text) {
  ReplaceAll(text, "%%d", "\u00B0");
  ReplaceAll(text, "%%D", "\u00B0");
  ReplaceAll(text, "%%p", "\u00B1");
  ReplaceAll(text, "%%P", "\u00B1");
  ReplaceAll(text, "%%c", "\u00F8");
  ReplaceAll(text, "%%C", "\u00F8");
  ReplaceAll(text, "%%%", "%");
  ReplaceAll(text, "%%U", kUnderlineCode);
}

std::string RemoveUnderlineCodes(const std::string& text) {
  std::string out = text;
  ReplaceAll(out, kUnderlineCode, "");
  return out;
}

void SetFontHeightRatioProvider(FontHeightRatioProvider provider) { gRatioProvider.store(provider); }
FontHeightRatioProvider GetFontHeightRatioProvider() { return gRatioProvider.load(); }

double GetFontHeightRatio(const std::string& faceName) {
  // Loaded once into a local, so a provider cleared between the test and the call cannot lead to a
  // null call.
  const FontHeightRatioProvider provider = gRatioProvider.load();
  const double ratio = provider ? provider(faceName) : 1.0;
  return (std::isfinite(ratio) && ratio > 0) ? ratio : 1.0;
}

bool GetFontAscentDescent(const std::string& faceName, double& ascent, double& descent) {
  // Zeroed before the lookup because LayoutTextFrame ignores the result and goes on with 0 when
  // the font has no metrics.
  ascent = descent = 0;
  const auto metrics = platform::GetFontMetrics(platform::FontKey{faceName, false, false}, kTextMeasureSize);
  if (!metrics) return false;
  ascent = metrics->ascent * 0.01;
  descent = metrics->descent * 0.01;
  return true;
}

// The width comes without the style's width factor, which callers apply themselves. The extent is
// reset first, so a failure leaves its defaults and no values from an earlier call.
bool CCadElement::MeasureText(const std::string& text, const CStileTesto& style, double size, TextExtent& extent) {
  extent = TextExtent{};
  const double em = size * GetFontHeightRatio(style.faceName);
  if (!(em > 0) || !std::isfinite(em)) return false;
  // Bold changes the advances; the slant of italics does not, so the measuring font is upright.
  const platform::FontKey key{style.faceName, style.IsBold(), false};
  const auto measured = platform::MeasureText(key, RemoveUnderlineCodes(text), em);
  const auto metrics = platform::GetFontMetrics(key, em);
  if (!measured || !metrics) return false;
  extent.cx = measured->width;
  extent.cy = metrics->height;
  extent.ascent = metrics->ascent;
  extent.descent = metrics->descent;
  return true;
}

// Works in text-local coordinates with the insertion point at the origin, then mirrors, rotates
// and moves the result. Besides returning the frame it changes the data: the base point in each
// case, and the height, width factor or width depending on the alignment.
VessaCurvePtr LayoutTextFrame(CTextData& data) {
  CStileTesto& style = data.style;
  CCadElement::TextExtent extent;
  CCadElement::MeasureText(data.text, style, kTextMeasureSize, extent);
  const double cx = extent.cx;
  double f = style.widthFactor;
  // An empty text measures 0: fitting it would divide by zero, so it keeps its height and factor.
  switch (data.alignment) {
    case 0:
      // Solves for the height that makes the text fill its width: with cx 400, factor 1 and width
      // 200 the height becomes 50.
      if (std::fabs(cx * f) > kTextZero) style.height = KeptHeight(100.0 * data.width / (cx * f), style.height);
      break;
    case 1:
      // Keeps the height and stretches instead: height 50 and cx 400 give a natural width of 200,
      // so a width of 300 sets the factor to 1.5.
      if (std::fabs(style.height / 100.0 * cx) > kTextZero)
        style.widthFactor = static_cast<float>(data.width / (style.height / 100.0 * cx));
      break;
    // Height, factor and width all stay; SingleLineInk spreads the difference over the gaps
    // between glyphs.
    case 6:
      break;
    default:
      // Here the width is a result, not an input: height 10, factor 1 and cx 400 give 40.
      data.width = style.height / 100.0 * f * cx;
      break;
  }
  f = style.widthFactor;
  double a = 0, d = 0;
  GetFontAscentDescent(style.faceName, a, d);
  const double h = style.height;
  const double W = data.width;

  const HPos hpos = HorizontalOf(data.alignment);
  double frameX = hpos == HPos::Centre ? -W / 2 : hpos == HPos::Right ? -W : 0.0;
  // A text with underline toggles is drawn piecewise from its left end.
  double baseX = data.text.find(kUnderlineCode) != std::string::npos ? 0.0 : frameX;
  // By default the baseline runs through the insertion point and the frame starts one descent
  // below it.
  double baseY = 0, frameY = -d * h;
  switch (data.alignment) {
    case 4:
      // Lowers the baseline by 0.4 of the ascent. With h 10, a 0.9 and d 0.2 the baseline lies at
      // -3.6 and the frame bottom at -5.6.
      baseY = -0.4 * a * h;
      frameY = -(d + 0.4 * a) * h;
      break;
    case 10:
    case 11:
    case 12:
      baseY = -0.5 * a * h;
      frameY = -(d + 0.5 * a) * h;
      break;
    case 7:
    case 8:
    case 9:
      // Only the frame drops by the ascent. The base point stays level with the insertion point
      // because SingleLineInk subtracts the ascent itself; moving both would shift the ink twice.
      frameY = -(d + a) * h;
      break;
    case 13:
    case 14:
    case 15:
      // The frame stands on the insertion point; the base point stays too, as SingleLineInk raises
      // the ink by the descent.
      frameY = 0;
      break;
    default:
      break;
  }
  double frameW = W, frameH = (1 + d) * h;
  // Mirrors about the insertion point before the rotation, with the same axis for each flag as
  // PlacementOf, so frame and ink stay together. The stored width keeps its sign.
  if (style.upsideDown) frameX = -frameX, baseX = -baseX, frameW = -frameW;
  if (style.backwards) frameY = -frameY, baseY = -baseY, frameH = -frameH;

  const double c = std::cos(data.angle), s = std::sin(data.angle);
  auto place = [&](double x, double y) {
    return VessaPoint{data.insertion.x + x * c - y * s, data.insertion.y + x * s + y * c};
  };
  const VessaPoint base = place(baseX, baseY);
  data.basePoint.x = base.x;
  data.basePoint.y = base.y;
  data.basePoint.flag = 1;
  // The fifth corner repeats the first to close the outline.
  const VessaPoint corners[5] = {place(frameX, frameY), place(frameX + frameW, frameY),
                                 place(frameX + frameW, frameY + frameH), place(frameX, frameY + frameH),
                                 place(frameX, frameY)};
  return VessaCurvePtr(VessaCurveNewPathFromVertices(corners, 5));
}

void CCadElement::UpdateTextFrame() {
  if (type == kTypeText) {
    CTextData* t = GetTextData();
    if (!t) return;
    SetCurve(LayoutTextFrame(*t), -1);
  } else if (type == kTypeAttribute) {
    CAttributeData* at = GetAttributeData();
    if (!at) return;
    // An attribute borrows the text layout through a temporary. Only the base point, width and
    // style are copied back, since those are what the layout may change.
    CTextData t;
    t.text = AttributeDisplayText(*at);
    t.insertion = at->position;
    t.basePoint = at->basePoint;
    t.angle = at->angle;
    t.width = at->textWidth;
    t.alignment = at->alignment;
    t.style = at->textStyle;
    VessaCurvePtr frame = LayoutTextFrame(t);
    at->basePoint = t.basePoint;
    at->textWidth = t.width;
    at->textStyle = t.style;
    SetCurve(std::move(frame), -1);
  }
}

void CCadElement::SetText(const CTextProperties& p) {
  FreeGeometry();
  CTextData t;
  // Starts from an existing text payload, so fields not assigned below carry over.
  if (auto* old = std::get_if<PayloadBox<CTextData>>(&Data())) t = **old;
  t.text = p.text;
  ExpandTextControlCodes(t.text);
  t.insertion = p.insertion;
  t.insertion.flag = 1;
  t.basePoint.flag = 1;
  t.angle = p.angle;
  t.width = p.width;
  t.alignment = p.alignment;
  t.style = p.style;
  // The separate height overrides the one in the style; a value near zero means the default text
  // height.
  t.style.height = static_cast<float>(std::fabs(p.height) < kTextZero ? GetDefaultTextHeight() : p.height);
  Data() = PayloadBox<CTextData>(std::move(t));
  // Payload and type must both be in place before the frame update, which picks its branch by type
  // and reads the payload.
  type = kTypeText;
  UpdateTextFrame();
  SetModifiedFlag(true);
  FreeDisplayList();
  InvalidateCaches();
}

void CCadElement::SetTextString(const std::string& text) {
  CTextData* t = GetTextData();
  if (!t) return;
  std::string expanded = text;
  ExpandTextControlCodes(expanded);
  if (type == kTypeText) {
    t->text = std::move(expanded);
    UpdateTextFrame();
  } else {
    // A text along a curve has no underline.
    t->text = RemoveUnderlineCodes(expanded);
    LayoutCurveText();
  }
  // CurveInk builds glyphs only when there is no display list, so a list left here would keep
  // showing the old text.
  FreeDisplayList();
  InvalidateCaches();
}

std::string CCadElement::GetTextString() const {
  if (const CTextData* t = GetTextData()) return t->text;
  if (const CAttributeData* a = GetAttributeData()) return a->value;
  return {};
}

// True does not promise a style: GetTextStyle can still return null, for instance for an angular
// dimension without text or attribute data, so callers check both.
bool CCadElement::HasTextStyle() const {
  return type == kTypeText || type == kTypeCurveText || IsDimensionType(type) || type == kTypeAttribute;
}

const CStileTesto* CCadElement::GetTextStyle() const { return const_cast<CCadElement*>(this)->GetTextStyle(); }

// The pointer leads into the element's own payload, so do not keep it past a change of payload.
CStileTesto* CCadElement::GetTextStyle() {
  if (CTextData* t = GetTextData()) return &t->style;
  if (CAttributeData* a = GetAttributeData()) return &a->textStyle;
  if (IsDimensionType(type) && type != kTypeDimAngular) {
    if (DimensionPayload* dim = GetDimensionData()) return dim->GetTextStyle();
  }
  return nullptr;
}

std::string CCadElement::GetTextStyleName() const {
  const CStileTesto* style = GetTextStyle();
  return style ? style->name : std::string();
}

void CCadElement::SetTextStyle(const CStileTesto& style) {
  if (!HasTextStyle()) return;
  CStileTesto* own = GetTextStyle();
  if (!own) return;
  // Saved before the assignment overwrites it: a new style with height 0 then keeps the element's
  // old height, say 2.5.
  const float previous = own->height;
  *own = style;
  own->height = KeptHeight(style.height, previous);
  if (type == kTypeText || type == kTypeAttribute) {
    UpdateTextFrame();
  } else if (type == kTypeCurveText) {
    LayoutCurveText();
  } else if (DimensionPayload* dim = GetDimensionData()) {
    dim->RegenerateAfterStyle();
  }
  FreeDisplayList();
  InvalidateCaches();
}
