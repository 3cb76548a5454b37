// The deterministic inputs of the side-by-side measurements: mixed profile, airfoil, circle sets,
// the tolerances they run under and the areas their results are checked by.
#include "VersusInputs.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"

namespace versus {
namespace {

constexpr double kPi = 3.141592653589793;
// The radius swings between 480 and 520 as the angle runs round the ring.
constexpr double kRingRadius = 500.0, kWaveAmplitude = 20.0;
constexpr int kWaves = 37;
// Arc sides bulge outward (bulge = tan(sweep/4), 34 degrees of sweep); spline sides pass a point
// this fraction of the side's length beside its middle.
constexpr double kSideBulge = 0.15, kSplineDip = 0.1;
// Neighbours in a row or column overlap, being 15 apart against a diameter of 20. Diagonal ones,
// about 21.2 apart, do not touch, so a small gap stays open between each four circles.
constexpr double kGridPitch = 15.0, kGridRadius = 10.0;
constexpr double kRandomRadiusMin = 8.0, kRandomRadiusMax = 12.0;
constexpr unsigned kRandomSeed = 20240612;

// The edges all run forward, so the curves must already be in order, each starting where the one
// before ends. The caller frees the chain.
VessaChain* ChainOver(const std::vector<VessaCurve*>& curves) {
  VessaList* edges = VessaListNew();
  for (VessaCurve* c : curves) VessaListAppend(edges, VessaEdgeNew(nullptr, c, 1));
  return VessaChainNew(nullptr, edges);
}

VessaCurve* Side(const VessaPoint& a, const VessaPoint& b, int kind, bool splineInward) {
  if (kind == 0) return VessaCurveNewLine(a, b);
  if (kind == 1) return VessaCurveNewArcBulge(a, b, kSideBulge);
  // Inside of a counter-clockwise ring is to the left of a -> b.
  const double dip = splineInward ? kSplineDip : -kSplineDip;
  // For a = (0, 0) and b = (10, 0) an inward dip gives the middle point (5, 1), to the left of
  // travel; an outward one gives (5, -1).
  const VessaPoint fit[3] = {a, {0.5 * (a.x + b.x) - dip * (b.y - a.y), 0.5 * (a.y + b.y) + dip * (b.x - a.x)}, b};
  return VessaCurveNewSplineThrough(fit, 3);
}

// Two half-turn arcs, the second starting at angle pi where the first stops, so the loop has two
// edges and two joints.
VessaChainSet* Circle(const VessaPoint& centre, double r) {
  VessaList* edges = VessaListNew();
  VessaListAppend(edges, VessaEdgeNew(nullptr, VessaCurveNewArcByAngles(centre, r, 0.0, kPi, 1), 1));
  VessaListAppend(edges, VessaEdgeNew(nullptr, VessaCurveNewArcByAngles(centre, r, kPi, kPi, 1), 1));
  return VessaChainSetFromChain(VessaChainNew(nullptr, edges));
}

}  // namespace

VessaChain* MixedProfile(int n, bool splinesInward) {
  std::vector<VessaPoint> p(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n, r = kRingRadius + kWaveAmplitude * std::sin(kWaves * a);
    p[i] = {r * std::cos(a), r * std::sin(a)};
  }
  std::vector<VessaCurve*> curves;
  for (int i = 0; i < n; ++i) curves.push_back(Side(p[i], p[(i + 1) % n], i % 3, splinesInward));
  return ChainOver(curves);
}

VessaChain* Airfoil() {
  constexpr int perSide = 80;
  constexpr double chord = 250.0, thickness = 0.12, camber = 0.02, camberAt = 0.4;
  std::vector<VessaPoint> upper, lower;
  for (int i = 0; i <= perSide; ++i) {
    // Cosine spacing crowds the points at the nose and tail, where the first step is about 0.1
    // along the chord against about 4.9 at the middle.
    const double x = 0.5 * (1 - std::cos(kPi * i / perSide));
    const double x2 = x * x, x3 = x2 * x, x4 = x3 * x;
    // The coefficients sum to zero at x = 1, so the upper and lower sides meet at the tail as they
    // do at the nose.
    const double yt = 5 * thickness * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x2 + 0.2843 * x3 - 0.1036 * x4);
    const double m = camber, q = camberAt;
    // Two parabolas that meet at x = q, where both give m.
    const double yc = x < q ? m / (q * q) * (2 * q * x - x2) : m / ((1 - q) * (1 - q)) * (1 - 2 * q + 2 * q * x - x2);
    upper.push_back({chord * x, chord * (yc + yt)});
    lower.push_back({chord * x, chord * (yc - yt)});
  }
  std::vector<VessaPoint> points(upper.rbegin(), upper.rend());
  // The upper side runs tail to nose, then the lower side returns without its two end points,
  // which the upper side already holds: 81 + 79 = 160 points.
  points.insert(points.end(), lower.begin() + 1, lower.end() - 1);
  VessaChain* chain = ChainOver({VessaCurveNewClosedSpline(points.data(), static_cast<int>(points.size()), 3)});
  VessaChainOrient(chain, true);
  return chain;
}

