// The trailing-edge treatment of the mold halves: the strip between the trailing edge and the
// block's border is cut out of both halves, so the laminate's trailing edge can be trimmed flush.
// Its ends leave the block at the chamfer angle the user chose for the root and the tip.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "editing/ContainerLayerOps.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/offsets/RegionOffset.h"
#include "editing/offsets/RegionSubtract.h"
#include "kernel/Tolerance.h"
#include "wing/cutting/TaglioMesh.h"
#include "wing/project/Progetto.h"

namespace {

constexpr double kMinOffset = 0.1;      // mm: the smallest growth of the removed strip
constexpr double kSpanMarginMM = 10.0;  // beyond the span the strip never reaches
constexpr double kExtensions = 4.0;     // the ends reach this many border sizes out
constexpr double kPrismMargin = 10.0;   // mm beyond both molds in z
constexpr double kPrismTolerance = 1.0;
constexpr double kDegree = std::numbers::pi / 180.0;

// The chamfer indexes: 45 degrees to x, parallel to x, perpendicular to x, tangent to the local
// trailing edge, perpendicular to it.
enum Bevel { k45 = 0, kParallelBevel = 1, kPerpendicularBevel = 2, kTangentBevel = 3, kNormalBevel = 4 };

double BevelDirection(int chamfer, double tangent, bool tip) {
  switch (chamfer) {
    case k45:
      return tip ? -45.0 * kDegree : 225.0 * kDegree;
    case kParallelBevel:
      return tip ? 0.0 : 180.0 * kDegree;
    case kPerpendicularBevel:
      return -90.0 * kDegree;
    case kTangentBevel:
      return tip ? tangent : tangent + 180.0 * kDegree;
    default:
      return tip ? tangent - 90.0 * kDegree : tangent + 270.0 * kDegree;
  }
}

struct P2 {
  double x, y;
};

double Heading(const P2& from, const P2& to) { return std::atan2(to.y - from.y, to.x - from.x); }

}  // namespace

int CProgetto::RemoveTrailingEdgeStrip(CStlFile& moldA, CStlFile& moldB, const wing::MoldOptions& o, double d) {
  if (!o.keepTrailingEdgeBorder0) return 1;
  if (moldA.parts_.GetSize() != 1 || moldB.parts_.GetSize() != 1) return 0;
  const double ymin = moldA.parts_.GetAt(0)->GetBox().ymin;
  const CPannello& last = *Pannelli[Pannelli.GetSize() - 1];
  const bool sparedTip = !o.applyToTipPanel && last.IS_WINGTIP;
  const double reach = sparedTip ? CordaRootMM + last.LunghezzaMM : kExtensions * d;
  const double limit = sparedTip ? LunghezzaMM - last.LunghezzaMM : LunghezzaMM + kSpanMarginMM;
  std::vector<P2> pts;
  for (int i = 0; i < TrailingEdgeLine.GetSize(); ++i) {
    const CPunto3D& p = *TrailingEdgeLine.GetAt(i);
    if (p.x > limit + tolerance::kZeroLength) break;
    pts.push_back({p.x, p.y});
  }
  if (pts.size() < 2) return 0;
  const P2 root = pts.front(), end = pts.back();
  const double tipAngle = BevelDirection(o.tipChamfer, Heading(pts[pts.size() - 2], end), true);
  const P2 tip{end.x + reach * std::cos(tipAngle), end.y + reach * std::sin(tipAngle)};
  pts.push_back(tip);
  if (tip.y > ymin) pts.push_back({tip.x, ymin - d});
  if (o.fullWing) {
    pts.push_back({root.x, ymin - d});
    for (int i = static_cast<int>(pts.size()) - 1; i >= 0; --i) pts.push_back({-pts[i].x, pts[i].y});
  } else {
    const double rootAngle = BevelDirection(o.rootChamfer, Heading(root, pts[1]), false);
    const P2 e{root.x + kExtensions * d * std::cos(rootAngle), root.y + kExtensions * d * std::sin(rootAngle)};
    if (e.y > ymin) pts.push_back({e.x, ymin - d});
    pts.push_back(e);
    pts.push_back(root);
  }
  CCadElement outline(0), region(0);
  StartPolyline(outline, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) outline.AddVertexXY(pts[i].x, pts[i].y);
  CVessaCurves grown;
  if (!region.SetRegion(outline, false, false, 0) ||
      !OffsetRegionToRegions(region, grown, std::max(o.insideOffset, kMinOffset), false) || grown.GetSize() == 0)
    return 0;
  SortByArea(grown, false);
  TrailingEdgeStripRegion.Copy(*grown.GetAt(0));
  CVessaCurves rest, tool;
  tool.AddCopyKeepId(*grown.GetAt(0));
  SubtractRegionsFromElement(rest, MoldPlanRegion, tool);
  if (rest.GetSize() > 0) {
    SortByArea(rest, false);
    MoldPlanRegion.Copy(*rest.GetAt(0));
  }
  const CBox3D a = moldA.parts_.GetAt(0)->GetBox(), b = moldB.parts_.GetAt(0)->GetBox();
  CStlFile prism;
  if (!CreaPrismaDaProfilo(prism.parts_, TrailingEdgeStripRegion, std::min(a.zmin, b.zmin) - kPrismMargin,
                           std::max(a.zmax, b.zmax) + kPrismMargin, kPrismTolerance))
    return 0;
  for (CStlFile* mold : {&moldA, &moldB}) {
    CTaglioMesh cut;
    cut.showErrors_ = false;
    if (!cut.Differenza(*mold->parts_.GetAt(0), *prism.parts_.GetAt(0), mold->parts_, true) ||
        mold->parts_.GetSize() != 1)
      return 0;
  }
  return 1;
}
