// The started program with one CAM window on a new project, for the tests that need a display:
// the window's frame, view, drawing and command line, and the clean-up that saves nothing.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>

#include "../../app/AppTestSupport.h"
#include "annotation/styles/FontHeightCache.h"
#include "app/frame/MainFrame.h"
#include "app/shell/ShellHooks.h"
#include "commands/views/CamCommandLine.h"
#include "docwindows/cam/CamWindows.h"
#include "docwindows/cam/ChildFrameCam.h"
#include "docwindows/cam/DocCam.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/document/DisegnoCam.h"
#include "platform/Message.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace open_cam_window {

// Why the test cannot run here, empty when it can (a display and the source folder are needed).
inline std::string SkipReason() {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return "needs a display (ctest -L gui)";
  if (std::getenv("HALVANEMOLD_SOURCE_DIR") == nullptr) return "HALVANEMOLD_SOURCE_DIR is set by ctest";
  return {};
}

class OpenCamWindow {
 public:
  explicit OpenCamWindow(const std::string& name) : home_(name) {
    namespace fs = std::filesystem;
    app::GetShellHooks() = app::ShellHooks{};
    startup::ProgramOptions options;
    options.messages = messages_;
    options.openWindows = false;
    wiring_ = std::make_unique<startup::ProgramWiring>(std::move(options));
    program_ =
        std::make_unique<CHalvaneMoldApp>(fs::path(std::getenv("HALVANEMOLD_SOURCE_DIR")) / "resources" / "install");
    if (!program_->InitInstance()) return;
    wiring_->Frame()->resize(1280, 960);
    wiring_->Frame()->show();
    CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(cam::NewCamProjectValues{}); });
    if (auto* newProject = wiring_->Frame()->findChild<QAction*>(QStringLiteral("command34090"))) newProject->trigger();
    QApplication::processEvents();
    frame_ = wiring_->CamWindows()->ActiveFrame();
    if (frame_ != nullptr) line_ = dynamic_cast<commands::CamCommandLine*>(frame_->GetPane());
  }
  ~OpenCamWindow() {
    CDocCam::SetNewProjectPrompt(nullptr);
    if (wiring_->CamWindows() != nullptr) {
      // The changed project closes without saving.
      for (int i = 0; i < 4; ++i) messages_->QueueAnswer(platform::MessageAnswer::No);
      wiring_->CamWindows()->CloseAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The font cache is written now, while the test home exists, not at the process's exit.
    g_FontRatioCache.Save();
  }

  // Null when the program did not start or the window did not open.
  CChildFrameCam* Frame() const { return frame_; }
  commands::CamCommandLine* Line() const { return line_; }
  CViewCam& View() const { return *frame_->GetView(); }
  CDisegnoCam& Drawing() const { return *frame_->GetDocument().GetDisegno(); }
  CMainFrame& MainFrame() const { return *wiring_->Frame(); }

 private:
  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_;
  std::shared_ptr<platform::RecordingMessageSink> messages_ = std::make_shared<platform::RecordingMessageSink>();
  std::unique_ptr<startup::ProgramWiring> wiring_;
  std::unique_ptr<CHalvaneMoldApp> program_;
  CChildFrameCam* frame_ = nullptr;
  commands::CamCommandLine* line_ = nullptr;
};

}  // namespace open_cam_window
