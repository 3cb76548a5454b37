// A panel's planform: default straight edges, the rounded wing-tip edges, refitting the edge and
// dihedral curves to the chained end values (move, stretch along x, skew at one end), the outline
// region with its area, and the moves and sweep angles the planform edits use.
#include <cmath>
#include <numbers>

#include "editing/construction/ElementConstruction.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/Tolerance.h"
#include "wing/panels/PanelChain.h"
#include "wing/panels/WingPanel.h"
#include "wing/project/Progetto.h"
#include "wing/project/WingOptions.h"

namespace {
// The wing tip closes at this fraction of the chord at its start, measured from the trailing edge.
constexpr double kTipPointFraction = 0.75;

void TwoPointPolyline(CCadElement& curve, double x1, double y1, double x2, double y2) {
  curve.Reset(false, false);
  StartPolylineReserve(curve, x1, y1, 2);
  curve.AddVertexXY(x2, y2);
}

bool EndPoint(CCadElement& curve, int which, VessaPoint& p) { return curve.GetCurve(1) && curve.GetEndPoint(which, p); }
}  // namespace

// The sections keep this panel's address, so it must stay the same while they are in use.
// CopyDefinition fills an existing panel and leaves these pointers alone.
CPannello::CPannello() {
  SezioneInizio.owner = this;
  SezioneFine.owner = this;
}

CPannello::~CPannello() = default;

CProgetto* CPannello::GetProgetto() const { return owner ? owner->GetProgetto() : nullptr; }

// The index is looked up on every call, so the answer follows changes in the chain. It is null for
// the first panel and for one without an owner.
CPannello* CPannello::Previous() const {
  if (!owner) return nullptr;
  const int i = owner->IndexOf(this);
  return i > 0 ? owner->GetAt(i - 1) : nullptr;
}

void CPannello::CreaCurveDefault() {
  CurvaTE.Reset(false, false);
  CurvaLE.Reset(false, false);
  TwoPointPolyline(CurvaDiedro, xStartMM, elevationStartMM, xEndMM, elevationEndMM);
  // The edges were emptied above, so they stay empty if CreaCurveTip cannot read the previous
  // panel's tangents.
  if (IS_WINGTIP) {
    CreaCurveTip();
  } else {
    TwoPointPolyline(CurvaTE, xStartMM, yTEStartMM, xEndMM, yTEFineMM);
    // Drawn from tip to root, against the trailing edge, so that the two edges follow each other
    // round the outline. FitCurve and AggiornaCurve rely on this direction.
    TwoPointPolyline(CurvaLE, xEndMM, yLEFineMM, xStartMM, yLEStartMM);
  }
  AggiornaCurve();
}

// Builds both edges as splines that leave the joint along the previous panel's edges and meet in
// one point, so the previous curves must be final. With yTEStartMM = 0 and a start chord of 200
// the tip lies at y = 150.
void CPannello::CreaCurveTip() {
  CPannello* previous = Previous();
  if (!IS_WINGTIP || !previous) return;
  double a = 0, b = 0;
  if (!previous->CurvaTE.GetEndTangentAngle(1, a) || !previous->CurvaLE.GetEndTangentAngle(0, b)) return;
  // This half turn and the minus signs in the leading edge's last tangent cancel out. Changing one
  // without the other would reverse that tangent.
  b += std::numbers::pi;
  const double tipY = yTEStartMM + kTipPointFraction * chordStartMM;
  yTEFineMM = yLEFineMM = tipY;
  const double L = LunghezzaMM;
  CPointList te, le;
  te.AddXY(xStartMM, yTEStartMM, 1);
  te.AddXY(xEndMM, tipY, 1);
  le.AddXY(xEndMM, tipY, 1);
  le.AddXY(xStartMM, yLEStartMM, 1);
  // Both splines have the tangent (0, L) at the tip: the trailing edge arrives in the direction in
  // which the leading edge departs, so the closed tip has no corner.
  CurvaTE.SetSplineFitPointsTangents(&te, VessaPoint{L * std::cos(a), L * std::sin(a)}, VessaPoint{0.0, L});
  CurvaLE.SetSplineFitPointsTangents(&le, VessaPoint{0.0, L}, VessaPoint{-L * std::cos(b), -L * std::sin(b)});
}

