// The airfoil preview's figures and pixel outline (see AirfoilPreviewMath.h).
#include "wingui/airfoils/AirfoilPreviewMath.h"

#include "platform/strings/StringTable.h"
#include "wing/airfoils/Profilo.h"

namespace wingui {

namespace {
// Pixels per unit of chord for each pixel of width: a chord of 100 fills it.
constexpr double kPercentOfChord = 0.01;
// Just under a half: a value of exactly n + 0.5 pixels still truncates to n.
constexpr double kPixelRounding = 0.499;
}  // namespace

std::array<std::string, 6> AirfoilPreviewRows(const CProfilo& a) {
  using platform::FormatString;
  return {
      FormatString(platform::kStrPreviewMaxThickness, {a.maxThickness_, a.maxThicknessAt_}),
      FormatString(platform::kStrPreviewMaxCamber, {a.maxCamber_, a.maxCamberAt_}),
      FormatString(platform::kStrPreviewNoseRadius, {a.RaggioBordoAttacco()}),
      FormatString(platform::kStrPreviewTrailingEdge, {a.SpessoreBordoUscita()}),
      FormatString(platform::kStrPreviewUpperCount, {static_cast<long long>(a.upper_.GetSize())}),
      FormatString(platform::kStrPreviewLowerCount, {static_cast<long long>(a.lower_.GetSize())}),
  };
}

std::vector<PuntoPixel> AirfoilOutlinePixel(const CProfilo& a, int left, int top, int right, int bottom, int margin) {
  const double scale = (right - left - 2 * margin) * kPercentOfChord;
  const int x0 = left + margin;
  const int chordLine = top + (bottom - top) / 2;
  // Truncation toward zero, as the integer conversion does.
  const auto map = [&](const CPunto2D& p) {
    return PuntoPixel{x0 + static_cast<int>(scale * p.x + kPixelRounding),
                      chordLine - static_cast<int>(scale * p.y + kPixelRounding)};
  };
  std::vector<PuntoPixel> out;
  out.reserve(static_cast<std::size_t>(a.upper_.GetSize() + a.lower_.GetSize()));
  for (int i = 0; i < a.upper_.GetSize(); ++i) out.push_back(map(*a.upper_[i]));
  for (int i = a.lower_.GetSize() - 1; i >= 0; --i) out.push_back(map(*a.lower_[i]));
  return out;
}

}  // namespace wingui
