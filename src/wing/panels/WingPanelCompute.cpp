// A panel's part of the rib computation: dihedral from angle or elevation, the end sections from
// the airfoils (or inherited and interpolated), their placing values, washout along the span, and
// the 3-D placement of the dense rib list with the removal of entries a joint tilt would cross.
#include <algorithm>
#include <cmath>

#include "drawing/values/Rettangolo.h"
#include "kernel/Tolerance.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/panels/PanelChain.h"
#include "wing/panels/WingPanel.h"
#include "wing/project/Progetto.h"
#include "wing/project/WingOptions.h"

namespace {

std::string MinimalChordText() {
  return platform::FormatFixed(wing::GetWingOptions().PannelloMinimalChordMM, 2) + " mm";
}

// asin(ratio), refused when rounding or a bad input pushed the ratio outside [-1, 1].
bool SafeAsin(double ratio, double& angle) {
  // The finite test comes first because a NaN fails the comparison with 1.0 and would otherwise
  // pass through to asin. On refusal angle is left untouched.
  if (!std::isfinite(ratio) || std::fabs(ratio) > 1.0) return false;
  angle = std::asin(ratio);
  return true;
}

// Despite its name, WashoutApplicationPerc is used as a fraction of the chord: 0.25 means a
// quarter, not 25. A panel with no project pivots at 0.
double PivotFraction(const CPannello& panel) {
  const CProgetto* project = panel.GetProgetto();
  return project ? project->WashoutApplicationPerc : 0.0;
}
}  // namespace

// The previous panel's elevationEndMM is read here, so panels must be computed from the root
// outwards. In angle mode 0.1 rad over 1000 mm gives a rise of about 100.33 mm; in elevation mode
// a rise of 100 mm over the same length gives about 0.0997 rad.
int CPannello::CalcolaDiedro(int /*i: the previous panel is reached through the chain*/) {
  const CPannello* previous = Previous();
  elevationStartMM = previous ? previous->elevationEndMM : 0.0;
  if (DiedroTipo == wing::kDihedralUndefined) DiedroTipo = wing::kDihedralFromAngle;
  if (DiedroTipo == wing::kDihedralFromAngle) {
    SezioneInizio.dihedralAngle = SezioneFine.dihedralAngle = DiedroAngolo;
    const double d = std::tan(DiedroAngolo) * LunghezzaMM;
    elevationEndMM = elevationStartMM + d;
    // The field not in use is refreshed from the one in force, here and in the other branch, so
    // both describe the same slope. DiedroElevazioneMM is the rise within this panel, not the
    // height above the root.
    DiedroElevazioneMM = d;
  } else {
    elevationEndMM = elevationStartMM + DiedroElevazioneMM;
    SezioneInizio.dihedralAngle = SezioneFine.dihedralAngle =
        std::atan2(elevationEndMM - elevationStartMM, LunghezzaMM);
    DiedroAngolo = std::atan2(DiedroElevazioneMM, LunghezzaMM);
  }
  // The refit reads both elevations, so it has to follow them.
  AdattaCurvaDiedro();
  return 1;
}

// Contorno is a region only after AggiornaCurve has built it and the region check accepted it, so
// that must have run before. The index serves just to name the panel in the message.
bool CPannello::CheckEdges(int i) const {
  if (Contorno.GetType() == kTypeRegion) return true;
  const std::string name = owner ? owner->GetNomePannello(i) : std::string("?");
  platform::ShowMessage(platform::FormatString(platform::kStrPanelEdgesCross, {name}), platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Information);
  return false;
}

