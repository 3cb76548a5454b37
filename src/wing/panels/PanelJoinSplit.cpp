// Joining two neighbouring panels into one and splitting one panel in two at a span abscissa: the
// edge and dihedral curves are joined or cut, the settings of the outer end carried over, the ribs
// kept at their millimetre places, and the airfoil at a new joint left to the interpolation.
#include <algorithm>
#include <cmath>

#include "drawing/services/InputValue.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PathParts.h"
#include "editing/transforms/ElementTransform.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/panels/PanelChain.h"

namespace {
// The shortest part (mm) a split may leave on either side.
constexpr double kSplitMarginMM = 10.0;
constexpr int kLengthDecimals = 2;

std::string LengthText(double mm) { return platform::FormatFixed(mm, kLengthDecimals) + " mm"; }

// A copy of curve as a polyline (splines through their display polyline); false when impossible.
bool PolylineCopy(CCadElement& copy, CCadElement& curve) {
  copy.Copy(curve);
  // A curve that is still no polyline after this step makes the copy fail, and joining or
  // splitting is refused.
  if (copy.GetType() == kTypeSpline || copy.GetType() == kTypeLine) ConvertToPolyline(copy);
  return copy.GetType() == kTypePolyline;
}

// The airfoil left undefined at a new joint: record Id, note and derived values, no name or points.
void MakeUndefined(CProfilo& airfoil) {
  airfoil.name_.clear();
  airfoil.upper_.RemoveAll();
  airfoil.lower_.RemoveAll();
}
}  // namespace

// The joined path is built in a local element and copied to result last, so result may be the same
// object as first or second, as UnisciPannelli passes it. On failure result keeps its old curve.
int CArrayPannelli::UnisciCurve(CCadElement& result, CCadElement& first, CCadElement& second) {
  CCadElement joined(0);
  if (!PolylineCopy(joined, first) || !second.GetCurve(0)) return 0;
  CCadElement::AppendCurveToPath(second.GetCurve(0), joined.GetCurve(1));
  joined.UpdateCurveExtents();
  result.Copy(joined);
  return 1;
}

// Cuts at the point where the curve stands at abscissa x; both pieces contain that point. The work
// is done on a polyline copy, and first, second and y are written only once both pieces exist, so
// a refusal changes none of them.
int CArrayPannelli::DividiCurva(CCadElement& first, CCadElement& second, CCadElement& curve, double x, double& y) {
  CCadElement copy(0);
  if (!PolylineCopy(copy, curve)) return 0;
  CPunto2D at;
  if (!ValoreCurvaInX(x, copy, at)) return 0;
  int segment = 0;
  double parameter = 0.0;
  // ValoreCurvaInX gives the point but not the segment it lies on, which both path cutters need.
  copy.ProjectPoint(segment, parameter, VessaPoint{at.x, at.y});
  VessaCurvePtr head = editing::PathPartToPoint(copy.GetCurve(1), segment, VessaPoint{at.x, at.y});
  VessaCurvePtr tail = editing::PathPartFromPoint(copy.GetCurve(1), segment, VessaPoint{at.x, at.y});
  if (!head || !tail) return 0;
  y = at.y;
  SetPolylineCurve(first, std::move(head));
  SetPolylineCurve(second, std::move(tail));
  return 1;
}

int CArrayPannelli::PuoUnire(int i) const {
  if (i < 0 || i >= GetSize() - 1) return 0;
  // An ordinary panel can't absorb a wing tip that ends the chain. With three panels, the last a
  // tip, 0 can be joined with 1, but 1 not with 2.
  return !(!GetAt(i)->IS_WINGTIP && GetAt(i + 1)->IS_WINGTIP && i + 1 == GetSize() - 1);
}

