// A 3-D polygon drawn into the plan: its points' x and y as a polyline element (the wing-plan and
// mold drawings show cut outlines this way).
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "wing/geometry3d/Poligono3D.h"

void CPoligono3D::CopiaInElemento(CCadElement& element) const {
  if (GetSize() < 2) return;
  if (!StartPolylineReserve(element, GetAt(0)->x, GetAt(0)->y, GetSize() - 1)) return;
  for (int i = 1; i < GetSize(); ++i) element.AddVertexXY(GetAt(i)->x, GetAt(i)->y);
}
