// The dimension style's defaults and comparison, and the text building that turns a measured
// length or angle into the four text pieces of a dimension (main, upper and lower tolerance,
// suffix) with their measured sizes.
#include "annotation/dimensions/styles/StileQuota.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "annotation/dimensions/text/DimNumberFormat.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "annotation/styles/text/StileTesto.h"
#include "kernel/Tolerance.h"

using namespace annotation;

namespace {

// Default sizes in millimetres, turned into drawing units by the units factor.
constexpr double kBaselineSpacingMm = 5.0;
constexpr double kExtBeyondMm = 2.0;
constexpr double kExtOffsetMm = 1.0;
constexpr double kArrowSizeMm = 2.0;
constexpr double kCentreMarkMm = 2.0;
constexpr double kTextHeightMm = 5.0;
constexpr double kTextGapMm = 2.0;
constexpr const char* kStandardTextStyle = "Standard";

constexpr const char* kSymmetricMark = "\xC2\xB1";  // U+00B1, byte 0xB1 in the files
constexpr const char* kPlusMark = "+";
constexpr const char* kMinusMark = "-";
// A deviation of zero shows as a bare 0, without sign or decimals.
constexpr const char* kZeroDeviation = "0";
constexpr const char* kAlternateOpen = "[";
constexpr const char* kAlternateClose = "]";
constexpr const char* kAlternateBesideGap = "  ";

// Texts are measured in a font 100 pixels high; k scales them back to drawing units.
constexpr double kMeasureFontHeight = 100.0;
// An extent of 250 pixels, with a text height of 5 and an overall scale of 1, comes out as 250 * 5
// * 0.01 = 12.5 drawing units.
constexpr double kMeasureScale = 0.01;
// Markup inside a text, not something that is printed, so it must not add to a measured width.
constexpr std::string_view kUnderlineCode = "%%u";

// The factor is the number of millimetres in one drawing unit: at 25.4, the 5 mm text height
// becomes about 0.197. It is read at the moment of the call, so a style built earlier keeps its
// sizes when the factor changes later.
float MmToUnits(double mm) { return static_cast<float>(mm / g_CurrentUnitsFactor); }

// The margin is absolute, not relative to the size of the values. A NaN is near nothing, not even
// itself, so a style that holds one is unequal to its own copy.
bool Near(double a, double b) { return std::fabs(a - b) <= tolerance::kZeroFactor; }

// Looks at the printed digits and not at the number, so it works for any unit format: "0.00" has
// none from 1 to 9, "0.05" has one.
bool ShowsNonZeroDigit(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// A deviation as printed: its own sign and magnitude ("+0.2", "-0.1"), or zeroText when it shows
// as zero.
template <class FormatTolerance>
std::string Deviation(double deviation, const FormatTolerance& formatTolerance, const std::string& zeroText) {
  // The sign is left off the formatting and put in front afterwards. Whether the deviation counts
  // as zero is decided on the printed text, so one too small for the precision gives zeroText and
  // not a signed "+0.00".
  const std::string magnitude = formatTolerance(std::fabs(deviation));
  if (!ShowsNonZeroDigit(magnitude)) return zeroText;
  return (deviation < 0.0 ? kMinusMark : kPlusMark) + magnitude;
}

// Value and tolerance pieces for the tolerance mode; formatValue and formatTolerance know the
// unit and its zero flags. The lower deviation is stored as the amount below the value, so it
// prints as -lower; a deviation of zero prints as zeroText.
template <class FormatValue, class FormatTolerance>
std::string BuildTolerances(int mode, double v, double upper, double lower, double step, bool beforeSpace,
                            const FormatValue& formatValue, const FormatTolerance& formatTolerance,
                            const std::string& zeroText, DimTextPieces& pieces) {
  // Lengths set the tolerance apart from the value with a space, angles do not. The limits below
  // stand without a value before them and take no space.
  const std::string space = beforeSpace ? " " : "";
  switch (mode) {
    case kToleranceSymmetric:
      // Only the upper tolerance counts in this mode; the lower one is ignored. The mark already
      // stands for both signs, so the magnitude is printed without its own.
      pieces[kDimPieceUpper] = space + kSymmetricMark + formatTolerance(std::fabs(upper));
      return formatValue(RoundToStep(v, step));
    case kToleranceDeviation:
      pieces[kDimPieceUpper] = space + Deviation(upper, formatTolerance, zeroText);
      // A stored lower of 0.1 is passed on as -0.1 and prints "-0.1"; a stored -0.05 lies above
      // the value and prints "+0.05".
      pieces[kDimPieceLower] = space + Deviation(-lower, formatTolerance, zeroText);
      return formatValue(RoundToStep(v, step));
    case kToleranceLimits:
      // A value of 10 with upper 0.2 and lower 0.1 gives the limits 10.2 and 9.9. Rounding comes
      // after the deviation is applied, and the limits are printed with the tolerance's precision
      // and zero flags, not the value's.
      pieces[kDimPieceUpper] = formatTolerance(RoundToStep(v + upper, step));
      pieces[kDimPieceLower] = formatTolerance(RoundToStep(v - lower, step));
      // The two limits replace the value, so the main piece gets no number. The caller still adds
      // its prefix to this empty text.
      return {};
    default:
      // Both modes without a tolerance end here. The upper and lower pieces stay empty because the
      // callers clear all pieces first.
      return formatValue(RoundToStep(v, step));
  }
}

// Takes the text by value, so the caller's piece keeps its codes. Each search starts where the
// last code was cut out: "%%uA%%u" becomes "A%%u" and then "A".
std::string WithoutUnderlineCodes(std::string text) {
  for (std::size_t at = text.find(kUnderlineCode); at != std::string::npos; at = text.find(kUnderlineCode, at))
    text.erase(at, kUnderlineCode.size());
  return text;
}

}  // namespace

// These initializers replace the zero defaults the header gives the same fields; every other field
// keeps its header default. The sizes depend on the units factor in force when the style is built.
CStileQuota::CStileQuota()
    : baselineSpacing(MmToUnits(kBaselineSpacingMm)),
      extBeyondDimLine(MmToUnits(kExtBeyondMm)),
      extLineOffset(MmToUnits(kExtOffsetMm)),
      arrowSize(MmToUnits(kArrowSizeMm)),
      centreMarkSize(MmToUnits(kCentreMarkMm)),
      spareAngle(std::numbers::pi / 4.0),
      textStyle(NewTextStyle(kStandardTextStyle)),
      textHeight(MmToUnits(kTextHeightMm)),
      textGap(MmToUnits(kTextGapMm)) {}

// The fields are compared in four groups that follow the layout of the style. A field added to the
// class has to be added here by hand, otherwise two styles that differ only in it count as equal.
bool CStileQuota::IsEqual(const CStileQuota& o) const {
  // The linetype names count even when the mode beside them selects by layer or by element, so two
  // styles that draw alike can still be unequal.
  const bool lines =
      dimLineColour == o.dimLineColour && dimLineLinetypeMode == o.dimLineLinetypeMode &&
      dimLineLinetype.name == o.dimLineLinetype.name && dimLineLineweight == o.dimLineLineweight &&
      Near(dimLineExtension, o.dimLineExtension) && Near(baselineSpacing, o.baselineSpacing) &&
      suppressDimLine1 == o.suppressDimLine1 && suppressDimLine2 == o.suppressDimLine2 &&
      extLineColour == o.extLineColour && extLine1LinetypeMode == o.extLine1LinetypeMode &&
      extLine1Linetype.name == o.extLine1Linetype.name && extLine2LinetypeMode == o.extLine2LinetypeMode &&
      extLine2Linetype.name == o.extLine2Linetype.name && extLineLineweight == o.extLineLineweight &&
      suppressExtLine1 == o.suppressExtLine1 && suppressExtLine2 == o.suppressExtLine2 &&
      Near(extBeyondDimLine, o.extBeyondDimLine) && Near(extLineOffset, o.extLineOffset) &&
      fixedLengthExtLines == o.fixedLengthExtLines && Near(fixedExtLength, o.fixedExtLength) &&
      arrow1Kind == o.arrow1Kind && arrow2Kind == o.arrow2Kind && leaderArrowKind == o.leaderArrowKind &&
      Near(arrowSize, o.arrowSize) && centreMarkKind == o.centreMarkKind && Near(centreMarkSize, o.centreMarkSize) &&
      arcSymbolPosition == o.arcSymbolPosition && Near(spareAngle, o.spareAngle);
  const bool text =
      textStyle.IsEqual(o.textStyle) && textColour == o.textColour && textBackground == o.textBackground &&
      Near(textHeight, o.textHeight) && Near(importedToleranceFactor, o.importedToleranceFactor) &&
      textFrame == o.textFrame && textVerticalPosition == o.textVerticalPosition &&
      textHorizontalPosition == o.textHorizontalPosition && Near(textGap, o.textGap) &&
      textAlignment == o.textAlignment && fitMode == o.fitMode && suppressOutsideArrows == o.suppressOutsideArrows &&
      textMovement == o.textMovement && spareShort == o.spareShort && Near(overallScale, o.overallScale) &&
      userPlacedText == o.userPlacedText && forceDimLineInside == o.forceDimLineInside;
  const bool units = unitFormat == o.unitFormat && precision == o.precision && spareShort2 == o.spareShort2 &&
                     decimalSeparator == o.decimalSeparator && Near(roundingStep, o.roundingStep) &&
                     prefix == o.prefix && suffix == o.suffix && Near(linearScaleFactor, o.linearScaleFactor) &&
                     spareFlag == o.spareFlag && zeros == o.zeros && angleFormat == o.angleFormat &&
                     anglePrecision == o.anglePrecision && angleSuppressLeadingZeros == o.angleSuppressLeadingZeros &&
                     angleSuppressTrailingZeros == o.angleSuppressTrailingZeros && alternateUnits == o.alternateUnits &&
                     altUnitFormat == o.altUnitFormat && altPrecision == o.altPrecision &&
                     Near(altFactor, o.altFactor) && Near(altRoundingStep, o.altRoundingStep) &&
                     altPrefix == o.altPrefix && altSuffix == o.altSuffix && altZeros == o.altZeros &&
                     altPlacement == o.altPlacement;
  const bool tolerances = toleranceMode == o.toleranceMode && tolerancePrecision == o.tolerancePrecision &&
                          Near(upperTolerance, o.upperTolerance) && Near(lowerTolerance, o.lowerTolerance) &&
                          Near(toleranceHeightFactor, o.toleranceHeightFactor) &&
                          singleTolerancePosition == o.singleTolerancePosition && tolZeros == o.tolZeros &&
                          altTolerancePrecision == o.altTolerancePrecision && altTolZeros == o.altTolZeros;
  return lines && text && units && tolerances;
}

// The value is scaled first, then split over the pieces by the tolerance mode. With length 12.5,
// linear scale 2, deviations 0.2 and 0.1 and trailing zeros suppressed, the pieces are "25", "
// +0.2", " -0.1" and the suffix.
void CStileQuota::BuildLinearText(const std::string& overrideText, double length, DimTextPieces& pieces) const {
  // Pieces left over from an earlier call must go, since the tolerance modes fill only the slots
  // they need.
  pieces = {};
  if (!overrideText.empty()) {
    pieces[kDimPieceMain] = overrideText;
    return;
  }
  // Value and tolerance share the unit format and the separator, but each has its own precision
  // and zero flags.
  const auto value = [this](double v) { return FormatLength(v, unitFormat, precision, decimalSeparator, zeros); };
  const auto tolerance = [this](double v) {
    return FormatLength(v, unitFormat, tolerancePrecision, decimalSeparator, tolZeros);
  };
  // The linear scale applies to the length only; the tolerances are taken as they will be printed.
  const std::string text = BuildTolerances(toleranceMode, length * linearScaleFactor, upperTolerance, lowerTolerance,
                                           roundingStep, true, value, tolerance, kZeroDeviation, pieces);
  pieces[kDimPieceMain] = prefix + kindTextBefore + text + kindTextAfter;
  // Kept apart from the main piece so that it can follow the tolerances, which stand between the
  // value and the suffix.
  pieces[kDimPieceFourth] = suffix;
}

void CStileQuota::BuildAlternateText(const std::string& overrideText, double length, DimTextPieces& pieces) const {
  pieces = {};
  // An override text replaces the whole dimension text, so no alternate value is shown next to it.
  if (!overrideText.empty() || !alternateUnits) return;
  const auto value = [this](double v) {
    return FormatLength(v, altUnitFormat, altPrecision, decimalSeparator, altZeros);
  };
  const auto tolerance = [this](double v) {
    return FormatLength(v, altUnitFormat, altTolerancePrecision, decimalSeparator, altTolZeros);
  };
  // The tolerances are stored in main units, so they are converted with the same factor as the
  // length. At 25.4, a length of 2 with a tolerance of 0.01 becomes 50.8 with 0.254.
  const std::string text =
      BuildTolerances(toleranceMode, length * linearScaleFactor * altFactor, upperTolerance * altFactor,
                      lowerTolerance * altFactor, altRoundingStep, true, value, tolerance, kZeroDeviation, pieces);
  // The opening bracket goes here and the closing one into the fourth piece, so the tolerances end
  // up inside: "  [50.8", " ±0.254", "]". The two leading spaces part it from the main text on the
  // same line; on a line of its own it needs none.
  pieces[kDimPieceMain] =
      (altPlacement == kAlternateBeside ? kAlternateBesideGap : "") + std::string(kAlternateOpen) + altPrefix + text;
  pieces[kDimPieceFourth] = altSuffix + kAlternateClose;
}

// Works as the linear text does, but the linear scale does not touch an angle and the kind texts
// are not added.
void CStileQuota::BuildAngleText(const std::string& overrideText, double angle, DimTextPieces& pieces) const {
  pieces = {};
  if (!overrideText.empty()) {
    pieces[kDimPieceMain] = overrideText;
    return;
  }
  const auto value = [this](double v) {
    return FormatAngle(v, angleFormat, anglePrecision, decimalSeparator, angleSuppressLeadingZeros != 0,
                       angleSuppressTrailingZeros != 0);
  };
  // Of the tolerance's four zero flags only leading and trailing are used, since the other two
  // concern feet and inches.
  const auto tolerance = [this](double v) {
    return FormatAngle(v, angleFormat, tolerancePrecision, decimalSeparator, tolZeros.leading != 0,
                       tolZeros.trailing != 0);
  };
  // A zero deviation is a bare 0 with the angle's mark ("0°").
  const std::string zero = FormatAngle(0.0, angleFormat, 0, decimalSeparator, true, true);
  // With no space asked for, the tolerance follows directly on the angle.
  const std::string text = BuildTolerances(toleranceMode, angle, upperTolerance, lowerTolerance, roundingStep, false,
                                           value, tolerance, zero, pieces);
  pieces[kDimPieceMain] = prefix + text;
  pieces[kDimPieceFourth] = suffix;
}

// Builds the same pieces the text builders give for drawing, measures each one alone, then adds up
// the totals. An angle has no alternate text, so its slots 4 to 7 stay zero.
DimTextMetrics CStileQuota::MeasureText(const DimTextMeasurer& measurer, const std::string& overrideText, double value,
                                        bool isAngle) const {
  DimTextPieces main;
  DimTextPieces alternate;
  if (isAngle) {
    BuildAngleText(overrideText, value, main);
  } else {
    BuildLinearText(overrideText, value, main);
    BuildAlternateText(overrideText, value, alternate);
  }
  // Drawing units per pixel of the measuring font: text height 5 and overall scale 2 give 0.1, so
  // 80 pixels become 8 units.
  const double k = overallScale * textHeight * kMeasureScale;
  // The measuring font is bold or regular only, as the dimension texts are drawn.
  CStileTesto font = textStyle;
  font.kind = textStyle.IsBold() ? 1 : 0;
  DimTextMetrics m;
  for (int slot = 0; slot < kDimMetricTotal; ++slot) {
    // Slots 0 to 3 read the main pieces and 4 to 7 the alternate ones, so slot 5 is the alternate
    // upper tolerance. The totals slot is filled after the loop.
    const std::string& piece = slot < kDimMetricAlternate ? main[slot] : alternate[slot - kDimMetricAlternate];
    // The metrics start at zero, so an empty piece adds nothing to the totals.
    if (piece.empty()) continue;
    const DimTextExtent e = measurer.Measure(font, WithoutUnderlineCodes(piece), kMeasureFontHeight);
    const int kind = slot % kDimMetricAlternate;
    const bool tolerance = kind == kDimPieceUpper || kind == kDimPieceLower;
    const double factor = tolerance ? toleranceHeightFactor : 1.0;
    // The style's width factor stretches the width only, while the tolerance factor scales both
    // directions.
    m.widths[slot] = textStyle.widthFactor * factor * e.cx * k;
    m.heights[slot] = factor * e.cy * k;
  }
  const auto& w = m.widths;
  const auto& h = m.heights;
  // The two tolerances are stacked, so only the wider one takes up room: widths 20, 6, 5 and 4
  // make 20 + 6 + 4 = 30.
  const double mainWidth = w[0] + std::max(w[1], w[2]) + w[3];
  const double altWidth = w[4] + std::max(w[5], w[6]) + w[7];
  if (altPlacement == kAlternateBelow) {
    m.widths[kDimMetricTotal] = std::max(mainWidth, altWidth);
    // Each row is as high as its main piece or its stacked tolerances, whichever is more: a value
    // of 5 beside tolerances of 3 and 3 needs 6. An angle's alternate row adds zero.
    m.heights[kDimMetricTotal] = std::max(h[0], h[1] + h[2]) + std::max(h[4], h[5] + h[6]);
  } else {
    m.widths[kDimMetricTotal] = mainWidth + altWidth;
    m.heights[kDimMetricTotal] = std::max(h[0], h[1] + h[2]);
  }
  return m;
}