// The previous panel must already have its end section. A result of 1 does not promise a valid
// start section: one inherited from a panel without a valid end stays invalid until
// CompletaSezioniEstremi fills it.
int CPannello::CalcolaSezioniEstremi(int i) {
  SezioneInizio.Reset();
  SezioneFine.Reset();
  for (int k = 0; k < Centine.GetSize(); ++k) {
    Centine[k]->section.Reset();
    Centine[k]->section.owner = this;
  }
  // Edges that cross give sections that cross themselves: the panel is refused first.
  if (!CheckEdges(i)) return 0;
  bool startBuilt = true;
  if (const CPannello* previous = Previous()) {
    SezioneInizio.CopiaDa(previous->SezioneFine);
    // The joint lies at the end of the previous panel but at the start of this one, so the copied
    // section's place along the span goes back to 0.
    SezioneInizio.spanFraction = SezioneInizio.spanPosition = 0.0;
    if (!previous->SezioneFine.valid) SezioneInizio.chord = chordStartMM;
  } else {
    startBuilt = SezioneInizio.CreaDaProfilo(ProfiloInizio, chordStartMM, 0.0);
  }
  const double minimal = wing::GetWingOptions().PannelloMinimalChordMM;
  double c = chordEndMM;
  double fraction = 1.0;
  // An end chord below the minimum, such as a wing tip closing to a point, is replaced by the last
  // rib's. With a minimum of 20 mm, an end chord of 0 and a last rib at 0.9 whose edge points are
  // 60 mm apart, the section is built with chord 60 at fraction 0.9.
  if (c < minimal) {
    const CCentina* last = Centine.GetSize() > 0 ? Centine[Centine.GetSize() - 1] : nullptr;
    if (last) {
      c = std::hypot(last->leadingEdgePoint.x - last->trailingEdgePoint.x,
                     last->leadingEdgePoint.y - last->trailingEdgePoint.y);
      fraction = last->PosizioneDefPerc;
    }
    // A wing tip may go on with a last rib that is still below the minimum; an inner panel may
    // not. Without ribs there is no substitute chord, so both are refused.
    if (!last || (c < minimal && !IS_WINGTIP)) {
      platform::ShowMessage(platform::FormatString(platform::kStrInnerTipChordTooSmall, {MinimalChordText()}),
                            platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                            platform::MessageIcon::Information);
      return 0;
    }
  }
  const bool endBuilt = SezioneFine.CreaDaProfilo(ProfiloFine, c, fraction);
  return startBuilt && endBuilt ? 1 : 0;
}

// Works from the root outwards, since a missing start is taken from the previous panel's completed
// end. The first panel's start and the last real panel's end must be valid already: nothing lies
// beyond them to borrow from or interpolate towards.
int CPannello::CompletaSezioniEstremi(int i) {
  const int r = owner ? owner->LastRealIndex() : 0;
  if ((i == 0 && !SezioneInizio.valid) || (i == r && !SezioneFine.valid)) return 0;
  if (!SezioneInizio.valid) {
    const CPannello* previous = Previous();
    if (!previous || !previous->SezioneFine.valid) return 0;
    SezioneInizio.CopiaDa(previous->SezioneFine);
  }
  if (SezioneFine.valid) return 1;
  // Looks outwards for the nearest valid section, trying each panel's start before its end, and
  // interpolates between this panel's start and that section. It gives 0 when none is found.
  for (int k = i + 1; owner && k <= r; ++k) {
    const CPannello* next = owner->GetAt(k);
    const CSezioneCentina* defined =
        next->SezioneInizio.valid ? &next->SezioneInizio : (next->SezioneFine.valid ? &next->SezioneFine : nullptr);
    if (defined) return SezioneFine.Interpola(SezioneInizio, *defined) ? 1 : 0;
  }
  return 0;
}

