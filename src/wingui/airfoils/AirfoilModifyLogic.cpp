// The airfoil modification window's decisions (see AirfoilModifyLogic.h): measuring, the limits
// of the targets, display factor and texts, the changed airfoil, its preview and its copies.
#include "wingui/airfoils/AirfoilModifyLogic.h"

#include <algorithm>
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "platform/strings/Text.h"
#include "settings/options/UnitaMisura.h"
#include "wing/project/Progetto.h"

namespace wingui {

// The nose radius's up-down starts at 0.01 of the chord although a typed radius may go down to 0.001.
const std::array<ParameterLimits, kAirfoilParameterCount> kParameterLimits{{
    {0.005, 0.75, 0.005, 0.75, 1.0, 10.0},  // max thickness
    {0.05, 0.95, 0.05, 0.95, 1.0, 10.0},    // its position
    {0.0, 0.5, 0.0, 0.5, 0.2, 1.0},         // max camber
    {0.05, 0.95, 0.05, 0.95, 1.0, 10.0},    // its position
    {0.001, 0.25, 0.01, 0.25, 1.0, 10.0},   // nose radius
    {0.0, 0.25, 0.0, 0.25, 1.0, 10.0},      // trailing-edge thickness
}};

namespace {
// Turns a chord fraction into percent: 0.12 is shown as 12.000.
constexpr double kPercent = 100.0;
constexpr int kValueDecimals = 3;
constexpr int kChordDecimalsMM = 2;
constexpr int kInchChordDecimals = 3;
// Span fractions of the preview panel's two sections.
constexpr double kPanelStart = 0.0;
constexpr double kPanelEnd = 1.0;

// The outputs are passed in the order thickness, camber, nose radius, trailing edge, each landing
// in its own AirfoilParameter slot. Below the threshold the camber becomes exactly 0, so
// EditableCamber answers false.
AirfoilValues Measure(const CProfilo& airfoil) {
  // Measuring re-samples the record it works on: a copy keeps the given airfoil as it came.
  CProfilo scratch = airfoil;
  AirfoilValues v{};
  scratch.CalcolaParametriGeometrici(v[kMaxThickness], v[kThicknessPosition], v[kCamberMax], v[kCamberPosition],
                                     v[kNoseRadius], v[kTrailingEdgeParam]);
  if (v[kCamberMax] < AirfoilModifyLogic::kCamberNull) {
    v[kCamberMax] = 0.0;
    v[kCamberPosition] = v[kThicknessPosition];
  }
  return v;
}

// The colour is set on the element just appended, the last in the container, and not on the
// section's own outline.
void AddOutlines(CVessaCurves& container, const CSezioneCentina& section, int colour) {
  for (const CCadElement* outline : {&section.upperOutline, &section.lowerOutline}) {
    container.AddCopy(*outline, nullptr, CVessaCurves::kCurrentLayer);
    container.GetAt(container.GetSize() - 1)->SetColor(static_cast<std::int16_t>(colour));
  }
}
}  // namespace

// targets_ is copied from measured_, which works because measured_ is declared first. A units
// object passed in is not owned and must outlive this one.
AirfoilModifyLogic::AirfoilModifyLogic(const CProfilo& given, double chordMM, const CUnitaMisura* units)
    : given_(given),
      modified_(given),
      chordMM_(chordMM),
      units_(units),
      measured_(Measure(given)),
      targets_(measured_) {
  if (!units_) {
    millimetres_ = std::make_unique<CUnitaMisura>();
    millimetres_->SetCode(kUnitMillimetres);
    units_ = millimetres_.get();
  }
}

// Defined here because the header only forward-declares CProgetto and CUnitaMisura, and the
// unique_ptr members need the complete types to delete them.
AirfoilModifyLogic::~AirfoilModifyLogic() = default;

// At a chord of 254 mm the fraction 0.12 shows as 12.000 in percent, 30.480 in millimetres and
// 1.200 in inches.
double AirfoilModifyLogic::Factor() const {
  if (percent_) return kPercent;
  return units_->IsInches() ? chordMM_ / kMillimetresPerInch : chordMM_;
}

std::string AirfoilModifyLogic::UnitText() const { return percent_ ? "%" : units_->GetUnitAbbrev(); }

std::string AirfoilModifyLogic::ChordText() const {
  return units_->FormatLength(chordMM_, kChordDecimalsMM, kInchChordDecimals);
}

std::string AirfoilModifyLogic::ValueText(double fraction) const {
  return platform::FormatFixed(std::fabs(fraction * Factor()), kValueDecimals);
}

// A zero chord in length mode makes the factor 0; the target then takes its lower limit instead of
// a division by zero. At a 200 mm chord, a typed thickness of 180 gives 0.9 and is clamped to
// 0.75.
void AirfoilModifyLogic::ReadTarget(int parameter, double shown) {
  const ParameterLimits& l = kParameterLimits[parameter];
  const double factor = Factor();
  const double fraction = factor != 0.0 ? shown / factor : l.minValue;
  targets_[parameter] = std::clamp(fraction, l.minValue, l.maxValue);
}

void AirfoilModifyLogic::ReadTargetText(int parameter, const std::string& text) {
  // In percent mode a target of 0.1234567 shows as 12.346; reading that back would change it to
  // 0.12346.
  if (text == ValueText(targets_[parameter])) return;
  app::EditLogic edit(app::EditKind::NumberPos);
  edit.SetText(text);
  ReadTarget(parameter, edit.GetNumber());
}

app::SpinResult AirfoilModifyLogic::Spin(int parameter, app::EditLogic& edit, int delta, bool shift) {
  const ParameterLimits& l = kParameterLimits[parameter];
  const double factor = Factor();
  // Only the range is scaled by the factor; the steps are already in display units. For the nose
  // radius in percent mode the range is 1 to 25, with a step of 1, or 10 with Shift.
  const app::SpinResult result = edit.Spin(delta, l.passo, l.stepShift, l.spinMin * factor, l.spinMax * factor, shift);
  if (result.changed) ReadTarget(parameter, edit.GetNumber());
  return result;
}

bool AirfoilModifyLogic::Edit() {
  // Each edit starts from the given airfoil, so repeated previews do not pile up changes. It also
  // drops the name SaveDat gave the changed airfoil.
  modified_ = given_;
  const AirfoilValues& t = targets_;
  const bool done = modified_.ModificaGeometria(t[kMaxThickness], t[kThicknessPosition], t[kCamberMax],
                                                t[kCamberPosition], t[kNoseRadius], t[kTrailingEdgeParam]);
  // The record's stored thickness and camber describe the changed shape, not the given one.
  modified_.CalcolaSpessoreECamber();
  return done;
}

// The scratch project is made on first use and kept for later previews. The container is emptied
// before the panel check, so a failure does not leave an older preview behind.
bool AirfoilModifyLogic::ComposePreview(CVessaCurves& container) {
  if (!scratch_) {
    scratch_ = std::make_unique<CProgetto>();
    scratch_->CreaPannelliDefault();
  }
  CPannello* panel = scratch_->Pannelli.GetAt(0);
  container.RemoveAll();
  if (!panel) return false;
  panel->ProfiloInizio = given_;
  // CreaContorni runs only if the section was created. The two ends are tested separately, so one
  // can still be drawn when the other fails.
  panel->ProfiloFine = modified_;
  const bool start = panel->SezioneInizio.CreaDaProfilo(panel->ProfiloInizio, chordMM_, kPanelStart) &&
                     panel->SezioneInizio.CreaContorni();
  const bool end =
      panel->SezioneFine.CreaDaProfilo(panel->ProfiloFine, chordMM_, kPanelEnd) && panel->SezioneFine.CreaContorni();
  if (start) AddOutlines(container, panel->SezioneInizio, kDatumColour);
  if (end) AddOutlines(container, panel->SezioneFine, kModifiedColour);
  return start && end;
}

// The size check comes first because the unsigned subtraction would wrap for a name shorter than
// the suffix. "Wing" becomes "Wing-Mod", and "Wing-Mod" stays as it is.
std::string AirfoilModifyLogic::WithModSuffix(const std::string& name) {
  const std::string suffix = kSuffixMod;
  const bool ends =
      name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  return ends ? name : name + suffix;
}

// The new name stays on the changed airfoil until the next Edit: saving to "root.dat" names it
// "root".
bool AirfoilModifyLogic::SaveDat(const std::filesystem::path& path) {
  modified_.name_ = path.stem().string();
  return modified_.EsportaDat(path, true);
}

// Edit runs first, so the suffix goes on the given airfoil's name even after a SaveDat renamed the
// changed one.
void AirfoilModifyLogic::ApplyA(CProfilo& caller) {
  Edit();
  caller = modified_;
  caller.name_ = WithModSuffix(caller.name_);
}

}  // namespace wingui
