// The choices of the two small settings dialogs, without a window: how an edit of one panel value
// on the wing plan page spreads to the rest of the wing, and how wing panels are written as DXF
// polylines. Both live in the per-user settings file.
#pragma once

class IIniFile;

namespace wingui {

inline constexpr const char* kPanelRuleSection = "HowToApplyPanelSettings";
inline constexpr const char* kDxfSection = "DXF";

// The four apply rules, each the index of a radio button of its group (first button 0). The
// values are the modes the panel operations take: length kLunghezza*, edges kSpostaFine*, chord
// kCordaMuove*.
struct PanelRules {
  int length = 1;  // keep the half-wing span, adjust the next panels
  int leadingEdge = 0;
  int chord = 0;
  int trailingEdge = 0;

  // Reads the four keys; a missing key keeps its default.
  void Leggi(IIniFile& ini);
  void Scrivi(IIniFile& ini) const;
};

// Polyline types of the DXF output.
inline constexpr int kAllPolylines = 0;      // every vertex, full precision
inline constexpr int kArcPolylines = 1;      // lines turned into arcs and circles
inline constexpr int kReducedPolylines = 2;  // fewer vertices
inline constexpr double kOptimizationErrorMM = 0.2;
// Decimals the tolerance edits show, in either unit.
inline constexpr int kToleranceDecimals = 4;

struct DxfOptions {
  int polylineType = kAllPolylines;
  double arcErrorMM = kOptimizationErrorMM;
  double vertexErrorMM = kOptimizationErrorMM;

  void Leggi(IIniFile& ini);
  // The tolerances go in as their absolute values: a tolerance has no sign.
  void Scrivi(IIniFile& ini);
};

// Which tolerance edit a polyline type lets the user change.
struct ToleranceEditsEnabled {
  bool arcError = false;
  bool vertexError = false;
};
ToleranceEditsEnabled EnableTolerances(int polylineType);

}  // namespace wingui
