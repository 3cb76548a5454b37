// CStileQuota: a dimension style, everything that decides how a dimension looks and how its
// measured length or angle becomes text (colours, linetypes, arrowheads, text placement, fit
// rules, unit formats, alternate units, tolerances). Every dimension element owns its own copy.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "annotation/styles/lines/Linetypes.h"
#include "drawing/text/StileTesto.h"

class CFile;
namespace annotation {
class DimTextMeasurer;
}

// Colour indices of a style besides the palette entries 0 to 255.
inline constexpr std::int16_t kDimColourByElement = -2;
inline constexpr std::int16_t kDimColourByLayer = -1;
// Text background codes: the drawing's background colour, or no background at all.
inline constexpr std::int16_t kDimBackgroundDrawing = -11;
inline constexpr std::int16_t kDimBackgroundNone = -10;
// Linetype modes; any other value means the style's own linetype that follows the mode.
inline constexpr std::int16_t kDimLinetypeSolid = -3;
inline constexpr std::int16_t kDimLinetypeByElement = -2;
inline constexpr std::int16_t kDimLinetypeByLayer = -1;
// Lineweight: the element's own (the lineweight codes of the lineweight manager are negative).
inline constexpr std::int16_t kDimLineweightByElement = -2;

// Unit formats of lengths (main and alternate units).
inline constexpr int kUnitScientific = 0;
inline constexpr int kUnitDecimal = 1;
inline constexpr int kUnitFeetDecimalInches = 2;
inline constexpr int kUnitFeetFractionalInches = 3;
inline constexpr int kUnitFractional = 4;
// Angle formats.
inline constexpr int kAngleDecimalDegrees = 0;
inline constexpr int kAngleDegMinSec = 1;
inline constexpr int kAngleGrads = 2;
inline constexpr int kAngleRadians = 3;
// Tolerance modes (4 shows none, like 0).
inline constexpr int kToleranceNone = 0;
inline constexpr int kToleranceSymmetric = 1;
inline constexpr int kToleranceDeviation = 2;
inline constexpr int kToleranceLimits = 3;
inline constexpr int kToleranceNoneToo = 4;
// Centre marks of radius and diameter dimensions.
inline constexpr int kCentreMarkNone = 0;
inline constexpr int kCentreMarkMark = 1;
inline constexpr int kCentreMarkLines = 2;
// Arc-length symbol.
inline constexpr int kArcSymbolBefore = 0;
inline constexpr int kArcSymbolAfter = 1;
inline constexpr int kArcSymbolNone = 2;
// Alternate text placement.
inline constexpr int kAlternateBeside = 0;
inline constexpr int kAlternateBelow = 1;
// Text horizontal position.
inline constexpr int kTextCentred = 0;
inline constexpr int kTextNextToExt1 = 1;
inline constexpr int kTextNextToExt2 = 2;
inline constexpr int kTextOverExt1 = 3;
inline constexpr int kTextOverExt2 = 4;
// Text alignment.
inline constexpr int kTextHorizontal = 0;
inline constexpr int kTextAligned = 1;
inline constexpr int kTextAlignedInsideHorizontalOutside = 2;

namespace annotation {
// The four zero-suppression flags every formatted number carries.
struct DimZeroSuppression {
  std::uint8_t leading = 0;
  std::uint8_t trailing = 0;
  std::uint8_t zeroFeet = 1;
  std::uint8_t zeroInches = 1;
  friend bool operator==(const DimZeroSuppression&, const DimZeroSuppression&) = default;
};
}  // namespace annotation

// A dimension's text: main (prefix, value, kind texts), upper tolerance, lower tolerance and the
// fourth piece (the suffix).
inline constexpr int kDimPieceMain = 0;
inline constexpr int kDimPieceUpper = 1;
inline constexpr int kDimPieceLower = 2;
inline constexpr int kDimPieceFourth = 3;
inline constexpr int kDimPieceCount = 4;
namespace annotation {
using DimTextPieces = std::array<std::string, kDimPieceCount>;
}  // namespace annotation

// Text metrics: slots 0 to 3 the main pieces, 4 to 7 the alternate pieces, 8 the totals.
inline constexpr int kDimMetricAlternate = 4;
inline constexpr int kDimMetricTotal = 8;
inline constexpr int kDimMetricCount = 9;
namespace annotation {
struct DimTextMetrics {
  std::array<double, kDimMetricCount> widths{};
  std::array<double, kDimMetricCount> heights{};
};
}  // namespace annotation

class CStileQuota {
 public:
  // The defaults; sizes given in millimetres are divided by g_CurrentUnitsFactor here. The
  // embedded text style is named "Standard"; the style's own name stays empty.
  CStileQuota();
  CStileQuota(const CStileQuota&) = default;
  CStileQuota& operator=(const CStileQuota&) = default;
  virtual ~CStileQuota() = default;

  // Scratch texts each dimension kind sets before building its text (a radius mark, ...);
  // never stored.
  std::string kindTextBefore;
  std::string kindTextAfter;
  std::string name;
  std::string comment;

  std::int16_t dimLineColour = kDimColourByElement;
  std::int16_t dimLineLinetypeMode = kDimLinetypeByElement;
  CTipoLinea dimLineLinetype;
  std::int16_t dimLineLineweight = kDimLineweightByElement;  // hundredths of a mm, or a code
  float dimLineExtension = 0.0f;                             // past the extension lines (ticks)
  float baselineSpacing = 0.0f;                              // 5 mm
  std::uint8_t suppressDimLine1 = 0;
  std::uint8_t suppressDimLine2 = 0;

