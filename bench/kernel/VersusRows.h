// The rows of the side-by-side measurement and the names their benchmarks are registered under
// ("versus/<row>/<kernel|clipper>/n:<size>"), which the summary parses back.
#pragma once

namespace versus {

enum class Input { kProfile, kAirfoil, kGrid, kRandom, kSpiky, kSpikyPair, kJoin };

struct Row {
  const char* name;
  Input input;
  double distance;  // offset rows: positive outward (to the right of a counter-clockwise profile)
};

inline constexpr Row kRows[] = {
    {"offset+2mm", Input::kProfile, 2.0},  {"offset-2mm", Input::kProfile, -2.0},
    {"union_grid", Input::kGrid, 0.0},     {"union_random", Input::kRandom, 0.0},
    {"airfoil-1mm", Input::kAirfoil, -1.0},
    // Growth rows over the spiky outline (kGrowthSizes): its chain offset, the union of two of
    // them, and joining its sides given as loose touching lines into one chain (no peer there).
    {"spiky+1mm", Input::kSpiky, 1.0},     {"union_spiky", Input::kSpikyPair, 0.0},
    {"join_lines", Input::kJoin, 0.0},
};

inline constexpr const char* kPrefix = "versus";
inline constexpr const char* kKernelName = "kernel";
inline constexpr const char* kPeerName = "clipper";
inline constexpr const char* kSizeName = "n";
inline constexpr const char* kAreaCounter = "area";

// Goals: at every size the kernel takes at most this many times the peer's time, and its time
// grows no faster than n to this power (least-squares slope of log time over log n; offsets have
// the stricter one).
inline constexpr double kRatioGoal = 3.0;
inline constexpr double kSlopeGoal = 1.3;
inline constexpr double kOffsetSlopeGoal = 1.2;
// The offset goal holds for every row but the circle unions.
inline constexpr bool HasOffsetGoal(Input input) { return input != Input::kGrid && input != Input::kRandom; }
// Relative difference of the result areas above which the two answers are not the same answer.
inline constexpr double kAreaAgreement = 5e-4;

}  // namespace versus
