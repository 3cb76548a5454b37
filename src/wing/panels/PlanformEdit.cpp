// Planform edits of the panel chain: moving a panel's leading- or trailing-edge end (alone or with
// the whole end), changing an end chord, setting a sweep angle, straightening the edges again. Each
// ends by chaining and refitting.
#include <cmath>

#include "editing/construction/ElementConstruction.h"
#include "kernel/Tolerance.h"
#include "wing/panels/PanelChain.h"
#include "wing/project/WingOptions.h"

// Works for both edges: the chosen edge goes to y, and the opposite edge and the later panels
// follow according to mode and follow.
int CArrayPannelli::MoveEnd(int i, double y, int mode, int follow, bool leadingEdge) {
  CPannello* p = GetAt(i);
  if (!p) return 0;
  const double current = leadingEdge ? p->yLEFineMM : p->yTEFineMM;
  if (std::fabs(current - y) < wing::kMinChangeMM) return 1;
  if (mode == wing::kMoveEndEdgeOnly) {
    // The end chord that would result if this edge moved alone. The leading edge has the larger y,
    // so with the trailing edge at 50 a leading edge moved to 200 gives 150.
    const double chord = leadingEdge ? y - p->yTEFineMM : p->yLEFineMM - y;
    if (i == GetSize() - 1) {
      // The chain's last end may taper to a point. If the edges would cross, the whole end moves
      // instead and keeps its chord; at an inner joint a chord below the minimum is refused.
      if (chord < -tolerance::kZeroLength) mode = wing::kMoveWholeEnd;
    } else if (chord < wing::GetWingOptions().PannelloMinimalChordMM) {
      return 0;
    }
  }
  // One shift serves every move below, taken before the panel's end changes.
  const double d = y - current;
  if (leadingEdge)
    p->SpostaLEFine(d);
  else
    p->SpostaTEFine(d);
  CPannello* next = GetAt(i + 1);
  if (mode != wing::kMoveEndEdgeOnly) {
    if (leadingEdge)
      p->SpostaTEFine(d);
    else
      p->SpostaLEFine(d);
    // With follow the later panels move as a whole and keep their shape. Without it only the next
    // panel's start moves, so that panel's sweep changes while its end stays.
    if (follow) {
      for (int k = i + 1; k < GetSize(); ++k) GetAt(k)->Sposta(0.0, d);
    } else if (next) {
      next->SpostaLEInizio(d);
      next->SpostaTEInizio(d);
    }
  } else if (next) {
    if (leadingEdge)
      next->SpostaLEInizio(d);
    else
      next->SpostaTEInizio(d);
  }
  return FinishEdit();
}

int CArrayPannelli::SpostaFinePannello(int i, double y, int mode, int follow) {
  return MoveEnd(i, y, mode, follow, true);
}

int CArrayPannelli::SpostaFinePannello2(int i, double y, int mode, int follow) {
  return MoveEnd(i, y, mode, follow, false);
}

int CArrayPannelli::ImpostaCordaFine(int i, double chord, int kind) {
  CPannello* p = GetAt(i);
  if (!p) return 0;
  if (std::fabs(p->chordEndMM - chord) < wing::kMinChangeMM) return 1;
  const double d = chord - p->chordEndMM;
  // A longer chord needs the trailing edge to go down or the leading edge up. From 200 to 220 that
  // is -20, +20, or -10 and +10 when both move.
  const double teShift = kind == wing::kChordMovesTE ? -d : (kind == wing::kChordMovesBoth ? -d / 2.0 : 0.0);
  const double leShift = kind == wing::kChordMovesLE ? d : (kind == wing::kChordMovesBoth ? d / 2.0 : 0.0);
  CPannello* next = GetAt(i + 1);
  if (teShift != 0.0) {
    p->SpostaTEFine(teShift);
    // The next panel's start takes the same shift, so both panels keep one chord at the joint.
    if (next) next->SpostaTEInizio(teShift);
  }
  if (leShift != 0.0) {
    p->SpostaLEFine(leShift);
    if (next) next->SpostaLEInizio(leShift);
  }
  return FinishEdit();
}

