// What the annotation subsystem adds to the drawing model's text style record (CStileTesto): the
// program-wide units factor new styles are sized by, the default style, the engraving-font test
// by face name, and the ".tst" file that holds one style.
#pragma once
#include <filesystem>
#include <string>

#include "drawing/text/StileTesto.h"

// Millimetres per drawing unit of the active CAD or CAM drawing; 1.0 until a drawing window is
// activated (the document windows set it). User-interface thread only.
extern double g_CurrentUnitsFactor;

// The height of a new style: 5 mm in the units of the active drawing.
inline constexpr double kNewTextStyleHeightMm = 5.0;

namespace annotation {
// A style with the constructor values of the program: "Arial", normal, 5 mm high in the units
// of the active drawing, unmirrored, width factor 1, no slant. The factor is read once, here.
CStileTesto NewTextStyle(const std::string& name = {});
}  // namespace annotation

// 1 when faceName begins with "korvel_Engrave#", else 2 when it begins with "Engr#", else 0.
int IsEngravingFontName(const std::string& faceName);

namespace annotation {
// True when every field of a style read from a file or stream is one the program can draw with:
// a known font style (0 to 3), mirror flags 0 or 1, a finite height of 0 or more, a finite width
// factor above 0 and a finite slant of less than a quarter turn either way.
bool IsUsableTextStyle(const CStileTesto& style);
}  // namespace annotation

// ".tst", the extension of text style files.
std::string GetEstensioneStiliTesto();

namespace annotation {
// Reads a ".tst" file: one style record without its name; the name becomes the file's title. A
// file that cannot be opened shows the open-failure message; a newer or malformed record, an
// unusable style or bytes after the record their own message. False, style unchanged, on any failure.
bool LoadTextStyleFromFile(CStileTesto& style, const std::filesystem::path& path);
}  // namespace annotation
