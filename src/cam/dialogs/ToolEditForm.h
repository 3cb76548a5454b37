// The rules of the "Edit Tool" dialog without a window: which dimension edits a tool type shows,
// how the texts of the edits become the tool record and back (units, decimals, the edit with the
// focus left alone), the dependent dimensions kept consistent while the user types, the computed
// flute length, the rate labels and the checks of OK. The dialog only mirrors these texts.
#pragma once
#include <array>
#include <map>
#include <string>

#include "cam/tools/Tool.h"

namespace cam {

// Control ids of the dialog's edits and combos.
inline constexpr int kIdToolDescription = 1106;
inline constexpr int kIdToolType = 2169;
inline constexpr int kIdToolNumber = 1031;
inline constexpr int kIdToolUnits = 2171;
inline constexpr int kIdToolRateUnits = 2172;
inline constexpr int kIdToolNotes = 1149;
inline constexpr int kIdToolDiameter = 2173;
inline constexpr int kIdToolDimension1 = 2175;
inline constexpr int kIdToolDimension2 = 2176;
inline constexpr int kIdToolDimension3 = 2177;
inline constexpr int kIdToolDimension4 = 2178;
inline constexpr int kIdToolStepdown = 2174;
inline constexpr int kIdToolStepover = 2179;
inline constexpr int kIdToolSpindleSpeed = 2180;
inline constexpr int kIdToolFeedRate = 2181;
inline constexpr int kIdToolPlungeRate = 2182;
inline constexpr int kIdToolFeedLabel = 1059;
inline constexpr int kIdToolPlungeLabel = 1013;
inline constexpr std::array<int, 4> kToolDimensionIds{kIdToolDimension1, kIdToolDimension2, kIdToolDimension3,
                                                      kIdToolDimension4};

// The CTool field a dimension edit holds.
enum class ToolDimension {
  kNone,
  kTipRadius,
  kAngle,
  kFluteLength,
  kFlatRadius,
  kArcRadius,
  kInnerDiameter,
  kStep,
  kHeight,
  kMinorHeight
};

// One of the four dimension edits for a tool type.
struct ToolDimensionSlot {
  ToolDimension field = ToolDimension::kNone;  // kNone: the edit and its label are hidden
  const char* label = "";
  bool readOnly = false;  // shown disabled: the computed flute length
  bool IsAngle() const { return field == ToolDimension::kAngle; }
};

// The four dimension edits of a type (every slot hidden for 0, 1 and an unknown type).
std::array<ToolDimensionSlot, 4> ToolDimensionLayout(int type);

// Decimals of lengths in a tool unit and of rates in a rate unit.
int ToolLengthDecimals(int toolUnits);
int ToolRateDecimals(int rateUnits);
// The rate unit's name as the rate combo shows it ("mm/sec" ... "ft/min"); empty for another.
std::string RateUnitName(int rateUnits);

// The flute length of the engraving types 3 to 6 from D, A, R and F; for 3 the cone's length
// (unchanged when the half angle's tangent vanishes), for 4 to 6 the height where the flank meets
// the rim, 0 when it does not. Other types keep fluteLength.
double ComputedFluteLength(const CTool& tool);

// Outcome of OK.
struct ToolEditCheck {
  bool accepted = false;
  std::string error;                // shown with the error icon; the dialog stays open
  int focusId = 0;                  // the edit the error concerns
  bool askInvalidGeometry = false;  // the values pass but the tool has no profile: ask first
};

class ToolEditForm {
 public:
  // The tool being edited (the caller copies it in and out); a new record (type below 0) becomes
  // type 0. Lays out, sets decimals and labels and writes every edit.
  explicit ToolEditForm(const CTool& tool);

  const CTool& Tool() const { return tool_; }
  // The text each edit shows, by control id (the description, notes and number included).
  const std::string& Text(int id) const;
  std::string FeedLabel() const;
  std::string PlungeLabel() const;
  const std::array<ToolDimensionSlot, 4>& Layout() const { return layout_; }
  bool OkEnabled() const { return !tool_.name.empty(); }
  // The edit with the keyboard focus (0: none); it is never rewritten.
  void SetFocus(int id) { focus_ = id; }
  int Focus() const { return focus_; }

  // The user typed into an edit: geometry edits re-derive the dependent dimensions and rewrite
  // the other edits; machining edits only update the record; the description enables OK.
  void TextChanged(int id, const std::string& text);
  void TypeSelected(int type);
  void ToolUnitsSelected(int units);
  void RateUnitsSelected(int units);
  // Reads the edits, then runs the checks in their order.
  ToolEditCheck Check();
  // True when the tool draws a profile (the picture is not empty).
  bool HasProfile() const;

 private:
  void ReadControls();
  void Refresh();
  void ApplyDependentRules();
  void Put(int id, double value, int decimals);
  double Number(int id) const;
  double* FieldOf(ToolDimension field);

  CTool tool_;
  std::map<int, std::string> texts_;
  std::array<ToolDimensionSlot, 4> layout_{};
  int focus_ = 0;
  int lengthDecimals_ = 2;
  int rateDecimals_ = 3;
};

}  // namespace cam
