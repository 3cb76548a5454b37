// The program's real start-up wiring, without windows: the wiring of the executable and the
// start-up sequence on the install folder, then the services registry's list of what is still
// unset must be the README's list of what the program leaves unset, and a drawing's rich text
// must be laid out by the toolkit's engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "../app/AppTestSupport.h"
#include "app/frame/MainFrame.h"
#include "drawing/services/ServiceRegistry.h"
#include "drawing/text/RichTextEngine.h"
#include "platform/Message.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace fs = std::filesystem;

namespace program_wiring_test {

using Listing = std::set<std::string>;  // "library: name"

Listing UnsetListing() {
  Listing out;
  for (const services::ServiceEntry* e : services::UnsetServices())
    out.insert(std::string(services::FillerName(e->filledBy)) + ": " + std::string(e->name));
  return out;
}

// The README's section of the services the program leaves unset: its "  - <library>: `Name`"
// lines.
Listing ReadmeListing(const fs::path& readme) {
  std::ifstream in(readme);
  std::string line;
  bool inSection = false;
  Listing out;
  const std::regex item(R"(^\s*- ([a-z ]+): (.*)$)");
  const std::regex name("`([^`]+)`");
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Services the program leaves unset";
    std::smatch m;
    if (!inSection || !std::regex_match(line, m, item)) continue;
    const std::string library = m[1], names = m[2];
    for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it)
      out.insert(library + ": " + (*it)[1].str());
  }
  return out;
}

std::string Join(const Listing& l) {
  std::string s;
  for (const std::string& x : l) s += "  " + x + "\n";
  return s;
}

TEST(ProgramWiring, TheStartedProgramLeavesUnsetWhatTheReadmeLists) {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::EnsureApplication();
  {
    startup::ProgramOptions options;
    options.messages = std::make_shared<platform::RecordingMessageSink>();
    options.openWindows = false;
    startup::ProgramWiring wiring(std::move(options));
    CHalvaneMoldApp app(fs::path(source) / "resources" / "install");
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(wiring.Frame(), nullptr);
    EXPECT_FALSE(wiring.Frame()->isVisible());
    EXPECT_NE(GetRichTextEngine(), nullptr) << "a drawing's rich-text boxes would stay empty";

    std::cout << "Services still unset after the start-up:\n" << services::DescribeUnset();
    const Listing readme = ReadmeListing(fs::path(source) / "README.md");
    const Listing unset = UnsetListing();
    EXPECT_FALSE(readme.empty()) << "no list of services left unset found in README.md";
    EXPECT_EQ(unset, readme) << "unset now:\n" << Join(unset) << "README lists:\n" << Join(readme);
    app.ExitInstance();
  }
  // The wiring takes back what it filled.
  EXPECT_EQ(GetRichTextEngine(), nullptr);
}

}  // namespace program_wiring_test
