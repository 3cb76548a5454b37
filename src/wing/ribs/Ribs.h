// CCentina and CArrayCentine: a rib is a cut across a panel at one span position, with the points
// where it meets the edges and its airfoil section; the owning, abscissa-ordered rib list of a
// panel places automatic ribs between the real ones for the surfaces.
#pragma once
#include <memory>
#include <vector>

#include "wing/ribs/RibSection.h"

class CPannello;

class CCentina {
 public:
  CCentina();
  virtual ~CCentina();
  CCentina(const CCentina&) = delete;
  CCentina& operator=(const CCentina&) = delete;

  double PosizioneDefPerc = 0.0;  // position along the panel as a fraction of its length
  double SpessoreMM = 0.0;        // no other rib is placed closer than this to it
  double position = 0.0;          // mm, as last set
  double abscissa = 0.0;          // mm along the panel: length x fraction (geometry and ordering)
  CPunto2D leadingEdgePoint;
  CPunto2D trailingEdgePoint;
  double leadingEdgeAngle = 0.0;   // tangent direction of the leading edge + pi, in [-pi, pi]
  double trailingEdgeAngle = 0.0;  // tangent direction of the trailing edge, in [-pi, pi]
  double cosLE = 1.0, cosTE = 1.0, sinLE = 0.0, sinTE = 0.0;
  double direction = 0.0;   // 0.75 x trailing-edge angle + 0.25 x leading-edge angle
  CSezioneCentina section;  // its shear angle is the rib's applied vertical tilt
  class CArrayCentine* owner = nullptr;
  int automatic = 0;
  int Id = -1;

  int GetId() const { return Id; }
  double AngleVertApplicato() const { return section.shearAngle; }
  void SetAppliedVertAngle(double angle) { section.shearAngle = angle; }
  void ImpostaPosizione(double positionMM);
  double GetXAssoluta() const;
  // Abscissa from the fraction, then the geometry; 0 without owner, panel or project.
  int CalcolaDaPosizionePerc(int panelIndex);
  // Edge points, angles and the section chord at the rib; 1 when both edge points were found.
  int CalcolaGeometria();
  // Every field, the section with its outlines and 3-D lists; the owner stays.
  void CopiaDa(const CCentina& other);
  CPannello* GetPanel() const;
};

class CArrayCentine {
 public:
  explicit CArrayCentine(CPannello* panel = nullptr) : panel_(panel) {}
  CArrayCentine(const CArrayCentine&) = delete;
  CArrayCentine& operator=(const CArrayCentine&) = delete;

  int GetSize() const { return static_cast<int>(ribs_.size()); }
  CCentina* GetAt(int i) const;
  CCentina* operator[](int i) const { return GetAt(i); }
  CPannello* GetPanel() const { return panel_; }
  void SetPanel(CPannello* panel) { panel_ = panel; }

  CCentina* NuovaCentina();
  CCentina* InserisciCentina(int index);
  void Rimuovi(int index);
  void RemoveAll() { ribs_.clear(); }
  int MaxId() const;
  int IndiceDaId(int id) const;
  CCentina* GetDaId(int id) const;
  void Copia(const CArrayCentine& other);
  void CopiaDefinizioni(const CArrayCentine& other);
  void Carica() { RemoveAll(); }
  int Numera(int panelIndex);
  void InserisciOrdinata(double x);
  int InserisciIntermedie(double spacing, double x1, double x2);
  void Rispazia(double spacing);

 private:
  CCentina* MakeAutomatic(double x);
  std::vector<std::unique_ptr<CCentina>> ribs_;
  CPannello* panel_;
};
