// Sweep in x over the boxes' left sides: a box meets the earlier boxes whose right sides reach it,
// each candidate is confirmed with the very test of the double loop, and the pairs are sorted into
// the loop's order (callers record crossings in that order, and equal places keep it).
#include "kernel/indexes/BoxPairs.h"

#include <algorithm>
#include <cmath>

#include "kernel/Box.h"
#include "kernel/ReferenceScans.h"

namespace {

// Below this many candidate pairs the double loop is as quick as sorting.
constexpr std::size_t kDirectPairs = 256;
// The sweep keeps a box active a little beyond the margin (twice it, plus rounding of the sums),
// so that it never drops a pair the confirming test would accept.
constexpr double kRelativeSlack = 1e-9;

bool AllFinite(const std::vector<VessaBox>& boxes) {
  for (const VessaBox& b : boxes) {
    if (!std::isfinite(b.minX) || !std::isfinite(b.minY) || !std::isfinite(b.maxX) || !std::isfinite(b.maxY))
      return false;
  }
  return true;
}

void Direct(const std::vector<VessaBox>& a, const std::vector<VessaBox>& b, bool same, double margin,
            std::vector<std::pair<int, int>>& out) {
  const std::vector<VessaBox>& other = same ? a : b;
  for (int i = 0; i < static_cast<int>(a.size()); ++i) {
    for (int j = same ? i : 0; j < static_cast<int>(other.size()); ++j) {
      if (VessaBoxOverlapWithin(a[i], other[j], margin)) out.emplace_back(i, j);
    }
  }
}

struct Side {
  double minX;
  int index;
  int list;  // 0: a, 1: b
};

void Sweep(const std::vector<VessaBox>& a, const std::vector<VessaBox>& b, bool same, double margin,
           std::vector<std::pair<int, int>>& out) {
  std::vector<Side> sides;
  for (int i = 0; i < static_cast<int>(a.size()); ++i) sides.push_back({a[i].minX, i, 0});
  for (int j = 0; !same && j < static_cast<int>(b.size()); ++j) sides.push_back({b[j].minX, j, 1});
  std::sort(sides.begin(), sides.end(), [](const Side& x, const Side& y) { return x.minX < y.minX; });
  const std::vector<VessaBox>& other = same ? a : b;
  std::vector<int> active[2];
  for (const Side& s : sides) {
    const int otherList = same ? 0 : 1 - s.list;
    std::vector<int>& waiting = active[otherList];
    std::size_t kept = 0;
    for (int k : waiting) {
      const double right = (otherList == 0 ? a : other)[k].maxX;
      const double reach = 2.0 * std::fabs(margin) + kRelativeSlack * (1.0 + std::fabs(right) + std::fabs(s.minX));
      if (right + reach < s.minX) continue;  // too far left for this box and every later one
      waiting[kept++] = k;
      int i = k, j = s.index;
      if (same ? s.index < k : s.list == 0) std::swap(i, j);
      if (VessaBoxOverlapWithin(a[i], other[j], margin)) out.emplace_back(i, j);
    }
    waiting.resize(kept);
    active[s.list].push_back(s.index);
  }
  if (same) {
    for (int i = 0; i < static_cast<int>(a.size()); ++i) {
      if (VessaBoxOverlapWithin(a[i], a[i], margin)) out.emplace_back(i, i);
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace

void VessaBoxPairs(const std::vector<VessaBox>& a, const std::vector<VessaBox>& b, bool same, double margin,
                   std::vector<std::pair<int, int>>& out) {
  out.clear();
  const std::size_t pairs = same ? a.size() * (a.size() + 1) / 2 : a.size() * b.size();
  if (g_vessaReferenceScans || pairs <= kDirectPairs || !std::isfinite(margin) || !AllFinite(a) ||
      (!same && !AllFinite(b))) {
    Direct(a, b, same, margin, out);
    return;
  }
  Sweep(a, b, same, margin, out);
}
