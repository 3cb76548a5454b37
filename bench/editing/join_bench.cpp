// Joining touching elements at growing sizes: n lines in closed squares of four (the loose sides of
// an exploded or imported outline) and n lines in chains of 16, each side given in a random
// direction and the pieces shuffled over the container, from 2,500 to 100,000 lines. The time per
// line should stay flat as n grows: the largest row shows the log-log slope of processor time over
// lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "BenchGrowth.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/cutting/ContainerJoin.h"
#include "kernel/Tolerance.h"

namespace {

constexpr double kSide = 2.0;        // mm, one line
constexpr double kPitch = 5.0;       // mm between neighbouring pieces
constexpr double kTolerance = 0.01;  // mm, the join tolerance

struct Segment {
  double x0, y0, x1, y1;
};

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

// The lines of pieces of `sides` lines each: closed squares (sides 4) or open zigzag chains.
std::vector<Segment> Pieces(int lines, int sides) {
  std::vector<Segment> out;
  const int pieces = lines / sides;
  const int perRow = 300;
  for (int k = 0; k < pieces; ++k) {
    const double x = (k % perRow) * kPitch * (sides == 4 ? 1 : sides), y = (k / perRow) * kPitch;
    if (sides == 4) {
      out.push_back({x, y, x + kSide, y});
      out.push_back({x + kSide, y, x + kSide, y + kSide});
      out.push_back({x + kSide, y + kSide, x, y + kSide});
      out.push_back({x, y + kSide, x, y});
      continue;
    }
    for (int s = 0; s < sides; ++s) out.push_back({x + s, y + (s % 2), x + s + 1, y + ((s + 1) % 2)});
  }
  return out;
}

std::unique_ptr<CVessaCurves> Drawing(int lines, int sides) {
  VessaSetStartupTolerances();
  std::vector<Segment> segments = Pieces(lines, sides);
  std::mt19937 random(11);
  std::shuffle(segments.begin(), segments.end(), random);
  auto c = std::make_unique<CVessaCurves>();
  for (const Segment& s : segments) {
    CCadElement& e = *c->NewElement();
    if (random() % 2) {
      SetLine(e, At(s.x0, s.y0), At(s.x1, s.y1), kTypeLine);
    } else {
      SetLine(e, At(s.x1, s.y1), At(s.x0, s.y0), kTypeLine);
    }
  }
  return c;
}

constexpr int kMostLines = 100000;

void RunJoin(benchmark::State& state, const char* name, int sides) {
  const int lines = static_cast<int>(state.range(0));
  int taken = 0;
  // Processor time of the joins alone: on a shared machine waiting for a core says nothing.
  std::clock_t spent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto c = Drawing(lines, sides);
    state.ResumeTiming();
    const std::clock_t start = std::clock();
    taken = JoinTouching(*c, kTolerance);
    spent += std::clock() - start;
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  state.counters["taken"] = taken;
  state.SetItemsProcessed(state.iterations() * lines);
  bench_growth::Record(state, name, lines, static_cast<double>(spent) / CLOCKS_PER_SEC, kMostLines);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int n : {2500, 5000, 10000, 20000, 40000, 80000, kMostLines}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

void BM_JoinSquares(benchmark::State& state) { RunJoin(state, "squares", 4); }
BENCHMARK(BM_JoinSquares)->Apply(Sizes);

void BM_JoinChainsOf16(benchmark::State& state) { RunJoin(state, "chains of 16", 16); }
BENCHMARK(BM_JoinChainsOf16)->Apply(Sizes);

}  // namespace
