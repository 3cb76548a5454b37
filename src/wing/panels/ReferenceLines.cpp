// The temporary reference lines of the wing-plan drawing: the marked line that shows the quantity
// an edit measures and the dotted guide that leads to it, both on "TEMP_REF_LINES", in planform
// millimetres shifted like the wing plan by the picture's first calibration point.
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "editing/ContainerLayerOps.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/transforms/ElementTransform.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wing/project/Progetto.h"

namespace {
// The layer's colour index when the reference line adds it (as the base layers give it).
constexpr int kReferenceLayerColour = 1;
constexpr int kDottedPen = 2;
// Lines shorter than this (|dx| + |dy|, mm) are not drawn.
constexpr double kMinLengthMM = 1.0;
// Half the side of an end mark, as a fraction of the drawing's height.
constexpr double kMarkerHalfSide = 0.01;

double Manhattan(const CPunto2D& a, const CPunto2D& b) { return std::fabs(b.x - a.x) + std::fabs(b.y - a.y); }

int ReferenceLayer(CVessaCurves& c) {
  const CLayerTable* table = c.GetLayerTable();
  return table ? table->FindByName(wing::kReferenceLinesLayer) : -1;
}

void AddMarker(CProgetto& project, CVessaCurves& c, int layer, const CPunto2D& at, int move) {
  const double d = kMarkerHalfSide * c.GetExtents(false).Height();
  CCadElement square(0);
  if (!SetRectangle(square, CPunto2D{at.x - d, at.y - d, 1}, 2.0 * d, 2.0 * d, 0.0, 0.0)) return;
  if (move) Move(square, project.Punto1ImmagineMM.x, project.Punto1ImmagineMM.y);
  c.AddCopy(square, nullptr, layer);
}
}  // namespace

int CProgetto::DisegnaLineeRiferimento(CVessaCurves* container, const CPunto2D& from, const CPunto2D& to, int move) {
  if (!container || !container->GetLayerTable()) return 0;
  CVessaCurves& c = *container;
  if (ReferenceLayer(c) < 0) {
    CLayer added(wing::kReferenceLinesLayer);
    added.colour = kReferenceLayerColour;
    c.GetLayerTable()->Add(added, false);
  }
  const int layer = ReferenceLayer(c);
  if (layer < 0) return 0;
  if (Manhattan(from, to) > kMinLengthMM) {
    CCadElement line(0);
    if (SetLine(line, CPunto2D{from.x, from.y, 1}, CPunto2D{to.x, to.y, 1}, 1)) c.AddCopy(line, nullptr, layer);
    if (move) MoveLayerElements(c, layer, Punto1ImmagineMM.x, Punto1ImmagineMM.y);
  }
  AddMarker(*this, c, layer, from, move);
  AddMarker(*this, c, layer, to, move);
  return 1;
}

int CProgetto::AggiungiLineaGuida(CVessaCurves* container, const CPunto2D& from, const CPunto2D& to, int move) {
  if (!container) return 0;
  const int layer = ReferenceLayer(*container);
  if (layer < 0 || Manhattan(from, to) < kMinLengthMM) return 0;
  CCadElement line(0);
  if (!SetLine(line, CPunto2D{from.x, from.y, 1}, CPunto2D{to.x, to.y, 1}, 1)) return 0;
  line.View().penStyle = kDottedPen;
  container->AddCopy(line, nullptr, layer);
  if (move) MoveLayerElements(*container, layer, Punto1ImmagineMM.x, Punto1ImmagineMM.y);
  return 1;
}
