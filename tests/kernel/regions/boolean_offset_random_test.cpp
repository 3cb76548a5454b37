// Seeded random outlines of five families (straight, bulged, grid-snapped, densely divided and
// notched) united, subtracted and offset by the kernel and by the polygon-clipping library on the
// same outlines flattened finely: the kernel never answers null or empty where the library finds
// a region, its areas agree within the working tolerance along the outlines, and every point of
// an offset lies at |d| from its source (exact distances to the source's lines and arcs).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "../outline_reference.h"
#include "kernel/offsets/ProfileOffset.h"
#include "kernel/regions/RegionBoolean.h"

namespace boolean_offset_random_test {

using namespace outline_reference;

constexpr double kPi = std::numbers::pi;

class BooleanOffsetRandomTest : public chain_test::ChainFixture {
 protected:
  void SetUp() override {
    ChainFixture::SetUp();
#ifndef HALVANE_TEST_CLIPPER
    GTEST_SKIP() << "the polygon-clipping library is not linked in: nothing to compare with";
#endif
  }
};

// Whether two straight segments cross or touch (the outlines tested must be simple).
bool SegmentsMeet(const VessaPoint& a, const VessaPoint& b, const VessaPoint& c, const VessaPoint& d) {
  auto side = [](const VessaPoint& p, const VessaPoint& q, const VessaPoint& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  // r, known to lie on the line through p and q, lies within their box.
  auto within = [](const VessaPoint& p, const VessaPoint& q, const VessaPoint& r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && within(a, b, c)) || (d2 == 0 && within(a, b, d)) || (d3 == 0 && within(c, d, a)) ||
         (d4 == 0 && within(c, d, b));
}

// A simple counter-clockwise polygon of distinct vertices that never turns straight back.
bool Simple(const Outline& o) {
  const std::size_t n = o.size();
  if (n < 3) return false;
  double twice = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex &p = o[i], &q = o[(i + 1) % n], &r = o[(i + 2) % n];
    twice += p.x * q.y - q.x * p.y;
    const bool collinear = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) == 0.0;
    if (collinear && (q.x - p.x) * (r.x - q.x) + (q.y - p.y) * (r.y - q.y) <= 0.0) return false;
  }
  if (!(twice > 0.0)) return false;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (SegmentsMeet({o[i].x, o[i].y}, {o[i + 1].x, o[i + 1].y}, {o[j].x, o[j].y},
                       {o[(j + 1) % n].x, o[(j + 1) % n].y}))
        return false;
    }
  return true;
}

struct Generator {
  explicit Generator(unsigned seed) : random(seed) {}
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

