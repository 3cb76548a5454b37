// Vertex editing of a region: overall vertex and segment numbers run over the boundary first and
// then the holes in order, and a removed or moved vertex keeps each loop closed.
#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

int SegmentsOf(const VessaCurve* c) {
  if (!c || c->kind != kVessaPath || !c->geometry) return 0;
  const int n = VessaCurvePath(c)->main.count;
  return n > 0 ? n - 1 : 0;
}

// Shared walk: with vertices, the boundary also owns its closing vertex s_b.
bool Locate(CCadElement& e, int i, bool vertices, int& loop, VessaCurve*& loopCurve, int& base) {
  if (!e.GetRegionData() || i < 0) return false;
  const int sb = SegmentsOf(e.GetCurve());
  if (vertices ? i <= sb : i < sb) {
    loop = -1;
    loopCurve = e.GetCurve();
    base = 0;
    return true;
  }
  int start = sb;
  for (int h = 0; h < e.GetHoleCount(); ++h) {
    VessaCurve* c = e.GetHole(h)->GetCurve();
    const int sh = SegmentsOf(c);
    if (vertices ? i <= start + sh : i < start + sh) {
      loop = h;
      loopCurve = c;
      base = start;
      return true;
    }
    start += sh;
  }
  return false;
}

}  // namespace

bool CCadElement::LocateRegionVertex(int i, int& loop, VessaCurve*& loopCurve, int& base) {
  return Locate(*this, i, true, loop, loopCurve, base);
}

bool CCadElement::LocateRegionSegment(int i, int& loop, VessaCurve*& loopCurve, int& base) {
  return Locate(*this, i, false, loop, loopCurve, base);
}

int CCadElement::RemoveRegionVertex(int i, bool validate) {
  int loop = -1, base = 0;
  VessaCurve* c = nullptr;
  if (!LocateRegionVertex(i, loop, c, base) || !c) return 0;
  VessaVertexArray& a = VessaCurvePath(c)->main;
  const int k = i - base;
  // A loop of fewer than three distinct vertices would no longer enclose anything.
  if (k < 0 || k >= a.count || a.count <= 4) return 0;
  // The storage's last vertex has no bulge slot: only its point moves down.
  for (int j = k; j + 1 < a.count; ++j) {
    const int slots = j + 2 < a.count ? 3 : 2;
    for (int m = 0; m < slots; ++m) a.vertices[3 * j + m] = a.vertices[3 * (j + 1) + m];
  }
  --a.count;
  c->end.t -= 1;
  if (c->end.segment > 0) --c->end.segment;
  const int last = a.count - 1;
  if (k == 0) {
    for (int m = 0; m < 3; ++m) a.vertices[3 * last + m] = a.vertices[m];
  } else if (k == last + 1) {
    a.vertices[0] = a.vertices[3 * last];
    a.vertices[1] = a.vertices[3 * last + 1];
  }
  VessaCurveUpdateExtents(c);
  WorkPoints().RemoveAll();
  FreeDisplayList();
  SetModifiedFlag(true);
  return validate ? (IsValidRegion() ? 1 : 0) : 1;
}

int CCadElement::MoveRegionVertex(double x, double y, int loop, int i, bool validate) {
  if (!GetRegionData()) return 0;
  CCadElement* hole = GetHole(loop);
  VessaCurve* c = hole ? hole->GetCurve() : GetCurve();  // a bad loop number means the boundary
  if (!c || c->kind != kVessaPath) return 0;
  VessaVertexArray& a = VessaCurvePath(c)->main;
  if (i < 0 || i >= a.count) return 0;
  a.vertices[3 * i] = x;
  a.vertices[3 * i + 1] = y;
  // The loop stays closed: its first and last vertex are one point.
  const int last = a.count - 1;
  if (i == 0 || i == last) {
    const int other = i == 0 ? last : 0;
    a.vertices[3 * other] = x;
    a.vertices[3 * other + 1] = y;
  }
  VessaCurveUpdateExtents(c);
  if (CRegionData* r = GetRegionData(); r && r->innerPoint.flag == 1) r->innerPoint.flag = 255;
  InvalidateCaches();
  SetModifiedFlag(true);
  return validate ? (IsValidRegion() ? 1 : 0) : 1;
}
