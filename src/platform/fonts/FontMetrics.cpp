// Font metrics and one-line text measurement. Everything is read unhinted in font units and
// scaled by size / units-per-em, so a width measured at one size scales exactly to any other
// (the text layout measures at a fixed size and scales by the style height).
#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include "platform/fonts/FontDetail.h"
#include "platform/strings/Text.h"

namespace platform::font_detail {

bool LayoutLine(const LoadedFace& face, std::u32string_view text, std::vector<PlacedGlyph>& out, double& width,
                std::string& error) {
  out.clear();
  out.reserve(text.size());
  const bool kerning = FT_HAS_KERNING(face.face);
  double pen = 0;
  FT_UInt previous = 0;
  for (char32_t cp : text) {
    PlacedGlyph glyph;
    glyph.codePoint = cp;
    glyph.index = GlyphIndex(face, cp);
    FT_Fixed advance = 0;
    if (FT_Error e = FT_Get_Advance(face.face, glyph.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance)) {
      error = "Cannot read the advance of character U+" + FormatPrintf("%x", {static_cast<long long>(cp)}) +
              " from \"" + face.resolved.file + "\" (FreeType error " + FormatInt(e) + ")";
      return false;
    }
    if (kerning && previous != 0 && glyph.index != 0) {
      FT_Vector kern{0, 0};
      if (FT_Get_Kerning(face.face, previous, glyph.index, FT_KERNING_UNSCALED, &kern) == 0)
        pen += static_cast<double>(kern.x);
    }
    glyph.x = pen;
    glyph.advance = static_cast<double>(advance) + static_cast<double>(face.boldStrength);
    pen += glyph.advance;
    previous = glyph.index;
    out.push_back(glyph);
  }
  width = pen;
  return true;
}

}  // namespace platform::font_detail

namespace platform {

using namespace font_detail;

FontResult<FontMetrics> GetFontMetrics(const FontKey& key, double size) {
  if (std::string bad = CheckSize(size); !bad.empty()) return {std::nullopt, bad};
  FontCache& cache = FontCache::Instance();
  auto lock = cache.Lock();
  std::string error;
  const LoadedFace* loaded = cache.Face(key, error);
  if (!loaded) return {std::nullopt, error};
  FT_Face face = loaded->face;

  // The Windows ascent and descent bound every glyph of the font and are what the other
  // platform reported as the text metrics; the typographic (hhea) values are the fallback.
  double ascent = face->ascender, descent = -static_cast<double>(face->descender);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  double lineGap = std::max(0.0, face->height - (face->ascender - static_cast<double>(face->descender)));
  if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA)))
    lineGap = std::max<double>(0, hhea->Line_Gap);

  const double scale = size / loaded->unitsPerEm;
  FontMetrics metrics;
  metrics.ascent = ascent * scale;
  metrics.descent = descent * scale;
  metrics.height = metrics.ascent + metrics.descent;
  metrics.lineGap = lineGap * scale;
  metrics.family = loaded->resolved.family;
  return {std::move(metrics), {}};
}

FontResult<TextMeasure> MeasureText(const FontKey& key, std::string_view utf8, double size) {
  if (std::string bad = CheckSize(size); !bad.empty()) return {std::nullopt, bad};
  FontCache& cache = FontCache::Instance();
  auto lock = cache.Lock();
  std::string error;
  const LoadedFace* loaded = cache.Face(key, error);
  if (!loaded) return {std::nullopt, error};

  std::vector<PlacedGlyph> placed;
  double width = 0;
  if (!LayoutLine(*loaded, DecodeUtf8(utf8), placed, width, error)) return {std::nullopt, error};

  const double scale = size / loaded->unitsPerEm;
  TextMeasure measure;
  measure.width = width * scale;
  measure.family = loaded->resolved.family;
  measure.glyphs.reserve(placed.size());
  for (const PlacedGlyph& g : placed) measure.glyphs.push_back({g.codePoint, g.x * scale, g.advance * scale});
  return {std::move(measure), {}};
}

}  // namespace platform
