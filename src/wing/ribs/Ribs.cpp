// Ribs and the rib list: placing a rib from its fraction, finding where it meets the edge curves,
// ordered insertion of automatic ribs that respects every rib's thickness, and respacing.
#include "wing/ribs/Ribs.h"
#include "kernel/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editing/AngleWrap.h"
#include "editing/queries/ElementQueries.h"
#include "wing/panels/PanelChain.h"
#include "wing/panels/WingPanel.h"

namespace {
// Share of the trailing edge in a rib's direction.
constexpr double kTrailingEdgeWeight = 0.75;
// Respacing never packs automatic ribs closer than this (mm).
constexpr double kMinimalSpacing = 1.0;

// The tangent angle of curve at its point p; 0 when it cannot be taken.
double TangentAngleAt(CCadElement& curve, const CPunto2D& p) {
  double fx = 0, fy = 0, angle = 0;
  return NearestPointAndAngle(curve, p.x, p.y, fx, fy, angle) ? angle : 0.0;
}
}  // namespace

CCentina::CCentina() = default;
CCentina::~CCentina() = default;

// The panel is reached through the owning list alone, so a rib outside a list has none and gets
// null here.
CPannello* CCentina::GetPanel() const { return owner ? owner->GetPanel() : nullptr; }

// Stores the fraction and the position but leaves the abscissa and the geometry as they were;
// CalcolaDaPosizionePerc has to follow before the rib really moves. On a 1000 mm panel, 250 gives
// the fraction 0.25. Without a panel, or with one of almost no length, nothing changes.
void CCentina::ImpostaPosizione(double positionMM) {
  const CPannello* panel = GetPanel();
  if (!panel || panel->LunghezzaMM < tolerance::kZeroLength) return;
  PosizioneDefPerc = positionMM / panel->LunghezzaMM;
  position = positionMM;
}

double CCentina::GetXAssoluta() const {
  const CPannello* panel = GetPanel();
  return (panel ? panel->xStartMM : 0.0) + abscissa;
}

int CCentina::CalcolaDaPosizionePerc(int /*panelIndex: the panel is reached through the owner*/) {
  const CPannello* panel = GetPanel();
  if (!panel || panel->LunghezzaMM < tolerance::kZeroLength || !panel->GetProgetto()) return 0;
  abscissa = position = panel->LunghezzaMM * PosizioneDefPerc;
  return CalcolaGeometria();
}

// Works from the current abscissa, so that must be set first, either from the fraction or by
// MakeAutomatic.
int CCentina::CalcolaGeometria() {
  CPannello* panel = GetPanel();
  if (!panel) return 0;
  const double x = GetXAssoluta();
  CPunto2D le, te;
  const int found = ValoreCurvaInX(x, panel->CurvaLE, le) && ValoreCurvaInX(x, panel->CurvaTE, te);
  // Unless both edges are met, the previous points and chord stay, and the angles below are taken
  // at those earlier points.
  if (found) {
    leadingEdgePoint = le;
    trailingEdgePoint = te;
    section.chord = std::hypot(le.x - te.x, le.y - te.y);
  }
  // Adding pi turns the leading-edge tangent round: 0.1 becomes about 3.24, which the wrap brings
  // back to about -3.04.
  leadingEdgeAngle = TangentAngleAt(panel->CurvaLE, leadingEdgePoint) + std::numbers::pi;
  trailingEdgeAngle = TangentAngleAt(panel->CurvaTE, trailingEdgePoint);
  WrapIntoRange(leadingEdgeAngle, -std::numbers::pi, std::numbers::pi);
  WrapIntoRange(trailingEdgeAngle, -std::numbers::pi, std::numbers::pi);
  // A plain weighted sum of the two wrapped angles, so the wrapping has to come first. Trailing
  // 0.2 and leading 0.4 give 0.15 + 0.1 = 0.25.
  direction = kTrailingEdgeWeight * trailingEdgeAngle + (1.0 - kTrailingEdgeWeight) * leadingEdgeAngle;
  cosLE = std::cos(leadingEdgeAngle);
  cosTE = std::cos(trailingEdgeAngle);
  sinLE = std::sin(leadingEdgeAngle);
  sinTE = std::sin(trailingEdgeAngle);
  return found;
}

