// admesh as an independent judge of written STL files: runs it on a file and reads the numbers of
// its report. Tests skip when it is not installed (scripts/setup installs it).
#pragma once
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/files/Spawn.h"

namespace meshtest {

inline bool AdmeshInstalled() { return !platform::FindExecutable("admesh").empty(); }

struct AdmeshReport {
  std::string text;
  // The number after "label :" in the report, -1 when absent.
  long Value(const std::string& label) const {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(label + R"(\s*:\s*(-?\d+))"))) return -1;
    return std::stol(m[1]);
  }
};

inline AdmeshReport RunAdmesh(const std::filesystem::path& stl) {
  AdmeshReport report;
  // The path is a test folder of our own (no quote characters), so the shell sees one word.
  const std::string command = "admesh '" + stl.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return report;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) report.text += buffer;
  pclose(pipe);
  return report;
}

}  // namespace meshtest