// Contorno is emptied first, so an early return leaves no region and CheckEdges then refuses the
// panel. The edges are fitted before the outline is joined from them: trailing edge out to the
// tip, leading edge back to the root, then the closing side.
void CPannello::AggiornaCurve() {
  Contorno.Reset(false, false);
  AdattaCurveBordi();
  AdattaCurvaDiedro();
  CCadElement outline(0);
  // Works on a copy, so that CurvaTE stays a spline when the outline is turned into a polyline.
  outline.Copy(CurvaTE);
  if (outline.GetType() == kTypeSpline) ConvertToPolyline(outline);
  if (outline.GetType() != kTypePolyline) return;
  if (CurvaLE.GetType() != kTypePolyline && CurvaLE.GetType() != kTypeSpline) return;
  // The corners are the edges' own ends: the adaptation leaves an end within its tolerance of the
  // panel's value (a value read back from the settings file differs in the ninth decimal), and a
  // gap that small would become a degenerate side the region check refuses.
  VessaPoint leTip{0, 0}, teRoot{0, 0};
  if (!EndPoint(CurvaLE, 0, leTip) || !EndPoint(CurvaTE, 0, teRoot)) return;
  outline.AddVertexXY(leTip.x, leTip.y);
  CCadElement::AppendCurveToPath(CurvaLE.GetCurve(0), outline.GetCurve(1));
  outline.AddVertexXY(teRoot.x, teRoot.y);
  outline.UpdateCurveExtents();
  // The check refuses an outline whose edges cross: such a panel has no area.
  Area = Contorno.SetRegion(outline, true, false, 0) ? GetArea(Contorno) : 0.0;
}

// Fits a curve in three steps, reading its ends again after each one. For a curve from (0, 0) to
// (400, 20) in a panel from x = 500 to 1100 with rootY 10 and tipY 40, the move puts the tip at
// (900, 30), the stretch by 1.5 at (1100, 30), and the skew lifts it by 10. The leading edge is
// recognised by its address, so a copy of it would be fitted the wrong way round.
void CPannello::FitCurve(CCadElement& curve, double rootY, double tipY) {
  if (!curve.GetCurve(1)) return;
  // Leading edges run from the tip to the root; the other curves from the root to the tip.
  const int rootEnd = &curve == &CurvaLE ? 1 : 0;
  VessaPoint root{0, 0}, tip{0, 0};
  if (!EndPoint(curve, rootEnd, root)) return;
  if (std::fabs(root.x - xStartMM) > tolerance::kZeroLength || std::fabs(root.y - rootY) > tolerance::kZeroLength)
    Move(curve, xStartMM - root.x, rootY - root.y);
  if (!EndPoint(curve, 1 - rootEnd, tip)) return;
  const double span = tip.x - xStartMM;
  // A curve with no extent along x cannot be stretched; the test also avoids a division by zero.
  if (std::fabs(tip.x - xEndMM) > tolerance::kZeroLength && std::fabs(span) > tolerance::kZeroLength)
    ScaleXY(curve, CPunto2D{xStartMM, rootY}, LunghezzaMM / span, 1.0, nullptr, nullptr, 0);
  if (!EndPoint(curve, 1 - rootEnd, tip)) return;
  if (std::fabs(tip.y - tipY) > tolerance::kZeroLength) InclinaCurvaFine(curve, tipY - tip.y);
}

void CPannello::AdattaCurveBordi() {
  FitCurve(CurvaLE, yLEStartMM, yLEFineMM);
  FitCurve(CurvaTE, yTEStartMM, yTEFineMM);
}

void CPannello::AdattaCurvaDiedro() { FitCurve(CurvaDiedro, elevationStartMM, elevationEndMM); }

// The skew is based at xStartMM, so the root end stays still and other points shift in proportion
// to their distance from it: with dy = 10 the middle of the panel moves by 5.
void CPannello::InclinaCurvaFine(CCadElement& curve, double dy) {
  CMatrice2D m;
  m.Skew(xStartMM, std::atan2(dy, xEndMM - xStartMM));
  Transform(curve, m, nullptr, nullptr, 0);
}

void CPannello::InclinaCurvaInizio(CCadElement& curve, double dy) {
  CMatrice2D m;
  // Here the tip end stays still. The start lies on the negative side of the base, so dy changes
  // sign for the start to move by +dy.
  m.Skew(xEndMM, std::atan2(-dy, xEndMM - xStartMM));
  Transform(curve, m, nullptr, nullptr, 0);
}

void CPannello::ScalaCurveX(double factor) {
  const CPunto2D base{xStartMM, 0.0};
  for (CCadElement* curve : {&CurvaTE, &CurvaLE, &CurvaDiedro})
    if (curve->GetCurve(1)) ScaleXY(*curve, base, factor, 1.0, nullptr, nullptr, 0);
}

