// The New CAM Project dialog's values (see NewCamProjectValues.h).
#include "cam/project/NewCamProjectValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cam/CamUnits.h"
#include "drawing/services/FileIni.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace cam {

namespace {

// Row by origin Z and Y, column by origin X, as the block picture shows them.
constexpr PixelPoint kSpots[kOriginSpotCount] = {
    {300, 192}, {399, 192}, {498, 192}, {341, 150}, {440, 150}, {540, 150}, {383, 108}, {482, 108}, {581, 108},
    {300, 153}, {399, 153}, {498, 153}, {341, 111}, {440, 111}, {540, 111}, {383, 70},  {482, 70},  {581, 70},
};
constexpr PixelPoint kLegend[3] = {{200, 92}, {200, 128}, {200, 160}};

constexpr int kSizeDecimals = 3;
constexpr int kToleranceDecimals = 5;
// These two serve only the texts SwitchUnit makes for millimetres; ShownValue uses the two above
// whatever the unit is.
constexpr int kMetricSizeDecimals = 1;
constexpr int kMetricToleranceDecimals = 3;

}  // namespace

void NewCamProjectValues::SetOriginIndex(int index) {
  if (index < 0 || index >= kOriginSpotCount) return;
  // Index 14 gives X 14 % 3 = 2, Y (14 % 9) / 3 = 1 and Z 14 / 9 = 1, and OriginIndex turns them
  // back into 2 + 3 + 9 = 14.
  originX = index % 3;
  originY = (index % 9) / 3;
  originZ = index / 9;
}

NewCamProjectValues ReadNewCamProjectValues(CFileIni& ini) {
  // The defaults are those of a fresh value set, passed as the fallback of each key. The unit's
  // abbreviation and factor are not read, so they stay empty and 1.0 whatever unit name the file
  // holds; the caller has to match them to the name.
  NewCamProjectValues v;
  v.unitName = ini.GetString(kNewCamDocSection, "NomeUnita", v.unitName);
  v.width = ini.GetDouble(kNewCamDocSection, "Width", v.width);
  v.height = ini.GetDouble(kNewCamDocSection, "Height", v.height);
  v.thickness = ini.GetDouble(kNewCamDocSection, "Thickness", v.thickness);
  v.tolerance = ini.GetDouble(kNewCamDocSection, "Tolerance", v.tolerance);
  // An edited file may hold choices without a spot: they are taken to the nearest one.
  v.originX = std::clamp(ini.GetInt(kNewCamDocSection, "iXOrigin", v.originX), 0, 2);
  v.originY = std::clamp(ini.GetInt(kNewCamDocSection, "iYOrigin", v.originY), 0, 2);
  // With all three choices in range, OriginIndex of the result stays within 0..17.
  v.originZ = std::clamp(ini.GetInt(kNewCamDocSection, "iZOrigin", v.originZ), 0, 1);
  return v;
}

void WriteNewCamProjectValues(CFileIni& ini, const NewCamProjectValues& v) {
  // Section and key names must stay the same as in ReadNewCamProjectValues, or a stored value
  // falls back to its default on the next read.
  ini.WriteString(kNewCamDocSection, "NomeUnita", v.unitName);
  ini.WriteDouble(kNewCamDocSection, "Width", v.width);
  ini.WriteDouble(kNewCamDocSection, "Height", v.height);
  ini.WriteDouble(kNewCamDocSection, "Thickness", v.thickness);
  ini.WriteDouble(kNewCamDocSection, "Tolerance", v.tolerance);
  ini.WriteInt(kNewCamDocSection, "iXOrigin", v.originX);
  ini.WriteInt(kNewCamDocSection, "iYOrigin", v.originY);
  ini.WriteInt(kNewCamDocSection, "iZOrigin", v.originZ);
}

PixelPoint OriginSpot(int index) { return kSpots[index >= 0 && index < kOriginSpotCount ? index : 0]; }

// An axis below 0 gives the X point and one above 2 the Z point, so the table is not read outside
// its three entries.
PixelPoint LegendPoint(int axis) { return kLegend[std::clamp(axis, 0, 2)]; }

std::optional<int> OriginSpotAt(int x, int y) {
  int best = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < kOriginSpotCount; ++i) {
    // A click at (341, 152) is 2 pixels from spot 3 and about 41 from spots 9 and 12, so spot 3
    // wins. The search covers both Z layers at once, which is how one click chooses all three
    // axes.
    const double d = std::hypot(double(x - kSpots[i].x), double(y - kSpots[i].y));
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (best < 0 || bestDistance >= kOriginSpotPickPixels) return std::nullopt;
  return best;
}

std::string ShownValue(double value, bool isTolerance) {
  return platform::FormatFixed(value, isTolerance ? kToleranceDecimals : kSizeDecimals);
}

SwitchedValues SwitchUnit(const double values[4], double newFactor) {
  SwitchedValues out;
  // The direction follows from the new factor alone, not from the unit the values are in. Call
  // this only on a real change of unit: values already in inches would be multiplied once more.
  const bool toInches = newFactor > kInchUnitFactorThreshold;
  for (int i = 0; i < 4; ++i) {
    const bool isTolerance = i == 3;
    if (toInches) {
      out.values[i] = values[i] * kInchesPerMillimetre;
      // The value keeps its full precision and only the text is rounded: 300 mm becomes
      // 11.81102... with the text "11.811", and a tolerance of 0.01 shows as "0.00039".
      out.texts[i] = ShownValue(out.values[i], isTolerance);
    } else {
      out.values[i] = values[i] * kMillimetresPerInch;
      // The rounding amounts go into the text only, not into out.values. 11.811 inches become
      // 299.9994 mm, and with 0.005 added the text reads "300.0".
      out.texts[i] = isTolerance
                         ? platform::FormatFixed(out.values[i] + kMetricToleranceRounding, kMetricToleranceDecimals)
                         : platform::FormatFixed(out.values[i] + kMetricSizeRounding, kMetricSizeDecimals);
    }
  }
  return out;
}

std::optional<std::string> RefusedValues(const NewCamProjectValues& v) {
  const struct {
    const char* label;
    double value;
  } fields[] = {
      {"Width (X)", v.width}, {"Height (Y)", v.height}, {"Thickness (Z)", v.thickness}, {"Tolerance", v.tolerance}};
  // The first field that fails ends the check, so with both width and tolerance at 0 the message
  // names only the width.
  for (const auto& f : fields) {
    // Not above zero, or not a number at all: a material block without area or a tolerance of
    // nothing would later be divided by.
    if (!(f.value > 0.0) || !std::isfinite(f.value))
      return platform::FormatString(platform::kStrCamValueNotPositive,
                                    {std::string(f.label), platform::FormatFixed(f.value, 5)});
  }
  return std::nullopt;
}

}  // namespace cam
