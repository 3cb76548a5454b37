// The size the DXF benchmark rows aim their generated files at: 50 MB unless the environment
// variable below names another whole number of megabytes (for a quicker or a longer run).
#pragma once
#include <cstdint>
#include <cstdlib>

namespace dxfbench {

inline constexpr std::uintmax_t kMegabyte = 1024u * 1024u;
inline constexpr std::uintmax_t kDefaultTargetMegabytes = 50;
inline constexpr const char* kSizeVariable = "HALVANE_BENCH_DXF_MB";

inline std::uintmax_t TargetBytes() {
  const char* text = std::getenv(kSizeVariable);
  const long megabytes = text ? std::strtol(text, nullptr, 10) : 0;
  return (megabytes > 0 ? static_cast<std::uintmax_t>(megabytes) : kDefaultTargetMegabytes) * kMegabyte;
}

}  // namespace dxfbench
