// The started program with one CAD window on the mixed-elements fixture drawing (lines, arcs,
// circles, polylines, splines, ellipses, a point, a smart shape, a region, texts, a print area and
// a block reference), for the tests that need a display: the window's view and command line, and
// the clean-up that saves nothing.
#pragma once
#include <filesystem>
#include <string>

#include <QApplication>

#include "StartedProgram.h"
#include "TestSupport.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "commandviews/views/CadCommandLine.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/view/ViewCad.h"

namespace open_cad_window {

using started_program::SkipReason;

class OpenCadWindow {
 public:
  explicit OpenCadWindow(const std::string& name) : program_(name) {
    namespace fs = std::filesystem;
    const fs::path fixture = testsupport::FreshDir(name + "_in") / "mixed_elements.kw1";
    fs::copy_file(testsupport::FixtureDir() / "fuzz" / "drawing_load" / "seed-mixed-elements.kw1", fixture);
    docwindows::CadWindows& windows = *program_.Wiring().CadWindows();
    if (program_.Started() && windows.OpenDocument(fixture.string()) != nullptr) {
      if (CChildFrameCad* frame = windows.ActiveFrame()) {
        if (auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView())) view_ = &link->View();
      }
    }
    if (view_ != nullptr) line_ = commands::FindCadCommandLine(*view_);
    QApplication::processEvents();
  }
  ~OpenCadWindow() {
    program_.Wiring().CadWindows()->CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The font cache is written now, while the test home exists, not at the process's exit.
    g_FontRatioCache.Save();
  }

  // Null when the program did not start or the window did not open.
  CViewCad* View() const { return view_; }
  commands::CadCommandLine* Line() const { return line_; }
  platform::RecordingMessageSink& Messages() const { return program_.Messages(); }
  CMainFrame& MainFrame() const { return *program_.Wiring().Frame(); }
  startup::ProgramWiring& Wiring() const { return program_.Wiring(); }

 private:
  started_program::StartedProgram program_;
  CViewCad* view_ = nullptr;
  commands::CadCommandLine* line_ = nullptr;
};

}  // namespace open_cad_window
