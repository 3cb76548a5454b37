// Cutting frames of the angled root and tip: the pivot on the end rib and the rotations that turn
// the wing so that the angled end cut becomes the plane y = pivot.y. Angles in radians, mm.
#include <cmath>

#include "kernel/Tolerance.h"
#include "wing/cutting/AngledCuts.h"
#include "wing/project/Progetto.h"

namespace {

constexpr double kStartMinimum = 1e20;  // above any coordinate, so the first point always wins
// The pivot search stops when the section's far point lies within this band (mm) short of the cut.
constexpr double kPivotBandMM = 1.0;
// Each step lowers the pivot by half the height that would bring the section to the cut.
constexpr double kPivotStep = 0.5;

bool ActiveAngle(int on, double angle) { return on && std::fabs(angle) > tolerance::kZeroAngle; }

// The end rib of a frame: the first dense rib of the first panel or the last of the last panel;
// null when the frame cannot be made.
const CCentina* EndRib(const CArrayPannelli& panels, bool tip) {
  if (panels.GetSize() == 0) return nullptr;
  const CArrayCentine& ribs = panels[tip ? panels.GetSize() - 1 : 0]->SezioniCentine;
  if (ribs.GetSize() < 2) return nullptr;
  const CCentina* rib = ribs[tip ? ribs.GetSize() - 1 : 0];
  return rib->section.upper3D.GetSize() < 2 ? nullptr : rib;
}

double MaxZ(const CArrayPunti3D& points) {
  double z = -kStartMinimum;
  for (int i = 0; i < points.GetSize(); ++i) z = std::max(z, points.GetAt(i)->z);
  return z;
}

double MinZ(const CArrayPunti3D& points) {
  double z = kStartMinimum;
  for (int i = 0; i < points.GetSize(); ++i) z = std::min(z, points.GetAt(i)->z);
  return z;
}

// The rotations of a frame: -dihedral of the rib, then the plan rotation, then the tilt against
// the end's dihedral, all about axes through the pivot; the inverse undoes them in reverse.
void Matrices(double ribDihedral, bool horizontal, double h, bool vertical, double v, double d, const CPunto3D& p,
              CMatrice3D& m, CMatrice3D& inverse) {
  m.SetIdentity();
  m.RotateAboutPoint(-ribDihedral, p.x, p.y, p.z, 0);
  if (horizontal) m.RotateZAboutPoint(-h, p.x, p.y, p.z, 0);
  if (vertical) m.RotateAboutPoint(-(v - d), p.x, p.y, p.z, 0);
  inverse.SetIdentity();
  if (vertical) inverse.RotateAboutPoint(v - d, p.x, p.y, p.z, 0);
  if (horizontal) inverse.RotateZAboutPoint(h, p.x, p.y, p.z, 0);
  inverse.RotateAboutPoint(ribDihedral, p.x, p.y, p.z, 0);
}

}  // namespace

bool wing::AdjustPivotHeight(double& z, double tanAngle, double low, double high,
                             const std::function<double(double)>& margin) {
  for (int step = 0; step < kMaxPivotSteps; ++step) {
    const double m = margin(z);
    if (!std::isfinite(m)) return false;
    if (m > low && m < high) return true;
    z -= kPivotStep * m / tanAngle;
  }
  return false;
}

bool CProgetto::ApplicaAngoloRootVert() const { return ActiveAngle(ApplyRootVert, RootVertAngle); }
bool CProgetto::ApplicaAngoloRootOrizz() const { return ActiveAngle(ApplyRootHoriz, RootHorizAngle); }
bool CProgetto::ApplicaAngoloTipVert() const { return ActiveAngle(ApplyTipVert, TipVertAngle); }
bool CProgetto::ApplicaAngoloTipOrizz() const { return ActiveAngle(ApplyTipHoriz, TipHorizAngle); }

double CProgetto::AngoloDiedroRoot() const {
  double angle = 0.0;
  if (Pannelli.GetSize() > 0) Pannelli[0]->CurvaDiedro.GetEndTangentAngle(0, angle);
  return angle;
}

