// The sizes of the generated files the DXF benchmark rows read, import and export: 6 to 100 MiB,
// each about twice the one before. The environment variable below caps the largest size in whole
// MiB (for a quicker run); the sizes above it are then left out.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>

namespace dxfbench {

inline constexpr std::uintmax_t kMebibyte = 1024u * 1024u;
inline constexpr std::array<int, 5> kSizesMiB = {6, 12, 25, 50, 100};
inline constexpr const char* kLargestSizeVariable = "HALVANE_BENCH_DXF_MB";

// The largest size a run measures: the cap from the environment, else the largest of the list.
inline int LargestSizeMiB() {
  const char* text = std::getenv(kLargestSizeVariable);
  const long cap = text ? std::strtol(text, nullptr, 10) : 0;
  int largest = kSizesMiB.front();
  for (const int size : kSizesMiB)
    if (cap <= 0 || size <= cap) largest = size;
  return largest;
}

}  // namespace dxfbench
