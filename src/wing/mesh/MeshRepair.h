// Mesh repair steps behind CArrayOggetti3D::RiparaMaglia, open for tests and for the mesh cutting
// code: orienting triangles like their neighbours and turning open borders into closed loops.
#pragma once
#include <vector>

#include "drawing/values/Punto3D.h"

class CArrayOggetti3D;
class CMappaSpigoli3D;

namespace meshrepair {

// Turns (V1 and V2 exchanged) every triangle whose orientation disagrees with the majority of
// its edge-connected piece; orientation spreads across edges of exactly two triangles. Returns the
// number of triangles turned. The map must be built over list; it is stale afterwards when any
// triangle was turned.
int OrientLikeNeighbours(CArrayOggetti3D& list, const CMappaSpigoli3D& map);

// The open borders of the map as closed loops, each without its closing repeat, running against
// the triangles beside it: a loop filled in its own order (right-hand rule) faces like them.
// Border edges that close no loop are left out.
std::vector<std::vector<CPunto3D>> BorderLoops(const CMappaSpigoli3D& map);

// Appends triangles covering one loop, facing the way it runs; false (list unchanged) when it
// cannot. A loop of three points is one triangle; a longer one goes through the tessellator
// (positive winding about the loop's Newell normal).
bool FillLoop(const std::vector<CPunto3D>& loop, CArrayOggetti3D& list);

}  // namespace meshrepair
