// The rows of the side-by-side measurement and the names their benchmarks are registered under
// ("versus/<row>/<kernel|clipper>/n:<size>"), which the summary parses back.
#pragma once

namespace versus {

enum class Input { kProfile, kAirfoil, kGrid, kRandom, kSpiky, kSpikyPair, kJoin };

// Goals: at every size the kernel takes at most ratioGoal times the peer's time, and its time
// grows no faster than n to the power slopeGoal (least-squares slope of log time over log n).
struct Row {
  const char* name;
  Input input;
  double distance;  // offset rows: positive outward (to the right of a counter-clockwise profile)
  double ratioGoal;
  double slopeGoal;
};

// The random union holds its figure (up to 2.8 times the peer's at the smallest sizes, faster from
// 8000); the circle unions may grow a little faster than the rest, which stay near linear.
inline constexpr Row kRows[] = {
    {"offset+2mm", Input::kProfile, 2.0, 2.5, 1.2},
    {"offset-2mm", Input::kProfile, -2.0, 2.5, 1.2},
    {"union_grid", Input::kGrid, 0.0, 2.5, 1.3},
    {"union_random", Input::kRandom, 0.0, 3.0, 1.3},
    {"airfoil-1mm", Input::kAirfoil, -1.0, 2.5, 1.2},
    // Growth rows over the spiky outline (kGrowthSizes): its chain offset, the union of two of
    // them, and joining its sides given as loose touching lines into one chain (no peer there).
    {"spiky+1mm", Input::kSpiky, 1.0, 2.5, 1.2},
    {"union_spiky", Input::kSpikyPair, 0.0, 2.5, 1.2},
    {"join_lines", Input::kJoin, 0.0, 2.5, 1.2},
};

inline constexpr const char* kPrefix = "versus";
inline constexpr const char* kKernelName = "kernel";
inline constexpr const char* kPeerName = "clipper";
inline constexpr const char* kSizeName = "n";
inline constexpr const char* kAreaCounter = "area";

// Relative difference of the result areas above which the two answers are not the same answer.
inline constexpr double kAreaAgreement = 5e-4;

}  // namespace versus
