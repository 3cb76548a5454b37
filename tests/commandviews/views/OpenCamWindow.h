// The started program with one CAM window on a new project, for the tests that need a display:
// the window's frame, view, drawing and command line, and the clean-up that saves nothing.
#pragma once
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>

#include "StartedProgram.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "commandviews/views/CamCommandLine.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/document/DisegnoCam.h"

namespace open_cam_window {

using started_program::SkipReason;

class OpenCamWindow {
 public:
  explicit OpenCamWindow(const std::string& name) : program_(name) {
    if (!program_.Started()) return;
    CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(cam::NewCamProjectValues{}); });
    if (auto* newProject = MainFrame().findChild<QAction*>(QStringLiteral("command34090"))) newProject->trigger();
    QApplication::processEvents();
    frame_ = program_.Wiring().CamWindows()->ActiveFrame();
    if (frame_ != nullptr) line_ = dynamic_cast<commands::CamCommandLine*>(frame_->GetPane());
  }
  ~OpenCamWindow() {
    CDocCam::SetNewProjectPrompt(nullptr);
    // The changed project closes without saving.
    for (int i = 0; i < 4; ++i) program_.Messages().QueueAnswer(platform::MessageAnswer::No);
    program_.Wiring().CamWindows()->CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The font cache is written now, while the test home exists, not at the process's exit.
    g_FontRatioCache.Save();
  }

  // Null when the program did not start or the window did not open.
  CChildFrameCam* Frame() const { return frame_; }
  commands::CamCommandLine* Line() const { return line_; }
  CViewCam& View() const { return *frame_->GetView(); }
  CDisegnoCam& Drawing() const { return *frame_->GetDocument().GetDisegno(); }
  CMainFrame& MainFrame() const { return *program_.Wiring().Frame(); }
  startup::ProgramWiring& Wiring() const { return program_.Wiring(); }
  platform::RecordingMessageSink& Messages() const { return program_.Messages(); }

 private:
  started_program::StartedProgram program_;
  CChildFrameCam* frame_ = nullptr;
  commands::CamCommandLine* line_ = nullptr;
};

}  // namespace open_cam_window
