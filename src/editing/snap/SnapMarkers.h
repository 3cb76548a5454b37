// The snap-marker drawing: the shapes the views draw at snap candidates, read from a DXF file
// ("OSMarkers.dxf" in the install folder) into a marker container whose layers are named by the
// decimal mode bit ("%i"). CVessaCurves::DrawSnapMarker draws one marker from it.
#pragma once
#include <string>

class CVessaCurves;

inline constexpr const char* kSnapMarkerFileName = "OSMarkers.dxf";

namespace editing {
// The program's one marker container (empty until LoadSnapMarkers fills it).
CVessaCurves& GetSnapMarkers();
}  // namespace editing

// Empties the container and its layer table, then takes each LINE, ARC, CIRCLE and the traces,
// solids, polylines and faces of the file as line, arc, circle and polyline elements on the
// layer of the entity's name (added when missing), coloured by the entity (-1: by layer); other
// entities are passed over. A file that cannot be opened shows "Impossible to open file <path>",
// leaves the container as it was and gives false.
bool LoadSnapMarkers(CVessaCurves& markers, const std::string& path);
