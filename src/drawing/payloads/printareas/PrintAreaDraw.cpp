// Drawing a print area: its page grid and its frame (a wide red line under a dotted white one,
// visible on any background) when the view shows print areas; otherwise only the bookkeeping
// that keeps one current print area per repaint.
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "kernel/Records.h"

namespace {

constexpr double kFrameWidthPixels = 4.0;
constexpr platform::Rgba kFrameRed{255, 0, 0, 255};
constexpr platform::Rgba kFrameWhite{255, 255, 255, 255};

}  // namespace

int CCadElement::DrawPrintArea(RenderContext& context) {
  SetDrawn(false);
  CPrintAreaData* d = GetPrintAreaData();
  if (context.showPrintAreas) {
    if (d && context.showPageGrid) {
      if (!d->HasPageGrid()) BuildPageGrid(&context);
      if (d->HasPageGrid()) d->PageGrid().DrawAll(context);
    } else if (d) {
      d->ClearPageGrid();
    }
    platform::Canvas* canvas = context.GetCanvas();
    if (curve && canvas) {
      const std::vector<platform::CanvasPoint> points = context.TessellateToDevice(curve.get());
      canvas->SetPen(platform::Pen::Solid(kFrameRed, kFrameWidthPixels));
      canvas->Polyline(points);
      platform::Pen dotted = platform::Pen::Solid(kFrameWhite, 0);
      dotted.dashes = {1, 2};
      canvas->SetPen(dotted);
      canvas->Polyline(points);
      SetDrawn(true);
      return 1;
    }
    return 0;
  }
  // Several areas may claim to be current after edits and undo: the first one a repaint meets
  // keeps the mark.
  if (d && d->current) {
    if (context.rememberedPrintAreaId == 0)
      context.rememberedPrintAreaId = id;
    else if (context.rememberedPrintAreaId != id)
      d->current = 0;
  }
  return 0;
}
