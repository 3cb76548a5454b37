// Records the manual pages a dialog's Help button opens instead of starting a browser, with the
// help folder pointed at the source tree's shipped pages; both put back when the recorder goes.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/help/ContextHelp.h"
#include "app/help/HelpRouting.h"
#include "app/shell/AppGlobals.h"

namespace wingtest {

class HelpPageRecorder {
 public:
  HelpPageRecorder() : saved_(g_strCartellaHtmlHelp) {
    g_strCartellaHtmlHelp =
        testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / kHtmlHelpFolderName;
    app::SetHelpPageOpener([this](const std::filesystem::path& p) { opened_.push_back(p.filename().string()); });
  }
  ~HelpPageRecorder() {
    app::SetHelpPageOpener(nullptr);
    g_strCartellaHtmlHelp = saved_;
  }
  HelpPageRecorder(const HelpPageRecorder&) = delete;
  HelpPageRecorder& operator=(const HelpPageRecorder&) = delete;
  // The file names of the pages opened, in order.
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::filesystem::path saved_;
  std::vector<std::string> opened_;
};

}  // namespace wingtest
