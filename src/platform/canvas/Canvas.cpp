// Helpers shared by every canvas back end, so that they read a pen the same way.
#include "platform/canvas/Canvas.h"

#include <algorithm>

namespace platform {

std::vector<double> NormalisedDashes(const std::vector<double>& dashes) {
  std::vector<double> out;
  out.reserve(dashes.size() * 2);
  double total = 0;
  for (double d : dashes) {
    out.push_back(std::max(d, 0.0));
    total += out.back();
  }
  if (total <= 0) return {};
  // "3 1 2" means dash 3, gap 1, dash 2, gap 3, dash 1, gap 2: the odd pattern read twice.
  if (out.size() % 2 == 1) {
    const std::vector<double> once = out;  // inserting a vector into itself is undefined
    out.insert(out.end(), once.begin(), once.end());
  }
  return out;
}

}  // namespace platform