  std::int16_t extLineColour = kDimColourByElement;
  std::int16_t extLine1LinetypeMode = kDimLinetypeByElement;
  CTipoLinea extLine1Linetype;
  std::int16_t extLine2LinetypeMode = kDimLinetypeByElement;
  CTipoLinea extLine2Linetype;
  std::int16_t extLineLineweight = kDimLineweightByElement;
  std::uint8_t suppressExtLine1 = 0;
  std::uint8_t suppressExtLine2 = 0;
  float extBeyondDimLine = 0.0f;  // 2 mm
  float extLineOffset = 0.0f;     // 1 mm: gap between the measured point and the line
  std::uint8_t fixedLengthExtLines = 0;
  float fixedExtLength = 2.0f;  // drawing units, not divided by the units factor

  std::int16_t arrow1Kind = 0;
  std::int16_t arrow2Kind = 0;
  std::int16_t leaderArrowKind = 0;
  float arrowSize = 0.0f;  // 2 mm
  std::int16_t centreMarkKind = kCentreMarkMark;
  float centreMarkSize = 0.0f;  // 2 mm
  std::int16_t arcSymbolPosition = kArcSymbolBefore;
  double spareAngle = 0.0;  // pi/4; stored, copied and compared only

  CStileTesto textStyle;
  std::int16_t textColour = kDimColourByElement;
  std::int16_t textBackground = kDimBackgroundNone;
  float textHeight = 0.0f;               // 5 mm
  float importedToleranceFactor = 1.0f;  // filled by the exchange import; stored and copied
  std::uint8_t textFrame = 0;
  std::int16_t textVerticalPosition = 0;  // 0 centred on the dimension line, else above it
  std::int16_t textHorizontalPosition = kTextCentred;
  float textGap = 0.0f;  // 2 mm
  std::int16_t textAlignment = kTextHorizontal;
  std::int16_t fitMode = 0;
  std::uint8_t suppressOutsideArrows = 0;
  std::int16_t textMovement = 0;  // 0 beside, 1 off the line with a leader
  std::int16_t spareShort = 0;
  float overallScale = 1.0f;  // multiplies every size and the text height
  std::uint8_t userPlacedText = 0;
  std::uint8_t forceDimLineInside = 0;

  std::int16_t unitFormat = kUnitDecimal;
  std::int16_t precision = 4;  // decimals, or the power of two of the fraction denominator
  std::int16_t spareShort2 = 0;
  char decimalSeparator = '.';
  double roundingStep = 0.0;  // below 1e-7 no rounding
  std::string prefix;
  std::string suffix;
  double linearScaleFactor = 1.0;  // lengths only
  std::uint8_t spareFlag = 0;
  annotation::DimZeroSuppression zeros;

  std::int16_t angleFormat = kAngleDecimalDegrees;
  std::int16_t anglePrecision = 2;
  std::uint8_t angleSuppressLeadingZeros = 0;
  std::uint8_t angleSuppressTrailingZeros = 0;

  std::uint8_t alternateUnits = 0;
  std::int16_t altUnitFormat = kUnitDecimal;
  std::int16_t altPrecision = 4;
  double altFactor = 25.4;
  double altRoundingStep = 0.0;
  std::string altPrefix;
  std::string altSuffix;
  annotation::DimZeroSuppression altZeros;
  std::int16_t altPlacement = kAlternateBeside;

  std::int16_t toleranceMode = kToleranceNone;
  std::int16_t tolerancePrecision = 4;
  double upperTolerance = 0.0;
  double lowerTolerance = 0.0;
  float toleranceHeightFactor = 1.0f;
  std::int16_t singleTolerancePosition = 1;  // symmetric tolerance: 0 bottom, 1 middle, 2 top
  annotation::DimZeroSuppression tolZeros;
  std::int16_t altTolerancePrecision = 4;
  annotation::DimZeroSuppression altTolZeros;

  // Every stored field except the name and the comment: integers and flags exactly, floats and
  // doubles within 1e-7, strings byte for byte, the own linetypes by name, the text style by
  // CStileTesto::IsEqual. The kind texts are not compared.
  bool IsEqual(const CStileQuota& other) const;

  // The record: "v1.00", the comment, the fields in stored order with the nested linetype and
  // text-style records, and with withName the name.
  void Write(CFile& f, bool withName) const;
  // All or nothing: false (with a message) for a newer or malformed version, data cut short or
  // a value the program cannot use; the style is then unchanged.
  bool Read(CFile& f, bool withName);
  // A ".qst" file: one record without its name; the name becomes the file's title. False,
  // style unchanged, with a message, on any failure (bytes after the record included).
  bool LoadFromFile(const std::filesystem::path& path);

  // The text of a measured length (drawing units), a length in the alternate units and an angle
  // (radians). A non-empty override text is the whole main piece and nothing else is made.
  void BuildLinearText(const std::string& overrideText, double length, annotation::DimTextPieces& pieces) const;
  void BuildAlternateText(const std::string& overrideText, double length, annotation::DimTextPieces& pieces) const;
  void BuildAngleText(const std::string& overrideText, double angle, annotation::DimTextPieces& pieces) const;
  // Widths and heights of the pieces in drawing units (slot 8 the totals), measured with the
  // text style's font through measurer.
  annotation::DimTextMetrics MeasureText(const annotation::DimTextMeasurer& measurer, const std::string& overrideText,
                                         double value, bool isAngle) const;
};

namespace annotation {
// True when every field read from a file or stream is one the layouts can use: finite sizes and
// factors, known formats and modes, a usable text style.
bool IsUsableDimStyle(const CStileQuota& style);
}  // namespace annotation

// ".qst", the extension of dimension style files.
std::string GetEstensioneStiliQuota();
