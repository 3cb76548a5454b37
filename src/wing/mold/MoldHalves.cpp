// The two mold halves as closed solids in wing-plan coordinates: mold A (lower) and mold B (upper)
// from the cut skins, the parting flanges out to the block's borders, extrusion walls, end closures
// between the skin's end line and the cutting line, side walls and base, then reference holes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/ContainerLayerOps.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/offsets/RegionOffset.h"
#include "editing/offsets/RegionSubtract.h"
#include "kernel/Tolerance.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/cutting/TaglioMesh.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/project/Progetto.h"
#include "wing/tessellation/Tessellate.h"

namespace {

// The hole cylinders reach this far (mm) beyond both molds, and their chords stay within this.
constexpr double kPrismMargin = 10.0;
constexpr double kHoleTolerance = 0.01;
// A hole that drills out less than this share of a cylinder through the half's whole height
// misses the half.
constexpr double kHoleMissed = 0.01;
// Chord tolerance (mm) of the shaped molds' outline prism.
constexpr double kShapeTolerance = 1.0;

bool IsValidEdge(const CPunto3D& a, const CPunto3D& b) { return a.DistanzaManhattan(b) > kMeshSmallestEdge; }

void AggiungiTriangolo(CArrayOggetti3D& list, const CPunto3D& a, const CPunto3D& b, const CPunto3D& c, bool flip) {
  if (!IsValidEdge(a, b) || !IsValidEdge(b, c) || !IsValidEdge(c, a)) return;
  CTriangolo3D& t = *list.AggiungiNuovo();
  t.v[0] = flip ? b : a;
  t.v[1] = flip ? a : b;
  t.v[2] = c;
}

// Triangles (p1, p2, p3) and (p1, p3, p4); flip turns both.
void AggiungiQuad(CArrayOggetti3D& list, const CPunto3D& p1, const CPunto3D& p2, const CPunto3D& p3, const CPunto3D& p4,
                  bool flip = false) {
  AggiungiTriangolo(list, p1, p2, p3, flip);
  AggiungiTriangolo(list, p1, p3, p4, flip);
}

CPunto3D WithX(CPunto3D p, double x) { return p.x = x, p; }
CPunto3D WithY(CPunto3D p, double y) { return p.y = y, p; }
CPunto3D WithZ(CPunto3D p, double z) { return p.z = z, p; }
CPunto3D Raised(CPunto3D p, double dz) { return p.z += dz, p; }

// Each segment of line joined to the same segment moved by shift along z.
void AggiungiParetiEstrusione(CArrayOggetti3D& list, const CArrayPunti3D& line, double shift, bool flip) {
  for (int i = 0; i + 1 < line.GetSize(); ++i) {
    const CPunto3D& p = *line.GetAt(i);
    const CPunto3D& q = *line.GetAt(i + 1);
    AggiungiQuad(list, p, q, Raised(q, shift), Raised(p, shift), flip);
  }
}

// A flat outline triangulated by convex pieces (its orientation kept); false when that fails.
bool TriangulateFace(CArrayOggetti3D& list, CPoligono3D& face, double shift, bool flip) {
  face.EliminaPuntiVicini(tolerance::kZeroLength);
  if (face.GetSize() <= 3) return true;
  if (flip) face.Inverti();
  if (std::fabs(shift) > tolerance::kZeroLength)
    for (int i = 0; i < face.GetSize(); ++i) face.GetAt(i)->z += shift;
  face.Invalida();
  CTassellatore3D tessellator;
  if (!tessellator.Triangola(face, nullptr, true)) return false;
  list.Accoda(tessellator.TriangoliTassellati());
  return true;
}

// The wall under (or over) a border line down (up) to level.
bool AggiungiParetePiano(CArrayOggetti3D& list, const CArrayPunti3D& border, double level, bool flip) {
  if (border.GetSize() < 2) return true;
  CPoligono3D wall;
  wall.Accoda(border);
  wall.Aggiungi(WithZ(*border.GetAt(border.GetSize() - 1), level));
  wall.Aggiungi(WithZ(*border.GetAt(0), level));
  wall.Chiudi();
  return TriangulateFace(list, wall, 0.0, flip);
}

void AggiungiFondoStampo(CArrayOggetti3D& list, const CArrayPunti3D& border1, const CArrayPunti3D& border2,
                         double level, bool flip) {
  const CPunto3D a = WithZ(*border1.GetAt(0), level), b = WithZ(*border1.GetAt(border1.GetSize() - 1), level);
  const CPunto3D c = WithZ(*border2.GetAt(border2.GetSize() - 1), level), d = WithZ(*border2.GetAt(0), level);
  AggiungiQuad(list, a, b, c, d, flip);
}

// The closure between a skin's end line and a cutting line (both already in order), moved by shift.
bool EndClosure(CArrayOggetti3D& list, const CArrayPunti3D& skinLine, bool reverseSkin, const CArrayPunti3D& cutLine,
                bool reverseCut, double shift) {
  if (cutLine.GetSize() <= 1) return true;
  CPoligono3D face;
  if (reverseSkin)
    face.AccodaInverso(skinLine);
  else
    face.Accoda(skinLine);
  if (reverseCut)
    face.AccodaInverso(cutLine);
  else
    face.Accoda(cutLine);
  return TriangulateFace(list, face, shift, false);
}

bool IsSinglePart(const CStlFile& s) { return s.parts_.GetSize() == 1; }

double MinZ(const CArrayOggetti3D& list) {
  double z = HUGE_VAL;
  for (int i = 0; i < list.GetSize(); ++i) z = std::min(z, list.GetAt(i)->GetMinZ());
  return z;
}

double MaxZ(const CArrayOggetti3D& list) {
  double z = -HUGE_VAL;
  for (int i = 0; i < list.GetSize(); ++i) z = std::max(z, list.GetAt(i)->GetMaxZ());
  return z;
}

// The skins' cut ends and the angled end lines come from two computations of one plane cut, so a
// closure's corner may lie a hair (well under kZeroLength) beside the skin vertex it stands for.
// Every corner within kZeroLength (Manhattan) of an earlier vertex takes that vertex, the skin's
// own vertices coming first; triangles whose corners then meet are dropped.
void WeldCloseVertices(CArrayOggetti3D& list) {
  constexpr double cell = tolerance::kZeroLength;
  struct CellKey {
    std::int64_t x, y, z;
    bool operator==(const CellKey&) const = default;
  };
  struct CellHash {
    std::size_t operator()(const CellKey& k) const {
      return std::hash<std::int64_t>()(k.x) ^ (std::hash<std::int64_t>()(k.y) * 31) ^
             (std::hash<std::int64_t>()(k.z) * 1000003);
    }
  };
  const auto keyOf = [](const CPunto3D& p) {
    return CellKey{static_cast<std::int64_t>(std::floor(p.x / cell)), static_cast<std::int64_t>(std::floor(p.y / cell)),
                   static_cast<std::int64_t>(std::floor(p.z / cell))};
  };
  std::unordered_map<CellKey, std::vector<CPunto3D>, CellHash> vertices;
  vertices.reserve(static_cast<std::size_t>(list.GetSize()) * 2);
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangolo3D& t = *list.GetAt(i);
    for (CPunto3D& corner : t.v) {
      const CellKey k = keyOf(corner);
      const CPunto3D* found = nullptr;
      for (std::int64_t dx = -1; dx <= 1 && !found; ++dx)
        for (std::int64_t dy = -1; dy <= 1 && !found; ++dy)
          for (std::int64_t dz = -1; dz <= 1 && !found; ++dz) {
            const auto at = vertices.find(CellKey{k.x + dx, k.y + dy, k.z + dz});
            if (at == vertices.end()) continue;
            for (const CPunto3D& v : at->second)
              if (v.DistanzaManhattan(corner) < cell) {
                found = &v;
                break;
              }
          }
      if (found)
        corner = *found;
      else
        vertices[k].push_back(corner);
    }
    t.Invalida();
  }
}

