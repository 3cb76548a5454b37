// Panel-node distribution over the buffer airfoil: nodes gather where the contour bends, by a
// smoothed curvature that the leading edge, the trailing edge and refinement ranges shape, and
// every corner of the buffer becomes a node of the panelled airfoil.
#include <algorithm>
#include <cmath>

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/airfoils/FoilGeometry.h"

namespace {

// Points per buffer interval at which the node density is integrated.
constexpr int kDensitySamples = 8;
// The leading-edge curvature below which the averaging window stops shrinking (nose radius
// 1/20 of the normalising length), and the average that stands for a sharp leading edge.
constexpr double kMinNoseCurvature = 20.0;
constexpr double kSharpNoseCurvature = 10.0;
// How strongly curvature draws nodes: this times the curvature attraction parameter.
constexpr double kAttractionPerCvpar = 6.0;

bool IsCorner(const wing::FoilContour& c, int i) { return i + 1 < c.Count() && c.s[i] == c.s[i + 1]; }

}  // namespace

std::vector<double> CFoilGeometry::PanelCurvature(double sbref, double& cvle, double& cvavg, bool& sharpLe) const {
  const wing::FoilContour& b = buffer;
  const int nb = b.Count();
  const double total = b.s[nb - 1];
  const double sl = FindLeadingEdge(b);
  std::vector<double> w(nb);
  for (int i = 0; i < nb; ++i) w[i] = std::abs(Curvature(b.s[i], b)) * sbref;
  cvle = std::abs(Curvature(sl, b)) * sbref;
  sharpLe = false;
  for (int i = 0; i < nb; ++i) sharpLe = sharpLe || (IsCorner(b, i) && std::abs(b.s[i] - sl) < 1e-7 * total);
  cvavg = kSharpNoseCurvature;
  if (!sharpLe) {
    double sum = 0.0;
    for (int k = -3; k <= 3; ++k) {
      const double at = std::clamp(sl + (k / 3.0) * sbref / std::max(cvle, kMinNoseCurvature), 0.0, total);
      sum += std::abs(Curvature(at, b)) * sbref;
    }
    cvavg = sum / 7.0;
  }
  w[0] = w[nb - 1] = cvavg * cterat;

  // Chordwise position of each node, for the refinement ranges.
  const double xl = SplineValue(sl, b.x.data(), b.xp.data(), b.s.data(), nb);
  const double yl = SplineValue(sl, b.y.data(), b.yp.data(), b.s.data(), nb);
  const double ux = 0.5 * (b.x[0] + b.x[nb - 1]) - xl, uy = 0.5 * (b.y[0] + b.y[nb - 1]) - yl;
  const double len2 = std::max(ux * ux + uy * uy, 1e-30);

  // Smooth w - L^2 w'' = rhs; ends, corners and the nodes beside the leading edge stay fixed.
  const double smooth = std::max(1.0 / std::max(cvavg, kMinNoseCurvature), 0.25 / (npan / 2.0)) * sbref;
  const double smoothSq = smooth * smooth;
  std::vector<double> a(nb, 1.0), sub(nb, 0.0), sup(nb, 0.0), rhs(w);
  for (int i = 1; i + 1 < nb; ++i) {
    if (IsCorner(b, i) || IsCorner(b, i - 1)) continue;
    if ((b.s[i] <= sl && sl < b.s[i + 1]) || (b.s[i - 1] <= sl && sl < b.s[i])) {
      rhs[i] = cvle;
      continue;
    }
    const double dsm = b.s[i] - b.s[i - 1], dsp = b.s[i + 1] - b.s[i], dso = 0.5 * (dsm + dsp);
    sub[i] = -smoothSq / (dsm * dso);
    sup[i] = -smoothSq / (dsp * dso);
    a[i] = 1.0 - sub[i] - sup[i];
    const double xi = ((b.x[i] - xl) * ux + (b.y[i] - yl) * uy) / len2;
    const bool upper = b.s[i] < sl;
    if ((upper && xi > xsref1 && xi < xsref2) || (!upper && xi > xpref1 && xi < xpref2)) rhs[i] = cvle * ctrrat;
  }
  SolveTridiagonal(a.data(), sub.data(), sup.data(), rhs.data(), nb);
  const double peak = *std::max_element(rhs.begin(), rhs.end());
  for (double& v : rhs) v = peak > 0.0 ? std::max(v, 0.0) / peak : 0.0;
  return rhs;
}