int CArrayPannelli::ImpostaFrecciaLE(int i, double angle, int mode, int follow) {
  const CPannello* p = GetAt(i);
  if (!p) return 0;
  if (std::fabs(angle - p->FrecciaLE()) < tolerance::kZeroAngle) return 1;
  // The end lies tan(angle) times the length above the edge's start: a tangent of 0.1 over 500 mm
  // from 250 gives 300. The move itself, with its chord check, is left to MoveEnd.
  return SpostaFinePannello(i, std::tan(angle) * p->LunghezzaMM + p->yLEStartMM, mode, follow);
}

int CArrayPannelli::ImpostaFrecciaTE(int i, double angle, int mode, int follow) {
  const CPannello* p = GetAt(i);
  if (!p) return 0;
  if (std::fabs(angle - p->FrecciaTE()) < tolerance::kZeroAngle) return 1;
  return SpostaFinePannello2(i, std::tan(angle) * p->LunghezzaMM + p->yTEStartMM, mode, follow);
}

namespace {
// The leading-edge end y that gives the line at `fraction` of the chord back from the leading
// edge the sweep angle, the end chord kept.
double LeadingEdgeEndForSweep(const CPannello& p, double angle, double fraction) {
  // The line starts at the leading edge less fraction times the start chord; adding fraction times
  // the end chord leads back to the leading edge. For angle 0, a start at 250 with chord 250, an
  // end chord of 150 and fraction 0.25, this is 250 - 62.5 + 37.5 = 225.
  return std::tan(angle) * p.LunghezzaMM + (p.yLEStartMM - p.chordStartMM * fraction) + p.chordEndMM * fraction;
}
}  // namespace

int CArrayPannelli::ImpostaFreccia25(int i, double angle, int follow) {
  const CPannello* p = GetAt(i);
  if (!p) return 0;
  if (std::fabs(angle - p->Freccia25()) < tolerance::kZeroAngle) return 1;
  // The whole end has to move, because the formula assumes an unchanged end chord; moving the
  // leading edge alone would miss the angle.
  return SpostaFinePannello(i, LeadingEdgeEndForSweep(*p, angle, 0.25), wing::kMoveWholeEnd, follow);
}

int CArrayPannelli::ImpostaFreccia50(int i, double angle, int follow) {
  const CPannello* p = GetAt(i);
  if (!p) return 0;
  if (std::fabs(angle - p->Freccia50()) < tolerance::kZeroAngle) return 1;
  return SpostaFinePannello(i, LeadingEdgeEndForSweep(*p, angle, 0.5), wing::kMoveWholeEnd, follow);
}

int CArrayPannelli::RipristinaPiantaSemplice() {
  if (GetSize() == 0) return 0;
  // The edges are rebuilt from the chained start and end values, so these must be current first.
  ConcatenaPannelli(0);
  // Root first: a wing tip's rounded edges start along the edges of the panel before it.
  for (int i = 0; i < GetSize(); ++i) {
    CPannello& p = *GetAt(i);
    // A wing tip without a panel before it has no edges to continue and gets straight ones like
    // the others.
    if (p.IS_WINGTIP && p.Previous()) {
      p.CreaCurveTip();
      continue;
    }
    for (CCadElement* edge : {&p.CurvaTE, &p.CurvaLE}) edge->Reset(false, false);
    StartPolylineReserve(p.CurvaTE, p.xStartMM, p.yTEStartMM, 1);
    p.CurvaTE.AddVertexXY(p.xEndMM, p.yTEFineMM);
    // Drawn from tip to root, the direction that joining and splitting rely on for leading edges.
    StartPolylineReserve(p.CurvaLE, p.xEndMM, p.yLEFineMM, 1);
    p.CurvaLE.AddVertexXY(p.xStartMM, p.yLEStartMM);
  }
  return FinishEdit();
}
