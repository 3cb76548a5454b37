// The program's real start-up wiring, without windows: the wiring of the executable and the
// start-up sequence on the install folder, then the services registry's list of what is still
// unset must be the README's list of what the program leaves unset, and a drawing's rich text
// must be laid out by the toolkit's engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "../app/AppTestSupport.h"
#include "ServiceListing.h"
#include "app/frame/MainFrame.h"
#include "drawing/services/ServiceRegistry.h"
#include "drawing/text/RichTextEngine.h"
#include "platform/messages/Message.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace fs = std::filesystem;

namespace program_wiring_test {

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
    const testsupport::ServiceListing readme =
        testsupport::ReadmeServiceListing(fs::path(source) / "README.md", "## Services the program leaves unset");
    const testsupport::ServiceListing unset = testsupport::UnsetServiceListing();
    EXPECT_FALSE(readme.empty()) << "no list of services left unset found in README.md";
    EXPECT_EQ(unset, readme) << "unset now:\n"
                             << testsupport::JoinListing(unset) << "README lists:\n"
                             << testsupport::JoinListing(readme);
    app.ExitInstance();
  }
  // The wiring takes back what it filled.
  EXPECT_EQ(GetRichTextEngine(), nullptr);
}

}  // namespace program_wiring_test
