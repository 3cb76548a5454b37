// What the four pages of the mold wizard share for one run: the project, the settings of the
// cutting-plane page and of the mold-shape page (with their defaults), the wing surface the first
// page previews, the two mold halves the second page builds and the holed copies the holes page
// drills. No toolkit types: the pages' logic and its tests use it headless.
#pragma once
#include <string>

#include "wing/stl/StlFile.h"

class CProgetto;

namespace wingui {

// Wing choice of the cutting-plane page.
inline constexpr int kHalfWingMold = 0;   // "Only Left or Right Half wing"
inline constexpr int kWholeWingMold = 1;  // "Full wing (if available)"
// Mold type.
inline constexpr int kNegativeMold = 0;
inline constexpr int kPositiveMold = 1;
// Shape of the mold-shape page.
inline constexpr int kBoxForm = 0;     // "Box"
inline constexpr int kShapedForm = 1;  // "Shaped around the Solid crossing section"

// The cutting-plane page: lengths in mm; the line choices are the combo indexes (kTaglio*).
struct Page1Settings {
  int wingChoice = kHalfWingMold;
  int moldType = kNegativeMold;
  int rootLine = 0;
  int tipLine = 0;
  double extrusionA = 0.0;
  double extrusionB = 0.0;
};

// The mold-shape page and its trailing-edge options: lengths in mm; a height below 0 is not set
// yet and takes its minimum when the page is shown.
struct Page2Settings {
  int shape = kBoxForm;
  double offset = 15.0;
  double heightA = -1.0, heightB = -1.0;
  double left = 15.0, right = 15.0, bottom = 15.0, top = 15.0;  // box borders
  int keepTrailingEdgeZero = 0;
  int applyToTipPanel = 0;
  int rootChamfer = 0, tipChamfer = 0;  // 0..4, the chamfering combo indexes
  double insideOffset = 0.0;
  double minHeightA = 1.0, minHeightB = 1.0;
};

// One run's shared data; the sheet owns it, the pages borrow it.
struct MoldWizardStatus {
  CProgetto* project = nullptr;  // not owned
  Page1Settings p1;
  Page2Settings p2;
  CStlFile wingSurface;     // the left half wing the first page shows
  CStlFile moldA, moldB;    // built by the second page
  CStlFile holedA, holedB;  // the halves with the reference holes drilled (third page)
  std::string moldFailure;  // why the last build of the halves failed, when the builder said

  bool FullWing() const { return p1.wingChoice == kWholeWingMold; }
};

}  // namespace wingui
