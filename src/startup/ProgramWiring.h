// The program's wiring: every hook and service the libraries leave to the program is filled here,
// in one place, so the program and a test of its start-up run the same wiring. Together with
// CHalvaneMoldApp (Bootstrap.h), which installs the headless libraries' services, this library is
// the composition root: nothing else links every library.
#pragma once
#include <functional>
#include <memory>

class CMainFrame;
namespace docwindows {
class CadCommandMap;
class CadWindows;
class CamWindows;
}  // namespace docwindows
namespace platform {
class MessageSink;
}
namespace wingui {
class CDialProgetti;
}

namespace startup {

struct ProgramOptions {
  // Where messages go: the program passes its message-box sink, scripts none (standard error).
  std::shared_ptr<platform::MessageSink> messages;
  // Shows the main window and runs the Projects dialog at start-up; off, the start-up makes the
  // frame and every service but opens no window (tests of the wiring).
  bool openWindows = true;
  // Called with the Projects dialog the start-up opens, just before it runs.
  std::function<void(wingui::CDialProgetti&)> onProjectsOpen;
};

class ProgramWiring {
 public:
  // Fills the shell's hooks (main frame with its CAD windows, Projects dialog, airfoil archive),
  // the progress dialogs, the 3-D preview, the rich-text renderer, the message sink, and what the
  // crash report and external references ask of the open drawings.
  explicit ProgramWiring(ProgramOptions options);
  // Empties what the wiring filled, in reverse order, after the shut-down has run.
  ~ProgramWiring();
  ProgramWiring(const ProgramWiring&) = delete;
  ProgramWiring& operator=(const ProgramWiring&) = delete;

  // The main frame, once the start-up has made it.
  CMainFrame* Frame() const { return frame_.get(); }
  // The frame's CAD windows, made with it.
  docwindows::CadWindows* CadWindows() const { return cadWindows_.get(); }
  // The CAD windows' command map: their menu items, toolbar buttons and keys.
  docwindows::CadCommandMap* CadCommands() const { return cadCommands_.get(); }
  // The frame's CAM windows, made with it.
  docwindows::CamWindows* CamWindows() const { return camWindows_.get(); }

 private:
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<docwindows::CadWindows> cadWindows_;
  std::unique_ptr<docwindows::CadCommandMap> cadCommands_;
  std::unique_ptr<docwindows::CamWindows> camWindows_;
};

}  // namespace startup