// Panel i absorbs panel i + 1: it keeps its own root-end settings and takes over the tip-end ones.
int CArrayPannelli::UnisciPannelli(int i) {
  if (!PuoUnire(i)) return 0;
  CPannello& p = *GetAt(i);
  CPannello& q = *GetAt(i + 1);
  // Read before LunghezzaMM is overwritten, because the rib fractions below still refer to the old
  // length.
  const double a = p.LunghezzaMM;
  const double joined = a + q.LunghezzaMM;
  // Leading edges run from tip to root, so the outer panel's curve comes first there, the reverse
  // of the trailing edge and dihedral.
  if (!UnisciCurve(p.CurvaTE, p.CurvaTE, q.CurvaTE) || !UnisciCurve(p.CurvaLE, q.CurvaLE, p.CurvaLE) ||
      !UnisciCurve(p.CurvaDiedro, p.CurvaDiedro, q.CurvaDiedro))
    return 0;
  p.LunghezzaMM = joined;
  p.yLEFineMM = q.yLEFineMM;
  p.yTEFineMM = q.yTEFineMM;
  p.ProfiloFine = q.ProfiloFine;
  p.SpessoreFineTE = q.SpessoreFineTE;
  p.DiedroTipo = q.DiedroTipo;
  p.WashoutTipoFine = q.WashoutTipoFine;
  p.WashoutAngoloFine = q.WashoutAngoloFine;
  // The angle is the plain mean, not weighted by length (2 and 4 degrees give 3), while the
  // elevations add up.
  p.DiedroAngolo = (p.DiedroAngolo + q.DiedroAngolo) / 2.0;
  p.DiedroElevazioneMM += q.DiedroElevazioneMM;
  const CCentina* lastBefore = p.Centine.GetSize() > 0 ? p.Centine[p.Centine.GetSize() - 1] : nullptr;
  // Taken in millimetres before the next loop rescales the fractions; -1 stands for no rib.
  const double lastPosition = lastBefore ? lastBefore->PosizioneDefPerc * a : -1.0;
  // Positions are fractions of the panel length. A rib at 0.5 of a 400 mm panel joined to a 600 mm
  // one stays at 200 mm and becomes 0.2.
  for (int k = 0; k < p.Centine.GetSize(); ++k) p.Centine[k]->PosizioneDefPerc *= a / joined;
  for (int k = 0; k < q.Centine.GetSize(); ++k) {
    const CCentina& source = *q.Centine[k];
    const double position = a + source.PosizioneDefPerc * q.LunghezzaMM;
    // A rib at the joint may be defined in both panels, at 1.0 of the inner and 0.0 of the outer
    // one; only the inner panel's rib is kept.
    if (lastBefore && std::fabs(position - lastPosition) < GetModelTolerance()) continue;
    CCentina* rib = p.Centine.NuovaCentina();
    rib->PosizioneDefPerc = position / joined;
    rib->SpessoreMM = source.SpessoreMM;
    rib->SetAppliedVertAngle(source.AngleVertApplicato());
  }
  // Has to follow the last read of q, whose panel leaves the chain here.
  Rimuovi(i + 1);
  return FinishEdit();
}

int CArrayPannelli::DividiPannello(int i) {
  const CPannello* p = GetAt(i);
  if (!p) return 0;
  CDialInputValue dialog;
  dialog.prompt = platform::FormatString(platform::kStrSplitPanelPrompt,
                                         {LengthText(kSplitMarginMM), LengthText(p->LunghezzaMM - kSplitMarginMM)});
  // The middle of the panel is proposed. The entered value isn't checked here, as SplitPanelAt
  // clamps it.
  dialog.value = p->LunghezzaMM / 2.0;
  dialog.decimals = kLengthDecimals;
  dialog.unit = "mm";
  if (!dialog.DoModal()) return 0;
  return SplitPanelAt(i, dialog.value);
}

