// The main-frame tests' fixture: a private home, install folder and settings folder for one
// frame, and the ten toolbar ids with the ones a frame shows.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <QToolBar>

#include "../AppTestSupport.h"
#include "app/frame/MainFrame.h"
#include "app/shell/AppGlobals.h"
#include "platform/files/Folders.h"

namespace frametest {

namespace fs = std::filesystem;

inline constexpr int kAllToolbars[] = {128, 278, 294, 295, 325, 469, 131, 130, 134, 135};

// A private home and install folder for one frame test.
class FrameFixture : public ::testing::Test {
 protected:
  FrameFixture() : home_("frame") {}
  void SetUp() override {
    apptest::EnsureApplication();
    savedInstall_ = g_strCartellaInstallazione;
    savedAppData_ = g_strCartellaAppData;
    g_strCartellaInstallazione = testsupport::FreshDir("frame_install");
    g_strCartellaAppData = platform::AppDataProgramFolder();  // a start-up may have left another
    fs::create_directories(platform::AppDataProgramFolder());
  }
  void TearDown() override {
    g_strCartellaInstallazione = savedInstall_;
    g_strCartellaAppData = savedAppData_;
  }

  std::vector<int> VisibleToolbars(const CMainFrame& frame) const {
    std::vector<int> out;
    for (int id : kAllToolbars) {
      if (frame.Toolbar(id) != nullptr && frame.Toolbar(id)->isVisible()) out.push_back(id);
    }
    return out;
  }

  apptest::ScopedHome home_;
  fs::path savedInstall_, savedAppData_;
};

}  // namespace frametest