// A length below the minimum is refused before anything changes. Otherwise the curves are scaled
// about xStartMM together with the length; the start positions of the following panels are not
// updated here.
int CPannello::ImpostaLunghezza(double lengthMM) {
  if (lengthMM < wing::GetWingOptions().PannelloMinimalLengthMM) return 0;
  const double old = LunghezzaMM;
  LunghezzaMM = lengthMM;
  if (old > tolerance::kZeroLength) ScalaCurveX(lengthMM / old);
  xEndMM = xStartMM + lengthMM;
  return 1;
}

void CPannello::SpostaCurve(double dx, double dy) {
  if (CurvaTE.GetCurve(1)) Move(CurvaTE, dx, dy);
  if (CurvaLE.GetCurve(1)) Move(CurvaLE, dx, dy);
  // The dihedral curve's y is an elevation, so a shift of the planform in y must not reach it.
  if (CurvaDiedro.GetCurve(1)) Move(CurvaDiedro, dx, 0.0);
}

// dy goes into the stored end values as well as the curves, while dx reaches the curves alone.
// xStartMM, xEndMM and the start values are not written here.
void CPannello::Sposta(double dx, double dy) {
  yTEFineMM += dy;
  yLEFineMM += dy;
  SpostaCurve(dx, dy);
}

// The stored value and the curve change together, here and in the three methods below, so a later
// FitCurve finds them in agreement and does not move the edge again.
void CPannello::SpostaLEFine(double d) {
  yLEFineMM += d;
  if (CurvaLE.GetCurve(1)) InclinaCurvaFine(CurvaLE, d);
}

void CPannello::SpostaTEFine(double d) {
  yTEFineMM += d;
  if (CurvaTE.GetCurve(1)) InclinaCurvaFine(CurvaTE, d);
}

void CPannello::SpostaLEInizio(double d) {
  yLEStartMM += d;
  if (CurvaLE.GetCurve(1)) InclinaCurvaInizio(CurvaLE, d);
}

void CPannello::SpostaTEInizio(double d) {
  yTEStartMM += d;
  if (CurvaTE.GetCurve(1)) InclinaCurvaInizio(CurvaTE, d);
}

// In radians, positive when the edge moves towards larger y on its way to the tip.
double CPannello::FrecciaLE() const { return std::atan2(yLEFineMM - yLEStartMM, LunghezzaMM); }
double CPannello::FrecciaTE() const { return std::atan2(yTEFineMM - yTEStartMM, LunghezzaMM); }

namespace {
// The fraction counts from the trailing edge, so Freccia25 passes 0.75 for the line a quarter
// chord behind the leading edge. With chords 200 and 100, trailing edge at 0 and 50, and length
// 1000, the line runs from 150 to 125: about -0.025 rad.
double SweepAt(const CPannello& p, double fraction) {
  const double endY = fraction * p.chordEndMM + p.yTEFineMM;
  const double startY = fraction * p.chordStartMM + p.yTEStartMM;
  return std::atan2(endY - startY, p.LunghezzaMM);
}
}  // namespace

double CPannello::Freccia25() const { return SweepAt(*this, 0.75); }
double CPannello::Freccia50() const { return SweepAt(*this, 0.5); }

// Copies what defines a panel but not what follows from its place in the chain: x positions, start
// values, chords, elevations, outline, area and sections keep their old values and have to be
// computed again.
void CPannello::CopyDefinition(const CPannello& other) {
  LunghezzaMM = other.LunghezzaMM;
  IS_WINGTIP = other.IS_WINGTIP;
  yTEFineMM = other.yTEFineMM;
  yLEFineMM = other.yLEFineMM;
  CurvaTE.Copy(other.CurvaTE);
  CurvaLE.Copy(other.CurvaLE);
  CurvaDiedro.Copy(other.CurvaDiedro);
  ProfiloInizio = other.ProfiloInizio;
  ProfiloFine = other.ProfiloFine;
  SpessoreInizioTE = other.SpessoreInizioTE;
  SpessoreFineTE = other.SpessoreFineTE;
  PanelThicknessTransition = other.PanelThicknessTransition;
  DiedroTipo = other.DiedroTipo;
  DiedroAngolo = other.DiedroAngolo;
  DiedroElevazioneMM = other.DiedroElevazioneMM;
  WashoutTipoInizio = other.WashoutTipoInizio;
  WashoutAngoloInizio = other.WashoutAngoloInizio;
  WashoutTipoFine = other.WashoutTipoFine;
  WashoutAngoloFine = other.WashoutAngoloFine;
  WashoutTransition = other.WashoutTransition;
  MaxTriangleLenghtMM = other.MaxTriangleLenghtMM;
  Centine.CopiaDefinizioni(other.Centine);
}
