// CTassellatore3D's route choice and its own routes (the fan from a triangle's centroid and the
// convex split); GLU's tessellation is in TessellateGlu.cpp.
#include "wing/tessellation/Tessellate.h"

#include "drawing/values/Tolerances3D.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/geometry3d/Triangolo3D.h"

namespace {

// A triangle vertex must be this close (Manhattan) to an outline point to count as one of them:
// the outline was built from the triangle's own vertices.
constexpr double kSameVertex = 1e-10;

}  // namespace

void CTassellatore3D::Azzera() {
  triangles_.RemoveAll();
  polygons_.DeleteAllObjects();
}

bool CTassellatore3D::PoligonoSulBordo(const CPoligono3D& outline, const CTriangolo3D* triangle) {
  if (!triangle) return false;
  for (const CPunto3D& vertex : triangle->v) {
    bool found = false;
    for (int i = 0; i < outline.GetSize() && !found; ++i)
      found = outline.GetAt(i)->DistanzaManhattan(vertex) < kSameVertex;
    if (!found) return false;
  }
  for (int i = 0; i < outline.GetSize(); ++i)
    if (!triangle->PuntoSuBordo(*outline.GetAt(i))) return false;
  return true;
}

bool CTassellatore3D::VentaglioDalBaricentro(const CPoligono3D& outline, const CTriangolo3D& triangle) {
  const CPunto3D& c = triangle.GetBaricentro();
  for (int i = 0; i + 1 < outline.GetSize(); ++i) {
    CTriangolo3D* t = triangles_.AggiungiNuovo();
    t->v[0] = *outline.GetAt(i);
    t->v[1] = *outline.GetAt(i + 1);
    t->v[2] = c;
  }
  return true;
}

bool CTassellatore3D::TriangolaConvessi(const CPoligono3D& outline) { return outline.TriangolaConvessi(triangles_); }

bool CTassellatore3D::Triangola(const CPoligono3D& outline, const CTriangolo3D* triangle, bool forceConvex) {
  if (PoligonoSulBordo(outline, triangle)) return VentaglioDalBaricentro(outline, *triangle);
  // Aligned middle points make GLU's sweep emit flat triangles; the own split fans them instead.
  if ((forceConvex || outline.HaPuntoIntermedio()) && TriangolaConvessi(outline)) return true;
  return TriangolaGlu(outline, nullptr);
}

bool CTassellatore3D::TriangolaGlu(const CPoligono3D& outline, const CArrayPoligoni3D* further) {
  Azzera();
  CPunto3D normal;
  if (!outline.GetNormale(normal)) return false;
  std::vector<const CPoligono3D*> contours{&outline};
  for (int i = 0; further && i < further->GetSize(); ++i) contours.push_back(further->GetAt(i));
  return RunGlu(contours, Winding::kPositive, normal);
}

bool CTassellatore3D::TriangolaConBuchi(CArrayPoligoni3D& outlines, const CTriangolo3D* triangle) {
  if (triangle) {
    if (outlines.GetSize() == 1 && PoligonoSulBordo(*outlines.GetAt(0), triangle))
      return VentaglioDalBaricentro(*outlines.GetAt(0), *triangle);
    outlines.EliminaNonOrientati(triangle->GetNormale());
  }
  Azzera();
  // The largest outline is the outer one: its normal is the plane's, and about it a hole that runs
  // the other way winds back to zero.
  const CPoligono3D* outer = nullptr;
  std::vector<const CPoligono3D*> contours;
  for (int i = 0; i < outlines.GetSize(); ++i) {
    const CPoligono3D* p = outlines.GetAt(i);
    contours.push_back(p);
    CPunto3D n;
    if (p->GetNormale(n) && (!outer || p->GetAreaAssoluta() > outer->GetAreaAssoluta())) outer = p;
  }
  if (contours.empty()) return true;  // every outline faced away: nothing to cover
  CPunto3D normal;
  if (!outer || !outer->GetNormale(normal)) return false;
  return RunGlu(contours, Winding::kNonZero, normal);
}
