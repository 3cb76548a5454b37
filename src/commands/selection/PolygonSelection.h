// Selection by a clicked polygon: wholly inside (WPOLYGON), inside or crossed (CPOLYGON), and the
// stretch vertices inside it. The polygon is the command's point list, closed on its first vertex.
#pragma once
#include <vector>

#include "commands/selection/ViewSelection.h"

namespace commands::selection {

// The vertex selection first selects inside, then collects vertices; else the window-polygon
// flag picks inside (1) or crossing (0). Fewer than 4 points select nothing.
void SelezionaPoligonale(SelectionView& view, const std::vector<CPunto2D>& points, int windowPolygon, bool toggle);
void SelezionaPoligonaleDentro(SelectionView& view, const std::vector<CPunto2D>& points, bool toggle);
void SelezionaPoligonaleCross(SelectionView& view, const std::vector<CPunto2D>& points, bool toggle);
void SelezionaPoligonaleVertici(SelectionView& view, const std::vector<CPunto2D>& points, bool toggle);

}  // namespace commands::selection
