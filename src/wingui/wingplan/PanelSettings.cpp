// The apply rules of the panel edits and the DXF output optimisations in the per-user settings
// file (see PanelSettings.h).
#include "wingui/wingplan/PanelSettings.h"

#include <cmath>

#include "drawing/services/Services.h"

namespace wingui {

namespace {
// Moves the panel edit rules and the DXF output options between their structs and a settings
// object, one key per field. It also derives from the polyline type which tolerance can be edited.
constexpr const char* kLengthKey = "TipoModLength";
constexpr const char* kLeadingEdgeKey = "TipoModLE";
constexpr const char* kChordKey = "TipoModChord";
constexpr const char* kTrailingEdgeKey = "TipoModTE";
constexpr const char* kTypeKey = "TipoPolilinee";
constexpr const char* kArcKey = "ErrOttArchi";
constexpr const char* kVertexKey = "ErrOttVertici";
}  // namespace

// Each field's current value is passed as the fallback, so on a struct already filled a missing
// key keeps what it holds.
void PanelRules::Leggi(IIniFile& ini) {
  length = ini.GetInt(kPanelRuleSection, kLengthKey, length);
  leadingEdge = ini.GetInt(kPanelRuleSection, kLeadingEdgeKey, leadingEdge);
  chord = ini.GetInt(kPanelRuleSection, kChordKey, chord);
  trailingEdge = ini.GetInt(kPanelRuleSection, kTrailingEdgeKey, trailingEdge);
}

void PanelRules::Scrivi(IIniFile& ini) const {
  ini.WriteInt(kPanelRuleSection, kLengthKey, length);
  ini.WriteInt(kPanelRuleSection, kLeadingEdgeKey, leadingEdge);
  ini.WriteInt(kPanelRuleSection, kChordKey, chord);
  ini.WriteInt(kPanelRuleSection, kTrailingEdgeKey, trailingEdge);
}

void DxfOptions::Leggi(IIniFile& ini) {
  polylineType = ini.GetInt(kDxfSection, kTypeKey, polylineType);
  arcErrorMM = ini.GetDouble(kDxfSection, kArcKey, arcErrorMM);
  vertexErrorMM = ini.GetDouble(kDxfSection, kVertexKey, vertexErrorMM);
}

// Not const, because the fields themselves lose their sign: -0.2 becomes 0.2 in the caller's
// struct as well as in the file.
void DxfOptions::Scrivi(IIniFile& ini) {
  arcErrorMM = std::fabs(arcErrorMM);
  vertexErrorMM = std::fabs(vertexErrorMM);
  ini.WriteInt(kDxfSection, kTypeKey, polylineType);
  ini.WriteDouble(kDxfSection, kArcKey, arcErrorMM);
  ini.WriteDouble(kDxfSection, kVertexKey, vertexErrorMM);
}

// Type 1 gives {true, false} and type 2 {false, true}. Type 0, or the -1 of a button group with
// nothing checked, disables both.
ToleranceEditsEnabled EnableTolerances(int polylineType) {
  return {polylineType == kArcPolylines, polylineType == kReducedPolylines};
}

}  // namespace wingui
