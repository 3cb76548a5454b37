// Dashed hatch lines keep one dash lattice whatever cuts them: the dashes drawn in a square with a
// square hole, and at the corners of a turned hatch, are those of the same lattice drawn over a
// far larger square, cut to the region.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "annotation/styles/hatches/HatchPatterns.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/regions/RegionData.h"
#include "kernel/construction/Construct.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/files/Folders.h"

namespace {

struct Dash {
  VessaPoint a, b;
};

std::unique_ptr<CCadElement> Square(double lo, double hi) {
  const VessaPoint v[] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}};
  auto e = std::make_unique<CCadElement>(1);
  e->SetGeometry(kTypePolyline, VessaCurvePtr(VessaCurveNewPathFromVertices(v, 5)), ElementPayload{});
  return e;
}

// The dashes the hatch draws (world units: the mapping is the identity).
std::vector<Dash> DrawnDashes(const CLibreriaTratteggi& library, int pattern, double degrees, double lo, double hi,
                              bool hole) {
  CCadElement region(1);
  EXPECT_EQ(region.SetRegion(*Square(lo, hi), true, false, 0), 1);
  if (hole) {
    EXPECT_EQ(region.AddHole(*Square(20, 80), true, false, 0), 1);
  }
  region.SetHatchStyle(static_cast<std::int16_t>(pattern));
  region.SetHatchAngle(degrees * M_PI / 180);
  std::uint32_t palette[256] = {};
  platform::RecordingCanvas canvas;
  RenderContext dc;
  dc.Begin(canvas, CScalaVideo{}, RenderContext::kNoColour);
  dc.regionFill.palette = palette;
  dc.regionFill.hatches = AsHatchLibrary(&library);
  region.DrawHatch(dc);
  std::vector<Dash> dashes;
  for (const platform::CanvasRecord& r : canvas.Records())
    if (r.kind == platform::RecordKind::Polyline && r.points.size() == 2)
      dashes.push_back({{r.points[0].x, r.points[0].y}, {r.points[1].x, r.points[1].y}});
  return dashes;
}

double Length(const Dash& d) { return std::hypot(d.b.x - d.a.x, d.b.y - d.a.y); }

// The parameter interval [t0, t1] of segment d inside the box [lo, hi]^2 (empty when t0 >= t1).
void ClipToBox(const Dash& d, double lo, double hi, double& t0, double& t1) {
  t0 = 0, t1 = 1;
  const double p[2] = {d.a.x, d.a.y}, q[2] = {d.b.x - d.a.x, d.b.y - d.a.y};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(q[i]) < 1e-15) {
      if (p[i] < lo || p[i] > hi) t0 = t1 = 0;
      continue;
    }
    double u = (lo - p[i]) / q[i], v = (hi - p[i]) / q[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u), t1 = std::min(t1, v);
  }
}

// The length of d inside the 100 x 100 square less the hole (20, 20)-(80, 80).
double LengthInRegion(const Dash& d) {
  double t0, t1, h0, h1;
  ClipToBox(d, 0, 100, t0, t1);
  if (t0 >= t1) return 0;
  ClipToBox(d, 20, 80, h0, h1);
  const double inHole = std::max(0.0, std::min(t1, h1) - std::max(t0, h0));
  return (t1 - t0 - inHole) * Length(d);
}

double DistanceToSegment(const VessaPoint& p, const Dash& d) {
  const double dx = d.b.x - d.a.x, dy = d.b.y - d.a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - d.a.x) * dx + (p.y - d.a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(d.a.x + t * dx - p.x, d.a.y + t * dy - p.y);
}

// A line through a vertex is moved by the model tolerance before it is cut: room for that.
constexpr double kRoom = 0.05;

// Lines that run along an edge of the region are cut one way or the other by a nudge; they are
// left out of the length sums.
bool AlongAnEdge(const Dash& d) {
  for (double e : {0.0, 20.0, 80.0, 100.0})
    if ((std::fabs(d.a.x - e) < kRoom && std::fabs(d.b.x - e) < kRoom) ||
        (std::fabs(d.a.y - e) < kRoom && std::fabs(d.b.y - e) < kRoom))
      return true;
  return false;
}

