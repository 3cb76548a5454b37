// The services registry's unset entries and the README's lists of them, as sets of
// "library: name", for the tests that hold the two side by side (the drawing model alone, and the
// program after its start-up).
#pragma once
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "drawing/services/ServiceRegistry.h"

namespace testsupport {

using ServiceListing = std::set<std::string>;  // "library: name"

inline ServiceListing UnsetServiceListing() {
  ServiceListing out;
  for (const services::ServiceEntry* e : services::UnsetServices())
    out.insert(std::string(services::FillerName(e->filledBy)) + ": " + std::string(e->name));
  return out;
}

// Every "- <library>: `Name`, ..." line (at any indent) of the README section headed heading.
inline ServiceListing ReadmeServiceListing(const std::filesystem::path& readme, const std::string& heading) {
  std::ifstream in(readme);
  std::string line;
  bool inSection = false;
  ServiceListing out;
  const std::regex item(R"(^\s*- ([a-z ]+): (.*)$)");
  const std::regex name("`([^`]+)`");
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == heading;
    std::smatch m;
    if (!inSection || !std::regex_match(line, m, item)) continue;
    const std::string library = m[1], names = m[2];
    for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it)
      out.insert(library + ": " + (*it)[1].str());
  }
  return out;
}

inline std::string JoinListing(const ServiceListing& l) {
  std::string s;
  for (const std::string& x : l) s += "  " + x + "\n";
  return s;
}

}  // namespace testsupport
