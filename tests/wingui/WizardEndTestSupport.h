// Fixture of the tests of the wizard's last two pages: a private home with a projects root, a
// named two-panel wing whose pages all pass, the real wizard on it, recorded messages, and the
// plug export's save question answered with a file of a test folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "../wing/WingModelTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/projects/PlugMoldsDialog.h"
#include "wingui/wizard/WizardLaunch.h"

namespace wizardend {

namespace fs = std::filesystem;

// A named project of the swept, dihedralled two-panel wing, its halves side by side.
inline std::unique_ptr<CProgetto> AlaConNome(const std::string& name, bool wingTip) {
  auto p = std::make_unique<CProgetto>("", 1);
  p->Nome = name;
  EXPECT_TRUE(wingtest::BuildTwoPanelWing(*p, 0.0));
  if (wingTip) p->Pannelli[p->Pannelli.GetSize() - 1]->IS_WINGTIP = 1;
  return p;
}

// The save question of every plug export answers folder / proposed name and records the names.
class StlAnswers {
 public:
  explicit StlAnswers(fs::path folder) : folder_(std::move(folder)) {
    previous_ = wingui::SetAskFileStl([this](QWidget*, const std::string& proposed) {
      proposti.push_back(proposed);
      return folder_ / proposed;
    });
  }
  ~StlAnswers() { wingui::SetAskFileStl(previous_); }
  StlAnswers(const StlAnswers&) = delete;
  StlAnswers& operator=(const StlAnswers&) = delete;
  std::vector<std::string> proposti;

 private:
  fs::path folder_;
  wingui::AskStlFile previous_;
};

class WizardEndTest : public testing::Test {
 protected:
  WizardEndTest() : home_("wizard_end") { fs::create_directories(wing::ProjectsRoot()); }

  // The wizard on the project, shown, moved to page (every page before it validated).
  wingui::CProjectSheet& Apri(std::unique_ptr<CProgetto> project, int page) {
    sheet_ = wingui::CreateWizard(std::move(project), nullptr);
    sheet_->resize(1000, 700);
    sheet_->show();
    sheet_->Go(page);
    EXPECT_EQ(sheet_->Progetto().PaginaAttiva, page) << (sink_->Messages().empty() ? "" : sink_->Messages()[0].text);
    return *sheet_;
  }

  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_;
  platform::ScopedRecordingSink sink_;
  std::unique_ptr<wingui::CProjectSheet> sheet_;
};

}  // namespace wizardend
