// Progress reporting for long work (saving, loading, compressing). Headless code reports through
// this interface; the user interface installs a progress dialog behind it later.
#pragma once
#include <cstdint>

namespace platform {

class IProgress {
 public:
  virtual ~IProgress() = default;
  // done and total in the caller's units (bytes, elements). Returns false when the user asked to stop.
  virtual bool Step(std::uint64_t done, std::uint64_t total) = 0;
};

}  // namespace platform