bool Covered(const Dash& d, const std::vector<Dash>& lattice) {
  return std::any_of(lattice.begin(), lattice.end(), [&](const Dash& e) {
    return DistanceToSegment(d.a, e) < kRoom && DistanceToSegment(d.b, e) < kRoom;
  });
}

}  // namespace

class HatchDashPhase : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(library_.LoadFolder(platform::InstallFolder() / "install" / "HatchStyles")); }
  int Pattern(const char* name) {
    bool found = false;
    const int index = library_.FindIndex(name, found);
    EXPECT_TRUE(found) << name;
    return found ? index : -1;
  }
  CLibreriaTratteggi library_;
};

TEST_F(HatchDashPhase, DashesRightOfAHoleContinueTheLatticeOfTheirLine) {
  // ISO02W100 level (scale 1): dashes 12 long and gaps 3, the lattice crossing x = 0 at a dash
  // start. Beyond the hole the row at y = 50 goes on 80..87 (the dash begun at 75), 90..100.
  const int pattern = Pattern("ISO02W100");
  ASSERT_GE(pattern, 0);
  std::vector<Dash> right;
  for (const Dash& d : DrawnDashes(library_, pattern, 0, 0, 100, true))
    if (std::fabs(d.a.y - 50) < 1e-9 && std::min(d.a.x, d.b.x) > 79) right.push_back(d);
  ASSERT_EQ(right.size(), 2u);
  std::sort(right.begin(), right.end(), [](const Dash& l, const Dash& r) { return l.a.x < r.a.x; });
  EXPECT_NEAR(std::min(right[0].a.x, right[0].b.x), 80, 1e-6);
  EXPECT_NEAR(std::max(right[0].a.x, right[0].b.x), 87, 1e-6);
  EXPECT_NEAR(std::min(right[1].a.x, right[1].b.x), 90, 1e-6);
  EXPECT_NEAR(std::max(right[1].a.x, right[1].b.x), 100, 1e-6);
}

TEST_F(HatchDashPhase, EveryDashedPatternDrawsTheSameLatticeAsAFarLargerSquare) {
  for (const char* name :
       {"ISO02W100", "ISO04W100", "DASH", "BRICK", "ANSI33", "ANSI35", "ANSI36", "ANSI38", "SQUARE"}) {
    const int pattern = Pattern(name);
    if (pattern < 0) continue;
    for (double degrees : {0.0, 45.0, 90.0}) {
      for (bool hole : {true, false}) {
        const std::string what =
            std::string(name) + " at " + std::to_string(degrees) + (hole ? " with" : " without") + " the hole";
        // The lattice does not depend on the region; over the large square every line crossing
        // the small one runs through its reference point, so nothing there is cut before it.
        std::vector<Dash> lattice;
        for (const Dash& d : DrawnDashes(library_, pattern, degrees, -200, 300, false)) {
          double t0, t1;
          ClipToBox(d, -1, 101, t0, t1);
          if (t0 < t1) lattice.push_back(d);
        }
        const std::vector<Dash> drawn = DrawnDashes(library_, pattern, degrees, 0, 100, hole);
        ASSERT_FALSE(drawn.empty()) << what;
        double drawnLength = 0, latticeLength = 0;
        int strays = 0;
        for (const Dash& d : drawn) {
          if (!AlongAnEdge(d)) drawnLength += Length(d);
          if (!Covered(d, lattice) && ++strays <= 3)
            ADD_FAILURE() << what << ": dash (" << d.a.x << ", " << d.a.y << ")-(" << d.b.x << ", " << d.b.y
                          << ") lies off the lattice";
        }
        if (hole) {
          for (const Dash& d : lattice)
            if (!AlongAnEdge(d)) latticeLength += LengthInRegion(d);
        } else {
          for (const Dash& d : lattice) {
            if (AlongAnEdge(d)) continue;
            double t0, t1;
            ClipToBox(d, 0, 100, t0, t1);
            latticeLength += std::max(0.0, t1 - t0) * Length(d);
          }
        }
        EXPECT_EQ(strays, 0) << what;
        EXPECT_NEAR(drawnLength, latticeLength, 1e-3 * latticeLength + 1.0) << what;
      }
    }
  }
}