  // A star-shaped polygon about (cx, cy): n vertices at increasing angles and random radii.
  Outline Star(double cx, double cy, double size, int n) {
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(Uniform(0, 2 * kPi));
    std::sort(angles.begin(), angles.end());
    Outline o;
    for (double a : angles) {
      const double r = size * Uniform(0.35, 1.0);
      o.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return o;
  }
  // A convex polygon whose sides bulge out or in a little.
  Outline Bulged(double cx, double cy, double size) {
    const int n = Int(3, 8);
    Outline o;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * kPi * (i + Uniform(-0.3, 0.3)) / n;
      o.push_back({cx + size * std::cos(a), cy + size * std::sin(a), Int(0, 2) == 0 ? 0.0 : Uniform(-0.25, 0.6)});
    }
    return o;
  }
  // The star with its vertices on a grid of 1, repeated vertices dropped.
  Outline Snapped(double cx, double cy, double size) {
    Outline o;
    for (const Vertex& v : Star(std::round(cx), std::round(cy), size, Int(3, 9))) {
      const Vertex w{std::round(v.x), std::round(v.y)};
      if (o.empty() || w.x != o.back().x || w.y != o.back().y) o.push_back(w);
    }
    while (o.size() > 1 && o.front().x == o.back().x && o.front().y == o.back().y) o.pop_back();
    return o;
  }
  // A regular n-gon, up to 2000 vertices, turned at random.
  Outline Dense(double cx, double cy, double size) {
    const int n = static_cast<int>(std::exp(Uniform(std::log(50.0), std::log(2000.0))));
    const double turn = Uniform(0, 2 * kPi), wave = Int(0, 1) ? 0.0 : 0.03 * size;
    Outline o;
    for (int i = 0; i < n; ++i) {
      const double a = turn + 2 * kPi * i / n, r = size + wave * std::sin(7 * a);
      o.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return o;
  }
  // A rectangle with rectangular and V-shaped notches cut into its bottom and top sides.
  Outline Notched(double cx, double cy, double size) {
    const double w = size * Uniform(1.2, 2.0), h = size * Uniform(0.8, 1.4);
    Outline o{{cx - w / 2, cy - h / 2}};
    const int notches = Int(1, 3);
    for (int i = 0; i < notches; ++i) {
      const double x = cx - w / 2 + w * (i + 0.3) / notches, width = w * 0.3 / notches, depth = h * Uniform(0.1, 0.4);
      if (Int(0, 1)) {
        o.insert(o.end(),
                 {{x, cy - h / 2}, {x, cy - h / 2 + depth}, {x + width, cy - h / 2 + depth}, {x + width, cy - h / 2}});
      } else {
        o.insert(o.end(), {{x, cy - h / 2}, {x + width / 2, cy - h / 2 + depth}, {x + width, cy - h / 2}});
      }
    }
    o.push_back({cx + w / 2, cy - h / 2});
    o.push_back({cx + w / 2, cy + h / 2});
    const double x = cx + Uniform(-0.3, 0.2) * w, depth = h * Uniform(0.1, 0.45);
    o.insert(o.end(), {{x + 0.1 * w, cy + h / 2}, {x + 0.05 * w, cy + h / 2 - depth}, {x, cy + h / 2}});
    o.push_back({cx - w / 2, cy + h / 2});
    return o;
  }

  std::mt19937 random;
};

enum class Family { kStraight, kBulged, kSnapped, kDense, kNotched };

Outline Make(Generator& g, Family family, double cx, double cy, double size) {
  switch (family) {
    case Family::kStraight:
      return g.Star(cx, cy, size, g.Int(3, 12));
    case Family::kBulged:
      return g.Bulged(cx, cy, size);
    case Family::kSnapped:
      return g.Snapped(cx, cy, size);
    case Family::kDense:
      return g.Dense(cx, cy, size);
    case Family::kNotched:
      return g.Notched(cx, cy, size);
  }
  return {};
}

// Every outline must be simple: a bulged one is judged on its arcs cut into 16 chords each (an arc
// bent inwards may cross a neighbour). The regular n-gons are simple as made.
bool Usable(const Outline& o, Family family) {
  if (family == Family::kDense) return true;
  if (family != Family::kBulged) return Simple(o);
  Outline chords;
  for (const Segment& s : SegmentsOf(o, true)) {
    const int steps = s.radius > 0 ? 16 : 1;
    for (int k = 0; k < steps; ++k) {
      const VessaPoint p = PointAt(s, static_cast<double>(k) / steps);
      chords.push_back({p.x, p.y});
    }
  }
  return Simple(chords);
}

// The outline as its vertices, to rebuild a failing case from the message.
std::string Describe(const Outline& o) {
  std::string text;
  char buffer[96];
  for (const Vertex& v : o) {
    std::snprintf(buffer, sizeof buffer, " {%.17g, %.17g, %.17g}", v.x, v.y, v.bulge);
    text += buffer;
  }
  return text;
}

void CheckBoolean(const Outline& a, const Outline& b, bool isUnion, const std::string& label) {
  VessaChainSet* ra = RegionOf(a);
  VessaChainSet* rb = RegionOf(b);
  VessaList* result = isUnion ? VessaRegionUnion(ra, rb, nullptr) : VessaRegionDifference(ra, rb, nullptr);
  VessaChainSetFree(ra);
  VessaChainSetFree(rb);
  const double area = result ? RegionsArea(result) : 0.0;
  const int regions = result ? VessaListCount(result) : 0;
  VessaRegionListFree(result);
#ifdef HALVANE_TEST_CLIPPER
  const ClipperLib::Paths reference = Boolean(a, b, isUnion);
  const double expected = Area(reference);
  const double slack = g_vessaWorkingTolerance * (Perimeter(a) + Perimeter(b));
  ASSERT_TRUE(result != nullptr) << label << ": null result" << Describe(a) << " and" << Describe(b);
  if (expected > slack) {
    ASSERT_GT(regions, 0) << label << ": empty result, expected area " << expected;
  }
  EXPECT_NEAR(area, expected, slack) << label << Describe(a) << " and" << Describe(b);
#else
  (void)area;
  (void)regions;
  (void)label;
#endif
}

// Chain offsets run under base 1e-6 and working tolerance 1e-5, as the drawing's offset commands
// run them; their results are tidied within 100 x W.
constexpr double kOffsetBase = 1e-6;
constexpr double kOffsetFactor = 10.0;

// The outline offset as a closed loop, or as the open path without its closing segment (then only
// the distances are judged: the library's open offset is a band, not a side).
void CheckOffset(const Outline& a, double d, const std::string& label, bool closed = true) {
  VessaToleranceScope scope;
  SetToleranceFactor(kOffsetFactor);
  SetBaseTolerance(kOffsetBase);
  VessaChain* chain = ChainOf(a, closed);
  VessaList* result = VessaOffsetChain(chain, d, nullptr, nullptr);
  VessaChainFree(chain);
  ASSERT_TRUE(result != nullptr) << label << ": null result";
  const double area = ChainsArea(result);
  const NearSegments source(SegmentsOf(a, closed));
  std::vector<VessaPoint> points;
  for (VessaListNode* n = VessaListFirst(result); n; n = VessaListNext(n))
    SampleChain(static_cast<const VessaChain*>(VessaListData(n)), 8, points);
  const int loops = VessaListCount(result);
  VessaListFreeAll(result, VessaChainFreeData);
  const double w = 100.0 * g_vessaWorkingTolerance;
  double worst = 0.0;
  for (const VessaPoint& q : points)
    worst = std::max(worst, std::fabs(source.Distance(q, std::fabs(d) + 2 * w) - std::fabs(d)));
  EXPECT_LE(worst, w) << label << ": an offset point off |d|" << Describe(a);
  if (!closed) return;
#ifdef HALVANE_TEST_CLIPPER
  const double expected = Area(Offset(a, d));
  const double slack = w * (Perimeter(a) + 2 * kPi * std::fabs(d)) + kFlatness * Perimeter(a);
  if (expected > slack) {
    EXPECT_GT(loops, 0) << label << ": empty offset, expected area " << expected;
  }
  EXPECT_NEAR(area, expected, slack) << label << Describe(a);
#else
  (void)area;
  (void)loops;
#endif
}

// `cases` pairs of outlines of the family (those not simple passed over), each united, subtracted
// and the first offset by a random distance either way.
void RunFamily(Family family, unsigned seed, int cases) {
  Generator g(seed);
  int accepted = 0;
  for (int i = 0; i < cases && !::testing::Test::HasFatalFailure(); ++i) {
    const double size = family == Family::kDense ? g.Uniform(5, 100) : 10.0;
    const Outline a = Make(g, family, 0, 0, size);
    const double dx = g.Uniform(-1.2, 1.2) * size, dy = g.Uniform(-1.2, 1.2) * size;
    const Outline b = Make(g, family, dx, dy, size);
    const double d = g.Uniform(-0.3, 0.5) * (family == Family::kDense ? 0.2 * size : 4.0);
    if (!Usable(a, family) || !Usable(b, family)) continue;
    ++accepted;
    const std::string label = "case " + std::to_string(i) + " of seed " + std::to_string(seed);
    CheckBoolean(a, b, true, label + ", union");
    CheckBoolean(a, b, false, label + ", difference");
    if (std::fabs(d) > 1e-3) CheckOffset(a, d, label + ", offset by " + std::to_string(d));
    if (family != Family::kDense && std::fabs(d) > 1e-3)
      CheckOffset(b, d, label + ", second outline opened, offset by " + std::to_string(d), false);
  }
  // Nearly every pair drawn is simple; a generator that made none would test nothing.
  EXPECT_GT(accepted, cases / 2);
}

TEST_F(BooleanOffsetRandomTest, StraightOutlines) { RunFamily(Family::kStraight, 1001, 1500); }
TEST_F(BooleanOffsetRandomTest, BulgedOutlines) { RunFamily(Family::kBulged, 2002, 800); }
TEST_F(BooleanOffsetRandomTest, GridSnappedOutlines) { RunFamily(Family::kSnapped, 3003, 1500); }
TEST_F(BooleanOffsetRandomTest, DenselyDividedOutlines) { RunFamily(Family::kDense, 4004, 80); }
TEST_F(BooleanOffsetRandomTest, NotchedOutlines) { RunFamily(Family::kNotched, 5005, 1000); }

}  // namespace boolean_offset_random_test
