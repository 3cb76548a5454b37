// Face name + kind -> font file through fontconfig, with a fixed table of metric-compatible
// stand-ins for the faces drawings name most ("Arial"...), so a layout made with a missing face
// keeps its widths whatever aliases the machine's fontconfig setup carries.
#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/fonts/Fonts.h"

namespace platform {
namespace {

struct StandIn {
  std::string_view face;
  std::string_view family;
};

// Each stand-in has the same advance widths as the face it replaces.
constexpr StandIn kMetricStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

// Family names are compared as fontconfig does: ASCII letters without case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The weight and slant the font file itself declares. The matched pattern cannot tell: when
// fontconfig's rules synthesise a style they overwrite its weight and slant with the request.
void InstalledStyle(const ResolvedFont& font, int& weight, int& slant) {
  Pattern query(FcPatternCreate());
  if (!query) return;
  FcPatternAddString(query.get(), FC_FILE, reinterpret_cast<const FcChar8*>(font.file.c_str()));
  FcPatternAddInteger(query.get(), FC_INDEX, font.index);
  FcObjectSet* objects = FcObjectSetBuild(FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* set = objects ? FcFontList(nullptr, query.get(), objects) : nullptr;
  if (set && set->nfont > 0) {
    FcPatternGetInteger(set->fonts[0], FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(set->fonts[0], FC_SLANT, 0, &slant);
  }
  if (set) FcFontSetDestroy(set);
  if (objects) FcObjectSetDestroy(objects);
}

// The best installed match for a family and kind; `exact` tells whether the match carries the
// asked family among its names (fonts often list several, e.g. a localised one).
FontResult<ResolvedFont> Query(const std::string& family, bool bold, bool italic, bool& exact) {
  exact = false;
  Pattern pattern(FcPatternCreate());
  if (!pattern) return {std::nullopt, "Font lookup failed: out of memory"};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Outlines are needed: bitmap-only fonts can neither be scaled nor turned into contours.
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
    return {std::nullopt, "Font lookup failed: fontconfig could not be configured"};
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
    return {std::nullopt, "No installed font can stand in for the face \"" + family + "\""};

  ResolvedFont font;
  font.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) font.index = index;
  FcChar8* text = nullptr;
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &text) == FcResultMatch; ++i) {
    std::string name = reinterpret_cast<const char*>(text);
    if (i == 0) font.family = name;
    if (SameName(name, family)) {
      font.family = name;
      exact = true;
    }
  }
  if (FcPatternGetString(match.get(), FC_STYLE, 0, &text) == FcResultMatch)
    font.style = reinterpret_cast<const char*>(text);
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  InstalledStyle(font, weight, slant);
  // A family without a bold or italic member answers with its regular face: make it up.
  font.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
  font.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
  return {std::move(font), {}};
}

}  // namespace

FontResult<ResolvedFont> MatchFont(const FontKey& key) {
  const std::string face = key.face.empty() ? std::string("sans-serif") : key.face;
  bool exact = false;
  FontResult<ResolvedFont> first = Query(face, key.bold, key.italic, exact);
  if (!first || exact) return first;

  for (const StandIn& standIn : kMetricStandIns) {
    if (!SameName(standIn.face, face)) continue;
    bool standInExact = false;
    FontResult<ResolvedFont> second = Query(std::string(standIn.family), key.bold, key.italic, standInExact);
    if (second && standInExact) {
      second.value->substituted = true;
      return second;
    }
  }
  first.value->substituted = !key.face.empty();
  return first;
}

}  // namespace platform
