// The project drawing's wing-plan layers: their names and colours, and the preparation of a
// drawing so that it holds all four base layers.
#pragma once

class CDisegno;
class CVessaCurves;

inline constexpr const char* kLayerPianta = "WING_PLAN";
inline constexpr const char* kLayerLineeRiferimento = "TEMP_REF_LINES";
inline constexpr const char* kLayerCentine = "RIBS";
inline constexpr const char* kLayerTipAngolati = "ANGLED_TIPS";
// Fill colour indexes of the panel outlines, and their transparency (percent).
inline constexpr int kColorePannelloSelezionato = 1;
inline constexpr int kColorePannelloPari = 3;
inline constexpr int kColorePannelloDispari = 2;
inline constexpr int kTrasparenzaPannelli = 90;
// Single-line labels centred on their insertion point.
inline constexpr int kAllineamentoEtichette = 11;

// Adds "WING_PLAN" (5), "TEMP_REF_LINES" (1), "RIBS" (5), "ANGLED_TIPS" (1) in this order.
void CreaLayerBase(CVessaCurves& container);
// Makes the container when missing, then the base layers.
void PreparaDisegnoPianta(CDisegno& drawing);
// 1 when the drawing holds the four layers, after adding them when one was missing; 0 without drawing.
int VerificaLayerBase(CDisegno* drawing);