void CCentina::CopiaDa(const CCentina& other) {
  PosizioneDefPerc = other.PosizioneDefPerc;
  SpessoreMM = other.SpessoreMM;
  position = other.position;
  abscissa = other.abscissa;
  leadingEdgePoint = other.leadingEdgePoint;
  trailingEdgePoint = other.trailingEdgePoint;
  leadingEdgeAngle = other.leadingEdgeAngle;
  trailingEdgeAngle = other.trailingEdgeAngle;
  cosLE = other.cosLE;
  cosTE = other.cosTE;
  sinLE = other.sinLE;
  sinTE = other.sinTE;
  direction = other.direction;
  // Held across the section copy so that the rib keeps pointing at its own panel; only a section
  // without an owner takes over the other's.
  CPannello* sectionOwner = section.owner;
  section.CopiaDa(other.section);
  // An invalid section copies nothing, yet the rib's tilt and place belong to the rib.
  section.shearAngle = other.section.shearAngle;
  section.spanFraction = other.section.spanFraction;
  section.spanPosition = other.section.spanPosition;
  section.chord = other.section.chord;
  section.owner = sectionOwner ? sectionOwner : other.section.owner;
  automatic = other.automatic;
  Id = other.Id;
}

CCentina* CArrayCentine::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? ribs_[static_cast<std::size_t>(i)].get() : nullptr;
}

// An index out of range appends. The rib is empty apart from its Id and owners: the caller fills
// it in and keeps the list ordered by abscissa. The returned pointer survives later insertions,
// since the vector moves only the owning pointers.
CCentina* CArrayCentine::InserisciCentina(int index) {
  if (index < 0 || index > GetSize()) index = GetSize();
  auto rib = std::make_unique<CCentina>();
  rib->Id = MaxId() + 1;
  rib->owner = this;
  rib->section.owner = panel_;
  CCentina* raw = rib.get();
  ribs_.insert(ribs_.begin() + index, std::move(rib));
  return raw;
}

CCentina* CArrayCentine::NuovaCentina() { return InserisciCentina(GetSize()); }

void CArrayCentine::Rimuovi(int index) {
  if (index >= 0 && index < GetSize()) ribs_.erase(ribs_.begin() + index);
}

// An empty list gives 0, so the first rib gets Id 1; with Ids 1 and 4 the next is 5.
int CArrayCentine::MaxId() const {
  int best = 0;
  for (const auto& rib : ribs_) best = std::max(best, rib->Id);
  return best;
}

int CArrayCentine::IndiceDaId(int id) const {
  for (int i = 0; i < GetSize(); ++i)
    if (ribs_[static_cast<std::size_t>(i)]->Id == id) return i;
  return -1;
}

CCentina* CArrayCentine::GetDaId(int id) const { return GetAt(IndiceDaId(id)); }

void CArrayCentine::Copia(const CArrayCentine& other) {
  // Copying a list onto itself would otherwise clear the source before it is read.
  if (&other == this) return;
  ribs_.clear();
  for (const auto& source : other.ribs_) {
    auto rib = std::make_unique<CCentina>();
    rib->owner = this;
    rib->section.owner = panel_;
    rib->CopiaDa(*source);
    // Set again because CopiaDa takes the source's owner when this list has no panel.
    rib->section.owner = panel_;
    ribs_.push_back(std::move(rib));
  }
}

// Carries over only what defines a rib. Abscissa, edge points and chord stay at their defaults
// until Numera computes them, and the copies count as not automatic.
void CArrayCentine::CopiaDefinizioni(const CArrayCentine& other) {
  if (&other == this) return;
  ribs_.clear();
  for (const auto& source : other.ribs_) {
    CCentina* rib = NuovaCentina();
    rib->Id = source->Id;
    rib->PosizioneDefPerc = source->PosizioneDefPerc;
    rib->SpessoreMM = source->SpessoreMM;
    rib->SetAppliedVertAngle(source->AngleVertApplicato());
  }
}

