// The origin move of a CAM drawing (see OriginMove.h).
#include "commands/dialogcommands/OriginMove.h"

#include <cmath>
#include <string>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "editing/views/NamedViews.h"
#include "kernel/Tolerance.h"

namespace dialogcommands {

bool MoveOrigin(CDisegnoCam& drawing, const CPunto2D& pick, const ViewPlace& view) {
  if (std::fabs(pick.x) + std::fabs(pick.y) < tolerance::kZeroLength) return false;
  CVessaCurves* container = drawing.GetContainer();
  if (container == nullptr) return false;
  const double dx = -pick.x;
  const double dy = -pick.y;
  drawing.BeginUndoOperation(kUndoMoveAll);
  CUndoDisegno* step = drawing.GetRecorder();
  step->SetMove(dx, dy);
  drawing.BeginUse();
  container->TranslateAll(dx, dy);
  DocumentContent& content = drawing.Content();
  content.workRect.Offset(dx, dy);
  content.raster.rect.Offset(dx, dy);
  content.raster.copyRect.Offset(dx, dy);
  if (CNamedViewMap* views = editing::GetNamedViews(content)) {
    // SetView keeps each name in its place in the map.
    std::vector<std::pair<std::string, CRettangolo>> moved;
    for (int i = 0; i < views->GetCount(); ++i) {
      CRettangolo r = views->GetView(i).GetRect();
      r.Offset(dx, dy);
      moved.emplace_back(views->GetName(i), r);
    }
    for (const auto& [name, rect] : moved) views->SetView(name, rect);
  }
  if (view.visibleRect) view.visibleRect->Offset(dx, dy);
  if (view.cursor) {
    view.cursor->x += dx;
    view.cursor->y += dy;
  }
  drawing.EndUse();
  drawing.PushUndo();
  drawing.GetUndoStack().SetCurrentName(kNewOriginPoint);
  return true;
}

}  // namespace dialogcommands
