// The rib computation of the wing: panel preparation (dihedral, end sections, placing values),
// every rib's section interpolated between its panel's end sections, the dense rib list for the
// surfaces, and the joint rules (shared section stations, root tilt, the split dihedral break).
#include <cmath>

#include "editing/queries/ElementQueries.h"
#include "kernel/Tolerance.h"
#include "platform/messages/Progress.h"
#include "wing/panels/PanelChain.h"
#include "wing/project/Progetto.h"

namespace {
// Below this chord (mm) a rib section is a flat point-like section with no region (the closed
// tip of a wing): the same bound under which sections are sampled flat.
constexpr double kFlatChordMM = 0.1;

// Overlapping joint ribs share one max-thickness station and one high and low point station.
void ShareJointStations(CSezioneCentina& a, CSezioneCentina& b) {
  a.maxThicknessX = b.maxThicknessX = (a.maxThicknessX + b.maxThicknessX) / 2.0;
  a.highestUpper.x = b.highestUpper.x = (a.highestUpper.x + b.highestUpper.x) / 2.0;
  a.lowestLower.x = b.lowestLower.x = (a.lowestLower.x + b.lowestLower.x) / 2.0;
}

// The same tilt on the dense-list entry of a rib (same Id).
void TiltEntry(CPannello& panel, const CCentina& rib, double angle) {
  if (CCentina* entry = panel.SezioniCentine.GetDaId(rib.Id)) entry->SetAppliedVertAngle(angle);
}
}  // namespace

int CPannello::CalcolaParametriCentina(CCentina& rib) {
  CSezioneCentina& s = rib.section;
  const double x = xStartMM + s.spanPosition;
  s.ribValue = InterpolaLineare(LunghezzaMM, s.spanPosition, SezioneInizio.ribValue, SezioneFine.ribValue);
  const CProgetto* project = GetProgetto();
  s.washoutPivot = CPunto2D{(project ? project->WashoutApplicationPerc : 0.0) * s.chord, 0.0};
  CPunto2D le, elevation;
  if (!ValoreCurvaInX(x, CurvaLE, le) || !ValoreCurvaInX(x, CurvaDiedro, elevation)) return 0;
  s.xOffset = le.y;
  s.zOffset = elevation.y;
  double fx = 0, fy = 0, angle = 0;
  s.dihedralAngle = NearestPointAndAngle(CurvaDiedro, elevation.x, elevation.y, fx, fy, angle) ? angle : DiedroAngolo;
  return WashoutInX(x, s.chord, s.washoutAngle) ? 1 : 0;
}

int CPannello::CalcolaSezioneCentina(CCentina& rib, int /*index: the rib is passed itself*/, int onlyAutomatic) {
  if (onlyAutomatic && !rib.automatic) return 1;
  CSezioneCentina& s = rib.section;
  s.Reset();
  s.owner = this;
  s.spanFraction = rib.PosizioneDefPerc;
  s.spanPosition = rib.abscissa;
  s.chord =
      std::hypot(rib.leadingEdgePoint.x - rib.trailingEdgePoint.x, rib.leadingEdgePoint.y - rib.trailingEdgePoint.y);
  s.shearAngle = 0.0;
  if (!CalcolaParametriCentina(rib) || !s.Interpola(SezioneInizio, SezioneFine)) return 0;
  const CProgetto* project = GetProgetto();
  if (project && project->TEThicknessType == 1 && !s.SetSpessoreBordoUscita(s.ribValue)) return 0;
  if (!s.CreaContorni()) return 0;
  if (s.chord < kFlatChordMM) return 1;
  return s.CreaRegione() ? 1 : 0;
}

void CPannello::RigeneraCentine() {
  SezioniCentine.Copia(Centine);
  SezioniCentine.Rispazia(MaxTriangleLenghtMM);
}

int CPannello::CalcolaSezioniCentine(int /*i: the panel's own index, named in the progress title*/,
                                     platform::IProgress* progress) {
  const int ribs = Centine.GetSize();
  bool all = true;
  for (int k = 0; k < ribs && all; ++k) {
    all = CalcolaSezioneCentina(*Centine[k], k, 0) != 0;
    if (progress) progress->Step(static_cast<std::uint64_t>(k + 1), static_cast<std::uint64_t>(ribs + 1));
  }
  RigeneraCentine();
  if (progress) progress->Step(static_cast<std::uint64_t>(ribs + 1), static_cast<std::uint64_t>(ribs + 1));
  const int entries = SezioniCentine.GetSize();
  for (int k = 0; k < entries && all; ++k) {
    all = CalcolaSezioneCentina(*SezioniCentine[k], k, 1) != 0;
    if (progress) progress->Step(static_cast<std::uint64_t>(k + 1), static_cast<std::uint64_t>(entries));
  }
  return all ? 1 : 0;
}

int CArrayPannelli::CalcolaCentine(platform::IProgress* progress) {
  for (int i = 0; i < GetSize(); ++i) GetAt(i)->CalcolaDiedro(i);
  if (!VerificaProfili()) return 0;
  bool all = true;
  for (int i = 0; i < GetSize(); ++i)
    if (!GetAt(i)->CalcolaSezioniEstremi(i)) all = false;
  for (int i = 0; i < GetSize() && all; ++i)
    if (!GetAt(i)->CompletaSezioniEstremi(i)) all = false;
  for (int i = 0; i < GetSize() && all; ++i)
    if (!GetAt(i)->CalcolaParametri(i)) all = false;
  if (!all) return 0;
  int result = 1;
  for (int i = 0; i < GetSize(); ++i)
    if (!GetAt(i)->CalcolaSezioniCentine(i, progress)) result = 0;
  for (int i = 0; i + 1 < GetSize(); ++i) {
    CArrayCentine& inner = GetAt(i)->Centine;
    CArrayCentine& outer = GetAt(i + 1)->Centine;
    if (inner.GetSize() == 0 || outer.GetSize() == 0) continue;
    CCentina& last = *inner[inner.GetSize() - 1];
    CCentina& first = *outer[0];
    if (last.SpessoreMM + first.SpessoreMM > std::fabs(first.GetXAssoluta() - last.GetXAssoluta()))
      ShareJointStations(last.section, first.section);
  }
  CPannello* root = GetAt(0);
  if (root && project_ && project_->DistanzaFraSemialiMM < tolerance::kZeroLength) {
    // The half wings meet: the root rib stands in the symmetry plane, tilted by its dihedral.
    for (CArrayCentine* list : {&root->Centine, &root->SezioniCentine}) {
      if (list->GetSize() == 0) continue;
      CSezioneCentina& s = (*list)[0]->section;
      s.shearAngle = s.dihedralAngle;
      s.onSymmetryPlane = 1;
    }
  }
  for (int i = 0; i + 1 < GetSize() && i + 1 <= LastRealIndex(); ++i) {
    CPannello& a = *GetAt(i);
    CPannello& b = *GetAt(i + 1);
    if (a.Centine.GetSize() == 0 || b.Centine.GetSize() == 0) continue;
    CCentina& last = *a.Centine[a.Centine.GetSize() - 1];
    CCentina& first = *b.Centine[0];
    const double d = first.section.dihedralAngle - last.section.dihedralAngle;
    if (std::fabs(d) < tolerance::kZeroLength) continue;
    last.SetAppliedVertAngle(d / 2.0);
    first.SetAppliedVertAngle(-d / 2.0);
    TiltEntry(a, last, d / 2.0);
    TiltEntry(b, first, -d / 2.0);
  }
  return result;
}
