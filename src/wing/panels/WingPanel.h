// CPannello: one span-wise piece of the half wing between two airfoils: its planform (length, end
// positions of both edges and the edge and dihedral curves), its airfoils, thickness, dihedral and
// washout settings, its ribs, and the two end sections every rib section is interpolated from.
#pragma once
#include "drawing/element/CadElement.h"
#include "wing/airfoils/Profilo.h"
#include "wing/ribs/RibSection.h"
#include "wing/ribs/Ribs.h"

class CArrayPannelli;
class CProgetto;
namespace platform {
class IProgress;
}

namespace wing {

// Mode values of the dihedral and washout settings.
inline constexpr int kDihedralFromAngle = 0;
inline constexpr int kDihedralFromElevation = 1;
inline constexpr int kDihedralUndefined = 2;
inline constexpr int kWashoutGiven = 0;
inline constexpr int kWashoutInherited = 1;
inline constexpr int kWashoutTransitionAngle = 0;
inline constexpr int kWashoutTransitionDisplacement = 1;

}  // namespace wing

class CPannello {
 public:
  CPannello();
  virtual ~CPannello();
  CPannello(const CPannello&) = delete;
  CPannello& operator=(const CPannello&) = delete;

  // ---- Stored values (mm, radians).
  double LunghezzaMM = 0.0;
  int IS_WINGTIP = 0;
  double yTEFineMM = 0.0;
  double yLEFineMM = 250.0;
  CCadElement CurvaTE{0};      // root end to tip end
  CCadElement CurvaLE{0};      // tip end to root end
  CCadElement CurvaDiedro{0};  // (x, elevation) from the panel's start to its end
  CArrayCentine Centine{this};
  CProfilo ProfiloInizio, ProfiloFine;
  double SpessoreInizioTE = 0.0, SpessoreFineTE = 0.0;
  int PanelThicknessTransition = 0;
  int DiedroTipo = wing::kDihedralFromAngle;
  double DiedroAngolo = 0.0, DiedroElevazioneMM = 0.0;
  int WashoutTipoInizio = wing::kWashoutGiven;
  double WashoutAngoloInizio = 0.0;
  int WashoutTipoFine = wing::kWashoutGiven;
  double WashoutAngoloFine = 0.0;
  int WashoutTransition = wing::kWashoutTransitionAngle;
  double MaxTriangleLenghtMM = 10.0;
  CArrayCentine SezioniCentine{this};

  // ---- Chained values (CArrayPannelli::ConcatenaPannelli), never stored.
  double xStartMM = 0.0, xEndMM = 0.0;
  double chordStartMM = 0.0, chordEndMM = 0.0;
  double yTEStartMM = 0.0, yLEStartMM = 0.0;
  double elevationStartMM = 0.0, elevationEndMM = 0.0;

  CCadElement Contorno{0};
  double Area = 0.0;
  CSezioneCentina SezioneInizio, SezioneFine;
  CArrayPannelli* owner = nullptr;
  int Id = -1;

  CProgetto* GetProgetto() const;
  // The panel before this one in the chain, or null.
  CPannello* Previous() const;

  // ---- Planform and curves (WingPanelCurves.cpp).
  void CreaCurveDefault();
  void CreaCurveTip();
  void AggiornaCurve();
  void AdattaCurveBordi();
  void AdattaCurvaDiedro();
  void InclinaCurvaFine(CCadElement& curve, double dy);
  void InclinaCurvaInizio(CCadElement& curve, double dy);
  int ImpostaLunghezza(double lengthMM);
  void ScalaCurveX(double factor);
  void Sposta(double dx, double dy);
  void SpostaCurve(double dx, double dy);
  void SpostaLEFine(double d);
  void SpostaTEFine(double d);
  void SpostaLEInizio(double d);
  void SpostaTEInizio(double d);
  double FrecciaLE() const;
  double FrecciaTE() const;
  double Freccia25() const;
  double Freccia50() const;
  double GetCordaInizio() const { return yLEStartMM - yTEStartMM; }
  // Copies the stored values, curves, airfoils and rib definitions of other (not its Id).
  void CopyDefinition(const CPannello& other);

  // ---- Computations (WingPanelCompute.cpp), each 1 on success.
  int CalcolaDiedro(int i);
  int CalcolaSezioniEstremi(int i);
  int CompletaSezioniEstremi(int i);
  int CalcolaParametri(int i);
  // Washout (radians) at abscissa x; a negative chord asks the panel to measure it. False when
  // the trailing-edge displacement transition has no angle there (pivot fraction outside [0, 1),
  // no chord, or a sine beyond +-1).
  bool WashoutInX(double x, double chordMM, double& angle) const;
  bool CalcolaSezioni();
  // True when the edge curves stay apart by the minimal chord over the panel; otherwise shows
  // the panel's message and returns false.
  bool CheckEdges(int i) const;

  // ---- Rib sections (RibCompute.cpp).
  int CalcolaSezioniCentine(int i, platform::IProgress* progress);
  int CalcolaSezioneCentina(CCentina& rib, int index, int onlyAutomatic);
  int CalcolaParametriCentina(CCentina& rib);
  void RigeneraCentine();

 private:
  void FitCurve(CCadElement& curve, double rootY, double tipY);
};

// ---- Curve functions (CurveAtX.cpp). Curves run along x; points carry flag 1.
int ValoreCurvaInX(double x, CCadElement& curve, CPunto2D& out);
int PosizioneCurvaInX(double x, CCadElement& curve, int& segment, double& parameter, int& atStart, int& atEnd);
int AdattaCurvaAEstremi(CCadElement& reference, CCadElement& result, double x1, double x2);
double InterpolaLineare(double a, double b, double c, double d);
double LimitaValore(double value, double low, double high);
