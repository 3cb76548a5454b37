// The panel chain's bookkeeping: adding, copying and naming panels, the validation predicates the
// wizard asks, and chaining (each panel starts where the one before it ends, the first at the
// root with the root chord) with the curve refits that follow every edit.
#include <algorithm>
#include <cmath>

#include "editing/construction/ElementConstruction.h"
#include "wing/panels/PanelChain.h"
#include "wing/project/Progetto.h"

namespace {
// Span lengths that differ by less than this (mm) are the same span.
constexpr double kSpanSlack = 0.1;
}  // namespace

CArrayPannelli::~CArrayPannelli() = default;

// Answers null outside the list; ConcatenaPannelli and UltimoPannelloReale rely on this when they
// pass -1.
CPannello* CArrayPannelli::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? panels_[static_cast<std::size_t>(i)].get() : nullptr;
}

int CArrayPannelli::IndexOf(const CPannello* panel) const {
  for (int i = 0; i < GetSize(); ++i)
    if (panels_[static_cast<std::size_t>(i)].get() == panel) return i;
  return -1;
}

// An index out of range appends. The new Id is one above the highest in use, not the count, so it
// stays unique after removals: Ids 1, 2 and 4 give 5. The list owns the panel; the returned
// pointer survives later insertions but not the panel's removal.
CPannello* CArrayPannelli::InserisciPannello(int index) {
  if (index < 0 || index > GetSize()) index = GetSize();
  int highest = 0;
  for (const auto& p : panels_) highest = std::max(highest, p->Id);
  auto panel = std::make_unique<CPannello>();
  panel->Id = highest + 1;
  panel->owner = this;
  CPannello* raw = panel.get();
  panels_.insert(panels_.begin() + index, std::move(panel));
  return raw;
}

CPannello* CArrayPannelli::NuovoPannello() { return InserisciPannello(GetSize()); }

void CArrayPannelli::Rimuovi(int index) {
  if (index >= 0 && index < GetSize()) panels_.erase(panels_.begin() + index);
}

void CArrayPannelli::Copia(const CArrayPannelli& other) {
  // Clearing first would destroy the source when a list is copied onto itself.
  if (&other == this) return;
  panels_.clear();
  project_ = other.project_;
  for (const auto& source : other.panels_) {
    CPannello* panel = NuovoPannello();
    panel->CopyDefinition(*source);
    // Replaces the number NuovoPannello has just handed out, so the copy keeps the source's Ids
    // even where they have gaps.
    panel->Id = source->Id;
  }
}

void CArrayPannelli::CopiaCentine(const CArrayPannelli& other) {
  // An empty list first gets as many new panels as the source; a list of another size is left
  // untouched, since ribs are matched by position.
  if (GetSize() == 0)
    for (int i = 0; i < other.GetSize(); ++i) NuovoPannello();
  if (GetSize() != other.GetSize()) return;
  for (int i = 0; i < GetSize(); ++i) GetAt(i)->Centine.CopiaDefinizioni(other.GetAt(i)->Centine);
}

// Searches from the tip inward; -1 when the list is empty or holds only wingtips.
int CArrayPannelli::LastRealIndex() const {
  for (int i = GetSize() - 1; i >= 0; --i)
    if (!GetAt(i)->IS_WINGTIP) return i;
  return -1;
}

CPannello* CArrayPannelli::UltimoPannelloReale() const { return GetAt(LastRealIndex()); }

// The letter comes from the position, not the Id, so it changes when panels are inserted or
// removed before it: index 2 is "C", or "CT" for a wingtip.
std::string CArrayPannelli::GetNomePannello(int i) const {
  const CPannello* panel = GetAt(i);
  if (!panel) return "X";
  std::string name(1, static_cast<char>('A' + i));
  if (panel->IS_WINGTIP) name += "T";
  return name;
}

double CArrayPannelli::GetAreaTotale() const {
  double total = 0.0;
  for (const auto& p : panels_) total += p->Area;
  return total;
}