// Where an angled cut leaves a sliver of the skin lying flat on the end rib, the end closure's
// triangle over it is that sliver turned round: the pair encloses nothing and would share its
// inner edge four ways, so both go; so do triangles whose corners the weld made meet.
void DropCancellingTriangles(CArrayOggetti3D& list) {
  const auto before = [](const CPunto3D& a, const CPunto3D& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  };
  struct Corners {
    CPunto3D p[3];
    bool operator==(const Corners& o) const {
      for (int c = 0; c < 3; ++c)
        if (p[c].x != o.p[c].x || p[c].y != o.p[c].y || p[c].z != o.p[c].z) return false;
      return true;
    }
  };
  struct CornersHash {
    std::size_t operator()(const Corners& k) const {
      std::size_t h = 0;
      for (const CPunto3D& q : k.p)
        for (const double v : {q.x, q.y, q.z}) h = h * 1000003 ^ std::hash<double>()(v);
      return h;
    }
  };
  // Each triangle under its corners in sorted order, with whether sorting turned it round.
  std::unordered_map<Corners, std::vector<std::pair<int, bool>>, CornersHash> seen;
  std::vector<bool> drop(static_cast<std::size_t>(list.GetSize()), false);
  bool any = false;
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangolo3D& t = *list.GetAt(i);
    if (t.HaVerticiCoincidenti()) {
      drop[static_cast<std::size_t>(i)] = any = true;
      continue;
    }
    Corners k{{t.v[0], t.v[1], t.v[2]}};
    bool turned = false;
    for (int pass = 0; pass < 2; ++pass)
      for (int c = 0; c < 2; ++c)
        if (before(k.p[c + 1], k.p[c])) {
          std::swap(k.p[c], k.p[c + 1]);
          turned = !turned;
        }
    std::vector<std::pair<int, bool>>& same = seen[k];
    const auto partner = std::find_if(same.begin(), same.end(), [&](const auto& e) { return e.second != turned; });
    if (partner == same.end()) {
      same.emplace_back(i, turned);
      continue;
    }
    drop[static_cast<std::size_t>(i)] = drop[static_cast<std::size_t>(partner->first)] = any = true;
    same.erase(partner);
  }
  if (!any) return;
  CArrayOggetti3D kept;
  kept.Reserve(static_cast<std::size_t>(list.GetSize()));
  for (int i = 0; i < list.GetSize(); ++i) {
    if (drop[static_cast<std::size_t>(i)]) continue;
    const CTriangolo3D& t = *list.GetAt(i);
    CTriangolo3D& k = *kept.AggiungiNuovo();
    for (int c = 0; c < 3; ++c) k.v[c] = t.v[c];
  }
  list = std::move(kept);
}

}  // namespace

