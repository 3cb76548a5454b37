// The values of the New CAM Project dialog without its window: unit, material block, tolerance
// and job origin, their keys in section "NewCamDoc" of the settings file, the 18 origin spots of
// the block picture, the unit switch's conversion and the check of the values before OK.
#pragma once
#include <optional>
#include <string>

class CFileIni;

namespace cam {

inline constexpr const char* kNewCamDocSection = "NewCamDoc";
inline constexpr int kOriginSpotCount = 18;

// Lengths in the chosen unit; the unit factor is millimetres per unit (1 or 25.4).
struct NewCamProjectValues {
  std::string unitName = "millimeter";
  std::string unitAbbreviation;
  double unitFactor = 1.0;
  double width = 300.0;
  double height = 200.0;
  double thickness = 20.0;
  double tolerance = 0.01;
  int originX = 0;  // 0 left edge, 1 centre, 2 right edge
  int originY = 0;  // 0 front (minimum Y), 1 middle, 2 back
  int originZ = 0;  // 0 bottom of the material, 1 top

  int OriginIndex() const { return originX + 3 * originY + 9 * originZ; }
  // index mod 3, (index mod 9) / 3, index / 9; an index outside 0..17 changes nothing.
  void SetOriginIndex(int index);
};

// The eight keys with their defaults; stored origin choices outside their range are clamped.
NewCamProjectValues ReadNewCamProjectValues(CFileIni& ini);
void WriteNewCamProjectValues(CFileIni& ini, const NewCamProjectValues& values);

struct PixelPoint {
  int x = 0;
  int y = 0;
};
// The spot of an origin index in the dialog's client area (pixels); index 0 for a bad index.
PixelPoint OriginSpot(int index);
// The axis legend's points: X, Y and Z.
PixelPoint LegendPoint(int axis);
// The spot nearest to a click (the first among equal distances) when it is nearer than
// kOriginSpotPickPixels; none otherwise.
std::optional<int> OriginSpotAt(int x, int y);

// The four values (width, height, thickness, tolerance) as the unit switch leaves them, with the
// texts it shows: to inches (new factor above 1.5) x 0.03937007874015748, 3 and 5 decimals; to
// millimetres x 25.4, 1 decimal after adding 0.005 and 3 decimals after adding 0.00005.
struct SwitchedValues {
  double values[4] = {0, 0, 0, 0};
  std::string texts[4];
};
SwitchedValues SwitchUnit(const double values[4], double newFactor);
// A length shown in an edit: width, height and thickness with 3 decimals, the tolerance with 5.
std::string ShownValue(double value, bool isTolerance);

// The message refusing values a project cannot be built on (a size or the tolerance not above
// zero), naming the field; none when the values are usable.
std::optional<std::string> RefusedValues(const NewCamProjectValues& values);

}  // namespace cam