std::vector<VessaChainSet*> CirclesOnGrid(int n) {
  // Ten circles give 4 columns and rows of 4, 4 and 2.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  std::vector<VessaChainSet*> out;
  for (int i = 0; i < n; ++i)
    out.push_back(Circle({kGridPitch * (i % columns), kGridPitch * (i / columns)}, kGridRadius));
  return out;
}

std::vector<VessaChainSet*> CirclesAtRandom(int n) {
  // The square grows with n to keep 225 of area per circle, so crowding stays the same at every
  // size.
  const double side = kGridPitch * std::sqrt(static_cast<double>(n));
  std::mt19937 random(kRandomSeed);
  std::uniform_real_distribution<double> place(0.0, side), radius(kRandomRadiusMin, kRandomRadiusMax);
  std::vector<VessaChainSet*> out;
  for (int i = 0; i < n; ++i) {
    // Drawn into named values: the order of evaluation of arguments is unspecified.
    const double x = place(random), y = place(random), r = radius(random);
    out.push_back(Circle({x, y}, r));
  }
  return out;
}

namespace {

// Corners alternate between radius 500 and 300, so n must be even or two outer corners meet at the
// seam. A turn of 1 is a whole spike, two corners.
std::vector<VessaPoint> SpikyCorners(int n, double turn) {
  std::vector<VessaPoint> p;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * (i + 2 * turn) / n, r = i % 2 == 0 ? kRingRadius : 0.6 * kRingRadius;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

}  // namespace

VessaChain* SpikyOutline(int n, double turn) {
  const std::vector<VessaPoint> p = SpikyCorners(n, turn);
  std::vector<VessaCurve*> sides;
  for (std::size_t i = 0; i < p.size(); ++i) sides.push_back(VessaCurveNewLine(p[i], p[(i + 1) % p.size()]));
  return ChainOver(sides);
}

// Half a spike of turn puts each outline's tips at the angles of the other's notches, so their
// sides cross once in each of the n sectors.
std::vector<VessaChainSet*> SpikyPair(int n) {
  return {VessaChainSetFromChain(SpikyOutline(n, 0.0)), VessaChainSetFromChain(SpikyOutline(n, 0.5))};
}

VessaList* SpikyLines(int n) {
  const std::vector<VessaPoint> p = SpikyCorners(n, 0.0);
  std::vector<VessaCurve*> sides;
  for (std::size_t i = 0; i < p.size(); ++i) sides.push_back(VessaCurveNewLine(p[i], p[(i + 1) % p.size()]));
  std::mt19937 random(kRandomSeed);
  // Shuffling hides the order of the sides, leaving only their matching end points to join them
  // by. The fixed seed repeats the same order on each call.
  std::shuffle(sides.begin(), sides.end(), random);
  VessaList* list = VessaListNew();
  for (VessaCurve* c : sides) VessaListAppend(list, c);
  return list;
}

// This changes shared kernel settings, so callers open a VessaToleranceScope first.
void UseOffsetTolerances() {
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
}

void UseRegionTolerances() { VessaSetStartupTolerances(); }

double ChainsArea(const VessaList* chains) { return std::fabs(VessaChainsArea(chains)); }

// The sign is dropped once, after summing, so the regions must agree in sign: 100 and -40 would
// give 60.
double RegionsArea(const VessaList* regions) {
  double sum = 0.0;
  for (VessaListNode* n = VessaListFirst(regions); n; n = VessaListNext(n))
    sum += VessaChainsArea(static_cast<const VessaChainSet*>(VessaListData(n))->chains);
  return std::fabs(sum);
}

}  // namespace versus