int CProgetto::CreaFlangiaStampi(double left, double right, double bottom, double top, int fullWing) {
  MoldFlangeAStl.parts_.RemoveAll();
  MoldFlangeBStl.parts_.RemoveAll();
  for (CArrayPunti3D* line : {&RootBorderLineA, &TipBorderLineA, &RootBorderLineB, &TipBorderLineB,
                              &LeadingEdgeBorderLine, &TrailingEdgeBorderLine})
    line->RemoveAll();
  if (MoldOutline.GetType() == 0 || LeadingEdgeLine.GetSize() < 2 || TrailingEdgeLine.GetSize() < 2) return 0;
  const CRettangolo e = MoldOutline.GetExtents();
  const double xl = e.left - left, xr = e.right + right, yb = e.bottom - bottom, yt = e.top + top;
  CArrayOggetti3D& a = MoldFlangeAStl.parts_.Aggiungi()->triangles_;
  CArrayOggetti3D& b = MoldFlangeBStl.parts_.Aggiungi()->triangles_;
  // Quads are listed facing up for flange A; flange B takes them turned.
  auto quad = [&](const CPunto3D& p1, const CPunto3D& p2, const CPunto3D& p3, const CPunto3D& p4) {
    AggiungiQuad(a, p1, p2, p3, p4);
    AggiungiQuad(b, p4, p3, p2, p1);
  };
  for (const bool trailing : {false, true}) {
    const CArrayPunti3D& line = trailing ? TrailingEdgeLine : LeadingEdgeLine;
    CArrayPunti3D& border = trailing ? TrailingEdgeBorderLine : LeadingEdgeBorderLine;
    const double y = trailing ? yb : yt;
    for (int i = 0; i + 1 < line.GetSize(); ++i) {
      const CPunto3D f = *line.GetAt(i), u = *line.GetAt(i + 1), m = WithY(f, y), l = WithY(u, y);
      trailing ? quad(u, f, m, l) : quad(f, u, l, m);
      if (i == 0) border.Aggiungi(m);
      border.Aggiungi(l);
    }
  }
  // Root and tip lines run from the leading edge to the trailing edge.
  auto end = [&](const CArrayPunti3D& line, CArrayPunti3D& border, CArrayOggetti3D& flange, bool tip, bool up) {
    const double x = tip ? xr : xl;
    for (int i = 0; i < line.GetSize(); ++i) {
      border.Aggiungi(WithX(*line.GetAt(i), x));
      if (i == 0) continue;
      const CPunto3D f = *line.GetAt(i - 1), u = *line.GetAt(i), m = WithX(f, x), l = WithX(u, x);
      if (tip == up)
        AggiungiQuad(flange, f, u, l, m);
      else
        AggiungiQuad(flange, u, f, m, l);
    }
  };
  if (!fullWing) {
    end(RootCuttingLineA, RootBorderLineA, a, false, true);
    end(RootCuttingLineB, RootBorderLineB, b, false, false);
  }
  end(TipCuttingLineA, TipBorderLineA, a, true, true);
  end(TipCuttingLineB, TipBorderLineB, b, true, false);
  // Corners, each at the z of its edge point.
  const CPunto3D leTip = *LeadingEdgeLine.GetAt(LeadingEdgeLine.GetSize() - 1);
  const CPunto3D teTip = *TrailingEdgeLine.GetAt(TrailingEdgeLine.GetSize() - 1);
  const CPunto3D leRoot = *LeadingEdgeLine.GetAt(0), teRoot = *TrailingEdgeLine.GetAt(0);
  CPunto3D c(xr, yt, leTip.z);
  quad(leTip, WithX(leTip, xr), c, WithY(leTip, yt));
  LeadingEdgeBorderLine.Aggiungi(c);
  TipBorderLineA.InserisciAt(0, c);
  TipBorderLineB.InserisciAt(0, c);
  c = CPunto3D(xr, yb, teTip.z);
  quad(teTip, WithY(teTip, yb), c, WithX(teTip, xr));
  TrailingEdgeBorderLine.Aggiungi(c);
  TipBorderLineA.Aggiungi(c);
  TipBorderLineB.Aggiungi(c);
  if (!fullWing) {
    c = CPunto3D(xl, yt, leRoot.z);
    quad(leRoot, WithY(leRoot, yt), c, WithX(leRoot, xl));
    LeadingEdgeBorderLine.InserisciAt(0, c);
    RootBorderLineA.InserisciAt(0, c);
    RootBorderLineB.InserisciAt(0, c);
    c = CPunto3D(xl, yb, teRoot.z);
    quad(teRoot, WithX(teRoot, xl), c, WithY(teRoot, yb));
    TrailingEdgeBorderLine.InserisciAt(0, c);
    RootBorderLineA.Aggiungi(c);
    RootBorderLineB.Aggiungi(c);
  }
  MoldFlangeAStl.parts_.GetAt(0)->Reset();
  MoldFlangeBStl.parts_.GetAt(0)->Reset();
  return 1;
}

