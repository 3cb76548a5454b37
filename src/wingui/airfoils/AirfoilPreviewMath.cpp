// The airfoil preview's figures and pixel outline (see AirfoilPreviewMath.h).
#include "wingui/airfoils/AirfoilPreviewMath.h"

#include "platform/StringTable.h"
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
      FormatString(platform::kStrPreviewMaxThickness, {a.m_MaxSpessore, a.m_MaxSpessoreSuCorda}),
      FormatString(platform::kStrPreviewMaxCamber, {a.m_MaxCamber, a.m_MaxCamberSuCorda}),
      FormatString(platform::kStrPreviewNoseRadius, {a.RaggioBordoAttacco()}),
      FormatString(platform::kStrPreviewTrailingEdge, {a.SpessoreBordoUscita()}),
      FormatString(platform::kStrPreviewUpperCount, {static_cast<long long>(a.m_Sup.GetSize())}),
      FormatString(platform::kStrPreviewLowerCount, {static_cast<long long>(a.m_Inf.GetSize())}),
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
  out.reserve(static_cast<std::size_t>(a.m_Sup.GetSize() + a.m_Inf.GetSize()));
  for (int i = 0; i < a.m_Sup.GetSize(); ++i) out.push_back(map(*a.m_Sup[i]));
  for (int i = a.m_Inf.GetSize() - 1; i >= 0; --i) out.push_back(map(*a.m_Inf[i]));
  return out;
}

}  // namespace wingui
