// The move list of one toolpath: its start from home or from the previous toolpath's last move,
// the depth passes of its paths, drilling with and without pecks, the passes over bridges and
// the way back home.
#include "cam/moves/ToolMoves.h"

#include <algorithm>
#include <cmath>

#include "cam/CamUnits.h"
#include "cam/machining/EntityMachining.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementShapeArgs.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PathParts.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace cam {

int PassCount(double depth, double stepdown) {
  if (!(depth > 0) || !(stepdown > 0)) return 0;
  int n = static_cast<int>(depth / stepdown);
  if (depth - tolerance::kZeroLength > n * stepdown) ++n;
  return n;
}

int MoveColour(bool rapid, bool link) {
  if (link) return kLinkMoveColour;
  return rapid ? kRapidMoveColour : kCutMoveColour;
}

std::string MoveLayerName(int id, const std::string& name) {
  std::string text = "Id-" + std::to_string(id) + "_" + name;
  for (char& ch : text)
    for (char bad : std::string_view("<>/\\\"':;?*,=`"))
      if (ch == bad) ch = '_';
  if (text.size() > 31) text.resize(31);
  return text;
}

namespace {

double Distance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// After the geometry, which may reset the element: the record, layer, colour and pass marker.
void FinishMove(MoveContext& c, CCadElement& e, double startZ, double endZ, bool rapid, bool link) {
  SetMoveRecord(e, startZ - c.baseZ, endZ - c.baseZ, rapid, link);
  e.SetLayer(static_cast<std::int16_t>(c.layer));
  e.SetColor(static_cast<std::int16_t>(MoveColour(rapid, link)));
  e.SetLineweight(static_cast<std::int16_t>(c.finalPass));
}

ToolMove& NewRecord(MoveContext& c, ToolMove::Shape shape, double startZ, double endZ, bool rapid, bool link) {
  ToolMove& m = c.records->moves.emplace_back();
  m.shape = shape;
  m.from = c.position;
  m.to = c.position;
  m.startZ = startZ - c.baseZ;
  m.endZ = endZ - c.baseZ;
  m.rapid = rapid;
  m.link = link;
  return m;
}

}  // namespace

MoveRecords::MoveRecords() = default;
MoveRecords::~MoveRecords() = default;

void MoveZ(MoveContext& c, double z, bool rapid, bool link) {
  if (std::fabs(c.z - z) < tolerance::kZeroLength && !link) return;
  if (c.records) {
    NewRecord(c, ToolMove::Shape::kVertical, c.z, z, rapid, link);
    c.z = z;
    return;
  }
  CCadElement& e = *c.moves->NewElement();
  PointArgs point;
  point.position = c.position;
  point.scale = kVerticalMoveSymbolSize;
  e.SetPoint(point);
  FinishMove(c, e, c.z, z, rapid, link);
  c.z = z;
}

void MoveXY(MoveContext& c, const VessaPoint& point, bool link) {
  if (Distance(point, c.position) < tolerance::kZeroLength && !link) return;
  if (c.records) {
    NewRecord(c, ToolMove::Shape::kHorizontal, c.z, c.z, true, link).to = point;
    c.position = point;
    return;
  }
  CCadElement& e = *c.moves->NewElement();
  SetLine(e, CPunto2D{c.position.x, c.position.y}, CPunto2D{point.x, point.y}, kTypeLine);
  FinishMove(c, e, c.z, c.z, true, link);
  c.position = point;
}

void CutAlong(MoveContext& c, CCadElement& path) {
  if (c.records) {
    ToolMove& m = NewRecord(c, ToolMove::Shape::kCut, c.z, c.z, false, false);
    m.path = &path;
    VessaPoint end;
    if (path.GetEndPoint(1, end)) c.position = m.to = end;
    return;
  }
  CCadElement& e = *c.moves->NewElement();
  const std::int32_t id = e.GetId();
  e.Copy(path);
  e.SetId(id);
  FinishMove(c, e, c.z, c.z, false, false);
  VessaPoint end;
  if (e.GetEndPoint(1, end)) c.position = end;
}

void ReturnHome(MoveContext& c) {
  MoveZ(c, c.safeZ, true, false);
  MoveXY(c, c.home, true);
  MoveZ(c, c.homeZ, true, true);
}

}  // namespace cam

