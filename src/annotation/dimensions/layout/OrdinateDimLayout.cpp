// Ordinate dimension layout: kind choice, measured value, and the leader path from near the
// feature to the text box around the leader end. A kind other than X or Y (only possible from a
// file or an import) is chosen again from the leader's run, as an automatic one is.
#include "annotation/dimensions/layout/OrdinateDimLayout.h"

#include <algorithm>
#include <cmath>

#include "annotation/dimensions/layout/DimPlane.h"

using namespace annotation;

namespace {

// The probe from the text centre toward the feature reaches this many times the text's size.
constexpr double kProbeInTextSizes = 10.0;

// The leader direction from the feature toward the text.
double LeaderDirection(const OrdinateDimGeometry& g) {
  switch (g.kind) {
    case kOrdinateDimX:
      return g.leaderEnd.y >= g.feature.y ? kDimHalfPi : kDimThreeHalvesPi;
    case kOrdinateDimY:
      return g.leaderEnd.x >= g.feature.x ? 0.0 : kDimPi;
    default:
      return 0.0;
  }
}

}  // namespace

void annotation::ResolveOrdinateDimKind(OrdinateDimGeometry& g) {
  if (g.kind == kOrdinateDimX || g.kind == kOrdinateDimY) return;
  const double rise = std::fabs(g.leaderEnd.y - g.feature.y);
  const double run = std::fabs(g.leaderEnd.x - g.feature.x);
  g.kind = rise > run ? kOrdinateDimX : kOrdinateDimY;
}

double UpdateOrdinateDimValue(OrdinateDimGeometry& g) {
  if (g.kind == kOrdinateDimX) g.measured = std::fabs(g.feature.x - g.origin.x);
  if (g.kind == kOrdinateDimY) g.measured = std::fabs(g.feature.y - g.origin.y);
  return g.measured;
}

std::array<VessaPoint, 4> annotation::LayoutOrdinateDim(OrdinateDimGeometry& g, const OrdinateDimStyleValues& style,
                                                        double width, double height) {
  const double sc = style.overallScale;
  const double delta = LeaderDirection(g);
  if (!g.textAngleFixed) g.textAngle = g.kind == kOrdinateDimX ? kDimHalfPi : 0.0;
  g.textAngle = DimWrapIntoRange(g.textAngle, -kDimHalfPi, kDimHalfPi);
  const DimBox box = MakeDimTextBox(g.leaderEnd, width, height, style.textGap * sc, g.textAngle);

  const VessaPoint forward{std::cos(delta), std::sin(delta)};
  const VessaPoint back{std::cos(delta + kDimPi), std::sin(delta + kDimPi)};
  const VessaPoint q0 = DimAt(g.feature, forward, style.extensionOffset * sc);
  // Where the leader meets the text box: the one crossing of a probe from the text centre back
  // toward the feature; the centre itself when there is no single crossing.
  const VessaPoint probeEnd = DimAt(g.leaderEnd, back, kProbeInTextSizes * (width + height));
  const auto hits = DimSegmentBoxCrossings(g.leaderEnd, probeEnd, box);
  const VessaPoint s = hits.size() == 1 ? hits.front() : g.leaderEnd;
  const double a = style.arrowSize * sc;
  const VessaPoint ePrime = DimAt(s, back, a);
  double firstPiece = a;
  if (g.kind == kOrdinateDimX) firstPiece = std::max(a, std::fabs(ePrime.y - q0.y) - a);
  if (g.kind == kOrdinateDimY) firstPiece = std::max(a, std::fabs(ePrime.x - q0.x) - a);
  const VessaPoint q1 = DimAt(q0, forward, firstPiece);
  return {q0, q1, ePrime, s};
}