// Needs the chords of both end sections and, for an inherited washout, a previous panel that has
// already been through this method. On 0 the sections may be partly filled.
int CPannello::CalcolaParametri(int /*i: the previous panel is reached through the chain*/) {
  SezioneInizio.ribValue = SpessoreInizioTE;
  SezioneFine.ribValue = SpessoreFineTE;
  const double p = PivotFraction(*this);
  for (CSezioneCentina* section : {&SezioneInizio, &SezioneFine}) {
    // With p = 0.25 and a chord of 200 mm the pivot is at (50, 0) in the section's own plane.
    section->washoutPivot = CPunto2D{p * section->chord, 0.0};
    CPunto2D le;
    // The leading edge is read at the section's own position rather than at xEndMM, because an end
    // section can stand at the last rib, short of the tip.
    if (!ValoreCurvaInX(xStartMM + section->spanPosition, CurvaLE, le)) return 0;
    section->xOffset = le.y;
  }
  if (WashoutTipoInizio == wing::kWashoutGiven) {
    SezioneInizio.washoutAngle = WashoutAngoloInizio;
  } else {
    const CPannello* previous = Previous();
    if (!previous) return 0;
    SezioneInizio.washoutAngle = previous->SezioneFine.washoutAngle;
  }
  if (WashoutTipoFine == wing::kWashoutGiven) {
    SezioneFine.washoutAngle = WashoutAngoloFine;
  } else {
    double angle = 0;
    if (!owner || !owner->CalcolaWashoutFine(owner->IndexOf(this), angle)) return 0;
    SezioneFine.washoutAngle = angle;
  }
  return 1;
}

// Gives the washout at span position x by one of two laws: the angle itself varies linearly, or
// the trailing edge's displacement does. A negative chordMM asks the method to measure the chord
// at x.
bool CPannello::WashoutInX(double x, double chordMM, double& angle) const {
  // The end sections hold the washouts in force (given, inherited or interpolated).
  const double a1 = SezioneInizio.washoutAngle;
  const double a2 = SezioneFine.washoutAngle;
  if (WashoutTransition == wing::kWashoutTransitionAngle) {
    angle = InterpolaLineare(LunghezzaMM, x - xStartMM, a1, a2);
    return true;
  }
  if (WashoutTransition != wing::kWashoutTransitionDisplacement) {
    angle = 0.0;
    return true;
  }
  if (chordMM < 0.0) {
    CPunto2D le, te;
    auto& self = const_cast<CPannello&>(*this);
    // When either edge has no point at x, the mean of the end chords is used wherever x lies: 200
    // and 100 give 150.
    if (ValoreCurvaInX(x, self.CurvaLE, le) && ValoreCurvaInX(x, self.CurvaTE, te))
      chordMM = std::hypot(le.x - te.x, le.y - te.y);
    else
      chordMM = (SezioneInizio.chord + SezioneFine.chord) / 2.0;
  }
  const double p = PivotFraction(*this);
  // Written as a negated range so that a NaN pivot is refused too. A pivot at 1 would make the
  // divisor below zero.
  if (!(p >= 0.0 && p < 1.0) || chordMM < tolerance::kZeroLength) return false;
  // Displacement is the sine of the angle times the chord behind the pivot. With p = 0.25, chords
  // 200 and 100, and end sines 0 and 0.06, u1 is 0 and u2 is 4.5. Midway that gives 2.25 / (0.75 *
  // 150) = 0.02, less than half the tip's value.
  const double u1 = (1.0 - p) * std::sin(a1) * SezioneInizio.chord;
  const double u2 = (1.0 - p) * std::sin(a2) * SezioneFine.chord;
  return SafeAsin(InterpolaLineare(LunghezzaMM, x - xStartMM, u1, u2) / ((1.0 - p) * chordMM), angle);
}