namespace {

// One half's skin and walls: which lines it follows and which way it faces.
struct MoldHalf {
  const CStlFile* skin;
  bool flip;     // the skin's triangles turned
  double shift;  // along z
  const CArrayPunti3D* rootCut;
  const CArrayPunti3D* tipCut;
  const CArrayPunti3D* rootSkin;
  const CArrayPunti3D* tipSkin;
  bool reverseRootSkin;        // the closures' orders (the other line reversed)
  int noClosure1, noClosure2;  // modes whose cutting line is the skin's own line
};

bool BuildHalf(const CProgetto& p, const MoldHalf& m, CArrayOggetti3D& list, bool fullWing) {
  CStlParte skin;
  skin.triangles_.Accoda(m.skin->parts_.GetAt(0)->triangles_);
  CMatrice3D plan;
  p.MatricePianta(plan);
  plan.Translate(0.0, 0.0, m.shift, 0);
  skin.Trasforma(plan);
  for (int i = 0; i < skin.triangles_.GetSize(); ++i) {
    CTriangolo3D& t = *skin.triangles_.GetAt(i);
    if (m.flip) std::swap(t.v[0], t.v[1]);
    t.Invalida();
  }
  list.Accoda(skin.triangles_);
  if (std::fabs(m.shift) >= tolerance::kZeroLength) {
    const bool k = m.shift > 0.0 ? !m.flip : m.flip;
    if (!fullWing) AggiungiParetiEstrusione(list, *m.rootCut, m.shift, !k);
    AggiungiParetiEstrusione(list, *m.tipCut, m.shift, k);
    AggiungiParetiEstrusione(list, p.LeadingEdgeLine, m.shift, k);
    AggiungiParetiEstrusione(list, p.TrailingEdgeLine, m.shift, !k);
  }
  return true;
}

}  // namespace

