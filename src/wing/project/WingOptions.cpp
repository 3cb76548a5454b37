// The process-wide wing options record (only the user-interface thread reads or changes it) and
// its keys in the settings file, in their fixed order.
#include "wing/project/WingOptions.h"

#include <climits>

#include "drawing/services/Services.h"

namespace {

COpzioniWing& Options() {
  static COpzioniWing options;
  return options;
}

struct RealKey {
  const char* key;
  double COpzioniWing::*field;
};

// The keys after NumPuntiInterpAngled whose missing value keeps the field's current value.
constexpr RealKey kKeptReals[] = {
    {"SparWebThicknessLessMM", &COpzioniWing::SparWebThicknessLessMM},
    {"SparWebWidthLessMM", &COpzioniWing::SparWebWidthLessMM},
    {"SparWebWidthMinMM", &COpzioniWing::SparWebWidthMinMM},
    {"HalfRibShorteningMM", &COpzioniWing::HalfRibShorteningMM},
    {"AreaMinimaDopoClipMMQ", &COpzioniWing::AreaMinimaDopoClipMMQ},
    {"AreaMinimaAlleggAutoMMQ", &COpzioniWing::AreaMinimaAlleggAutoMMQ},
    {"AreaMinimaSingoloAlleggAutoMMQ", &COpzioniWing::AreaMinimaSingoloAlleggAutoMMQ},
    {"AreaMinimaAlleggPerApplicareSparMMQ", &COpzioniWing::AreaMinimaAlleggPerApplicareSparMMQ},
    {"AltezzaPropostaBTEasysnapMM", &COpzioniWing::AltezzaPropostaBTEasysnapMM},
};
// The tolerances: a missing value gives the fixed default.
constexpr RealKey kTolerances[] = {
    {"TollMM", &COpzioniWing::TollMM},
    {"TollInch", &COpzioniWing::TollInch},
    {"TollMMTessellazione", &COpzioniWing::TollMMTessellazione},
    {"TollMMTessellazioneIsole", &COpzioniWing::TollMMTessellazioneIsole},
};

}  // namespace

const COpzioniWing& wing::GetWingOptions() { return Options(); }

void wing::SetWingOptions(const COpzioniWing& options) { Options() = options; }

void COpzioniWing::Load(IIniFile& ini) {
  const char* s = wing::kWingOptionsSection;
  PannelloMinimalLengthMM = ini.GetDouble(s, "PannelloMinimalLengthMM", PannelloMinimalLengthMM);
  PannelloMinimalChordMM = ini.GetDouble(s, "PannelloMinimalChordMM", PannelloMinimalChordMM);
  RisoluzionePreview3D = ini.GetInt(s, "RisoluzionePreview3D", RisoluzionePreview3D);
  NumPuntiInterpAngled = ini.GetInt(s, "NumPuntiInterpAngled", NumPuntiInterpAngled);
  for (const RealKey& k : kKeptReals) this->*k.field = ini.GetDouble(s, k.key, this->*k.field);
  static const COpzioniWing kDefaults;
  for (const RealKey& k : kTolerances) this->*k.field = ini.GetDouble(s, k.key, kDefaults.*k.field);
  if (TollMM <= wing::kMinToleranceMM) TollMM = wing::kMinToleranceMM;
  if (TollInch <= wing::kMinToleranceInch) TollInch = wing::kMinToleranceInch;
  // The angled tips take an even count: an odd one is raised (-3 becomes -2); the largest int,
  // which cannot be raised, is lowered instead.
  if (NumPuntiInterpAngled % 2 != 0) NumPuntiInterpAngled += NumPuntiInterpAngled < INT_MAX ? 1 : -1;
}

void COpzioniWing::Save(IIniFile& ini) const {
  const char* s = wing::kWingOptionsSection;
  ini.WriteDouble(s, "PannelloMinimalLengthMM", PannelloMinimalLengthMM);
  ini.WriteDouble(s, "PannelloMinimalChordMM", PannelloMinimalChordMM);
  ini.WriteInt(s, "RisoluzionePreview3D", RisoluzionePreview3D);
  ini.WriteInt(s, "NumPuntiInterpAngled", NumPuntiInterpAngled);
  for (const RealKey& k : kKeptReals) ini.WriteDouble(s, k.key, this->*k.field);
  for (const RealKey& k : kTolerances) ini.WriteDouble(s, k.key, this->*k.field);
}
