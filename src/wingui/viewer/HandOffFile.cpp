// Reserving a unique hand-off file; see HandOffFile.h.
#include "wingui/viewer/HandOffFile.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace viewer {
namespace {

// Names tried before giving up; a folder holding this many earlier hand-offs is not normal use.
constexpr int kMaxNamesTried = 100000;

}  // namespace

std::filesystem::path ReserveHandOffFile(const std::filesystem::path& folder, int& counter) {
  for (int tried = 0; tried < kMaxNamesTried; ++tried) {
    const std::filesystem::path candidate = folder / ("KorvelFile" + std::to_string(counter++) + ".kw1");
    // "x": created only when no file of that name exists, checked and created in one step.
    if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
      std::fclose(file);
      return candidate;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace viewer
