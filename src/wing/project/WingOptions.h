// The wing options (COpzioniWing): minimal panel sizes, the 3-D preview resolution, the angled
// tips' interpolation points, spar-web and rib-shortening sizes, lightening-hole area thresholds,
// the proposed trailing-edge height and the tolerances of the wing and tessellation code.
// One process-wide record, loaded from "OpzioniWing" of the settings file at start-up.
#pragma once

class IIniFile;

namespace wing {

inline constexpr const char* kWingOptionsSection = "OpzioniWing";
// Smallest tolerances the wing code works with: a smaller (or equal) value in the file is raised.
inline constexpr double kMinToleranceMM = 0.01;
inline constexpr double kMinToleranceInch = 0.0005;

}  // namespace wing

// Lengths in millimetres (MM), areas in square millimetres (MMQ), TollInch in inches.
struct COpzioniWing {
  COpzioniWing() = default;
  virtual ~COpzioniWing() = default;
  COpzioniWing(const COpzioniWing&) = default;
  COpzioniWing& operator=(const COpzioniWing&) = default;

  // Every field back to its default.
  void SetDefaults() { *this = COpzioniWing(); }
  // Reads every key in order: a missing key keeps the current value, except the four tolerances,
  // which take their defaults. Then TollMM and TollInch are raised to their minimum when not
  // above it, and an odd NumPuntiInterpAngled is raised by one.
  void Load(IIniFile& ini);
  // Writes every key in the same order (integers "%i", reals "%.8lf").
  void Save(IIniFile& ini) const;

  double PannelloMinimalLengthMM = 10.0;
  double PannelloMinimalChordMM = 10.0;
  int RisoluzionePreview3D = 2;
  int NumPuntiInterpAngled = 200;
  double SparWebThicknessLessMM = 1.0;
  double SparWebWidthLessMM = 2.0;
  double SparWebWidthMinMM = 2.0;
  double HalfRibShorteningMM = 0.5;
  double AreaMinimaDopoClipMMQ = 25.0;
  double AreaMinimaAlleggAutoMMQ = 25.0;
  double AreaMinimaSingoloAlleggAutoMMQ = 10.0;
  double AreaMinimaAlleggPerApplicareSparMMQ = 50.0;
  double AltezzaPropostaBTEasysnapMM = 8.0;
  double TollMM = 0.02;
  double TollInch = 0.001;
  double TollMMTessellazione = 0.05;
  double TollMMTessellazioneIsole = 0.1;
};

namespace wing {

// The current options (defaults until someone sets them).
const COpzioniWing& GetWingOptions();
void SetWingOptions(const COpzioniWing& options);

}  // namespace wing
