// What the airfoil modification window decides, without a window: the six measured parameters of
// an airfoil (thickness, camber, their positions, nose radius, trailing-edge thickness), targets
// read and clamped in chord fractions, shown in percent or in the user's unit at the chord, the
// up-down steps, the changed airfoil, its blue-over-red preview, the ".dat" copy and the "-Mod" name.
#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/controls/EditLogic.h"
#include "kernel/Tolerance.h"
#include "wing/airfoils/Profilo.h"

class CProgetto;
class CUnitaMisura;
class CVessaCurves;

namespace wingui {

// The six parameters, in the order of the window's rows.
enum AirfoilParameter {
  kMaxThickness,
  kThicknessPosition,
  kCamberMax,
  kCamberPosition,
  kNoseRadius,
  kTrailingEdgeParam,
  kAirfoilParameterCount
};

// Chord fractions a typed target is clamped to, the up-down range (times the display factor),
// and the up-down steps (without and with Shift) in display units.
struct ParameterLimits {
  double minValue, maxValue;
  double spinMin, spinMax;
  double passo, stepShift;
};
extern const std::array<ParameterLimits, kAirfoilParameterCount> kParameterLimits;

using AirfoilValues = std::array<double, kAirfoilParameterCount>;

class AirfoilModifyLogic {
 public:
  static constexpr const char* kSuffixMod = "-Mod";
  // Below this a camber counts as none: the airfoil is symmetric.
  static constexpr double kCamberNull = tolerance::kZeroFactor;
  // Palette colours of the preview: the given airfoil and the changed one.
  static constexpr int kDatumColour = 5;
  static constexpr int kModifiedColour = 1;

  // Measures a copy of the given airfoil (a symmetric one gets camber 0 at the thickness
  // position) and starts with the targets equal to the measures. units: the display unit
  // (null: millimetres).
  AirfoilModifyLogic(const CProfilo& given, double chordMM, const CUnitaMisura* units);
  ~AirfoilModifyLogic();
  AirfoilModifyLogic(const AirfoilModifyLogic&) = delete;
  AirfoilModifyLogic& operator=(const AirfoilModifyLogic&) = delete;

  const AirfoilValues& Measured() const { return measured_; }
  const AirfoilValues& Targets() const { return targets_; }
  // The camber targets can be edited only for a cambered airfoil.
  bool EditableCamber() const { return measured_[kCamberMax] > kCamberNull; }

  // Percent mode: values in percent of the chord; else lengths at the chord in the user's unit.
  bool Percentage() const { return percent_; }
  void SetPercentage(bool percent) { percent_ = percent; }
  // 100 in percent mode, else the chord in the display unit.
  double Factor() const;
  // "%" in percent mode, else the unit's short name.
  std::string UnitText() const;
  // The chord in the display unit with the unit (2 decimals in mm, 3 in inches).
  std::string ChordText() const;
  // A value as its edit shows it: |value x factor| with 3 decimals.
  std::string ValueText(double fraction) const;

  // A target typed in display units: divided by the factor and clamped to its limits.
  void ReadTarget(int parameter, double shown);
  // The text of a target's edit: a text still equal to the one the target shows keeps the target
  // as it is (3 shown decimals must not turn an untouched value into a change); any other text is
  // read with the number edits' rules.
  void ReadTargetText(int parameter, const std::string& text);
  // Targets := measures.
  void Reimposta() { targets_ = measured_; }
  // One up-down step on the edit holding the target (its text is the value shown): clamped to
  // the up-down range; the target is read again when the text changed.
  app::SpinResult Spin(int parameter, app::EditLogic& edit, int delta, bool shift);

  // The changed airfoil := the given one changed to the targets, its stored thickness and camber
  // measured again. False, the changed airfoil as given, when a change cannot be made.
  bool Edit();
  const CProfilo& Datum() const { return given_; }
  const CProfilo& Modificato() const { return modified_; }

  // The preview: the given airfoil's section outlines (blue) and the changed one's (red) at the
  // chord replace the container's elements. False when a section could not be built.
  bool ComposePreview(CVessaCurves& container);

  // The name with "-Mod" appended unless it already ends so.
  static std::string WithModSuffix(const std::string& name);
  // The proposed file name of the ".dat" copy.
  std::string NomeFileDat() const { return WithModSuffix(given_.name_) + ".dat"; }
  // Writes the changed airfoil as last made, re-panelled, named after the file (its base name).
  // False, with the file message shown, when the file cannot be written.
  bool SaveDat(const std::filesystem::path& path);
  // OK: the airfoil changed to the targets once more, copied whole into the caller's record, with
  // "-Mod" added to its name once.
  void ApplyA(CProfilo& caller);

 private:
  CProfilo given_;
  CProfilo modified_;
  double chordMM_;
  const CUnitaMisura* units_;  // never null: millimetres_ when none was given
  std::unique_ptr<CUnitaMisura> millimetres_;
  bool percent_ = false;
  AirfoilValues measured_{};
  AirfoilValues targets_{};
  std::unique_ptr<CProgetto> scratch_;  // one default panel whose end sections draw the preview
};

}  // namespace wingui
