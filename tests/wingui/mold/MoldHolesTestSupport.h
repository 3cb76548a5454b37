// The reference-holes tests' fixture: the two-panel test wing with its box mold halves built once
// (right half wing, 20 mm borders, 15 mm heights), and a fresh wizard state over them per test.
#pragma once
#include <gtest/gtest.h>

#include "../../wing/WingModelTestSupport.h"
#include "drawing/values/Rettangolo.h"
#include "wing/project/Progetto.h"
#include "wing/stl/StlFile.h"
#include "wingui/mold/MoldWizardState.h"

namespace moldholestest {

inline constexpr double kBorder = 20.0;  // mm, every side of the box
inline constexpr double kHeight = 15.0;  // mm, both halves

struct BoxMolds {
  CProgetto project;
  CStlFile moldA, moldB;
  CRettangolo box;  // the mold's plan extents
  bool ok = false;
};

// Built on first use and kept for the whole test program (the build takes a while).
inline BoxMolds& Molds() {
  static BoxMolds s;
  static const bool built = [] {
    CProgetto& p = s.project;
    s.ok = wingtest::BuildTwoPanelWing(p, 0.0) && p.CreaSuperfici() == 1 && p.PreparaSuperficiStampo() == 1 &&
           p.CalcolaLineeDiTaglio(0, wing::kCutChord, wing::kCutChord) == 1;
    wing::MoldOptions o;
    o.heightA = o.heightB = kHeight;
    o.left = o.right = o.bottom = o.top = kBorder;
    s.ok = s.ok && p.CreaStampiScatola(s.moldA, s.moldB, o) == 1;
    if (s.ok) s.box = p.MoldBoxRegion.GetExtents();
    return true;
  }();
  (void)built;
  return s;
}

// A plan point inside the cavity, near the root halfway between the edges.
inline wing::PointMM CavityPoint() {
  const CProgetto& p = Molds().project;
  return {10.0, (p.LeadingEdgeLine.GetAt(0)->y + p.TrailingEdgeLine.GetAt(0)->y) / 2.0};
}

// A wizard state over the shared project with copies of its halves, as page 2 leaves it.
inline void PrepareStatus(wingui::MoldWizardStatus& state, int wingChoice = wingui::kHalfWingMold) {
  BoxMolds& s = Molds();
  ASSERT_TRUE(s.ok);
  state.project = &s.project;
  state.p1.wingChoice = wingChoice;
  state.p2.left = state.p2.right = state.p2.bottom = state.p2.top = kBorder;
  state.p2.heightA = state.p2.heightB = kHeight;
  state.moldA = s.moldA;
  state.moldB = s.moldB;
}

}  // namespace moldholestest
