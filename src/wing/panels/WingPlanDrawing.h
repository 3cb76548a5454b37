// The project drawing's wing-plan layers: their names and colours, and the preparation of a
// drawing so that it holds all four base layers.
#pragma once

class CDisegno;
class CVessaCurves;

namespace wing {

inline constexpr const char* kPlanformLayer = "WING_PLAN";
inline constexpr const char* kReferenceLinesLayer = "TEMP_REF_LINES";
inline constexpr const char* kRibsLayer = "RIBS";
inline constexpr const char* kAngledTipsLayer = "ANGLED_TIPS";
// Fill colour indexes of the panel outlines, and their transparency (percent).
inline constexpr int kSelectedPanelColour = 1;
inline constexpr int kEvenPanelColour = 3;
inline constexpr int kOddPanelColour = 2;
inline constexpr int kPanelTransparency = 90;
// Single-line labels centred on their insertion point.
inline constexpr int kLabelAlignment = 11;

}  // namespace wing

// Adds "WING_PLAN" (5), "TEMP_REF_LINES" (1), "RIBS" (5), "ANGLED_TIPS" (1) in this order.
void CreaLayerBase(CVessaCurves& container);
// Makes the container when missing, then the base layers.
void PreparaDisegnoPianta(CDisegno& drawing);
// 1 when the drawing holds the four layers, after adding them when one was missing; 0 without drawing.
int VerificaLayerBase(CDisegno* drawing);