int CArrayCentine::Numera(int panelIndex) {
  int all = 1;
  // A failing rib does not stop the loop; the others are still computed and the result is 0.
  for (auto& rib : ribs_)
    if (!rib->CalcolaDaPosizionePerc(panelIndex)) all = 0;
  return all;
}

CCentina* CArrayCentine::MakeAutomatic(double x) {
  auto rib = std::make_unique<CCentina>();
  rib->automatic = 1;
  rib->owner = this;
  rib->position = rib->abscissa = x;
  // With zero thickness an automatic rib never keeps a later one away.
  rib->SpessoreMM = 0.0;
  const double length = panel_ ? panel_->LunghezzaMM : 0.0;
  rib->PosizioneDefPerc = length >= tolerance::kZeroLength ? x / length : 0.0;
  rib->section.owner = panel_;
  rib->Id = MaxId() + 1;
  rib->CalcolaGeometria();
  CCentina* raw = rib.get();
  // Always goes to the end, whatever x is; InserisciOrdinata moves it to its place.
  ribs_.push_back(std::move(rib));
  return raw;
}

// Relies on the list being in ascending abscissa. A position too close to a rib is dropped
// silently: with a last rib at 900 and a thickness of 5, 903 is refused and 905 accepted.
void CArrayCentine::InserisciOrdinata(double x) {
  if (ribs_.empty()) {
    MakeAutomatic(x);
    return;
  }
  const CCentina& last = *ribs_.back();
  if (x > last.abscissa) {
    if (std::fabs(x - last.abscissa) >= last.SpessoreMM) MakeAutomatic(x);
    return;
  }
  for (std::size_t k = 0; k < ribs_.size(); ++k) {
    // Tested before the order, so both the ribs before x and the first one beyond it can refuse
    // the position.
    if (std::fabs(x - ribs_[k]->abscissa) < ribs_[k]->SpessoreMM) return;
    if (x < ribs_[k]->abscissa) {
      MakeAutomatic(x);
      // Taken off the end before being inserted at k, which leaves the other ribs in order.
      std::unique_ptr<CCentina> made = std::move(ribs_.back());
      ribs_.pop_back();
      ribs_.insert(ribs_.begin() + static_cast<std::ptrdiff_t>(k), std::move(made));
      return;
    }
  }
}

// Divides the gap evenly so that no interval exceeds the spacing: 0 to 250 at 100 gives n = 2, at
// about 83.3 and 166.7. The result counts the positions tried, including those InserisciOrdinata
// refused. The spacing must be positive, as it is a divisor.
int CArrayCentine::InserisciIntermedie(double spacing, double x1, double x2) {
  if (x2 - x1 < spacing) return 0;
  const int n = static_cast<int>((x2 - x1) / spacing);
  for (int k = 1; k <= n; ++k) InserisciOrdinata(x1 + k * (x2 - x1) / (n + 1));
  return n;
}

void CArrayCentine::Rispazia(double spacing) {
  // Runs backwards so that a removal does not shift the ribs still to be visited.
  for (int i = GetSize() - 1; i >= 0; --i)
    if (ribs_[static_cast<std::size_t>(i)]->automatic) Rimuovi(i);
  if (GetSize() < 2) return;
  const double step = spacing > kMinimalSpacing ? spacing : kMinimalSpacing;
  for (int i = 0; i + 1 < GetSize();) {
    const double x1 = GetAt(i)->abscissa;
    const double x2 = GetAt(i + 1)->abscissa;
    const int before = GetSize();
    InserisciIntermedie(step, x1, x2);
    // Uses the real growth of the list, since some positions may have been refused. With two ribs
    // added after index 0, i becomes 3, the next original rib, so new intervals are not divided
    // again.
    i += 1 + (GetSize() - before);
  }
}