std::vector<double> CFoilGeometry::DistributeNodes(const std::vector<double>& w, bool sharpLe) const {
  const wing::FoilContour& b = buffer;
  const int nb = b.Count();
  std::vector<double> wp(nb);
  SplineSegments(w.data(), wp.data(), b.s.data(), nb);
  const double cc = kAttractionPerCvpar * cvpar;
  const auto density = [&](double ss) {
    return 1.0 + cc * std::max(0.0, SplineValue(ss, w.data(), wp.data(), b.s.data(), nb));
  };
  // Cumulative integral of the density: equal steps of it are the node spacing equation solved.
  std::vector<double> sg{b.s[0]}, fg{0.0};
  for (int i = 0; i + 1 < nb; ++i) {
    const double ds = b.s[i + 1] - b.s[i];
    if (ds <= 0.0) continue;
    for (int k = 1; k <= kDensitySamples; ++k) {
      const double s0 = b.s[i] + ds * (k - 1) / kDensitySamples, s1 = b.s[i] + ds * k / kDensitySamples;
      sg.push_back(s1);
      fg.push_back(fg.back() + 0.5 * (density(s0) + density(s1)) * (s1 - s0));
    }
  }
  const auto sAt = [&](double f) {
    const auto it = std::lower_bound(fg.begin(), fg.end(), f);
    if (it == fg.begin()) return sg.front();
    if (it == fg.end()) return sg.back();
    const std::size_t k = static_cast<std::size_t>(it - fg.begin());
    const double t = (f - fg[k - 1]) / std::max(fg[k] - fg[k - 1], 1e-300);
    return sg[k - 1] + t * (sg[k] - sg[k - 1]);
  };
  const int n = npan;
  const double ftotal = fg.back();
  std::vector<double> snew(n);
  if (!sharpLe) {
    for (int k = 0; k < n; ++k) snew[k] = sAt(ftotal * k / (n - 1));
  } else {
    // A sharp nose gets a node of its own: each side takes nodes in proportion to its share.
    const double sl = FindLeadingEdge(b);
    const auto at = std::lower_bound(sg.begin(), sg.end(), sl);
    const double fle = fg[std::min<std::size_t>(static_cast<std::size_t>(at - sg.begin()), fg.size() - 1)];
    const int n1 = std::clamp(static_cast<int>(std::lround((n - 1) * fle / ftotal)), 1, n - 2);
    for (int k = 0; k <= n1; ++k) snew[k] = sAt(fle * k / n1);
    for (int k = 1; k < n - n1; ++k) snew[n1 + k] = sAt(fle + (ftotal - fle) * k / (n - 1 - n1));
    snew[n1] = sl;
  }
  snew.front() = b.s.front();
  snew.back() = b.s.back();
  return snew;
}

void CFoilGeometry::InsertCornerNodes(std::vector<double>& snew) const {
  const wing::FoilContour& b = buffer;
  for (int i = 1; i + 2 < b.Count(); ++i) {
    if (!IsCorner(b, i)) continue;
    const double sc = b.s[i];
    if (std::find(snew.begin(), snew.end(), sc) != snew.end()) continue;  // already a node
    if (static_cast<int>(snew.size()) >= kMaxPanelNodes) {
      Report("Panel: Too many panels. Increase IQX");
      return;
    }
    const auto pos = std::upper_bound(snew.begin(), snew.end(), sc);
    const std::ptrdiff_t j = pos - snew.begin();  // index of the new node
    snew.insert(pos, sc);
    const auto size = static_cast<std::ptrdiff_t>(snew.size());
    // The neighbours move halfway between their own neighbours, so the corner's panels stay even.
    if (j >= 2) snew[j - 1] = 0.5 * (snew[j - 2] + snew[j]);
    if (j + 2 < size) snew[j + 1] = 0.5 * (snew[j] + snew[j + 2]);
  }
}

void CFoilGeometry::PanGen() {
  const int nb = buffer.Count();
  if (nb < 2) {
    platform::ShowMessage(platform::kStrPanGenNoBuffer);
    current = wing::FoilContour{};
    return;
  }
  if (npan < 3 || npan > kMaxCurrentNodes) {
    // The node count is bounded by what the current airfoil may hold: refused, nothing panelled.
    Report("Panel: Too many panels. Increase IQX");
    current = wing::FoilContour{};
    return;
  }
  buffer.Spline();
  const double total = buffer.s[nb - 1];
  if (!(total > 0.0)) {
    current = wing::FoilContour{};
    return;
  }
  const double sbref = 0.5 * total;
  double cvle = 0.0, cvavg = 0.0;
  bool sharpLe = false;
  const std::vector<double> w = PanelCurvature(sbref, cvle, cvavg, sharpLe);
  std::vector<double> snew = DistributeNodes(w, sharpLe);
  InsertCornerNodes(snew);
  const int n = static_cast<int>(snew.size());
  current = wing::FoilContour{};
  current.Resize(n);
  for (int k = 0; k < n; ++k) {
    current.x[k] = SplineValue(snew[k], buffer.x.data(), buffer.xp.data(), buffer.s.data(), nb);
    current.y[k] = SplineValue(snew[k], buffer.y.data(), buffer.yp.data(), buffer.s.data(), nb);
  }
  SplineCurrent();
}
