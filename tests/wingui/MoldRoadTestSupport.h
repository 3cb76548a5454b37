// Fixture of the mold wizard's road tests: the wizard-end fixture (private home, recorded
// messages) with the swept two-panel test wing named and its surfaces built, ready for the mold
// wizard, and a finder of a page's control by its id.
#pragma once
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>

#include "WizardEndTestSupport.h"
#include "app/AppGlobals.h"
#include "app/ContextHelp.h"
#include "wing/Progetto.h"
#include "wingui/MoldWizardLogic.h"

namespace moldroad {

// The control of that id among root's children, as type W; null when there is none.
template <class W>
W* Controllo(const QWidget& root, int id) {
  for (W* w : root.findChildren<W*>())
    if (ControlId(*w) == id) return w;
  return nullptr;
}

// The 3-D preview switched on or off for the life of the object (offscreen there is no GL context).
class Anteprima3D {
 public:
  explicit Anteprima3D(bool on) : previous_(g_bDisabilita3D) { g_bDisabilita3D = on ? 0 : 1; }
  ~Anteprima3D() { g_bDisabilita3D = previous_; }
  Anteprima3D(const Anteprima3D&) = delete;
  Anteprima3D& operator=(const Anteprima3D&) = delete;

 private:
  int previous_;
};

class MoldRoadTest : public wizardend::WizardEndTest {
 protected:
  MoldRoadTest() : project_(wizardend::AlaConNome("MoldRoad", false)) {
    wingui::AzzeraRicordi();  // each test is a fresh program run
    EXPECT_EQ(project_->CreaSuperfici(), 1);
  }

  // The last recorded message, for failure texts.
  std::string UltimoMessaggio() {
    const auto messages = sink_->Messages();
    return messages.empty() ? std::string() : messages.back().text;
  }

  std::unique_ptr<CProgetto> project_;
};

}  // namespace moldroad
