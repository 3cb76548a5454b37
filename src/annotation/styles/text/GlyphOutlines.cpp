// CGlyph: a character's outline from the platform font service, turned by the glyph's angle, its
// contours appended as polylines through 16.16 fixed point as the font engine hands points out:
// whole-pixel words scaled, curved pieces halved with fixed-point midpoints into eight chords.
#include "annotation/styles/text/GlyphOutlines.h"

#include <cmath>
#include <string>
#include <variant>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/Records.h"
#include "kernel/construction/Construct.h"

using namespace annotation;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kOneOver180 = 0.005555555555555556;
constexpr double kFixedOne = 65536.0;
constexpr int kFixedShift = 16;
// The split depth at which a piece is emitted as a chord: three halvings, eight chords.
constexpr int kChordDepth = 4;
// Polylines of outlines start with room for this many vertices.
constexpr int kContourCapacity = 64;
// Beyond these, converted coordinates would leave the range the fixed-point words can hold.
constexpr double kMaxEmHeight = 1e6;
constexpr double kMaxPlacement = 1e12;
constexpr double kMaxScale = 1e6;

struct Fixed {
  std::int64_t x = 0, y = 0;
};

Fixed Mid(const Fixed& p, const Fixed& q) { return {(p.x + q.x) >> 1, (p.y + q.y) >> 1}; }

// The angle's rotation as the font engine takes it: each entry a 16.16 value, truncated.
struct Rotation {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
  platform::OutlinePoint Apply(const platform::OutlinePoint& p) const {
    return {p.x * m11 + p.y * m21, p.x * m12 + p.y * m22};
  }
};

Rotation RotationOf(double degrees) {
  const double a = degrees * kPi * kOneOver180;
  const auto fixed = [](double v) { return static_cast<std::int32_t>(v * kFixedOne) / kFixedOne; };
  return {fixed(std::cos(a)), fixed(std::sin(a)), fixed(-std::sin(a)), fixed(std::cos(a))};
}

void RotateContour(platform::Contour& contour, const Rotation& r) {
  contour.start = r.Apply(contour.start);
  for (platform::OutlineSegment& s : contour.segments)
    for (platform::OutlinePoint& p : s.p) p = r.Apply(p);
}

// Outline pixels to output units, as whole units in 16.16 fixed point.
struct Converter {
  double scale = 1, x0 = 0, y0 = 0;
  static std::int64_t Word(double v) { return std::llround(v * kFixedOne) >> kFixedShift; }
  Fixed operator()(const platform::OutlinePoint& p) const {
    const auto whole = [&](double v, double origin) {
      return static_cast<std::int64_t>(std::trunc(static_cast<double>(Word(v)) * scale + origin)) << kFixedShift;
    };
    return {whole(p.x, x0), whole(p.y, y0)};
  }
};

void AppendFixed(CCadElement& e, const Fixed& p) {
  // Division truncates toward zero, as the chord ends always have.
  e.AddVertexXY(static_cast<double>(p.x / (1 << kFixedShift)), static_cast<double>(p.y / (1 << kFixedShift)));
}

void SubdivideQuadratic(CCadElement& e, const Fixed& a, const Fixed& b, const Fixed& c, int depth) {
  if (depth == kChordDepth) {
    AppendFixed(e, a);
    AppendFixed(e, c);
    return;
  }
  const Fixed ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
  SubdivideQuadratic(e, a, ab, m, depth + 1);
  SubdivideQuadratic(e, m, bc, c, depth + 1);
}

void SubdivideCubic(CCadElement& e, const Fixed& a, const Fixed& b, const Fixed& c, const Fixed& d, int depth) {
  if (depth == kChordDepth) {
    AppendFixed(e, a);
    AppendFixed(e, d);
    return;
  }
  const Fixed ab = Mid(a, b), bc = Mid(b, c), cd = Mid(c, d);
  const Fixed abc = Mid(ab, bc), bcd = Mid(bc, cd), m = Mid(abc, bcd);
  SubdivideCubic(e, a, ab, abc, m, depth + 1);
  SubdivideCubic(e, m, bcd, cd, d, depth + 1);
}

