// CStileTesto: a text style as a value record. The annotation subsystem owns the style tables
// (CTabellaStiliTesto); texts, attributes and dimensions each keep their own copy of a style, so
// the drawing model holds the record itself and writes it inside their payload records.
#pragma once
#include <cstdint>
#include <string>

class CFile;

class CStileTesto {
 public:
  std::string name;                // style name ("Standard" in a fresh table)
  std::string faceName = "Arial";  // font face
  std::uint8_t kind = 0;           // 0 normal, 1 bold, 2 italic, 3 bold italic
  float height = 0.0f;             // drawing units
  std::uint8_t upsideDown = 0;     // 1: mirrored along the text (x negated)
  std::uint8_t backwards = 0;      // 1: mirrored across the text (y negated)
  float widthFactor = 1.0f;        // 1.0 normal
  float obliqueAngle = 0.0f;       // shear of the glyphs, radians

  bool IsBold() const { return kind == 1 || kind == 3; }
  bool IsItalic() const { return kind == 2 || kind == 3; }

  // "v1.00", face name, kind (1 byte), height (4), upside-down (1), backwards (1), width factor
  // (4), oblique angle (4) and, with withName, the style name.
  void Write(CFile& f, bool withName) const;
  // The same after the version gate: 0 for a newer record (message 64033 shown) or data cut
  // short; 1 when read. The style is left unchanged on failure.
  int Read(CFile& f, bool withName);

  // 0 ordinary font; 1 or 2 for a single-line engraving font (2: its outlines are filled).
  // Decided by the classifier the application installs (SetEngravingFontClassifier); 0 without one.
  int IsEngravingFont() const;
  // Exactly one of upside-down and backwards: the glyphs come out mirrored.
  bool IsMirrored() const { return (upsideDown != 0) != (backwards != 0); }
  // Whether a style change is worth applying: names and faces byte for byte, font style and
  // mirror flags equal, width factors and slants within 1e-7; heights count only when both are
  // fixed (above 1e-7), since a height of 0 means "take the text's own".
  bool IsEqual(const CStileTesto& other) const;

  friend bool operator==(const CStileTesto&, const CStileTesto&) = default;
};

// Face name -> 0, 1 or 2 as IsEngravingFont. The font tables of the annotation subsystem know
// which faces are engraving fonts; the drawing model only asks.
using EngravingFontClassifier = int (*)(const std::string& faceName);
void SetEngravingFontClassifier(EngravingFontClassifier classifier);
EngravingFontClassifier GetEngravingFontClassifier();

// Default text height option (drawing units) that replaces a height too small to keep. The
// application copies the option in; 2.5 until then.
double GetDefaultTextHeight();
void SetDefaultTextHeight(double height);
