// Inside of the font service: the process-wide cache of loaded FreeType faces (one per font
// key, behind one mutex because FreeType objects are not thread-safe), UTF-8 decoding and the
// one-line glyph layout that measuring and outlining share. Not for use outside the service.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/Fonts.h"

namespace platform::font_detail {

// The slant of a synthetic italic, x += y * tan(12 degrees): the usual oblique angle.
inline constexpr double kSyntheticSlant = 0.21255656167002213;
// A synthetic bold grows each glyph by 1/24 em in width and height and its advance by as much.
inline constexpr double kSyntheticBoldEm = 1.0 / 24.0;

struct LoadedFace {
  FT_Face face = nullptr;
  ResolvedFont resolved;
  double unitsPerEm = 0;
  bool symbolMap = false;  // only a Windows symbol charmap: characters live at U+F000 + code
  long boldStrength = 0;   // font units; 0 unless the bold is synthetic
  LoadedFace() = default;
  LoadedFace(const LoadedFace&) = delete;
  LoadedFace& operator=(const LoadedFace&) = delete;
  ~LoadedFace();
};

class FontCache {
 public:
  static FontCache& Instance();
  ~FontCache();

  // Every call below needs the lock held for as long as the returned face is used.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }
  // The face for a key, loading it on first use; nullptr with `error` set when it cannot load.
  const LoadedFace* Face(const FontKey& key, std::string& error);
  std::size_t loads() const { return loads_; }

 private:
  FontCache();
  std::mutex mutex_;
  FT_Library library_ = nullptr;
  std::string initError_;
  std::map<FontKey, std::unique_ptr<LoadedFace>> faces_;
  std::size_t loads_ = 0;
};

// UTF-8 to code points; a malformed or overlong sequence, a surrogate or a value past U+10FFFF
// becomes U+FFFD and decoding resumes at the next byte.
std::u32string DecodeUtf8(std::string_view utf8);

// Glyph index of a code point (0 = the missing glyph).
FT_UInt GlyphIndex(const LoadedFace& face, char32_t codePoint);

// One laid-out character, in font units.
struct PlacedGlyph {
  char32_t codePoint = 0;
  FT_UInt index = 0;
  double x = 0;
  double advance = 0;
};

// Lays the code points out on one line: advances (with a synthetic bold's widening) and pair
// kerning. `width` receives the total advance in font units. Fails only on a broken font.
bool LayoutLine(const LoadedFace& face, std::u32string_view text, std::vector<PlacedGlyph>& out, double& width,
                std::string& error);

// Checks a size argument; empty when usable, else the message.
std::string CheckSize(double size);

}  // namespace platform::font_detail