double CProgetto::AngoloDiedroTip() const {
  double angle = 0.0;
  if (CPannello* last = Pannelli.UltimoPannelloReale()) last->CurvaDiedro.GetEndTangentAngle(1, angle);
  return angle;
}

void CProgetto::MatriciTaglioRoot(const CCentina& rib, const CPunto3D& pivot, CMatrice3D& m,
                                  CMatrice3D& inverse) const {
  Matrices(rib.section.dihedralAngle, ApplicaAngoloRootOrizz(), RootHorizAngle, ApplicaAngoloRootVert(), RootVertAngle,
           AngoloDiedroRoot(), pivot, m, inverse);
}

void CProgetto::MatriciTaglioTip(const CCentina& rib, const CPunto3D& pivot, CMatrice3D& m, CMatrice3D& inverse) const {
  Matrices(rib.section.dihedralAngle, ApplicaAngoloTipOrizz(), TipHorizAngle, ApplicaAngoloTipVert(), TipVertAngle,
           AngoloDiedroTip(), pivot, m, inverse);
}

int CProgetto::CalcolaTaglioRoot(CPunto3D& pivot, CMatrice3D& m, CMatrice3D& inverse) const {
  const CCentina* rib = EndRib(Pannelli, false);
  if (!rib) return 0;
  const CArrayPunti3D& u = rib->section.upper3D;
  const CArrayPunti3D& l = rib->section.lower3D;
  if (l.GetSize() < 2) return 0;
  const CPunto3D& plan = RootHorizAngle > 0 ? *l.GetAt(0) : *u.GetAt(u.GetSize() - 1);
  pivot = CPunto3D(plan.x, plan.y, RootVertAngle > 0 ? MaxZ(u) : MinZ(l));
  MatriciTaglioRoot(*rib, pivot, m, inverse);
  if (!(ApplicaAngoloRootVert() && ApplicaAngoloRootOrizz())) return 1;
  // The plane must just clear the root section: its nearest point within 1 mm behind the cut.
  const CArrayPunti3D& side = RootVertAngle > 0 ? u : l;
  auto margin = [&](double z) {
    pivot.z = z;
    MatriciTaglioRoot(*rib, pivot, m, inverse);
    CArrayPunti3D moved(side);
    moved.Trasforma(m);
    double least = kStartMinimum;
    for (int i = 0; i < moved.GetSize(); ++i) least = std::min(least, -moved.GetAt(i)->y);
    return least;
  };
  double z = pivot.z;
  return wing::AdjustPivotHeight(z, std::tan(RootVertAngle), 0.0, kPivotBandMM, margin) ? 1 : 0;
}

int CProgetto::CalcolaTaglioTip(CPunto3D& pivot, CMatrice3D& m, CMatrice3D& inverse) const {
  const CCentina* rib = EndRib(Pannelli, true);
  if (!rib) return 0;
  const CArrayPunti3D& u = rib->section.upper3D;
  const CArrayPunti3D& l = rib->section.lower3D;
  if (l.GetSize() < 2) return 0;
  const CPunto3D& plan = TipHorizAngle < 0 ? *l.GetAt(0) : *u.GetAt(u.GetSize() - 1);
  pivot = CPunto3D(plan.x, plan.y, TipVertAngle < 0 ? MaxZ(u) : MinZ(l));
  MatriciTaglioTip(*rib, pivot, m, inverse);
  if (!(ApplicaAngoloTipVert() && ApplicaAngoloTipOrizz())) return 1;
  const CArrayPunti3D& side = TipVertAngle < 0 ? u : l;
  const double span = LunghezzaMM;
  auto margin = [&](double z) {
    pivot.z = z;
    MatriciTaglioTip(*rib, pivot, m, inverse);
    CArrayPunti3D moved(side);
    moved.Trasforma(m);
    double most = -kStartMinimum;
    for (int i = 0; i < moved.GetSize(); ++i) most = std::max(most, span - moved.GetAt(i)->y);
    return most;
  };
  double z = pivot.z;
  return wing::AdjustPivotHeight(z, std::tan(TipVertAngle), -kPivotBandMM, 0.0, margin) ? 1 : 0;
}
