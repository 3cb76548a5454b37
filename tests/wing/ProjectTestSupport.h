// Fixtures of the wing-project tests: an empty projects root per test and a saved project whose
// files can be compared byte for byte before and after an operation.
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "TestSupport.h"
#include "wing/project/ProjectFolder.h"

namespace wingtest {

inline void EmptyProjectsRoot() {
  std::error_code ec;
  std::filesystem::remove_all(wing::ProjectsRoot(), ec);
  std::filesystem::create_directories(wing::ProjectsRoot(), ec);
}

// Every regular file of a folder with its bytes.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file()) files[e.path().filename().string()] = testsupport::ReadFileBytes(e.path());
  return files;
}

}  // namespace wingtest