int CProgetto::BuildBoxes(CStlFile& moldA, CStlFile& moldB, const wing::MoldOptions& o) {
  moldA.parts_.RemoveAll();
  moldB.parts_.RemoveAll();
  for (CCadElement* region : {&MoldBoxRegion, &TrailingEdgeStripRegion, &MoldPlanRegion}) region->Reset(false, false);
  if (o.moldType != 0 && o.moldType != 1) return 0;
  if (!IsSinglePart(UpperSkinMoldStl) || !IsSinglePart(LowerSkinMoldStl)) return 0;
  if (!CreaFlangiaStampi(o.left, o.right, o.bottom, o.top, o.fullWing)) return 0;
  if (!IsSinglePart(MoldFlangeAStl) || !IsSinglePart(MoldFlangeBStl)) return 0;
  const bool negative = o.moldType == 0;
  const bool full = o.fullWing != 0;
  // Negative molds carry the skin each half touches, turned to face the cavity; positive ones the
  // other skin as it is.
  // "Keep access" parts each negative half along its own skin's line; a positive half's skin is the
  // other one, so its cavity end still needs the face up to the cutting line (without it the
  // half would stay open there).
  const int access = negative ? wing::kCutAccess : wing::kCutAutomatic;
  MoldHalf a{negative ? &LowerSkinMoldStl : &UpperSkinMoldStl,
             negative,
             negative ? -o.extrusionA : o.extrusionA,
             &RootCuttingLineA,
             &TipCuttingLineA,
             negative ? &RootLowerLine : &RootUpperLine,
             negative ? &TipLowerLine : &TipUpperLine,
             true,
             negative ? wing::kCutLower : wing::kCutUpper,
             access};
  MoldHalf b{negative ? &UpperSkinMoldStl : &LowerSkinMoldStl,
             negative,
             negative ? o.extrusionB : -o.extrusionB,
             &RootCuttingLineB,
             &TipCuttingLineB,
             negative ? &RootUpperLine : &RootLowerLine,
             negative ? &TipUpperLine : &TipLowerLine,
             false,
             negative ? wing::kCutUpper : wing::kCutLower,
             access};
  CArrayOggetti3D& la = moldA.parts_.Aggiungi()->triangles_;
  CArrayOggetti3D& lb = moldB.parts_.Aggiungi()->triangles_;
  BuildHalf(*this, a, la, full);
  BuildHalf(*this, b, lb, full);
  la.Accoda(MoldFlangeAStl.parts_.GetAt(0)->triangles_);
  lb.Accoda(MoldFlangeBStl.parts_.GetAt(0)->triangles_);
  // End closures: A's skin line reversed at the root, its cutting line reversed at the tip; B the
  // other way round.
  for (const MoldHalf* m : {&a, &b}) {
    CArrayOggetti3D& list = m == &a ? la : lb;
    const bool isA = m == &a;
    const auto made = [&](int mode) { return mode != m->noClosure1 && mode != m->noClosure2; };
    if (!full && made(RootCuttingMode) && !EndClosure(list, *m->rootSkin, isA, *m->rootCut, !isA, m->shift)) return 0;
    if (made(TipCuttingMode) && !EndClosure(list, *m->tipSkin, !isA, *m->tipCut, isA, m->shift)) return 0;
  }
  const double zA = MinZ(la) - o.heightA;
  bool walls = AggiungiParetePiano(la, LeadingEdgeBorderLine, zA, false) &&
               AggiungiParetePiano(la, TrailingEdgeBorderLine, zA, true) &&
               (full || AggiungiParetePiano(la, RootBorderLineA, zA, true)) &&
               AggiungiParetePiano(la, TipBorderLineA, zA, false);
  AggiungiFondoStampo(la, TrailingEdgeBorderLine, LeadingEdgeBorderLine, zA, true);
  const double zB = MaxZ(lb) + o.heightB;
  walls = walls && AggiungiParetePiano(lb, LeadingEdgeBorderLine, zB, true) &&
          AggiungiParetePiano(lb, TrailingEdgeBorderLine, zB, false) &&
          (full || AggiungiParetePiano(lb, RootBorderLineB, zB, false)) &&
          AggiungiParetePiano(lb, TipBorderLineB, zB, true);
  AggiungiFondoStampo(lb, TrailingEdgeBorderLine, LeadingEdgeBorderLine, zB, false);
  if (!walls) return 0;
  for (CStlFile* mold : {&moldA, &moldB}) {
    WeldCloseVertices(mold->parts_.GetAt(0)->triangles_);
    DropCancellingTriangles(mold->parts_.GetAt(0)->triangles_);
    if (full) mold->parts_.GetAt(0)->AggiungiSpecchiataX(true);
    mold->parts_.GetAt(0)->Reset();
  }
  const CBox3D& box = moldA.parts_.GetAt(0)->GetBox();
  CCadElement rectangle(0);
  if (!SetRectangle(rectangle, CPunto2D{box.xmin, box.ymin}, box.GetDimX(), box.GetDimY(), 0.0, 0.0) ||
      !MoldBoxRegion.SetRegion(rectangle, false, false, 0))
    return 0;
  MoldPlanRegion.Copy(MoldBoxRegion);
  return 1;
}