// Finds the washout at the end of panel i from the nearest given values on either side, and fails
// unless both exist. Given angles are read from the panels' settings, not from their sections, so
// panels further out need no washout yet; their end sections must already have a spanPosition.
int CArrayPannelli::CalcolaWashoutFine(int i, double& angle) const {
  struct Defined {
    double x, angle, chord;
  };
  auto fromEnd = [](const CPannello& p) {
    return Defined{p.xStartMM + p.SezioneFine.spanPosition, p.WashoutAngoloFine, p.chordEndMM};
  };
  auto fromStart = [](const CPannello& p) { return Defined{p.xStartMM, p.WashoutAngoloInizio, p.chordStartMM}; };
  bool haveBefore = false, haveAfter = false;
  Defined before{}, after{};
  // Going inwards a panel's end is tried before its start, and going outwards the start before the
  // end, so the value nearest to panel i wins.
  for (int k = i; k >= 0 && !haveBefore; --k) {
    const CPannello& p = *GetAt(k);
    if (p.WashoutTipoFine == wing::kWashoutGiven)
      before = fromEnd(p), haveBefore = true;
    else if (p.WashoutTipoInizio == wing::kWashoutGiven)
      before = fromStart(p), haveBefore = true;
  }
  for (int k = i + 1; k <= LastRealIndex() && !haveAfter; ++k) {
    const CPannello& p = *GetAt(k);
    if (p.WashoutTipoInizio == wing::kWashoutGiven)
      after = fromStart(p), haveAfter = true;
    else if (p.WashoutTipoFine == wing::kWashoutGiven)
      after = fromEnd(p), haveAfter = true;
  }
  if (!haveBefore || !haveAfter || i < 0 || i >= GetSize()) return 0;
  const CPannello& panel = *GetAt(i);
  const double X = panel.xEndMM;
  // This panel's transition rules the whole stretch between the two given values, whatever the
  // panels between them use. With 0 at x = 0 and 0.04 at x = 1000, an end at 400 gets 0.016.
  if (panel.WashoutTransition == wing::kWashoutTransitionAngle) {
    angle = InterpolaLineare(after.x - before.x, X - before.x, before.angle, after.angle);
    return 1;
  }
  if (panel.chordEndMM < tolerance::kZeroLength) return 0;
  // The factor (1 - p) used in WashoutInX is left out because it would cancel in the division
  // below.
  const double u = InterpolaLineare(after.x - before.x, X - before.x, std::sin(before.angle) * before.chord,
                                    std::sin(after.angle) * after.chord);
  return SafeAsin(u / panel.chordEndMM, angle) ? 1 : 0;
}

// Every entry is placed even after one fails, and the result tells whether all succeeded. Only
// then are the outlines compared and crossing entries removed from SezioniCentine.
bool CPannello::CalcolaSezioni() {
  bool all = true;
  const CProgetto* project = GetProgetto();
  const double rootChord = project ? project->CordaRootMM : 0.0;
  for (int k = 0; k < SezioniCentine.GetSize(); ++k) {
    CCentina& entry = *SezioniCentine[k];
    if (!entry.section.PosizionaIn3D(entry, rootChord, 0.0, 0.0)) all = false;
  }
  for (int i = 0; i + 1 < SezioniCentine.GetSize();) {
    CSezioneCentina& s0 = SezioniCentine[i]->section;
    CSezioneCentina& s1 = SezioniCentine[i + 1]->section;
    const double a = (s1.dihedralAngle + s1.shearAngle) - (s0.dihedralAngle + s0.shearAngle);
    if (std::fabs(a) < tolerance::kZeroLength) {
      ++i;
      continue;
    }
    // A positive tilt brings the upper sides together, so the higher top counts; a negative one
    // does the same below, so the lower bottom counts.
    const double h =
        a > 0 ? std::max(s0.upperOutline.GetExtents().top, s1.upperOutline.GetExtents().top)
              : std::fabs(std::min(s0.lowerOutline.GetExtents().bottom, s1.lowerOutline.GetExtents().bottom));
    const double gap = SezioniCentine[i + 1]->abscissa - SezioniCentine[i]->abscissa;
    // The tilt reaches about h * sin(a) along the span. With h = 30 and a = 0.1 that is 3 mm: a
    // gap of 5 keeps both entries, a gap of 2 removes one.
    if (gap >= std::fabs(h * std::sin(a))) {
      ++i;
      continue;
    }
    // Tilted neighbours this close would pass through each other.
    if (i + 2 == SezioniCentine.GetSize()) {
      // In the last pair the outer entry goes and the scan starts again from 0. Elsewhere the
      // inner one goes and the same index is tested against its new neighbour. Each turn advances
      // or shortens the list, so the loop ends.
      SezioniCentine.Rimuovi(i + 1);
      i = 0;
    } else {
      SezioniCentine.Rimuovi(i);
    }
  }
  return all;
}
