// The installed progress-display factory (one per process; the user interface sets it at start).
#include "platform/messages/Progress.h"

#include <mutex>

namespace platform {

namespace {
std::mutex& FactoryMutex() {
  static std::mutex m;
  return m;
}
ProgressFactory& Factory() {
  static ProgressFactory factory;
  return factory;
}
}  // namespace

ProgressFactory SetProgressFactory(ProgressFactory factory) {
  std::lock_guard lock(FactoryMutex());
  std::swap(Factory(), factory);
  return factory;
}

std::unique_ptr<IProgress> MakeProgress(const std::string& caption) {
  ProgressFactory factory;
  {
    std::lock_guard lock(FactoryMutex());
    factory = Factory();
  }
  return factory ? factory(caption) : nullptr;
}

}  // namespace platform
