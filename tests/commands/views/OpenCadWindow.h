// The started program with one CAD window on the every-type fixture drawing, for the tests that
// need a display: the window's view and command line, and the clean-up that saves nothing.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QApplication>
#include <QGuiApplication>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "annotation/styles/FontHeightCache.h"
#include "app/frame/MainFrame.h"
#include "app/shell/ShellHooks.h"
#include "commands/views/CadCommandLine.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/view/ViewCad.h"
#include "platform/Message.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace open_cad_window {

// Why the test cannot run here, empty when it can (a display and the source folder are needed).
inline std::string SkipReason() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return "needs a display (ctest -L gui)";
  if (std::getenv("HALVANEMOLD_SOURCE_DIR") == nullptr) return "HALVANEMOLD_SOURCE_DIR is set by ctest";
  return {};
}

class OpenCadWindow {
 public:
  explicit OpenCadWindow(const std::string& name) : home_(name) {
    namespace fs = std::filesystem;
    app::GetShellHooks() = app::ShellHooks{};
    startup::ProgramOptions options;
    options.messages = messages_;
    options.openWindows = false;
    wiring_ = std::make_unique<startup::ProgramWiring>(std::move(options));
    program_ =
        std::make_unique<CHalvaneMoldApp>(fs::path(std::getenv("HALVANEMOLD_SOURCE_DIR")) / "resources" / "install");
    started_ = program_->InitInstance();
    wiring_->Frame()->resize(1280, 960);
    wiring_->Frame()->show();
    const fs::path fixture = testsupport::FreshDir(name + "_in") / "every_type.kw1";
    fs::copy_file(testsupport::FixtureDir() / "fuzz" / "drawing_load" / "seed-every-type.kw1", fixture);
    if (started_ && wiring_->CadWindows()->OpenDocument(fixture.string()) != nullptr) {
      if (CChildFrameCad* frame = wiring_->CadWindows()->ActiveFrame()) {
        if (auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView())) view_ = &link->View();
      }
    }
    if (view_ != nullptr) line_ = commands::FindCadCommandLine(*view_);
    QApplication::processEvents();
  }
  ~OpenCadWindow() {
    wiring_->CadWindows()->CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The font cache is written now, while the test home exists, not at the process's exit.
    g_FontRatioCache.Save();
  }

  // Null when the program did not start or the window did not open.
  CViewCad* View() const { return view_; }
  commands::CadCommandLine* Line() const { return line_; }
  platform::RecordingMessageSink& Messages() const { return *messages_; }

 private:
  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_;
  std::shared_ptr<platform::RecordingMessageSink> messages_ = std::make_shared<platform::RecordingMessageSink>();
  std::unique_ptr<startup::ProgramWiring> wiring_;
  std::unique_ptr<CHalvaneMoldApp> program_;
  bool started_ = false;
  CViewCad* view_ = nullptr;
  commands::CadCommandLine* line_ = nullptr;
};

}  // namespace open_cad_window
