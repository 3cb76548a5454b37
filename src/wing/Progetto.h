// CProgetto, the model of one wing project: the values its wing is built from and the panel
// chain. The wizard sheet, the project folder and the settings file build on this record.
#pragma once
#include "wing/PanelChain.h"

class CProgetto {
 public:
  CProgetto() : Pannelli(this) {}
  virtual ~CProgetto() = default;
  CProgetto(const CProgetto&) = delete;
  CProgetto& operator=(const CProgetto&) = delete;

  double LunghezzaMM = 1000.0;         // half-wing span = sum of the panel lengths
  double DistanzaFraSemialiMM = 0.0;   // gap between the half wings at the root
  double CordaRootMM = 250.0;
  int NumPannelli = 1;                 // real panels of the default generation
  int HaWingTip = 1;
  double LunghezzaWingTipMM = 50.0;
  CArrayPannelli Pannelli;
  int RibsInterpolationType = 0;
  int TEThicknessType = 0;             // 1 applies each rib's interpolated trailing-edge thickness
  double WashoutApplicationPerc = 0.25;
  int NumPuntiProfilo = 100;           // points per surface of a rib section (made even)
  int PuntiProfiloTriplicati = 1;      // sections use three times as many points
  int PannelliCreati = 0;

  // Default panels from the span, count, root chord and tip (only when there is none); 1.
  int CreaPannelliDefault();
  // 0 without panels; 1 with nothing done for a change below 0.1 mm; else sets the root chord.
  int ImpostaCordaRoot(double chordMM);
  // A final wing tip without airfoils takes the end airfoil of the panel before it.
  void CompletaProfiliTip();
  // Every panel gets two ribs of thickness 0, at its start and at its end.
  void ReimpostaCentine();
};
