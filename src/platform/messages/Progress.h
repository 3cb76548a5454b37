// Progress reporting for long work (saving, loading, compressing). Headless code reports through
// this interface; the user interface installs a progress dialog behind it later.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class IProgress {
 public:
  virtual ~IProgress() = default;
  // done and total in the caller's units (bytes, elements). Returns false when the user asked to stop.
  virtual bool Step(std::uint64_t done, std::uint64_t total) = 0;
};

// Makes the progress display of one long operation (caption: what it does). The user interface
// installs a factory of progress dialogs at start-up; without one there is no display (null).
using ProgressFactory = std::function<std::unique_ptr<IProgress>(const std::string& caption)>;
// Installs a factory and returns the previous one; an empty one removes it.
ProgressFactory SetProgressFactory(ProgressFactory factory);
// A display from the installed factory, or null; callers pass it (null included) to the work.
std::unique_ptr<IProgress> MakeProgress(const std::string& caption);

}  // namespace platform