// Panel i stays as the root part and a new panel at i + 1 becomes the tip part.
int CArrayPannelli::SplitPanelAt(int i, double h) {
  CPannello* panel = GetAt(i);
  if (!panel || panel->LunghezzaMM < 2.0 * kSplitMarginMM) return 0;
  CPannello& p = *panel;
  // std::clamp needs low <= high, which the length check above ensures; a 20 mm panel can only be
  // cut at 10.
  h = std::clamp(h, kSplitMarginMM, p.LunghezzaMM - kSplitMarginMM);
  const double xs = p.xStartMM + h;
  // All three curves are cut into local elements before the chain is touched, so a refusal leaves
  // the panel as it was.
  CCadElement teRoot(0), teTip(0), leTip(0), leRoot(0), diRoot(0), diTip(0);
  double yTE = 0, yLE = 0, elevation = 0;
  // Leading edges run from the tip: their first piece is the tip part.
  if (!DividiCurva(teRoot, teTip, p.CurvaTE, xs, yTE) || !DividiCurva(leTip, leRoot, p.CurvaLE, xs, yLE) ||
      !DividiCurva(diRoot, diTip, p.CurvaDiedro, xs, elevation))
    return 0;
  // The chain holds its panels by pointer, so p stays valid when the insertion shifts the vector.
  CPannello& n = *InserisciPannello(i + 1);
  // The copy brings the outer end's settings along, so below only the length, curves, ribs and
  // values at the new joint are replaced.
  n.CopyDefinition(p);
  n.Centine.RemoveAll();
  n.LunghezzaMM = p.LunghezzaMM - h;
  n.CurvaTE.Copy(teTip);
  n.CurvaLE.Copy(leTip);
  n.CurvaDiedro.Copy(diTip);
  n.yTEStartMM = yTE;
  n.yLEStartMM = yLE;
  n.WashoutAngoloInizio = p.WashoutAngoloFine / 2.0;
  // Must be computed before p's end thickness is overwritten; p then takes the same value, so both
  // parts meet in it. From 2 mm to 1 mm the joint gets 1.5.
  n.SpessoreInizioTE = (p.SpessoreInizioTE + p.SpessoreFineTE) / 2.0;
  MakeUndefined(n.ProfiloInizio);
  // An elevation-given dihedral is shared by where the curve stands at the split.
  if (p.DiedroTipo == wing::kDihedralFromElevation) {
    // With the panel rising from 0 to 50 mm and the curve at 20 at the cut, the root part gets 20
    // and the tip part 30, so the total rise stays.
    n.DiedroElevazioneMM = p.elevationEndMM - elevation;
    p.DiedroElevazioneMM = elevation - p.elevationStartMM;
  }
  p.CurvaTE.Copy(teRoot);
  p.CurvaLE.Copy(leRoot);
  p.CurvaDiedro.Copy(diRoot);
  // The rib loop needs the full length to turn fractions back into millimetres.
  const double oldLength = p.LunghezzaMM;
  p.LunghezzaMM = h;
  p.yTEFineMM = yTE;
  p.yLEFineMM = yLE;
  p.IS_WINGTIP = 0;
  p.SpessoreFineTE = n.SpessoreInizioTE;
  p.WashoutAngoloFine = n.WashoutAngoloInizio;
  MakeUndefined(p.ProfiloFine);
  // Going from the last rib down keeps the remaining indices valid after a removal, and inserting
  // each moved rib at the front keeps their order.
  for (int k = p.Centine.GetSize() - 1; k >= 0; --k) {
    CCentina& rib = *p.Centine[k];
    const double position = rib.PosizioneDefPerc * oldLength;
    // A rib exactly at the cut goes to the tip part at fraction 0. For 1000 mm cut at 400, a rib
    // at 0.7 becomes 300 / 600 = 0.5 of the tip part, and one at 0.2 becomes 0.5 of the root part.
    if (position >= h) {
      CCentina* moved = n.Centine.InserisciCentina(0);
      moved->PosizioneDefPerc = (position - h) / n.LunghezzaMM;
      moved->SpessoreMM = rib.SpessoreMM;
      moved->SetAppliedVertAngle(rib.AngleVertApplicato());
      p.Centine.Rimuovi(k);
    } else {
      rib.PosizioneDefPerc = position / h;
    }
  }
  return FinishEdit();
}
