// The mold wizard's first two pages without windows: the settings remembered between runs (so an
// unchanged page reuses what it made), the enabling rules of the cutting-plane page and of the
// trailing-edge options, the steps that make and discard the cutting lines and the mold halves,
// and where the preview shows the two halves side by side (the holes and export pages use it too).
#pragma once
#include <functional>
#include <string>

#include "drawing/values/Matrice.h"
#include "kernel/Tolerance.h"
#include "wing/geometry3d/Box3D.h"
#include "wingui/mold/MoldWizardState.h"

namespace wingui {

// ---- Remembered settings: the ones the current cutting lines and mold halves were made with,
// ---- kept for the whole program run and shared by every run of the wizard. Every field starts
// ---- at -1, which no setting matches, so the first comparison always finds a change.
struct Page1Memory {
  int wingChoice = -1, moldType = -1, rootLine = -1, tipLine = -1;
  double extrusionA = -1.0, extrusionB = -1.0;
};
struct Page2Memory {
  int shape = -1;
  double offset = -1.0, heightA = -1.0, heightB = -1.0;
  double left = -1.0, right = -1.0, bottom = -1.0, top = -1.0;
  int keepTrailingEdgeZero = -1, applyToTipPanel = -1, rootChamfer = -1, tipChamfer = -1;
  double insideOffset = -1.0;
};
Page1Memory& Memory1();
Page2Memory& Memory2();
// Both back to "nothing remembered" (tests start from a fresh program run).
void ResetMemories();

// Lengths closer than this are equal.
inline constexpr double kToll = tolerance::kZeroLength;
// True when the settings differ from the remembered ones: the choices exactly, the extrusions by
// more than kToll.
bool Page1Differs(const Page1Settings& s, const Page1Memory& r);
// Shape, lengths (beyond kToll) and keep-zero; the trailing-edge sub-options (apply to tip, both
// chamfers, inside offset) only while keep-zero is on. The minimum heights never count.
bool Page2Differs(const Page2Settings& s, const Page2Memory& r);

// Told whenever the mold halves (and so the holed halves) are discarded: the pages that show or
// derive from them forget what they hold. May be empty.
using DeletedMoldWarning = std::function<void()>;

// The mold halves and the holed halves emptied, then the notice.
void ClearMolds(MoldWizardStatus& s, const DeletedMoldWarning& notice = {});
// The project's cutting outline reset to no geometry, then ClearMolds.
void ResetCuttingLines(MoldWizardStatus& s, const DeletedMoldWarning& notice = {});
// True when the cutting outline holds geometry (the cutting lines are current).
bool HasCutLines(const CProgetto& project);

// Cutting-plane page: on a change of its settings the cutting lines and halves are discarded;
// then the settings are remembered. True when they had changed.
bool CheckSettingsChanged1(MoldWizardStatus& s, const DeletedMoldWarning& notice = {});
// How ComputeCuttingLines went.
enum class LineOutcome { Reused, Computed, Failed };
// Reuses current lines; else computes them (the combo indexes go to the project unchanged) and
// cuts the skins for the molds; on failure the cutting outline is reset.
LineOutcome ComputeCuttingLines(MoldWizardStatus& s);

// Mold-shape page: each of the seven lengths below 1.0 becomes 1.0 (what ReadValues keeps).
void LimitLengths(Page2Settings& p2);
// On activation a height not set (negative) takes its minimum.
void SetMinHeights(Page2Settings& p2);
// On a change of the page's settings the halves are discarded; then they are remembered.
bool CheckSettingsChanged2(MoldWizardStatus& s, const DeletedMoldWarning& notice = {});
// How BuildMolds went.
enum class MoldOutcome { Current, Built, Failed };
// The change check, then: both halves holding a part are current; an empty wing surface fails;
// else the box or shaped halves are built from the settings (no holes).
MoldOutcome BuildMolds(MoldWizardStatus& s, const DeletedMoldWarning& notice = {});

// The message of a failed step (cutting lines or halves): the settings problem, followed by the
// angled-end settings of the angled tips page that are on, each named with its angle, so that the
// user knows which setting to change. A reason the builder of the halves gave stands alone.
std::string MoldFailureText(const CProgetto* project, const std::string& builderReason = {});

// ---- Enabling rules.
struct Page1ControlStatus {
  bool fullWingEnabled = true;     // radio 1764
  bool rootLineShown = true;       // static 1829, combo 1765
  bool tipLineShown = true;        // static 1022, combo 1766
  int wingChoice = kHalfWingMold;  // the choice after a refused full wing fell back
  std::string fullWingRefusal;     // why the full wing is not offered (its tooltip), empty when it is
};
// The full wing only when the root has no angled cut and the half wings are at most kToll apart;
// root line hidden for a full wing; tip line only when the last panel's tip chord is at least
// kToll.
Page1ControlStatus Page1Rule(const CProgetto& project, int wingChoice);

struct TrailingEdgeControlStatus {
  bool applies = false;  // false: the project has no panel, nothing changes
  bool tipChamfer = false, rootChamfer = false, applyToTip = false, insideOffset = false;
};
// Keep-zero on: tip combo, root combo for a half wing only, 1731 only when the last panel is a
// wing tip, inside offset. Off: all four disabled.
TrailingEdgeControlStatus TrailingEdgeRule(const CProgetto& project, bool keepZero, bool fullWing);

// ---- Where the preview shows the halves (display only): both from x = 0, A beyond y = 10, B
// ---- beyond y = -10, both from z = 0; the half on top for the mold type (A for a positive mold,
// ---- B for a negative one) turned over about the X-parallel axis through its box centre.
struct MoldLayout {
  CMatrice3D placementA, placementB;  // for every mesh of that half (CMesh3D::placement_)
  // The scene's box: min x, max x, min y, max y, min z, max z; x 0..width of A, y -(depth of A)
  // - 10 .. depth of A, z 0..height of A.
  double box[6] = {0, 0, 0, 0, 0, 0};
  double centre[3] = {0, 0, 0};
};
// From the halves' boxes as built (CStlFile::parts_.GetBox()).
MoldLayout ComputeLayout(const CBox3D& boxA, const CBox3D& boxB, int moldType);

// The preview's name of part index (from 0) of the half with that letter: "Mold A", and
// "Mold A - 1", "Mold A - 2"... when the half has more than one part.
std::string MoldPartName(char letter, int index, int count);

}  // namespace wingui
