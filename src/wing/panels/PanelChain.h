// CArrayPannelli: the panels of a half wing chained along the span, root first, with every
// planform edit the wizard pages offer (end points, lengths, end chords, sweeps, join, split) and
// the rib computation of the whole wing. After every edit the chain is recomputed and refitted.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "wing/panels/WingPanel.h"

class CProgetto;
namespace platform {
class IProgress;
}

namespace wing {

// Modes of the length change and of the end-point moves.
inline constexpr int kLengthMoving = 0;
inline constexpr int kLengthCompensatesAfter = 1;
inline constexpr int kLengthCompensatesBefore = 2;
inline constexpr int kMoveWholeEnd = 0;
inline constexpr int kMoveEndEdgeOnly = 1;
// Which edge an end-chord change moves.
inline constexpr int kChordMovesTE = 0;
inline constexpr int kChordMovesLE = 1;
inline constexpr int kChordMovesBoth = 2;
// Target values closer than this (mm) to the current one are no change.
inline constexpr double kMinChangeMM = 0.1;

}  // namespace wing

class CArrayPannelli {
 public:
  explicit CArrayPannelli(CProgetto* project = nullptr) : project_(project) {}
  ~CArrayPannelli();
  CArrayPannelli(const CArrayPannelli&) = delete;
  CArrayPannelli& operator=(const CArrayPannelli&) = delete;

  int GetSize() const { return static_cast<int>(panels_.size()); }
  CPannello* GetAt(int i) const;
  CPannello* operator[](int i) const { return GetAt(i); }
  int IndexOf(const CPannello* panel) const;
  CProgetto* GetProgetto() const { return project_; }
  void SetProject(CProgetto* project) { project_ = project; }

  // ---- Bookkeeping (PanelChain.cpp).
  CPannello* NuovoPannello();
  CPannello* InserisciPannello(int index);
  void Rimuovi(int index);
  void RemoveAll() { panels_.clear(); }
  void Copia(const CArrayPannelli& other);
  void CopiaCentine(const CArrayPannelli& other);
  CPannello* UltimoPannelloReale() const;
  int LastRealIndex() const;
  std::string GetNomePannello(int i) const;
  double GetAreaTotale() const;
  int VerificaTipoCurve(int& index) const;
  int VerificaProfili() const;
  int VerificaDiedro() const;
  int VerificaWashoutRoot() const;
  int VerificaWashoutTip() const;
  int ConcatenaPannelli(int keepLength);
  void AggiornaCurvePannelli();
  void CreaCurveDefault();
  int NumeraCentine();
  // The rib computation of the whole wing (RibCompute.cpp); 1 on success.
  int CalcolaCentine(platform::IProgress* progress = nullptr);
  int CalcolaWashoutFine(int i, double& angle) const;

  // ---- Planform edits (PlanformEdit.cpp, PanelJoinSplit.cpp): 1 on success or a change below
  // ---- the threshold, 0 when refused.
  int ImpostaLunghezza(int i, double length, int mode);
  int SpostaFinePannello(int i, double y, int mode, int follow);
  int SpostaFinePannello2(int i, double y, int mode, int follow);
  int ImpostaCordaFine(int i, double chord, int kind);
  int ImpostaFrecciaLE(int i, double angle, int mode, int follow);
  int ImpostaFreccia25(int i, double angle, int follow);
  int ImpostaFreccia50(int i, double angle, int follow);
  int ImpostaFrecciaTE(int i, double angle, int mode, int follow);
  // Every panel's edges become straight between its chained ends (a wing tip gets its default
  // rounded edges again); the end positions, lengths and dihedral curves stay. 0 without panels.
  int RipristinaPiantaSemplice();
  int PuoUnire(int i) const;
  int UnisciPannelli(int i);
  // Asks the root part's length through CDialInputValue, then SplitPanelAt.
  int DividiPannello(int i);
  // Splits panel i with a root part of length h (clamped into [10, length - 10]).
  int SplitPanelAt(int i, double h);
  static int UnisciCurve(CCadElement& result, CCadElement& first, CCadElement& second);
  static int DividiCurva(CCadElement& first, CCadElement& second, CCadElement& curve, double x, double& y);

 private:
  int ImpostaLunghezzaSpostando(int i, double length);
  int ImpostaLunghezzaCompensaDopo(int i, double length);
  int ImpostaLunghezzaCompensaPrima(int i, double length);
  int SetTipLength(int i, double length);
  int FinishEdit();
  int RefusedMidway();
  int MoveEnd(int i, double y, int mode, int follow, bool leadingEdge);

  std::vector<std::unique_ptr<CPannello>> panels_;
  CProgetto* project_;
};
