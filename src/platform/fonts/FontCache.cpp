// The process-wide cache of FreeType faces, one per (face, bold, italic), loaded on first use
// and kept for the run; plus the small helpers every part of the font service shares (UTF-8
// decoding, character-to-glyph lookup, size checks).
#include <cmath>
#include <string>

#include "platform/fonts/FontDetail.h"
#include "platform/strings/Text.h"

namespace platform::font_detail {

// Loads font faces through FreeType and keeps them for reuse, along with helpers that decode text,
// find glyphs and check sizes. A caller takes the cache's lock, asks Face for a key and holds the
// lock while using the result; Face returns a stored entry or matches, opens and checks the font
// before storing it. Each LoadedFace owns its FreeType face and releases it here, which also
// covers loads given up halfway.
LoadedFace::~LoadedFace() {
  if (face) FT_Done_Face(face);
}

FontCache& FontCache::Instance() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() {
  // A failed start does not throw: the message is kept, and Face returns it for each request.
  if (FT_Error e = FT_Init_FreeType(&library_)) {
    library_ = nullptr;
    initError_ = "The font engine could not start (FreeType error " + FormatInt(e) + ")";
  }
}

FontCache::~FontCache() {
  // FT_Done_FreeType also destroys the faces still open, so clearing the map later would release
  // them twice.
  faces_.clear();  // faces belong to the library: free them first
  if (library_) FT_Done_FreeType(library_);
}

// A key that fails is not stored, so the next request for it tries the whole load again.
const LoadedFace* FontCache::Face(const FontKey& key, std::string& error) {
  if (!library_) {
    error = initError_;
    return nullptr;
  }
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();

  FontResult<ResolvedFont> match = MatchFont(key);
  if (!match) {
    error = match.error;
    return nullptr;
  }
  auto loaded = std::make_unique<LoadedFace>();
  loaded->resolved = *match;
  const std::string& file = loaded->resolved.file;
  if (FT_Error e = FT_New_Face(library_, file.c_str(), loaded->resolved.index, &loaded->face)) {
    loaded->face = nullptr;
    error = "Cannot load the font file \"" + file + "\" (FreeType error " + FormatInt(e) + ")";
    return nullptr;
  }
  FT_Face face = loaded->face;
  // units_per_EM is the scale of the font's own coordinates, so zero would leave its measures
  // without meaning. On this return the LoadedFace destructor closes the face.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    error = "The font file \"" + file + "\" has no outlines";
    return nullptr;
  }
  loaded->unitsPerEm = face->units_per_EM;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    // Symbol fonts map their characters into the private area; anything else: take what it has.
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
      loaded->symbolMap = true;
    else if (face->num_charmaps > 0)
      FT_Set_Charmap(face, face->charmaps[0]);
  }
  // An em of 2048 units gives 2048 / 24 = 85.33, rounded to 85.
  if (loaded->resolved.syntheticBold) loaded->boldStrength = std::lround(loaded->unitsPerEm * kSyntheticBoldEm);

  ++loads_;
  // The map holds pointers, so this address stays valid when other faces are added.
  const LoadedFace* result = loaded.get();
  faces_.emplace(key, std::move(loaded));
  return result;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  // Each pass uses at least one byte and adds exactly one code point, so the byte count is enough
  // room.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;  // smallest code point the length may carry: longer forms are overlong
    if (lead < 0x80) {
      out += lead;
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    // The last continuation byte must lie inside the text. For C3 A9, extra is 1 and cp starts at
    // 3; the loop makes it (3 << 6) | 0x29 = 0xE9.
    bool ok = i + extra < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += kReplacement;
      // Only the lead byte is skipped, so the overlong pair C0 80 gives two replacement
      // characters.
      ++i;
      continue;
    }
    out += cp;
    i += extra + 1;
  }
  return out;
}

FT_UInt GlyphIndex(const LoadedFace& face, char32_t codePoint) {
  FT_UInt index = FT_Get_Char_Index(face.face, codePoint);
  // In a symbol font 'A' (0x41) is looked up again as 0xF041.
  if (index == 0 && face.symbolMap && codePoint < 0x100) index = FT_Get_Char_Index(face.face, 0xF000 + codePoint);
  return index;
}

std::string CheckSize(double size) {
  if (std::isfinite(size) && size > 0) return {};
  return "The font size must be a finite number above 0, not " + FormatDouble(size);
}

}  // namespace platform::font_detail

namespace platform {

std::size_t FontFaceLoadCount() {
  auto& cache = font_detail::FontCache::Instance();
  auto lock = cache.Lock();
  return cache.loads();
}

}  // namespace platform
