// bench_cam's summaries: each row of side-by-side timings registers a function that prints its
// figures against its goals after the run; main runs them in order of registration.
#pragma once
#include <functional>

namespace cambench {

// A summary prints its lines and answers false when its results disagreed with the peer's.
using Summary = std::function<bool()>;
// Registers a summary (at static initialisation); answers true so that it can initialise a flag.
bool AddSummary(Summary summary);

}  // namespace cambench
