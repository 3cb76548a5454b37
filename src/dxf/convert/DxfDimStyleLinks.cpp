// The links between the DXF dimension variables and the dimension style's settings of the same
// meaning. DIMPOST and DIMAPOST carry prefix and suffix around "<>", the place of the measurement.
#include "dxf/convert/DxfDimStyleLinks.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "annotation/dimensions/frame/Arrowheads.h"

namespace dxf {

namespace {

// How a DXF value becomes the style's: as it is, an on/off flag (true above 0), a colour (above
// 255 by layer), the inverse of an on/off flag (DIMTIH: horizontal text is not aligned text), or
// a linear or alternate unit format (DXF counts its formats from 1, the style from 0), or an
// angle format or tolerance mode (one the style does not know becomes decimal degrees or none, so
// the imported style stays one that a drawing file can carry).
enum class Rule { AsIs, Flag, Colour, Inverted, LinearUnit, AltUnit, AngleUnit, ToleranceMode };

constexpr std::int16_t kDxfColourMax = 255;
constexpr const char* kMeasurementPlace = "<>";

template <auto Member>
double GetValue(const CStileQuota& style) {
  return static_cast<double>(style.*Member);
}

template <auto Member>
void SetValue(CStileQuota& style, double value) {
  using Field = std::remove_reference_t<decltype(style.*Member)>;
  style.*Member = static_cast<Field>(value);
}

struct Link {
  int variable;  // a DxfDimReal or a DxfDimInt
  Rule rule;
  double (*get)(const CStileQuota&);
  void (*set)(CStileQuota&, double);
};

template <auto Member>
constexpr Link L(int variable, Rule rule = Rule::AsIs) {
  return {variable, rule, &GetValue<Member>, &SetValue<Member>};
}

// DIMZIN: the low two bits say which of zero feet and zero inches show (0 neither, 1 both, 2 the
// feet, 3 the inches), bit 4 drops the leading zero of a decimal, bit 8 its trailing zeros.
constexpr int kDimZinFeetInchesMask = 3;
constexpr int kDimZinBothShown = 1, kDimZinFeetShown = 2, kDimZinInchesShown = 3;
constexpr int kDimZinLeading = 4, kDimZinTrailing = 8;

double GetZeroSuppression(const CStileQuota& style) {
  const annotation::DimZeroSuppression& z = style.zeros;
  int value =
      z.zeroFeet ? (z.zeroInches ? 0 : kDimZinInchesShown) : (z.zeroInches ? kDimZinFeetShown : kDimZinBothShown);
  if (z.leading) value |= kDimZinLeading;
  if (z.trailing) value |= kDimZinTrailing;
  return value;
}

void SetZeroSuppression(CStileQuota& style, double value) {
  const int bits = std::isfinite(value) ? static_cast<int>(value) : 0;
  const int feetInches = bits & kDimZinFeetInchesMask;
  annotation::DimZeroSuppression& z = style.zeros;
  z.zeroFeet = feetInches == kDimZinBothShown || feetInches == kDimZinFeetShown ? 0 : 1;
  z.zeroInches = feetInches == kDimZinBothShown || feetInches == kDimZinInchesShown ? 0 : 1;
  z.leading = (bits & kDimZinLeading) != 0 ? 1 : 0;
  z.trailing = (bits & kDimZinTrailing) != 0 ? 1 : 0;
}

using S = CStileQuota;
const Link kRealLinks[] = {
    L<&S::overallScale>(kDimScale),         L<&S::arrowSize>(kDimAsz),
    L<&S::extLineOffset>(kDimExo),          L<&S::baselineSpacing>(kDimDli),
    L<&S::extBeyondDimLine>(kDimExe),       L<&S::roundingStep>(kDimRnd),
    L<&S::dimLineExtension>(kDimDle),       L<&S::upperTolerance>(kDimTp),
    L<&S::lowerTolerance>(kDimTm),          L<&S::textHeight>(kDimTxt),
    L<&S::centreMarkSize>(kDimCen),         L<&S::altFactor>(kDimAltF),
    L<&S::toleranceHeightFactor>(kDimTFac), L<&S::textGap>(kDimGap),
    L<&S::altRoundingStep>(kDimAltRnd),
};
const Link kIntLinks[] = {
    L<&S::toleranceMode>(kDimTol, Rule::ToleranceMode),
    L<&S::textAlignment>(kDimTih, Rule::Inverted),
    L<&S::suppressExtLine1>(kDimSe1, Rule::Flag),
    L<&S::suppressExtLine2>(kDimSe2, Rule::Flag),
    L<&S::textVerticalPosition>(kDimTad),
    L<&S::alternateUnits>(kDimAlt, Rule::Flag),
    L<&S::altPrecision>(kDimAltD),
    L<&S::forceDimLineInside>(kDimTofl, Rule::Flag),
    L<&S::suppressOutsideArrows>(kDimSoxd, Rule::Flag),
    L<&S::extLineColour>(kDimClrE, Rule::Colour),
    L<&S::textColour>(kDimClrT, Rule::Colour),
    L<&S::anglePrecision>(kDimADec),
    L<&S::precision>(kDimDec),
    L<&S::tolerancePrecision>(kDimTDec),
    L<&S::altUnitFormat>(kDimAltU, Rule::AltUnit),
    L<&S::altTolerancePrecision>(kDimAltTD),
    L<&S::angleFormat>(kDimAUnit, Rule::AngleUnit),
    L<&S::unitFormat>(kDimLUnit, Rule::LinearUnit),
    L<&S::decimalSeparator>(kDimDSep),
    L<&S::textHorizontalPosition>(kDimJust),
    L<&S::suppressDimLine1>(kDimSd1, Rule::Flag),
    L<&S::suppressDimLine2>(kDimSd2, Rule::Flag),
    L<&S::singleTolerancePosition>(kDimTolJ),
    L<&S::userPlacedText>(kDimUpt, Rule::Flag),
    L<&S::dimLineLineweight>(kDimLwd),
    L<&S::extLineLineweight>(kDimLwe),
    {kDimZin, Rule::AsIs, &GetZeroSuppression, &SetZeroSuppression},
};
static_assert(std::size(kRealLinks) == kDimRealCount && std::size(kIntLinks) == kDimIntCount);

// The formats both sides know lie one apart; anything else (the operating system's own format,
// a broken value) is read as decimal, the format a file without the variable means.
double LinearUnitToStyle(double value) {
  if (value < kDxfLinearUnitScientific || value > kDxfLinearUnitFractional) return kUnitDecimal;
  return value - kDxfLinearUnitScientific + kUnitScientific;
}

double LinearUnitFromStyle(double value) {
  if (value < kUnitScientific || value > kUnitFractional) return kDxfLinearUnitDecimal;
  return value - kUnitScientific + kDxfLinearUnitScientific;
}

// The alternate format's unstacked architectural and fractional forms are the style's two
// formats of those names; it is written back as the numbers DIMLUNIT uses.
double AltUnitToStyle(double value) {
  if (value == kDxfAltUnitArchitectural) return kUnitFeetFractionalInches;
  if (value == kDxfAltUnitFractional) return kUnitFractional;
  return LinearUnitToStyle(value);
}

double ToStyle(Rule rule, double value) {
  switch (rule) {
    case Rule::Flag:
      return value > 0 ? 1 : 0;
    case Rule::Colour:
      return value > kDxfColourMax ? kDimColourByLayer : value;
    case Rule::Inverted:
      return value > 0 ? kTextHorizontal : kTextAligned;
    case Rule::LinearUnit:
      return LinearUnitToStyle(value);
    case Rule::AltUnit:
      return AltUnitToStyle(value);
    case Rule::AngleUnit:
      return value >= kAngleDecimalDegrees && value <= kAngleRadians ? value : kAngleDecimalDegrees;
    case Rule::ToleranceMode:
      return value >= kToleranceNone && value <= kToleranceNoneToo ? value : kToleranceNone;
    case Rule::AsIs:
      break;
  }
  return value;
}

double FromStyle(Rule rule, double value) {
  switch (rule) {
    case Rule::Inverted:
      return value == kTextHorizontal ? 1 : 0;
    case Rule::LinearUnit:
    case Rule::AltUnit:
      return LinearUnitFromStyle(value);
    case Rule::AsIs:
    case Rule::Flag:
    case Rule::Colour:
    case Rule::AngleUnit:
    case Rule::ToleranceMode:
      break;
  }
  return value;
}

std::string JoinPost(const std::string& prefix, const std::string& suffix) {
  return prefix.empty() && suffix.empty() ? std::string() : prefix + kMeasurementPlace + suffix;
}

// Without "<>" the whole text follows the measurement.
void SplitPost(const std::string& post, std::string& prefix, std::string& suffix) {
  const std::size_t at = post.find(kMeasurementPlace);
  prefix = at == std::string::npos ? std::string() : post.substr(0, at);
  suffix = at == std::string::npos ? post : post.substr(at + std::char_traits<char>::length(kMeasurementPlace));
}

}  // namespace

void DxfDimSettingsFromStyle(const CStileQuota& style, DxfDimOverrides& overrides) {
  for (const Link& link : kRealLinks) overrides.vars.reals[link.variable] = FromStyle(link.rule, link.get(style));
  for (const Link& link : kIntLinks)
    overrides.vars.ints[link.variable] = static_cast<std::int32_t>(FromStyle(link.rule, link.get(style)));
  overrides.dimClrD = style.dimLineColour;
  overrides.strings[kDimPost] = JoinPost(style.prefix, style.suffix);
  overrides.strings[kDimAPost] = JoinPost(style.altPrefix, style.altSuffix);
  const CTipiFreccia arrows;
  overrides.strings[kDimBlk] = arrows.GetDxfName(style.arrow1Kind);
  overrides.strings[kDimBlk1] = arrows.GetDxfName(style.arrow1Kind);
  overrides.strings[kDimBlk2] = arrows.GetDxfName(style.arrow2Kind);
}

void DxfDimSettingsToStyle(const DxfDimStyleRecord& record, CStileQuota& style) {
  for (const Link& link : kRealLinks) link.set(style, ToStyle(link.rule, record.vars.reals[link.variable]));
  for (const Link& link : kIntLinks) link.set(style, ToStyle(link.rule, record.vars.ints[link.variable]));
  style.dimLineColour = static_cast<std::int16_t>(ToStyle(Rule::Colour, record.dimClrD));
  SplitPost(record.strings[kDimPost], style.prefix, style.suffix);
  SplitPost(record.strings[kDimAPost], style.altPrefix, style.altSuffix);
  const CTipiFreccia arrows;
  // A style naming one block for both ends gives it in DIMBLK alone.
  const auto kind = [&](DxfDimString own) {
    return arrows.FindDxfName(record.strings[own].empty() ? record.strings[kDimBlk] : record.strings[own]);
  };
  style.arrow1Kind = kind(kDimBlk1);
  style.arrow2Kind = kind(kDimBlk2);
}

}  // namespace dxf
