// The replay driver of the fuzz targets under the normal compiler: feeds every file named on the
// command line, or every file of a named folder, to the target once, so that ctest runs the seed
// corpora and every reproducer ever found through the readers in seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// Files of a folder in name order (so that runs are alike), or the path itself; false when the
// path does not exist.
bool CollectInputs(const fs::path& path, std::vector<fs::path>& inputs) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    inputs.push_back(path);
    return true;
  }
  if (!fs::is_directory(path, ec)) return false;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(path, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  inputs.insert(inputs.end(), files.begin(), files.end());
  return true;
}

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!CollectInputs(argv[i], inputs)) {
      std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
      return 1;
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: %s <input file or corpus folder>... (found no input)\n", argv[0]);
    return 1;
  }
  for (const fs::path& input : inputs) {
    // The name goes out before the run, so a crash or a hang shows which input caused it.
    std::printf("replay: %s", input.string().c_str());
    std::fflush(stdout);
    const std::vector<std::uint8_t> bytes = ReadAll(input);
    const auto start = std::chrono::steady_clock::now();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf(" (%lld ms)\n", static_cast<long long>(ms.count()));
  }
  std::printf("replay: %zu input(s) read\n", inputs.size());
  return 0;
}
