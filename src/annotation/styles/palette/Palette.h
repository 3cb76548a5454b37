// The 256-colour palette of the program, of each drawing and CAM document (CDialSelezionaColore):
// the default table, lookup with entries 0 and 7 resolved against the background, used-colour
// marks and the raw 1024-byte block of document streams and ".cco" files.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

class CFile;
class CVessaCurvesBase;

namespace annotation {
// A Windows COLORREF: red in the low byte, then green, then blue, high byte 0.
using ColourRef = std::uint32_t;
}  // namespace annotation

namespace annotation {
constexpr ColourRef MakeColourRef(int red, int green, int blue) {
  return static_cast<ColourRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(ColourRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColourRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColourRef c) { return static_cast<int>((c >> 16) & 0xFF); }
}  // namespace annotation

inline constexpr int kPaletteSize = 256;
// The palette block of document streams and ".cco" files: 256 little-endian COLORREF words,
// no header, count or version.
inline constexpr std::size_t kPaletteBlockBytes = kPaletteSize * sizeof(annotation::ColourRef);

// Colour index codes of elements, layers and views (signed, 16 bits in records).
inline constexpr int kColourBlack = 0;       // never shown in the grid
inline constexpr int kColourBlackWhite = 7;  // the contrasting foreground
inline constexpr int kColourByLayer = -1;    // also "by boundary" for region fills
inline constexpr int kColourByBlock = -2;
inline constexpr int kColourMoreColours = -4;  // the "more Colors...." row of a colour combo
inline constexpr annotation::ColourRef kWhite = annotation::MakeColourRef(255, 255, 255);
inline constexpr annotation::ColourRef kBlack = annotation::MakeColourRef(0, 0, 0);

namespace annotation {
using PaletteColours = std::array<ColourRef, kPaletteSize>;
}  // namespace annotation

// The built-in table (DefaultPalette): entries 0-9 named colours, 10-249 the 24 hues in 5
// brightness steps, saturated and pastel, 250-255 greys.
const annotation::PaletteColours& DefaultPalette();

namespace annotation {
// What a palette entry looks like on a background: entries 0 and 7 are white on a dark background
// and black on a light one whatever is stored for them; other entries as stored; 0 for an index
// outside 0-255. The render context resolves a document's own palette array with it.
ColourRef ResolvePaletteColour(const ColourRef* palette, int index, bool darkBackground);
}  // namespace annotation

// A background is dark when its red, green and blue add up to less than this.
inline constexpr int kDarkBackgroundSum = 383;
namespace annotation {
bool IsDarkBackground(ColourRef background);
}  // namespace annotation

class CDialSelezionaColore {
 public:
  // The default table, no colour marked as used, drawing on a light background.
  CDialSelezionaColore();

  // The colour an index draws in: entries 0 and 7 follow SetBlackWhite; 0 outside 0-255.
  annotation::ColourRef GetColour(int index) const;
  // Entries 0 and 7 draw white (true) or black. Only the lookup changes: the stored entries, and
  // so a saved palette, never depend on the background of the last drawing.
  void SetBlackWhite(bool white) { white_ = white; }
  bool IsBlackWhiteWhite() const { return white_; }
  // True when the colour is what any entry draws in or what any entry stores (the symbol
  // renderer looks for a transparent key colour that is neither).
  bool IsPaletteColour(annotation::ColourRef colour) const;
  // The stored entries, as the palette block holds them.
  const annotation::PaletteColours& Entries() const { return colours_; }
  // Sets a stored entry (the dialog's colour chooser); false for an index outside 0-255.
  bool SetEntry(int index, annotation::ColourRef colour);
  void ResetToDefault() { colours_ = DefaultPalette(); }

  // The used-colour marks: element colours and region fill colours in 0-255.
  void MarkUsedColours(const CVessaCurvesBase& elements);
  bool IsElementColourUsed(int index) const;
  bool IsFillColourUsed(int index) const;
  // Adds the mark of a confirmed choice (the dialog's OK); ignored outside 0-255.
  void MarkColourUsed(int index, bool fillColour);

  // The display name: 0-9 by name ("Black" ... "Light Grey"), otherwise "Color %i".
  static std::string GetColourName(int index);

  // The 1024-byte block on a record file. WritePalette writes all of it. ReadPalette takes the
  // block only when all 1024 bytes are there: a short block changes nothing, shows the
  // unknown-format message and returns false (the file position is then past what was there).
  bool ReadPalette(CFile& file);
  void WritePalette(CFile& file) const;
  // ".cco" files. Saving replaces the file whole or leaves it as it was; loading a file that
  // cannot be read or is shorter than the block leaves the palette unchanged. Each shows its own
  // message on failure and returns false.
  bool SaveColoursFile(const std::filesystem::path& path) const;
  bool LoadColoursFile(const std::filesystem::path& path);

 private:
  annotation::PaletteColours colours_{};
  std::array<bool, kPaletteSize> elementUsed_{};
  std::array<bool, kPaletteSize> fillUsed_{};
  bool white_ = false;
};

namespace annotation {
// The program's own palette, built before the program starts and kept for the whole run.
CDialSelezionaColore& ApplicationPalette();
// The palette in force for drawing (CurrentPalette): the 256 colours of the active CAD or CAM
// document's palette, or the application palette's entries when no document window is active.
// A render context given no palette of its own takes it when it begins. The document window sets
// it on activation (and passes null on deactivation, which restores the application palette); the
// array must outlive its time as current.
const ColourRef* GetCurrentPalette();
void SetCurrentPalette(const ColourRef* palette);

// Fills the drawing model's default-palette hook, so that a new drawing starts with the default
// table.
void InstallPaletteServices();
}  // namespace annotation