bool Fits(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

bool PlacementFits(double scale, double x0, double y0) {
  return Fits(scale, kMaxScale) && Fits(x0, kMaxPlacement) && Fits(y0, kMaxPlacement);
}

bool ContourFits(const platform::Contour& contour) {
  const auto fits = [](const platform::OutlinePoint& p) { return Fits(p.x, kMaxEmHeight) && Fits(p.y, kMaxEmHeight); };
  if (!fits(contour.start)) return false;
  for (const platform::OutlineSegment& s : contour.segments)
    for (const platform::OutlinePoint& p : s.p)
      if (!fits(p)) return false;
  return true;
}

// UTF-8 of one code point; false for 0, a surrogate or a value past Unicode.
bool EncodeUtf8(char32_t c, std::string& out) {
  if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return true;
}

bool AppendContour(CCadElement& e, const platform::Contour& contour, const Converter& convert) {
  const Fixed start = convert(contour.start);
  const VessaPoint first{static_cast<double>(start.x >> kFixedShift), static_cast<double>(start.y >> kFixedShift)};
  if (!e.SetGeometry(kTypePolyline, VessaCurvePtr(VessaCurveNewPathAt(first, kContourCapacity)), std::monostate{}))
    return false;
  Fixed last = start;
  for (const platform::OutlineSegment& s : contour.segments) {
    const Fixed end = convert(s.end());
    if (s.kind == platform::SegmentKind::Line) {
      AppendFixed(e, end);
    } else if (s.kind == platform::SegmentKind::Quadratic) {
      SubdivideQuadratic(e, last, convert(s.p[0]), end, 1);
    } else {
      SubdivideCubic(e, last, convert(s.p[0]), convert(s.p[1]), end, 1);
    }
    last = end;
  }
  AppendFixed(e, start);
  // A contour that collapsed to one point at this scale draws nothing.
  const VessaCurve* path = e.GetCurve(1);
  return path && VessaCurvePath(path)->main.count >= 2;
}

}  // namespace

bool CGlyph::Load(char32_t code, const GlyphFont* font) {
  character = code;
  return LoadOutline(font);
}

bool CGlyph::LoadOutline(const GlyphFont* font) {
  Free();
  if (!font || !(font->emHeight > 0) || font->emHeight > kMaxEmHeight || !std::isfinite(angle)) return false;
  std::string utf8;
  if (!EncodeUtf8(character, utf8)) return false;
  const auto text = platform::OutlineText(font->key, utf8, font->emHeight);
  if (!text || text->glyphs.size() != 1) return false;
  outline_ = text->glyphs.front();
  const Rotation r = RotationOf(angle);
  for (platform::Contour& contour : outline_.contours) RotateContour(contour, r);
  valid_ = true;
  return true;
}

bool annotation::SetGlyphContourPolyline(CCadElement& element, const platform::Contour& contour, double scale,
                                         double x0, double y0) {
  if (!PlacementFits(scale, x0, y0) || !ContourFits(contour)) return false;
  return AppendContour(element, contour, Converter{scale, x0, y0});
}

int CGlyph::AppendOutline(CVessaCurves& container, double x0, double y0) const {
  if (!valid_ || !PlacementFits(scale, x0, y0)) return 0;
  int added = 0;
  for (const platform::Contour& contour : outline_.contours) {
    CCadElement* e = container.NewElement();
    if (!e) continue;
    if (SetGlyphContourPolyline(*e, contour, scale, x0, y0)) {
      ++added;
    } else {
      container.RemoveById(e->GetId());
    }
  }
  return added;
}

void CGlyph::Free() {
  valid_ = false;
  outline_ = platform::GlyphOutline{};
}
