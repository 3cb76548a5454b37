// The files the DXF benchmark rows read: the shared real-world DXF files, and release-12 files of
// the sizes of BenchSizes.h (lines, arcs, circles, bulged polylines and texts, written through the
// writer into a temporary folder when a row first asks for them; the folder goes at exit).
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace dxfbench {

struct GeneratedFile {
  std::filesystem::path path;
  std::uintmax_t bytes = 0;  // 0 when the file could not be written
};

class Inputs {
 public:
  Inputs();
  ~Inputs();
  Inputs(const Inputs&) = delete;
  Inputs& operator=(const Inputs&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // The generated file of about sizeMiB MiB, written on the first call for that size.
  const GeneratedFile& Generated(int sizeMiB);
  const std::vector<std::filesystem::path>& Shared() const { return shared_; }
  std::uintmax_t SharedBytes() const { return sharedBytes_; }

 private:
  void ListShared();

  std::filesystem::path folder_;
  std::uintmax_t sampleBytes_ = 0;  // of the sample file that tells the bytes one entity takes
  std::map<int, GeneratedFile> generated_;
  std::vector<std::filesystem::path> shared_;
  std::uintmax_t sharedBytes_ = 0;
};

Inputs& TheInputs();

}  // namespace dxfbench