namespace {

// Drills every hole through the single part of mold, from below its lowest to above its highest z.
// A hole that removes (almost) nothing lies beside the half: false, with why naming it.
bool DrillMold(CStlFile& mold, const std::vector<wing::ReferenceHoleSpot>& holes, const char* half, std::string* why) {
  for (std::size_t i = 0; i < holes.size(); ++i) {
    const wing::ReferenceHoleSpot& h = holes[i];
    const CBox3D box = mold.parts_.GetAt(0)->GetBox();
    const double before = wing::CheckMesh(*mold.parts_.GetAt(0)).signedVolume;
    CStlFile cylinder;
    if (!CreaPrismaCerchio(cylinder.parts_, h.x, h.y, h.holeRadius, box.zmin - kPrismMargin, box.zmax + kPrismMargin,
                           kHoleTolerance))
      return false;
    CTaglioMesh cut;
    cut.showErrors_ = false;
    if (!cut.Differenza(*mold.parts_.GetAt(0), *cylinder.parts_.GetAt(0), mold.parts_, true)) return false;
    if (mold.parts_.GetSize() != 1) return false;
    const double drilled = before - wing::CheckMesh(*mold.parts_.GetAt(0)).signedVolume;
    const double fullDrill = std::numbers::pi * h.holeRadius * h.holeRadius * box.GetDimZ();
    if (drilled < kHoleMissed * fullDrill) {
      if (why)
        *why = platform::FormatString(platform::kStrMoldHoleMisses,
                                      {static_cast<long long>(i + 1), platform::FormatFixed(h.x, 2),
                                       platform::FormatFixed(h.y, 2), std::string(half)});
      return false;
    }
  }
  return true;
}

// The last word on a build: both molds single, closed, outward parts, or both emptied.
int Conclude(CStlFile& moldA, CStlFile& moldB, bool built, const std::vector<wing::ReferenceHoleSpot>& holes,
             std::string* why) {
  bool ok = built && IsSinglePart(moldA) && IsSinglePart(moldB) && DrillMold(moldA, holes, "A", why) &&
            DrillMold(moldB, holes, "B", why);
  for (CStlFile* mold : {&moldA, &moldB})
    ok = ok && IsSinglePart(*mold) && wing::CheckMesh(*mold->parts_.GetAt(0)).IsClosedOutward();
  if (ok) return 1;
  moldA.parts_.RemoveAll();
  moldB.parts_.RemoveAll();
  return 0;
}

// A full wing's molds are its right half's mirrored at the root: with the half wings apart the
// two would not meet there. True, with both molds emptied and why naming the distance, then.
bool HalvesApart(const CProgetto& p, const wing::MoldOptions& o, CStlFile& moldA, CStlFile& moldB, std::string* why) {
  if (!o.fullWing || p.DistanzaFraSemialiMM <= tolerance::kZeroLength) return false;
  moldA.parts_.RemoveAll();
  moldB.parts_.RemoveAll();
  if (why)
    *why = platform::FormatString(platform::kStrFullWingMoldHalvesApart,
                                  {platform::FormatFixed(p.DistanzaFraSemialiMM, 2)});
  return true;
}

}  // namespace

