// The peer of the DXF reader rows: the system Python with the ezdxf package, reading the same
// files in a process of its own and reporting the seconds of its reads alone.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace dxfbench {

struct PeerRun {
  bool ok = false;
  std::string why;     // when not ok: the peer is absent or failed
  double seconds = 0;  // the reads, interpreter start and package import left out
  int unreadable = 0;  // files neither the reader nor its recovery could read
};

// Reads every file once; the script and the list of files go into folder.
PeerRun PeerReadFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder);

}  // namespace dxfbench
