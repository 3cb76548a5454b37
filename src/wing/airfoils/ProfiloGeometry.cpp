// The airfoil record's panel-geometry operations: loading the surfaces (percent of chord) into a
// panel-geometry object (fractions of chord) as one contour and taking it back, re-panelling,
// and measuring or changing thickness, camber, their positions, nose radius and trailing-edge gap.
#include <cmath>
#include <memory>

#include "wing/airfoils/FoilGeometry.h"
#include "wing/airfoils/Profilo.h"

namespace {

constexpr int kBufferPointsPerSurface = 125;
constexpr double kToFraction = 0.01;
constexpr double kToPercent = 100.0;
constexpr double kSharedLeadingEdgeY = 1e-6;  // percent: a lower first point this close is the shared one
constexpr double kUnchanged = 0.0001;         // fraction of chord: a value this close is not a change
constexpr double kNoseBlend = 0.25;           // of the chord, for the leading-edge radius change
constexpr double kGapBlend = 0.33;            // for the trailing-edge gap change

// Panelling parameters of the text export and the rib sections.
constexpr float kCvpar = 1.0f, kCterat = 0.15f, kCtrrat = 0.2f, kNoRefinement = 1.0f;

}  // namespace

void CProfilo::Ripannella(int n, bool panelling) {
  if (panelling) {
    RipannellaPanGen(2 * n, kCvpar, kCterat, kCtrrat, kNoRefinement, kNoRefinement, kNoRefinement, kNoRefinement);
    return;
  }
  lower_.Decimate(n);
  upper_.Decimate(n);
}

void CProfilo::CopiaInGeometria(CFoilGeometry& geometry, bool toBuffer) {
  if (upper_.IsEmpty() || lower_.IsEmpty()) return;
  // One thinning pass leaves several times the target of a very dense surface (a 50,000-point
  // one keeps about 460), more than the panel code takes: thinned again while it still shrinks.
  for (CPointList* list : {&upper_, &lower_}) {
    for (int before = list->GetSize() + 1; list->GetSize() > kBufferPointsPerSurface && list->GetSize() < before;) {
      before = list->GetSize();
      list->Decimate(kBufferPointsPerSurface);
    }
  }
  wing::FoilContour& target = toBuffer ? geometry.buffer : geometry.current;
  target = wing::FoilContour{};
  for (int i = upper_.GetSize() - 1; i >= 0; --i) {
    target.x.push_back(upper_[i]->x * kToFraction);
    target.y.push_back(upper_[i]->y * kToFraction);
  }
  const bool sharedNose = std::abs(lower_[0]->y - upper_[0]->y) <= kSharedLeadingEdgeY;
  for (int i = sharedNose ? 1 : 0; i < lower_.GetSize(); ++i) {
    target.x.push_back(lower_[i]->x * kToFraction);
    target.y.push_back(lower_[i]->y * kToFraction);
  }
  target.Resize(target.Count());
}

void CProfilo::CopiaDaGeometria(const CFoilGeometry& geometry, bool fromBuffer) {
  const wing::FoilContour& source = fromBuffer ? geometry.buffer : geometry.current;
  upper_.RemoveAll();
  lower_.RemoveAll();
  int i = 0;
  // Back to front along the upper surface until x starts to grow again: that is the lower one.
  for (; i < source.Count(); ++i) {
    if (i > 0 && source.x[i] > source.x[i - 1]) break;
    upper_.InsertXY(0, source.x[i] * kToPercent, source.y[i] * kToPercent, 1);
  }
  for (; i < source.Count(); ++i) lower_.AddXY(source.x[i] * kToPercent, source.y[i] * kToPercent, 1);
  if (!upper_.IsEmpty()) lower_.InsertXY(0, upper_[0]->x, upper_[0]->y, 1);
}

bool CProfilo::PreparaGeometria(CFoilGeometry& geometry) {
  geometry.Initialize();
  CopiaInGeometria(geometry, true);
  geometry.ddef = 0.0;
  geometry.xbf = 1.0, geometry.ybf = 0.0;
  geometry.lflap = geometry.lbflap = false;
  geometry.Preprocess();
  return geometry.CheckAngles();
}

void CProfilo::RipannellaPanGen(int nodes, float cvpar, float cterat, float ctrrat, float xsref1, float xsref2,
                                float xpref1, float xpref2) {
  const auto geometry = std::make_unique<CFoilGeometry>();
  PreparaGeometria(*geometry);
  CopiaInGeometria(*geometry, false);
  geometry->npan = nodes;
  geometry->cvpar = cvpar, geometry->cterat = cterat, geometry->ctrrat = ctrrat;
  geometry->xsref1 = xsref1, geometry->xsref2 = xsref2;
  geometry->xpref1 = xpref1, geometry->xpref2 = xpref2;
  geometry->PanGen();
  // A distribution that could not be made leaves the airfoil as it was.
  if (geometry->current.Count() > 0) CopiaDaGeometria(*geometry, false);
}

void CProfilo::CalcolaParametriGeometrici(double& thickness, double& thicknessX, double& camber, double& camberX,
                                          double& leRadius, double& teGap) {
  const auto geometry = std::make_unique<CFoilGeometry>();
  PreparaGeometria(*geometry);
  const wing::FoilCamberThickness ct = geometry->GetCamberThickness(geometry->buffer);
  double half = 0.0;
  CFoilGeometry::GetMaxPoint(ct.xCamber, ct.yCamber, camberX, camber);
  CFoilGeometry::GetMaxPoint(ct.xThickness, ct.yThickness, thicknessX, half);
  thickness = 2.0 * half;
  leRadius = geometry->radble;
  teGap = SpessoreBordoUscitaRelativo();
}

bool CProfilo::ModificaGeometria(double thickness, double thicknessX, double camber, double camberX, double leRadius,
                                 double teGap) {
  double t0 = 0, xt0 = 0, c0 = 0, xc0 = 0, r0 = 0, g0 = 0;
  CalcolaParametriGeometrici(t0, xt0, c0, xc0, r0, g0);
  const auto geometry = std::make_unique<CFoilGeometry>();
  PreparaGeometria(*geometry);
  const auto changed = [](double a, double b) { return std::abs(a - b) > kUnchanged; };
  bool ran = false;
  if (changed(thickness, t0) || changed(camber, c0)) {
    if (!geometry->SetThicknessCamber(thickness, camber)) return false;
    ran = true;
  }
  if (changed(thicknessX, xt0) || changed(camberX, xc0)) {
    if (!geometry->MoveHighPoints(camberX, thicknessX)) return false;
    ran = true;
  }
  if (changed(leRadius, r0)) {
    if (!geometry->SetLeadingEdgeRadius(leRadius, kNoseBlend)) return false;
    ran = true;
  }
  if (changed(teGap, g0)) {
    if (!geometry->SetTrailingEdgeGap(teGap, kGapBlend)) return false;
    ran = true;
  }
  if (ran) CopiaDaGeometria(*geometry, true);
  return true;
}
