// Surface creation of a wing project: the upper and lower skins and the mean-line surface stitched
// strip by strip between consecutive rib sections of every panel, and the flat root and tip caps.
// Together they close the right half wing that the STL exports and the mold wizard start from.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kernel/Tolerance.h"
#include "platform/messages/Progress.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/project/Progetto.h"
#include "wing/tessellation/Tessellate.h"

namespace {

// Section points closer than this (Manhattan, mm) to the previous one are one outline corner.
constexpr double kNearPoint = 1e-10;

void AddTriangle(CStlParte& part, const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& p2, bool flip) {
  CTriangolo3D* t = part.triangles_.AggiungiNuovo();
  t->v[0] = p0;
  t->v[1] = flip ? p2 : p1;
  t->v[2] = flip ? p1 : p2;
  t->Invalida();
}

void ClearSurfaces(CProgetto& project) {
  for (CStlFile* s :
       {&project.UpperSkinStl, &project.LowerSkinStl, &project.MeanSurfaceStl, &project.RootCapStl, &project.TipCapStl})
    s->parts_.RemoveAll();
}

// Reports one step; the user interface's dialog keeps the window alive between steps.
void StepProgress(platform::IProgress* progress, std::uint64_t step, std::uint64_t total) {
  if (progress) progress->Step(step, total);
}

// A stitch edge of no length is the common leading or trailing edge point of a rib: it spans no
// triangle.
bool SpansTriangle(const CPunto3D& a, const CPunto3D& b) { return a.DistanzaManhattan(b) > tolerance::kZeroLength; }

// The triangles CuciStriscia makes between a and b.
std::size_t StripTriangles(const CArrayPunti3D& a, const CArrayPunti3D& b) {
  std::size_t count = 0;
  for (int i = 0; i + 1 < std::min(a.GetSize(), b.GetSize()); ++i)
    count +=
        (SpansTriangle(*a.GetAt(i), *a.GetAt(i + 1)) ? 1 : 0) + (SpansTriangle(*b.GetAt(i), *b.GetAt(i + 1)) ? 1 : 0);
  return count;
}

// The triangles the strips of every panel make on one surface, so that it is built to its size.
std::size_t SurfaceTriangles(const CProgetto& project, CArrayPunti3D CSezioneCentina::*points) {
  std::size_t count = 0;
  for (int i = 0; i < project.Pannelli.GetSize(); ++i) {
    const CArrayCentine& ribs = project.Pannelli[i]->SezioniCentine;
    for (int j = 0; j + 1 < ribs.GetSize(); ++j)
      count += StripTriangles(ribs[j]->section.*points, ribs[j + 1]->section.*points);
  }
  return count;
}

// The strips of one panel into both skins; false at the first pair of ribs whose lists differ in
// length.
bool StitchPanel(CProgetto& project, const CPannello& panel) {
  CStlParte& upper = *project.UpperSkinStl.parts_.GetAt(0);
  CStlParte& lower = *project.LowerSkinStl.parts_.GetAt(0);
  for (int j = 0; j + 1 < panel.SezioniCentine.GetSize(); ++j) {
    const CSezioneCentina& a = panel.SezioniCentine[j]->section;
    const CSezioneCentina& b = panel.SezioniCentine[j + 1]->section;
    if (!CProgetto::CuciStriscia(upper, a.upper3D, b.upper3D, false)) return false;
    if (!CProgetto::CuciStriscia(lower, a.lower3D, b.lower3D, true)) return false;
  }
  return true;
}

}  // namespace

int CProgetto::CuciStriscia(CStlParte& part, const CArrayPunti3D& a, const CArrayPunti3D& b, bool flip) {
  if (a.GetSize() != b.GetSize()) return 0;
  for (int i = 0; i + 1 < a.GetSize(); ++i) {
    const CPunto3D &a0 = *a.GetAt(i), &a1 = *a.GetAt(i + 1), &b0 = *b.GetAt(i), &b1 = *b.GetAt(i + 1);
    if (SpansTriangle(a0, a1)) AddTriangle(part, a0, a1, b1, flip);
    if (SpansTriangle(b0, b1)) AddTriangle(part, b1, b0, a0, flip);
  }
  return 1;
}

