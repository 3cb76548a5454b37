// The started program for the tests that need a display: its application object, a test home of
// its own, the wiring with a recording message sink and the main frame shown at 1280 x 960.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QGuiApplication>

#include "../../app/AppTestSupport.h"
#include "app/frame/MainFrame.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace started_program {

// Why the test cannot run here, empty when it can (a display and the source folder are needed).
inline std::string SkipReason() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return "needs a display (ctest -L gui)";
  if (std::getenv("HALVANEMOLD_SOURCE_DIR") == nullptr) return "HALVANEMOLD_SOURCE_DIR is set by ctest";
  return {};
}

class StartedProgram {
 public:
  explicit StartedProgram(const std::string& name) : home_(name) {
    app::GetShellHooks() = app::ShellHooks{};
    startup::ProgramOptions options;
    options.messages = messages_;
    options.openWindows = false;
    wiring_ = std::make_unique<startup::ProgramWiring>(std::move(options));
    program_ = std::make_unique<CHalvaneMoldApp>(std::filesystem::path(std::getenv("HALVANEMOLD_SOURCE_DIR")) /
                                                 "resources" / "install");
    started_ = program_->InitInstance();
    wiring_->Frame()->resize(1280, 960);
    wiring_->Frame()->show();
  }

  bool Started() const { return started_; }
  startup::ProgramWiring& Wiring() const { return *wiring_; }
  platform::RecordingMessageSink& Messages() const { return *messages_; }

 private:
  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_;
  std::shared_ptr<platform::RecordingMessageSink> messages_ = std::make_shared<platform::RecordingMessageSink>();
  std::unique_ptr<startup::ProgramWiring> wiring_;
  std::unique_ptr<CHalvaneMoldApp> program_;
  bool started_ = false;
};

}  // namespace started_program
