// Cutting lines of the mold's parting surface: the root and tip lines each half follows (upper,
// mean, chord or lower line of the end section, chosen by mode or from the end's tilt), the leading
// and trailing edges between them, and the plan outline of the cavity, all in wing-plan coordinates.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/polylines/PolylineFit.h"
#include "kernel/Tolerance.h"
#include "platform/messages/Message.h"
#include "wing/project/Progetto.h"

namespace {

// Tolerance (mm) of the outline's simplification and of its fitted arcs.
constexpr double kOutlineTolerance = 0.1;

void Warn(const char* text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

// The chord line is usable only when the lower surface stays below the chord between its ends:
// an interior point of the rib's lower profile above -tolerance sends the mode to the mean line.
int CheckChord(int mode, double chord, const CCentina& rib) {
  if (mode != wing::kCutChord || chord <= tolerance::kZeroLength) return mode;
  const CPointList& lower = rib.section.lower;
  const double t = GetModelTolerance();
  for (int i = 1; i + 1 < lower.GetSize(); ++i)
    if (lower[i]->y > -t) return wing::kCutMean;
  return mode;
}

// An automatic mode from the end's tilt e: a wing end tilted up releases over its upper surface at
// the root but over its lower surface at the tip (and the other way round for a downward tilt).
int ResolveAutomatic(int mode, double chord, double tilt, bool tip) {
  if (mode != wing::kCutAutomatic) return mode;
  if (chord <= tolerance::kZeroLength) return wing::kCutMean;
  if (tilt > tolerance::kZeroLength) return tip ? wing::kCutLower : wing::kCutUpper;
  if (tilt < -tolerance::kZeroLength) return tip ? wing::kCutUpper : wing::kCutLower;
  return wing::kCutChord;
}

void TwoPoints(CArrayPunti3D& line, const CPunto3D& a, const CPunto3D& b) {
  line.RemoveAll();
  line.Aggiungi(a);
  line.Aggiungi(b);
}

void ChooseLines(int mode, CArrayPunti3D* const candidates[4], CArrayPunti3D& a, CArrayPunti3D& b) {
  // candidates: upper, mean, chord, lower. "Keep access" opens mold A on the lower line and B on
  // the upper line.
  a.RemoveAll();
  b.RemoveAll();
  if (mode >= wing::kCutUpper && mode <= wing::kCutLower) {
    a.Copia(*candidates[mode - wing::kCutUpper]);
    b.Copia(*candidates[mode - wing::kCutUpper]);
  } else if (mode == wing::kCutAccess) {
    a.Copia(*candidates[3]);
    b.Copia(*candidates[0]);
  }
}

// The edge line from its root end through the ribs' points strictly between the ends to its tip
// end; the ends are not repeated when the first or last rib point already lies on them.
void CompleteEdge(CArrayPunti3D& line, const CPunto3D& root, const CPunto3D& tip) {
  if (line.GetSize() == 0 || line.GetAt(0)->DistanzaManhattan(root) > tolerance::kZeroLength) line.InserisciAt(0, root);
  if (line.GetAt(line.GetSize() - 1)->DistanzaManhattan(tip) > tolerance::kZeroLength) line.Aggiungi(tip);
}

bool BetweenY(double y, const CPunto3D& a, const CPunto3D& b) {
  return y > std::min(a.y, b.y) && y < std::max(a.y, b.y);
}

void AppendXY(CCadElement& outline, const CArrayPunti3D& line, bool reverse, double sign) {
  const int n = line.GetSize();
  for (int k = 0; k < n; ++k) {
    const CPunto3D& p = *line.GetAt(reverse ? n - 1 - k : k);
    if (outline.GetType() != kTypePolyline)
      StartPolyline(outline, sign * p.x, p.y);
    else
      outline.AddVertexXY(sign * p.x, p.y);
  }
}

double MinX(const CArrayPunti3D& line) {
  double v = HUGE_VAL;
  for (int i = 0; i < line.GetSize(); ++i) v = std::min(v, line.GetAt(i)->x);
  return v;
}

double MaxX(const CArrayPunti3D& line) {
  double v = -HUGE_VAL;
  for (int i = 0; i < line.GetSize(); ++i) v = std::max(v, line.GetAt(i)->x);
  return v;
}

// The parameter (0..1) of the point of segment a-b nearest p, and that distance.
double NearestOnSegment(const CPunto3D& a, const CPunto3D& b, const CPunto3D& p, double& distance) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const double length2 = dx * dx + dy * dy + dz * dz;
  double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  distance = p.Distanza(CPunto3D(a.x + t * dx, a.y + t * dy, a.z + t * dz));
  return t;
}

// The rib segment an end of a section stops on: its index, or -1 when the end lies off the rib.
int SegmentUnder(const CArrayPunti3D& rib, const CPunto3D& p) {
  for (int i = 0; i + 1 < rib.GetSize(); ++i) {
    double distance = 0.0;
    NearestOnSegment(*rib.GetAt(i), *rib.GetAt(i + 1), p, distance);
    if (distance < kOnEndRib) return i;
  }
  return -1;
}

// A tilted end rib (dihedral) does not hold the cutting frame's pivot, so a plane turned about it
// can leave the rib before reaching the leading or trailing edge: there the skin keeps its rib
// edge, and the section stops on that edge. The rib's points from the section's stop out to the
// edge complete the line, so that it runs from edge to edge along the skin's whole cut end.
void CompleteAlongRib(CArrayPunti3D& line, const CArrayPunti3D& rib) {
  if (line.GetSize() < 2 || rib.GetSize() < 2) return;
  const CPunto3D& front = *rib.GetAt(0);
  if (line.GetAt(0)->Distanza(front) > line.GetAt(line.GetSize() - 1)->Distanza(front)) line.Inverti();
  const int first = SegmentUnder(rib, *line.GetAt(0));
  if (first >= 0)
    for (int i = first; i >= 0; --i)
      if (rib.GetAt(i)->DistanzaManhattan(*line.GetAt(0)) > tolerance::kZeroLength) line.InserisciAt(0, *rib.GetAt(i));
  const int last = SegmentUnder(rib, *line.GetAt(line.GetSize() - 1));
  if (last >= 0)
    for (int i = last + 1; i < rib.GetSize(); ++i)
      if (rib.GetAt(i)->DistanzaManhattan(*line.GetAt(line.GetSize() - 1)) > tolerance::kZeroLength)
        line.Aggiungi(*rib.GetAt(i));
}

}  // namespace