int CProgetto::CreaStampiScatola(CStlFile& moldA, CStlFile& moldB, const wing::MoldOptions& o, std::string* why) {
  if (HalvesApart(*this, o, moldA, moldB, why)) return 0;
  const bool built = BuildBoxes(moldA, moldB, o) == 1 &&
                     RemoveTrailingEdgeStrip(moldA, moldB, o, std::max({o.left, o.right, o.bottom, o.top})) == 1;
  return Conclude(moldA, moldB, built, o.holes, why);
}

int CProgetto::CreaStampiSagomati(CStlFile& moldA, CStlFile& moldB, const wing::MoldOptions& o, std::string* why) {
  if (HalvesApart(*this, o, moldA, moldB, why)) return 0;
  wing::MoldOptions box = o;
  box.left = box.right = box.bottom = box.top = 2.0 * o.offset;
  bool built = BuildBoxes(moldA, moldB, box) == 1 && RemoveTrailingEdgeStrip(moldA, moldB, box, 2.0 * o.offset) == 1 &&
               IsSinglePart(moldA) && IsSinglePart(moldB);
  if (built) {
    // The cavity outline grown by the offset, without holes, trims both blocks.
    CCadElement outline(0), region(0);
    outline.Copy(MoldOutline);
    CVessaCurves grown;
    built = region.SetRegion(outline, false, false, 0) && OffsetRegionToRegions(region, grown, o.offset, false) &&
            grown.GetSize() > 0;
    if (built) {
      SortByArea(grown, false);
      CCadElement& largest = *grown.GetAt(0);
      while (largest.GetHoleCount() > 0) largest.RemoveHole(0);
      MoldBoxRegion.Copy(largest);
      MoldPlanRegion.Copy(largest);
      const double z1 = std::min(moldA.parts_.GetAt(0)->GetBox().zmin, moldB.parts_.GetAt(0)->GetBox().zmin);
      const double z2 = std::max(moldA.parts_.GetAt(0)->GetBox().zmax, moldB.parts_.GetAt(0)->GetBox().zmax);
      CStlFile prism;
      built = CreaPrismaDaProfilo(prism.parts_, largest, z1 - kPrismMargin, z2 + kPrismMargin, kShapeTolerance);
      for (CStlFile* mold : {&moldA, &moldB}) {
        CTaglioMesh cut;
        cut.showErrors_ = false;
        built = built && cut.Intersezione(*mold->parts_.GetAt(0), *prism.parts_.GetAt(0), mold->parts_, true) &&
                IsSinglePart(*mold);
      }
    }
  }
  return Conclude(moldA, moldB, built, o.holes, why);
}
