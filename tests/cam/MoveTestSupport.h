// Shared by the tool-move tests: a toolpath with one path of its own in an element's first list,
// and the moves of a move container read back as (kind, start Z, end Z, rapid, link, final pass).
#pragma once
#include <string>
#include <vector>

#include "CamTestSupport.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathParam.h"

namespace movetest {

struct Move {
  int type = 0;
  double startZ = 0, endZ = 0;
  int rapid = 0, link = 0, finalPass = 0;
  VessaPoint start{0, 0}, end{0, 0};
};

inline std::vector<Move> MovesOf(CVessaCurves& moves) {
  std::vector<Move> out;
  for (int i = 0; i < moves.GetSize(); ++i) {
    CCadElement& e = *moves.GetAt(i);
    Move m;
    m.type = e.GetType();
    cam::GetMoveRecord(e, m.startZ, m.endZ, m.rapid, m.link);
    m.finalPass = e.GetLineweight();
    e.GetEndPoint(0, m.start);
    e.GetEndPoint(1, m.end);
    out.push_back(m);
  }
  return out;
}

// A profiling toolpath (id 1) cutting from depth 0 to finalDepth in passes of stepdown, safe Z 15
// and home (0, 0, 20) above a block whose top is at Z 10.
inline void MakeToolpath(CToolpathParam& t, std::vector<std::int32_t> elements, double finalDepth, double stepdown,
                         int kind = kToolpathProfiling) {
  t.name = "pocket";
  t.kind = kind;
  t.id = 1;
  t.elementIds = std::move(elements);
  t.tool.type = kToolSlotDrill;
  t.tool.name = "slot 6";
  t.tool.diameter = 6;
  t.tool.fluteLength = 20;
  t.tool.stepdown = stepdown;
  t.startDepth = 0;
  t.finalDepth = finalDepth;
  t.machineSafeZ = 15;
  t.homeX = 0;
  t.homeY = 0;
  t.homeZ = 20;
}

// A path of the toolpath (layer -1) through the points in the element's list of stage.
inline CCadElement& AddPath(CCadElement& element, int stage, std::initializer_list<CPunto2D> points, int id = 1) {
  CCadElement& p = camtest::AddPolyline(cam::Machining(element)->Paths(stage), points);
  p.SetLayer(static_cast<std::int16_t>(-id));
  return p;
}

}  // namespace movetest