namespace toolmoves {

using cam::MoveContext;

double Distance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool Ends(CCadElement& path, VessaPoint& start, VessaPoint& end) {
  return path.GetEndPoint(0, start) && path.GetEndPoint(1, end);
}

// The paths of the toolpath in one list of the element, in list order.
std::vector<CCadElement*> PathsOf(CCadElement& element, int stage, int id) {
  std::vector<CCadElement*> out;
  CEntityMachining* m = cam::Machining(element);
  if (!m) return out;
  CVessaCurves& list = m->Paths(stage);
  for (int i = 0; i < list.GetSize(); ++i) {
    CCadElement* p = list.GetAt(i);
    if (p && !p->IsErased() && p->GetLayer() == -id) out.push_back(p);
  }
  return out;
}

// Where the moves appended so far end: false when there are none (or the last cannot say).
bool LastMoveEnd(MoveContext& c, VessaPoint& end, double& endZ) {
  if (c.records) {
    if (c.records->moves.empty()) return false;
    end = c.records->moves.back().to;
    endZ = c.records->moves.back().endZ;
    return true;
  }
  CVessaCurves& moves = *c.moves;
  CCadElement* last = moves.GetSize() > 0 ? moves.GetAt(moves.GetSize() - 1) : nullptr;
  double startZ = 0;
  int rapid = 0, link = 0;
  return last && last->GetType() != kTypePrintArea && last->GetEndPoint(1, end) &&
         cam::GetMoveRecord(*last, startZ, endZ, rapid, link);
}

void Begin(MoveContext& c) {
  VessaPoint end;
  double endZ = 0;
  if (c.sequence > 0 && LastMoveEnd(c, end, endZ)) {
    c.position = end;
    c.z = endZ + c.baseZ;
    cam::ReturnHome(c);
    return;
  }
  c.position = c.home;
  c.z = c.homeZ;
  cam::MoveZ(c, c.homeZ, true, true);
}

// Depth passes along each path: a closed path pass after pass in the material, an open one back
// to its start at the safe height before every pass.
void CutPaths(MoveContext& c, const std::vector<CCadElement*>& paths) {
  const double depth = c.startZ - c.finalZ;
  const int n = cam::PassCount(depth, c.stepdown);
  if (n == 0) return;
  const double step = depth / n;
  for (CCadElement* path : paths) {
    VessaPoint start, end;
    if (!Ends(*path, start, end)) continue;
    const bool closed = path->IsClosed();
    for (int i = 1; i <= n; ++i) {
      c.finalPass = i == n ? 1 : 0;
      if (i == 1 || !closed) {
        cam::MoveZ(c, c.safeZ, true, false);
        cam::MoveXY(c, start, false);
        cam::MoveZ(c, c.topZ, true, false);
      }
      cam::MoveZ(c, c.startZ - i * step, false, false);
      cam::CutAlong(c, *path);
      if (i == n || !closed) cam::MoveZ(c, c.safeZ, true, false);
    }
  }
  c.finalPass = 0;
}

void Drill(MoveContext& c, const std::vector<CCadElement*>& paths, double clearanceZ, double stepdown, bool pecks) {
  for (CCadElement* path : paths) {
    VessaPoint point, end;
    if (!Ends(*path, point, end)) continue;
    cam::MoveZ(c, c.safeZ, true, false);
    cam::MoveXY(c, point, false);
    cam::MoveZ(c, clearanceZ, true, false);
    const double depth = c.startZ - c.finalZ;
    const int n = pecks ? cam::PassCount(depth, stepdown) : 0;
    if (n > 0) {
      const double step = depth / n;
      for (int i = 1; i <= n; ++i) {
        c.finalPass = i == n ? 1 : 0;
        cam::MoveZ(c, c.startZ - i * step, false, false);
        if (i < n) cam::MoveZ(c, clearanceZ, true, false);
      }
    } else {
      c.finalPass = 1;
      cam::MoveZ(c, c.finalZ, false, false);
    }
    c.finalPass = 0;
    cam::MoveZ(c, c.safeZ, true, false);
  }
}

// To height z: up (or staying) with a rapid; down with a rapid only as far as the material top and
// a feed from there, so that the tool never enters material at the rapid rate.
void GoToZ(MoveContext& c, double z) {
  if (z >= c.z - tolerance::kZeroLength) {
    cam::MoveZ(c, z, true, false);
    return;
  }
  if (c.z > c.topZ) cam::MoveZ(c, std::max(z, c.topZ), true, false);
  cam::MoveZ(c, z, false, false);
}

// A cut along a part of a path at the current height; nothing for an empty part. Records keep
// the part.
void CutAlongPart(MoveContext& c, VessaCurvePtr part) {
  if (!part) return;
  auto cut = std::make_unique<CCadElement>(0);
  cut->SetCurve(std::move(part), kTypePolyline);
  cam::CutAlong(c, *cut);
  if (c.records) c.records->parts.push_back(std::move(cut));
}

// Where on path p the point lies (its foot); false when it cannot be projected.
bool PositionOn(const CCadElement& p, const VessaPoint& point, VessaParam& at) {
  VessaPoint foot;
  return VessaCurveProject(p.GetCurve(), point, &at, foot);
}

// The pass that first goes below the bridge top, in one walk around contour p: the pieces between
// the bridges at depth z and the stretches over the bridges at the bridge top (from p's start to
// the first piece, between the pieces, and from the last piece to p's end).
void WalkOverBridges(MoveContext& c, CCadElement& p, const std::vector<CCadElement*>& own, double z, double bridgeTop) {
  const double eps = tolerance::kZeroLength;
  VessaPoint start, end;
  Ends(p, start, end);
  if (Distance(c.position, start) > eps) {
    cam::MoveZ(c, c.safeZ, true, false);
    cam::MoveXY(c, start, false);
  }
  bool cut = false;
  VessaParam previousEnd{0, 0};
  VessaPoint lastEnd = start;
  for (CCadElement* q : own) {
    VessaPoint qs, qe;
    VessaParam atStart{0, 0}, atEnd{0, 0};
    if (!Ends(*q, qs, qe) || !PositionOn(p, qs, atStart) || !PositionOn(p, qe, atEnd)) continue;
    if (!cut) {
      if (Distance(start, qs) > eps) {
        GoToZ(c, bridgeTop);
        CutAlongPart(c, PathPartTo(p.GetCurve(), atStart));
      }
    } else {
      GoToZ(c, bridgeTop);
      CutAlongPart(c, PathPartBetween(p.GetCurve(), previousEnd, atStart));
    }
    if (Distance(c.position, qs) > eps) {
      // The stretch could not be cut (it is shorter than the geometric zero): straight across.
      GoToZ(c, bridgeTop);
      cam::MoveXY(c, qs, false);
    }
    GoToZ(c, z);
    cam::CutAlong(c, *q);
    cut = true;
    previousEnd = atEnd;
    lastEnd = qe;
  }
  if (!cut) {
    // Bridges all round: the contour goes down to the bridge top only.
    GoToZ(c, bridgeTop);
    cam::CutAlong(c, p);
    return;
  }
  if (Distance(lastEnd, end) > eps) {
    GoToZ(c, bridgeTop);
    CutAlongPart(c, PathPartFrom(p.GetCurve(), previousEnd));
  }
}

// Profiling over bridges: passes down to the bridge top cut the whole contour; the first pass
// below it walks the contour once, the pieces at its depth and the bridges at the bridge top
// (unless a pass already cut the whole contour at the bridge top); deeper passes cut only the
// pieces, lifting over each bridge at the safe height.
void CutOverBridges(MoveContext& c, CCadElement& element, int id, double bridgeTop) {
  const double depth = c.startZ - c.finalZ;
  const int n = cam::PassCount(depth, c.stepdown);
  if (n == 0) return;
  const double step = depth / n;
  const double eps = tolerance::kZeroLength;
  const std::vector<CCadElement*> pieces = PathsOf(element, 2, id);
  for (CCadElement* p : PathsOf(element, 1, id)) {
    VessaPoint start, end;
    if (!Ends(*p, start, end)) continue;
    std::vector<CCadElement*> own;
    for (CCadElement* q : pieces)
      if (q->GetColor() == p->GetColor()) own.push_back(q);
    bool below = false;
    for (int i = 1; i <= n; ++i) {
      const double z = c.startZ - i * step;
      if (i == 1) {
        cam::MoveZ(c, c.safeZ, true, false);
        cam::MoveXY(c, start, false);
        cam::MoveZ(c, c.topZ, true, false);
      }
      if (z > bridgeTop - eps) {
        c.finalPass = z <= bridgeTop + eps ? 1 : 0;
        GoToZ(c, z);
        cam::CutAlong(c, *p);
        if (i == n && bridgeTop < eps) cam::MoveZ(c, c.safeZ, true, false);
        continue;
      }
      const bool firstBelow = !below && z + step > bridgeTop + eps;
      below = true;
      if (firstBelow) {
        c.finalPass = 1;
        WalkOverBridges(c, *p, own, z, bridgeTop);
        continue;
      }
      c.finalPass = i == n ? 1 : 0;
      for (CCadElement* q : own) {
        VessaPoint qs, qe;
        if (!Ends(*q, qs, qe)) continue;
        if (Distance(c.position, qs) > eps) {
          cam::MoveZ(c, c.safeZ, true, false);
          cam::MoveXY(c, qs, false);
        }
        GoToZ(c, z);
        cam::CutAlong(c, *q);
      }
    }
    if (below) cam::MoveZ(c, c.safeZ, true, false);
  }
  c.finalPass = 0;
}

void Refuse(int id, const std::vector<platform::FormatArg>& args) {
  platform::ShowMessage(platform::FormatString(id, args), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

// The depth and the stepdowns the passes will divide by; false after the message.
bool CanPass(const CToolpathParam& t, bool preDrilling, bool main) {
  if (!(t.finalDepth - t.startDepth > 0)) {
    Refuse(platform::kStrMovesNoDepth, {t.name, t.finalDepth, t.startDepth});
    return false;
  }
  const bool drilling = t.kind == kToolpathDrilling;
  if (main && (!drilling || t.drillPeck != 0) && !(t.tool.stepdown > 0)) {
    Refuse(platform::kStrMovesNoStepdown, {t.name, t.tool.name, t.tool.stepdown});
    return false;
  }
  if (preDrilling && t.preDrillPlunges && t.peckDrilling && !(t.preDrillTool.stepdown > 0)) {
    Refuse(platform::kStrMovesNoStepdown, {t.name, t.preDrillTool.name, t.preDrillTool.stepdown});
    return false;
  }
  return true;
}

}  // namespace toolmoves

namespace toolmoves {

// The toolpath's moves through c (its sink set): the context's heights, then the steps.
int Build(const CToolpathParam& t, cam::MoveContext& c, const CVessaCurves& container, double topZ, double baseZ,
          int sequence, bool preDrilling, bool main, bool zOriginOnTop) {
  if (!CanPass(t, preDrilling, main)) return 0;
  const bool inch = container.IsInch();
  auto u = [inch](double mm) { return MmToDrawingUnits(mm, inch); };
  c.baseZ = baseZ;
  c.topZ = topZ;
  c.sequence = sequence;
  c.home = VessaPoint{u(t.homeX), u(t.homeY)};
  // Safe Z and home Z are measured from the Z origin, as the toolpath dialog checks them.
  const double originZ = zOriginOnTop ? topZ : baseZ;
  c.homeZ = originZ + u(t.homeZ);
  c.startZ = topZ - u(t.startDepth);
  c.finalZ = topZ - u(t.finalDepth);
  c.safeZ = originZ + u(t.machineSafeZ);
  c.stepdown = u(t.tool.stepdown);
  c.preDrillStepdown = u(t.preDrillTool.stepdown);
  c.drillClearanceZ = topZ + u(t.drillClearance);
  c.preDrillClearanceZ = topZ + u(t.plungeClearance);
  if (CLayerTable* layers = c.moves ? c.moves->GetLayerTable() : nullptr) {
    const std::string layerName = cam::MoveLayerName(t.id, t.name);
    c.layer = layers->Add(CLayer(layerName), false);
    if (c.layer < 0) c.layer = layers->FindByName(layerName);
  }
  Begin(c);

  std::vector<CCadElement*> elements;
  for (std::int32_t elementId : t.elementIds) {
    CCadElement* e = container.FindById(elementId);
    if (e && !e->IsErased() && cam::Machining(*e)) elements.push_back(e);
  }
  if (preDrilling && t.preDrillPlunges) {
    for (CCadElement* e : elements)
      Drill(c, PathsOf(*e, 3, t.id), c.preDrillClearanceZ, c.preDrillStepdown, t.peckDrilling != 0);
    cam::ReturnHome(c);
  }
  if (main) {
    for (CCadElement* e : elements) {
      if (t.kind == kToolpathDrilling) {
        Drill(c, PathsOf(*e, 1, t.id), c.drillClearanceZ, c.stepdown, t.drillPeck != 0);
      } else if (t.kind == kToolpathProfiling && cam::Machining(*e)->HasPathsOf(2, t.id)) {
        CutOverBridges(c, *e, t.id, c.finalZ + cam::Machining(*e)->bridges.thickness);
      } else {
        CutPaths(c, PathsOf(*e, 1, t.id));
      }
    }
    cam::ReturnHome(c);
  }
  return 1;
}

}  // namespace toolmoves

int CToolpathParam::BuildMoves(const CVessaCurves& container, CVessaCurves& moves, double topZ, double baseZ,
                               int sequence, bool preDrilling, bool main, bool zOriginOnTop) const {
  cam::MoveContext c;
  c.moves = &moves;
  return toolmoves::Build(*this, c, container, topZ, baseZ, sequence, preDrilling, main, zOriginOnTop);
}

int CToolpathParam::BuildMoves(const CVessaCurves& container, cam::MoveRecords& moves, double topZ, double baseZ,
                               int sequence, bool preDrilling, bool main, bool zOriginOnTop) const {
  cam::MoveContext c;
  c.records = &moves;
  return toolmoves::Build(*this, c, container, topZ, baseZ, sequence, preDrilling, main, zOriginOnTop);
}
