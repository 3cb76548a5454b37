// Fixture of the mold wizard's road tests: the wizard-end fixture (private home, recorded
// messages) with the swept two-panel test wing named and its surfaces built, ready for the mold
// wizard, a finder of a page's control by its id, and the walk through the four pages to the
// saved halves (with plain calls, or with real input under a display).
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRadioButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../wing/StlFileTestSupport.h"
#include "WizardEndTestSupport.h"
#include "app/controls/EditControls.h"
#include "app/help/ContextHelp.h"
#include "app/shell/AppGlobals.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/mold/MoldSave.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldPage1.h"
#include "wingui/mold/MoldPage2.h"
#include "wingui/mold/MoldPage3.h"
#include "wingui/mold/MoldPage4.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/MoldWizardSheet.h"

namespace moldroad {

// The control of that id among root's children, as type W; null when there is none.
template <class W>
W* Control(const QWidget& root, int id) {
  for (W* w : root.findChildren<W*>())
    if (app::ControlId(*w) == id) return w;
  return nullptr;
}

// The 3-D preview switched on or off for the life of the object (offscreen there is no GL context).
class Preview3D {
 public:
  explicit Preview3D(bool on) : previous_(g_bDisabilita3D) { g_bDisabilita3D = on ? 0 : 1; }
  ~Preview3D() { g_bDisabilita3D = previous_; }
  Preview3D(const Preview3D&) = delete;
  Preview3D& operator=(const Preview3D&) = delete;

 private:
  int previous_;
};

inline constexpr int kHoles = 4;
inline constexpr double kHeight = 15.0;  // mm, both halves: deeper than a hole

// A half's volume (mm^3; 0 unless it is one part) and triangle count.
struct Measure {
  double volume = 0;
  std::size_t triangoli = 0;
};
inline Measure MeasureOf(const CStlFile& half) {
  return {half.parts_.GetSize() == 1 ? wing::CheckMesh(*half.parts_.GetAt(0)).signedVolume : 0.0,
          half.parts_.GetTriangleCount()};
}

// What the walk saw of the halves before and after drilling.
struct Seen {
  bool finished = false;
  Measure a, b, drilledA, drilledB;
};

// How a walk works the controls: plain calls by default; a walk under a display sends real
// input through the windows instead.
struct Mani {
  std::function<void(QAbstractButton&)> press = [](QAbstractButton& b) { b.click(); };
  std::function<void(CEditLengthPos&, double)> write = [](CEditLengthPos& e, double v) { e.SetValue(v); };
};

// From page 1 to Finish: a negative mold of that wing choice, a box (or the shape asked for) of
// kHeight, kHoles holes laid out automatically, every shown save button pressed. The halves are
// measured on the way.
inline void Traverse(wingui::CWizardMoldSheet& sheet, int wingChoice, Seen& seen, const Mani& mani = {},
                     int shape = wingui::kBoxForm) {
  using namespace wingui;
  MoldWizardStatus& s = sheet.Status();
  ASSERT_EQ(sheet.PaginaAttiva(), 0);
  ASSERT_EQ(s.p1.moldType, kNegativeMold);
  if (wingChoice == kWholeWingMold) mani.press(*Control<QRadioButton>(*sheet.Page(0), kIdWholeWing));
  mani.press(*sheet.NextButton());
  ASSERT_EQ(s.p1.wingChoice, wingChoice);
  ASSERT_EQ(sheet.PaginaAttiva(), 1);
  auto& page2 = *sheet.FindPage<CWizardMoldPage2>();
  ASSERT_EQ(s.p2.shape, kBoxForm);
  if (shape == kShapedForm) mani.press(*Control<QRadioButton>(page2, kIdShaped));
  for (int id : {kIdHeightA, kIdHeightB}) mani.write(*Control<CEditLengthPos>(page2, id), kHeight);
  mani.press(*sheet.NextButton());
  ASSERT_EQ(sheet.PaginaAttiva(), 2);
  seen.a = MeasureOf(s.moldA);
  seen.b = MeasureOf(s.moldB);
  auto& page3 = *sheet.FindPage<CWizardMoldPage3>();
  page3.EditNumber()->SetValue(kHoles);
  mani.press(*page3.ButtonWithId(kIdAutomaticHoles));
  ASSERT_EQ(page3.Logic().Holes().GetSize(), kHoles);
  mani.press(*sheet.NextButton());
  ASSERT_EQ(sheet.PaginaAttiva(), 3);
  seen.drilledA = MeasureOf(s.holedA);
  seen.drilledB = MeasureOf(s.holedB);
  auto& page4 = *sheet.FindPage<CWizardMoldPage4>();
  for (const wing::MoldButton& b : wing::MoldButtons())
    if (page4.ButtonWithId(b.id)->isVisible()) mani.press(*page4.ButtonWithId(b.id));
  mani.press(*sheet.EndButton());
  seen.finished = !sheet.isVisible() && sheet.result() == QDialog::Accepted;
}

// The saved halves read back: each one closed solid (admesh agreeing where installed) whose box
// starts at the origin.
inline void ReadMolds(const std::filesystem::path& folder, const std::vector<std::string>& files,
                      std::vector<stltest::StlRead>& read) {
  read = std::vector<stltest::StlRead>(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    stltest::ReadStl(folder / files[i], read[i]);
    ASSERT_TRUE(read[i].ok) << files[i];
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(read[i].min[axis], 0.0, 1e-3) << files[i];
    stltest::ExpectClosedSolid(folder / files[i]);
  }
}

class MoldRoadTest : public wizardend::WizardEndTest {
 protected:
  MoldRoadTest() : project_(wizardend::AlaConNome("MoldRoad", false)) {
    wingui::ResetMemories();  // each test is a fresh program run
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
