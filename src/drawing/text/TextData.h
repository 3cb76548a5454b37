// Text payload of single-line texts (type 13) and texts along a curve (type 14), the record the
// element stores after its frame path, and the text-properties record a new text is made from.
// Attributes (type 26) reuse the same fields and style.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/services/Services.h"
#include "drawing/text/StileTesto.h"
#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

class CCadElement;
class CFile;
class CVessaCurves;

// Payload fields in their stored order. Points carry flag 1 (valid) from construction; the
// flags are not stored and a reader sets them.
struct CTextData {
  std::string text;            // after control-code expansion; may hold the underline toggle "%%u"
  CPunto2D insertion;          // where a type-13 text is placed
  CPunto2D basePoint;          // computed by the layout: where the glyphs are drawn from
  double angle = 0;            // radians, about the insertion point
  double width = 0;            // drawing units; input for alignments 0, 1 and 6, computed otherwise
  std::int32_t alignment = 0;  // 0..15
  CStileTesto style;           // the text's own copy, stored with its name
};

// What a type-13 text is made from (CCadElement::SetText).
struct CTextProperties {
  std::string text;
  CPunto2D insertion;
  double angle = 0;   // radians
  double width = 0;   // drawing units
  double height = 0;  // drawing units; below 1e-7 the default text height
  std::int32_t alignment = 0;
  CStileTesto style;
};

// The underline toggle a single-line text keeps where it stands.
inline constexpr const char* kUnderlineCode = "%%u";
// Texts are measured with a font of this size and the results scaled.
inline constexpr double kTextMeasureSize = 100.0;
// Heights, angles and factors within this of zero (or of 1 for the width factor) count as unset.
inline constexpr double kTextZero = tolerance::kZeroFactor;

// Replaces the control codes in this order: "%%d"/"%%D" degree sign, "%%p"/"%%P" plus-minus,
// "%%c"/"%%C" diameter sign (the signs as UTF-8), "%%%" a single "%", "%%U" becomes "%%u".
void ExpandTextControlCodes(std::string& text);
// The text without its "%%u" toggles: what is measured, and what a curve text keeps.
std::string RemoveUnderlineCodes(const std::string& text);

// Ascent and descent of a face per unit of height (a regular face measured at size 100, x 0.01).
// False, both 0, when no font can be found.
bool GetFontAscentDescent(const std::string& faceName, double& ascent, double& descent);

// The height ratio of the font-size cache: the em size of a font drawn for a text height of 1.
// The annotation subsystem installs its cache; without one every face has ratio 1.
using FontHeightRatioProvider = double (*)(const std::string& faceName);
void SetFontHeightRatioProvider(FontHeightRatioProvider provider);
FontHeightRatioProvider GetFontHeightRatioProvider();
double GetFontHeightRatio(const std::string& faceName);

// Lays out a single-line text (types 13 and 26): fits height, width factor or width by the
// alignment, sets the base point and returns the closed four-corner frame (null when the kernel
// cannot build it).
VessaCurvePtr LayoutTextFrame(CTextData& data);

// One character of a curve text as placed along its curve: drawn at (x, y) turned by angle
// (radians), centred on that point horizontally.
struct CurveTextGlyph {
  std::string character;  // one UTF-8 code point
  double x = 0, y = 0, angle = 0;
};
// The display list of a type-14 text: its placed characters, built once and kept until the
// element changes.
class CurveTextGlyphList : public ElementDisplayList {
 public:
  std::vector<CurveTextGlyph> glyphs;
  std::unique_ptr<ElementDisplayList> Clone() const override { return std::make_unique<CurveTextGlyphList>(*this); }
};

// The ink of a text element (types 13, 14; for 14 the glyph list is built when missing) as closed
// polygons in drawing units, glyph curves flattened within tolerance, underlines included. Holes
// run against their outer contour, so the rings fill with the non-zero rule.
using TextRings = std::vector<std::vector<VessaPoint>>;
TextRings TextInkRings(CCadElement& element, double tolerance);

// Writes the type's part of the element record: the frame path, then the payload record.
// Returns 1, 0 on failure.
int WriteTextRecord(const CCadElement& element, CFile& f);
// Reads the frame path and the payload record after it and gives the element its geometry.
// Returns 1, or CCadElement::kRecordBroken when the record cannot be read to its end.
int ReadTextRecord(CCadElement& element, CFile& f);