int CProgetto::ChiudiSezione(CStlParte& part, const CArrayPunti3D& upper, const CArrayPunti3D& lower, bool flip) {
  // The lower surface runs back without its ends: they are the leading- and trailing-edge points
  // the upper surface already gave.
  CPoligono3D outline;
  outline.Accoda(upper);
  for (int i = lower.GetSize() - 2; i >= 1; --i) outline.Aggiungi(*lower.GetAt(i));
  outline.EliminaPuntiVicini(kNearPoint);
  outline.Chiudi();
  if (flip) outline.Inverti();
  const CBox3D& box = outline.GetBox();
  // A section of no thickness or length has nothing to close.
  if (box.xmax - box.xmin < tolerance::kZeroLength || box.zmax - box.zmin < tolerance::kZeroLength) return 1;
  CTassellatore3D tessellator;
  if (!tessellator.Triangola(outline, nullptr, true)) return 0;
  part.triangles_.Copia(tessellator.TriangoliTassellati());
  part.Reset();
  return 1;
}

int CProgetto::CreaSuperfici(platform::IProgress* progress) {
  const int n = Pannelli.GetSize();
  const std::uint64_t total = 2 * static_cast<std::uint64_t>(n) + 3;
  StepProgress(progress, 0, total);
  ClearSurfaces(*this);
  StepProgress(progress, 1, total);
  if (n == 0) return 0;
  for (int i = 0; i < n; ++i)
    if (Pannelli[i]->SezioniCentine.GetSize() < 2) return 0;
  // A panel whose sections cannot be placed would stitch stale or missing points: the wing
  // is not built at all rather than built wrong.
  for (int i = 0; i < n; ++i) {
    if (!Pannelli[i]->CalcolaSezioni()) {
      ClearSurfaces(*this);
      return 0;
    }
    StepProgress(progress, 2 + i, total);
  }
  // Both panels of a joint stitch to the same points; the mean line keeps its own.
  for (int i = 0; i + 1 < n; ++i) {
    const CArrayCentine& before = Pannelli[i]->SezioniCentine;
    CSezioneCentina& first = Pannelli[i + 1]->SezioniCentine[0]->section;
    const CSezioneCentina& last = before[before.GetSize() - 1]->section;
    first.upper3D.Copia(last.upper3D);
    first.lower3D.Copia(last.lower3D);
  }
  UpperSkinStl.parts_.Aggiungi()->triangles_.Reserve(SurfaceTriangles(*this, &CSezioneCentina::upper3D));
  LowerSkinStl.parts_.Aggiungi()->triangles_.Reserve(SurfaceTriangles(*this, &CSezioneCentina::lower3D));
  for (int i = 0; i < n; ++i) {
    if (!StitchPanel(*this, *Pannelli[i])) {
      ClearSurfaces(*this);
      return 0;
    }
    StepProgress(progress, n + 2 + i, total);
  }
  const CSezioneCentina& root = Pannelli[0]->SezioniCentine[0]->section;
  const CArrayCentine& tipRibs = Pannelli[n - 1]->SezioniCentine;
  const CSezioneCentina& tip = tipRibs[tipRibs.GetSize() - 1]->section;
  if (!ChiudiSezione(*RootCapStl.parts_.Aggiungi(), root.upper3D, root.lower3D, true)) {
    ClearSurfaces(*this);
    return 0;
  }
  StepProgress(progress, 2 * n + 2, total);
  if (!ChiudiSezione(*TipCapStl.parts_.Aggiungi(), tip.upper3D, tip.lower3D, false)) {
    ClearSurfaces(*this);
    return 0;
  }
  StepProgress(progress, total, total);
  return 1;
}

int CProgetto::StitchMeanSurface() {
  if (MeanSurfaceStl.parts_.GetSize() == 1) return 1;
  if (UpperSkinStl.parts_.GetSize() != 1) return 0;
  CStlParte& mean = *MeanSurfaceStl.parts_.Aggiungi();
  mean.triangles_.Reserve(SurfaceTriangles(*this, &CSezioneCentina::mean3D));
  for (int i = 0; i < Pannelli.GetSize(); ++i) {
    const CArrayCentine& ribs = Pannelli[i]->SezioniCentine;
    for (int j = 0; j + 1 < ribs.GetSize(); ++j) {
      if (!CuciStriscia(mean, ribs[j]->section.mean3D, ribs[j + 1]->section.mean3D, true)) {
        MeanSurfaceStl.parts_.RemoveAll();
        return 0;
      }
    }
  }
  return 1;
}
