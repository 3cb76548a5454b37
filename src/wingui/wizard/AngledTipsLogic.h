// What the wizard's angled tips page does to the project, without a window: the four optional
// cut angles of the root and tip sections shown in degrees, read back in radians within their
// limits, the rows a wing tip disables, and Apply, which recomputes the cutting outlines and
// redraws them on the wing plan. The page remembers what its controls showed, so values typed
// but not applied are recognised when the page is left.
#pragma once
#include <array>
#include <numbers>

class CProgetto;

namespace wingui {

// Template ids of the page's controls.
inline constexpr int kIdApplyRootVert = 1730;
inline constexpr int kIdApplyRootHoriz = 1731;
inline constexpr int kIdApplyTipVert = 1732;
inline constexpr int kIdApplyTipHoriz = 1733;
inline constexpr int kIdRootVertAngle = 1760;
inline constexpr int kIdRootHorizAngle = 1761;
inline constexpr int kIdTipVertAngle = 1762;
inline constexpr int kIdTipHorizAngle = 1763;
inline constexpr int kIdApplyAngles = 1026;
inline constexpr int kIdPreview3DTip = 1374;

// The four rows, in the project's order.
enum AngleRow { kRootVertical = 0, kRootHorizontal = 1, kTipVertical = 2, kTipHorizontal = 3, kAngleRowCount = 4 };
inline constexpr std::array<int, kAngleRowCount> kIdCheckAngle = {kIdApplyRootVert, kIdApplyRootHoriz, kIdApplyTipVert,
                                                                  kIdApplyTipHoriz};
inline constexpr std::array<int, kAngleRowCount> kIdEditAngle = {kIdRootVertAngle, kIdRootHorizAngle, kIdTipVertAngle,
                                                                 kIdTipHorizAngle};
// Decimals of the degree edits.
inline constexpr int kAngleDecimals = 2;
// The limits of a cut angle either side of square (radians): a vertical cut leans at most 60
// degrees, a horizontal one at most 45.
inline constexpr double kVerticalMax = std::numbers::pi / 3.0;
inline constexpr double kHorizontalMax = std::numbers::pi / 4.0;

// The rows as the controls hold them: apply switches and angles in degrees.
struct AngleValues {
  std::array<bool, kAngleRowCount> apply{};
  std::array<double, kAngleRowCount> degrees{};
  bool operator==(const AngleValues&) const = default;
};

struct AngleEnabling {
  std::array<bool, kAngleRowCount> check{};
  std::array<bool, kAngleRowCount> edit{};
  bool operator==(const AngleEnabling&) const = default;
};

class AngledTipsLogic {
 public:
  explicit AngledTipsLogic(CProgetto& project);

  // The last panel is a wing tip: the tip rows are then off and disabled.
  bool HaWingTip() const;
  // The values to show: the project's, in degrees; with a wing tip the tip switches are cleared
  // in the project first.
  AngleValues Values();
  // Each switch is enabled unless it is a tip row and the wing has a wing tip; an edit is enabled
  // when its switch is enabled and on.
  AngleEnabling Enabling(const AngleValues& shown) const;
  // The controls' values into the project: degrees to radians, vertical angles within +-60 and
  // horizontal ones within +-45 degrees.
  void Leggi(const AngleValues& shown);
  // Apply: Leggi, then the cutting outlines are computed again and drawn on the wing plan's
  // angled-tips layer; the values become the applied ones. 1 when every asked-for outline was
  // made.
  int Applica(const AngleValues& shown);
  // The outlines computed and drawn from the project's angles as they stand.
  int UpdateCuts();

  // What the controls hold after the page showed the project or applied: the base that tells
  // typed values from applied ones.
  void SetApplied(const AngleValues& shown) { applied_ = shown; }
  bool NotApplied(const AngleValues& shown) const { return !(shown == applied_); }

 private:
  CProgetto& project_;
  AngleValues applied_;
};

}  // namespace wingui