// Stops at the first panel whose outline is not a region and puts its position in index; on
// success index is not written. An empty list passes.
int CArrayPannelli::VerificaTipoCurve(int& index) const {
  for (int i = 0; i < GetSize(); ++i) {
    if (GetAt(i)->Contorno.GetType() != kTypeRegion) {
      index = i;
      return 0;
    }
  }
  return 1;
}

// Looks only at the two outer ends of the chain, and a wingtip counts as the last panel here.
int CArrayPannelli::VerificaProfili() const {
  return GetSize() > 0 && !GetAt(0)->ProfiloInizio.name_.empty() && !GetAt(GetSize() - 1)->ProfiloFine.name_.empty();
}

int CArrayPannelli::VerificaDiedro() const {
  const CPannello* last = UltimoPannelloReale();
  return last && last->DiedroTipo != wing::kDihedralUndefined;
}

int CArrayPannelli::VerificaWashoutRoot() const {
  const CPannello* first = GetAt(0);
  return first && !first->IS_WINGTIP && first->WashoutTipoInizio == wing::kWashoutGiven;
}

int CArrayPannelli::VerificaWashoutTip() const {
  const CPannello* last = UltimoPannelloReale();
  return last && last->WashoutTipoFine == wing::kWashoutGiven;
}

// Must run from the root outward, because each panel reads the end values just computed for its
// predecessor. With lengths 300 and 200 the second panel runs from 300 to 500.
int CArrayPannelli::ConcatenaPannelli(int keepLength) {
  double total = 0.0;
  for (int i = 0; i < GetSize(); ++i) {
    CPannello& p = *GetAt(i);
    if (const CPannello* previous = GetAt(i - 1)) {
      p.xStartMM = previous->xEndMM;
      p.chordStartMM = previous->chordEndMM;
      p.yTEStartMM = previous->yTEFineMM;
    } else {
      p.xStartMM = 0.0;
      p.chordStartMM = project_ ? project_->CordaRootMM : 0.0;
      p.yTEStartMM = 0.0;
    }
    p.xEndMM = p.xStartMM + p.LunghezzaMM;
    p.yLEStartMM = p.yTEStartMM + p.chordStartMM;
    // The end chord is derived from the two edge positions, not typed: a leading edge at 190 and a
    // trailing edge at 40 give 150, which the next panel takes as its start chord.
    p.chordEndMM = p.yLEFineMM - p.yTEFineMM;
    p.CalcolaDiedro(i);
    // A panel without a dihedral curve gets a straight line between its end elevations; an
    // existing curve is not replaced here.
    if (!p.CurvaDiedro.GetCurve(1)) {
      StartPolylineReserve(p.CurvaDiedro, p.xStartMM, p.elevationStartMM, 2);
      p.CurvaDiedro.AddVertexXY(p.xEndMM, p.elevationEndMM);
    }
    total += p.LunghezzaMM;
  }
  // The project's span follows the sum unless keepLength is set. Differences up to 0.1 mm are
  // ignored: 1000.05 against 1000 changes nothing, 1000.2 is stored.
  if (project_ && !keepLength && std::fabs(total - project_->LunghezzaMM) > kSpanSlack) project_->LunghezzaMM = total;
  return 1;
}

void CArrayPannelli::AggiornaCurvePannelli() {
  for (auto& p : panels_) p->AggiornaCurve();
}

void CArrayPannelli::CreaCurveDefault() {
  for (auto& p : panels_) p->CreaCurveDefault();
  if (project_) project_->PannelliCreati = 1;
}

// Carries on after a failure so the remaining panels are still numbered; answers 0 if one of them
// failed.
int CArrayPannelli::NumeraCentine() {
  int all = 1;
  for (int i = 0; i < GetSize(); ++i)
    if (!GetAt(i)->Centine.Numera(i)) all = 0;
  return all;
}

// Chaining goes first so that the curves are refreshed against the new panel ends; the 0 lets the
// project's span follow the edit.
int CArrayPannelli::FinishEdit() {
  ConcatenaPannelli(0);
  AggiornaCurvePannelli();
  return 1;
}
