// The key grid of the edge and vertex maps: decimals from the surface's size, integer rounding
// (no printed text, so no locale and no "-0" against "0"), and the hashes of the keys.
#include "wing/mesh/MeshKey.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "wing/geometry3d/Box3D.h"

namespace wing {

namespace {

// Significant decimal digits the key keeps across the surface: E = 1000 mm gives 10^-9 mm.
constexpr double kKeyDigits = 12.0;
// Rounded coordinates stay below this so that no product overflows; 2^62.
constexpr double kLargestRounded = 4.6e18;
constexpr int kFewestDecimals = -300;
constexpr int kMostDecimals = 300;

std::size_t Mix(std::size_t seed, std::int64_t v) {
  // 64-bit multiply-xorshift mix, enough to spread grid integers that differ in low bits.
  std::uint64_t h = static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 29;
  return seed ^ static_cast<std::size_t>(h);
}

}  // namespace

std::size_t MeshVertexKeyHash::operator()(const MeshVertexKey& k) const { return Mix(Mix(Mix(0, k.x), k.y), k.z); }

std::size_t MeshEdgeKeyHash::operator()(const MeshEdgeKey& k) const {
  const MeshVertexKeyHash h;
  return Mix(h(k.first), static_cast<std::int64_t>(h(k.second)));
}

MeshKeyGrid::MeshKeyGrid(const CBox3D& box) {
  const double size = std::max({box.GetDimX(), box.GetDimY(), box.GetDimZ()});
  int decimals = kDefaultDecimals;
  if (std::isfinite(size) && size > 0.0)
    decimals = static_cast<int>(std::clamp(std::trunc(kKeyDigits - std::log10(size)),
                                           static_cast<double>(kFewestDecimals), static_cast<double>(kMostDecimals)));
  const double largest = std::max({std::abs(box.xmin), std::abs(box.xmax), std::abs(box.ymin), std::abs(box.ymax),
                                   std::abs(box.zmin), std::abs(box.zmax)});
  if (std::isfinite(largest) && largest > 0.0)
    decimals = std::min(decimals, static_cast<int>(std::floor(std::log10(kLargestRounded) - std::log10(largest))));
  decimals_ = std::max(decimals, kFewestDecimals);
  scale_ = std::pow(10.0, decimals_);
}

namespace {

// std::nearbyint(v) up to the sign of a zero, without the library call (keys are made for every
// corner of a mesh): below 2^52 adding and taking away 2^52 rounds in the current mode, and from
// 2^52 on every double is whole.
double NearestWhole(double v) {
  constexpr double kWholeFrom = 4503599627370496.0;  // 2^52
  if (!(std::fabs(v) < kWholeFrom)) return v;        // whole already, infinite or not a number
  return v >= 0.0 ? (v + kWholeFrom) - kWholeFrom : (v - kWholeFrom) + kWholeFrom;
}

}  // namespace

std::int64_t MeshKeyGrid::Round(double v) const {
  const double scaled = NearestWhole(v * scale_);
  if (std::isnan(scaled)) return std::numeric_limits<std::int64_t>::min();
  if (scaled >= kLargestRounded) return std::numeric_limits<std::int64_t>::max();
  if (scaled <= -kLargestRounded) return std::numeric_limits<std::int64_t>::min() + 1;
  return static_cast<std::int64_t>(scaled);
}

double MeshKeyGrid::Snap(double v) const {
  const double scaled = std::nearbyint(v * scale_);
  if (!std::isfinite(scaled) || std::abs(scaled) >= kLargestRounded) return v;
  return scaled / scale_;
}

MeshVertexKey MeshKeyGrid::Vertex(const CPunto3D& p) const { return {Round(p.x), Round(p.y), Round(p.z)}; }

MeshEdgeKey MeshKeyGrid::Edge(const CPunto3D& a, const CPunto3D& b, bool* forward) const {
  const MeshVertexKey ka = Vertex(a);
  const MeshVertexKey kb = Vertex(b);
  const bool aFirst = !(ka < kb);
  if (forward) *forward = aFirst;
  return aFirst ? MeshEdgeKey{ka, kb} : MeshEdgeKey{kb, ka};
}

}  // namespace wing
