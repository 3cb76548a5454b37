// Face tracing of a cut triangle: the merged border and cut segments are walked, always taking
// the sharpest left turn about the triangle's normal, into the closed faces the cuts divide the
// triangle into.
#include "drawing/values/Tolerances3D.h"
#include "wing/cutting/TriangoloTaglio3D.h"
#include "wing/geometry3d/ArrayPoligoni3D.h"
#include "wing/geometry3d/Segments3D.h"

namespace {

// Above any turning angle (at most 2 pi), so the first candidate always beats it.
constexpr double kNoTurnYet = 1000.0;

// A face needs three corners besides its closing point.
constexpr int kMinFacePoints = 4;

}  // namespace

int CTriangoloTaglio3D::TracciaFacce(CArrayPoligoni3D& polygons, bool fromBorderOnly) {
  const int before = polygons.GetSize();
  const CPunto3D n = GetNormale();
  // Segment ends are matched with the 3-D point tolerance (Euclidean here); a walk that comes
  // back that close to its first point is closed, for otherwise it would go round again along
  // the segments of the next face.
  const double near = wing3d::kPointEqual;
  CPunto3D start, end;
  std::uint32_t kind = 0;
  while (GetSegmento(0, start, end, kind)) {
    if (fromBorderOnly && kind == wing::kInnerSegment) break;
    CPoligono3D& face = *polygons.AggiungiNuovo();
    face.Aggiungi(start);
    face.Aggiungi(end);
    RimuoviSegmento(0);
    bool closed = false;
    while (!closed) {
      const int size = face.GetSize();
      const CPunto3D last = *face.GetAt(size - 1);
      const CPunto3D before2 = *face.GetAt(size - 2);
      int chosen = -1;
      double sharpest = kNoTurnYet;
      CPunto3D cs, ce;
      for (int i = 0; GetSegmento(i, cs, ce, kind); ++i) {
        if (cs.Distanza(last) >= near) continue;
        if (size >= 3 && ce.Distanza(before2) < near) continue;  // no immediate way back
        const double turn = AngoloSvolta3D(before2, last, cs, ce, n);
        if (turn < sharpest) {
          sharpest = turn;
          chosen = i;
        }
      }
      if (chosen < 0) break;  // the walk ends open
      GetSegmento(chosen, cs, ce, kind);
      face.Aggiungi(ce);
      RimuoviSegmento(chosen);
      closed = ce.Distanza(*face.GetAt(0)) < near;
    }
    if (!closed || face.GetSize() < kMinFacePoints) polygons.RemoveLast();
  }
  return polygons.GetSize() - before;
}
