// CFrameTexts: the contents of a geometric tolerance frame (two tolerance rows, the projected
// zone height, the datum identifier) as codes of the tolerance symbol font and texts, with its
// stored record; and the characters those symbol codes are drawn as.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class CFile;

inline constexpr int kFrameMainRows = 2;
inline constexpr int kFrameTolerances = 2;
inline constexpr int kFrameDatums = 3;

struct CFrameTexts {
  // Symbol fields hold one code of the tolerance symbol font; 0 is no symbol.
  std::array<std::uint8_t, kFrameMainRows> symbol{};
  std::array<std::array<std::uint8_t, kFrameTolerances>, kFrameMainRows> leading{};
  std::array<std::array<std::string, kFrameTolerances>, kFrameMainRows> tolerance;
  std::array<std::array<std::uint8_t, kFrameTolerances>, kFrameMainRows> material{};
  std::array<std::array<std::string, kFrameDatums>, kFrameMainRows> datum;
  std::array<std::array<std::uint8_t, kFrameDatums>, kFrameMainRows> datumCondition{};
  std::string height;           // projected tolerance zone height (row 3)
  std::string datumIdentifier;  // row 4
  std::uint8_t zoneSymbol = 0;  // after the height (row 3)

  // Every code 0, every string empty.
  void Reset() { *this = CFrameTexts{}; }
  void Copy(const CFrameTexts& source) { *this = source; }
  // Little-endian, no version. The two material-condition groups are row 1's then row 2's (the
  // old layout wrote row 1's twice and lost row 2's); the rest in the order of the record.
  void Write(CFile& f) const;
  // False when the record is cut short; the record is then left as it was.
  bool Read(CFile& f);

  friend bool operator==(const CFrameTexts&, const CFrameTexts&) = default;
};

// Face the symbol pieces are drawn in: the program's choice of a font that holds the
// geometric-tolerancing characters of Unicode's Miscellaneous Technical block.
inline constexpr const char* kToleranceSymbolFace = "Symbola";

namespace annotation {
// The UTF-8 character a symbol code stands for: the letter codes of drafting symbol fonts (j
// position, n diameter, m maximum material condition, ...) map to their Unicode characters, any
// other code shows as its Windows-1252 character; 0 gives "".
std::string ToleranceSymbolText(std::uint8_t code);
}  // namespace annotation