void CProgetto::OrdinaLinea(CArrayPunti3D& points) {
  if (points.GetSize() >= 2 && points.GetAt(0)->x > points.GetAt(points.GetSize() - 1)->x) points.Inverti();
}

void CProgetto::MatricePianta(CMatrice3D& m) const {
  m.SetIdentity();
  m.RotateZ(-std::numbers::pi / 2.0, 0);
  m.Translate(0.0, CordaRootMM, 0.0, 0);
}

const CArrayPunti3D& CProgetto::LineaRootEsterna() const {
  return MinX(RootCuttingLineA) < MinX(RootCuttingLineB) ? RootCuttingLineA : RootCuttingLineB;
}

const CArrayPunti3D& CProgetto::LineaTipEsterna() const {
  return MaxX(TipCuttingLineA) > MaxX(TipCuttingLineB) ? TipCuttingLineA : TipCuttingLineB;
}

int CProgetto::CandidateLines(const CCentina& rib, double chord, bool tip) {
  CArrayPunti3D& up = tip ? TipUpperLine : RootUpperLine;
  CArrayPunti3D& mean = tip ? TipMeanLine : RootMeanLine;
  CArrayPunti3D& cl = tip ? TipChordLine : RootChordLine;
  CArrayPunti3D& low = tip ? TipLowerLine : RootLowerLine;
  const CArrayPunti3D& lower = rib.section.lower3D;
  if (chord <= tolerance::kZeroLength) {
    for (CArrayPunti3D* line : {&up, &mean, &cl, &low}) {
      line->RemoveAll();
      line->Aggiungi(*lower.GetAt(0));
    }
    return 1;
  }
  TwoPoints(cl, *lower.GetAt(0), *lower.GetAt(lower.GetSize() - 1));
  const bool angled =
      tip ? (ApplicaAngoloTipVert() || ApplicaAngoloTipOrizz()) : (ApplicaAngoloRootVert() || ApplicaAngoloRootOrizz());
  if (!angled) {
    up.Copia(rib.section.upper3D);
    low.Copia(lower);
    if (up.GetSize() != low.GetSize()) return 0;
    mean.RemoveAll();
    for (int i = 0; i < up.GetSize(); ++i) {
      const CPunto3D& a = *up.GetAt(i);
      const CPunto3D& b = *low.GetAt(i);
      mean.AggiungiXYZ((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
    }
  } else {
    auto section = [&](CStlFile& s, CArrayPunti3D& out) {
      return tip ? SezioneTaglioTip(s, out) : SezioneTaglioRoot(s, out);
    };
    if (!StitchMeanSurface() || !section(UpperSkinStl, up) || !section(LowerSkinStl, low) ||
        !section(MeanSurfaceStl, mean))
      return 0;
    CompleteAlongRib(up, rib.section.upper3D);
    CompleteAlongRib(low, lower);
    if (rib.section.upper3D.GetSize() == lower.GetSize()) {
      CArrayPunti3D ribMean;
      for (int i = 0; i < lower.GetSize(); ++i) {
        const CPunto3D& a = *rib.section.upper3D.GetAt(i);
        const CPunto3D& b = *lower.GetAt(i);
        ribMean.AggiungiXYZ((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
      }
      CompleteAlongRib(mean, ribMean);
    }
    if (mean.GetSize() > 0) TwoPoints(cl, *mean.GetAt(0), *mean.GetAt(mean.GetSize() - 1));
  }
  for (CArrayPunti3D* line : {&up, &mean, &cl, &low}) OrdinaLinea(*line);
  return 1;
}

int CProgetto::CalcolaLineeDiTaglio(int fullWing, int rootMode, int tipMode) {
  RootCuttingMode = rootMode;
  TipCuttingMode = tipMode;
  for (CArrayPunti3D* line : MoldCuttingLines()) line->RemoveAll();
  MoldOutline.Reset(false, false);
  if (Pannelli.GetSize() == 0) return Warn("System error, no panels"), 0;
  const CArrayCentine& first = Pannelli[0]->SezioniCentine;
  const CArrayCentine& last = Pannelli[Pannelli.GetSize() - 1]->SezioniCentine;
  if (first.GetSize() == 0) return Warn("System error, no interpoled ribs in first panel"), 0;
  if (last.GetSize() == 0) return Warn("System error, no interpoled ribs in last panel"), 0;
  const CCentina& r0 = *first[0];
  const CCentina& rn = *last[last.GetSize() - 1];
  const CPannello& tipPanel = *Pannelli[Pannelli.GetSize() - 1];
  const double tipChord = tipPanel.yLEFineMM - tipPanel.yTEFineMM;
  const double rootTilt = ApplicaAngoloRootVert() ? RootVertAngle + r0.section.dihedralAngle : r0.AngleVertApplicato();
  const double tipTilt = ApplicaAngoloTipVert() ? TipVertAngle + rn.section.dihedralAngle : rn.AngleVertApplicato();
  RootCuttingMode = CheckChord(ResolveAutomatic(RootCuttingMode, CordaRootMM, rootTilt, false), CordaRootMM, r0);
  TipCuttingMode = CheckChord(ResolveAutomatic(TipCuttingMode, tipChord, tipTilt, true), tipChord, rn);

  if (r0.section.lower3D.GetSize() < 2) return Warn("System error, no XYZInfMM points on fist interpoled rib"), 0;
  if (!CandidateLines(r0, CordaRootMM, false)) return 0;
  if (rn.section.lower3D.GetSize() < 2) return Warn("System error, no XYZInfMM points on last interpoled rib"), 0;
  if (!CandidateLines(rn, tipChord, true)) return 0;
  CArrayPunti3D* root[4] = {&RootUpperLine, &RootMeanLine, &RootChordLine, &RootLowerLine};
  CArrayPunti3D* tip[4] = {&TipUpperLine, &TipMeanLine, &TipChordLine, &TipLowerLine};
  ChooseLines(RootCuttingMode, root, RootCuttingLineA, RootCuttingLineB);
  ChooseLines(TipCuttingMode, tip, TipCuttingLineA, TipCuttingLineB);
  if (RootCuttingLineA.GetSize() == 0) return Warn("System error, RootCuttingLineA.Size()==0"), 0;
  if (TipCuttingLineA.GetSize() == 0) return Warn("System error, TipCuttingLineA.Size()==0"), 0;
  if (RootCuttingLineB.GetSize() == 0) return Warn("System error, RootCuttingLineB.Size()==0"), 0;
  if (TipCuttingLineB.GetSize() == 0) return Warn("System error, TipCuttingLineB.Size()==0"), 0;
  if (!ComputeEdgeLines()) return 0;

  CMatrice3D plan;
  MatricePianta(plan);
  for (CArrayPunti3D* line : MoldCuttingLines()) line->Trasforma(plan);
  BuildMoldOutline(fullWing != 0);
  return 1;
}

int CProgetto::ComputeEdgeLines() {
  const CPunto3D leRoot = *RootCuttingLineA.GetAt(0), leTip = *TipCuttingLineA.GetAt(0);
  const CPunto3D teRoot = *RootCuttingLineA.GetAt(RootCuttingLineA.GetSize() - 1);
  const CPunto3D teTip = *TipCuttingLineA.GetAt(TipCuttingLineA.GetSize() - 1);
  for (const bool trailing : {false, true}) {
    CArrayPunti3D& line = trailing ? TrailingEdgeLine : LeadingEdgeLine;
    for (int i = 0; i < Pannelli.GetSize(); ++i) {
      const CArrayCentine& ribs = Pannelli[i]->SezioniCentine;
      // Every panel after the first starts with the joint rib the panel before ended with.
      for (int k = i > 0 ? 1 : 0; k < ribs.GetSize(); ++k) {
        const CArrayPunti3D& lower = ribs[k]->section.lower3D;
        if (lower.GetSize() == 0) return Warn("System error, no XYZInfMM points on some internal interpoled rib"), 0;
        const CPunto3D& p = *lower.GetAt(trailing ? lower.GetSize() - 1 : 0);
        if (trailing ? BetweenY(p.y, teRoot, teTip) : BetweenY(p.y, leRoot, leTip)) line.Aggiungi(p);
      }
    }
  }
  CompleteEdge(LeadingEdgeLine, leRoot, leTip);
  CompleteEdge(TrailingEdgeLine, teRoot, teTip);
  return 1;
}

void CProgetto::BuildMoldOutline(bool fullWing) {
  const CArrayPunti3D& outerRoot = LineaRootEsterna();
  const CArrayPunti3D& outerTip = LineaTipEsterna();
  CCadElement outline(0);
  AppendXY(outline, TrailingEdgeLine, false, 1.0);
  AppendXY(outline, outerTip, true, 1.0);
  AppendXY(outline, LeadingEdgeLine, true, 1.0);
  if (fullWing) {
    AppendXY(outline, LeadingEdgeLine, false, -1.0);
    AppendXY(outline, outerTip, false, -1.0);
    AppendXY(outline, TrailingEdgeLine, true, -1.0);
  } else {
    AppendXY(outline, outerRoot, false, 1.0);
  }
  RemoveDuplicateVertices(outline);
  SimplifyPolyline(outline, kOutlineTolerance);
  FitArcs(outline, kOutlineTolerance);
  MoldOutline.Copy(outline);
}

std::vector<CArrayPunti3D*> CProgetto::MoldCuttingLines() {
  return {&RootUpperLine,   &RootMeanLine,    &RootChordLine,   &RootLowerLine,    &TipUpperLine,
          &TipMeanLine,     &TipChordLine,    &TipLowerLine,    &RootCuttingLineA, &RootCuttingLineB,
          &TipCuttingLineA, &TipCuttingLineB, &LeadingEdgeLine, &TrailingEdgeLine};
}
