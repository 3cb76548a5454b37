// The type parts of the element record for the geometry types: what follows the common fields
// (header, erase mark, machining part) for each type code, read and written side by side. The
// payload types keep theirs beside their payload (TextData.h, RegionData.h, ...).
#pragma once
#include "drawing/document/records/MioMemFile.h"
#include "kernel/Records.h"

class CCadElement;

// Each writer returns 1, or 0 when the part written is not whole (a dimension without its
// payload). Each reader gives the element its geometry through the setters and returns 1, 0 when
// the element cannot be kept (a spline without two distinct fit points), or
// CCadElement::kRecordBroken when the part cannot be read to its end.

// Lines, construction lines and rays: the two defining points (zeros without a line curve).
int WriteLineRecord(const CCadElement& element, CFile& f);
int ReadLineRecord(CCadElement& element, CFile& f);

// Arcs and polylines: the curve as a path record.
int WriteArcOrPolylineRecord(const CCadElement& element, CFile& f);
int ReadArcOrPolylineRecord(CCadElement& element, CFile& f);

// Circles: centre, radius, start angle, sweep and orientation.
int WriteCircleRecord(const CCadElement& element, CFile& f);
int ReadCircleRecord(CCadElement& element, CFile& f);

// Splines: fit points, tangent and closed flags, the two end tangents.
int WriteSplineRecord(const CCadElement& element, CFile& f);
int ReadSplineRecord(CCadElement& element, CFile& f);

// Ellipses: centre, the two semi-axes and the rotation.
int WriteEllipseRecord(const CCadElement& element, CFile& f);
int ReadEllipseRecord(CCadElement& element, CFile& f);

// Elliptical arcs: the ellipse's fields, then the start and end parameters.
int WriteEllipticalArcRecord(const CCadElement& element, CFile& f);
int ReadEllipticalArcRecord(CCadElement& element, CFile& f);

// Points: position, kind, style, scale, value and symbol name.
int WritePointRecord(const CCadElement& element, CFile& f);
int ReadPointRecord(CCadElement& element, CFile& f);

// Smart shapes: the shape kind and four control points, each with its two radii.
int WriteSmartShapeRecord(const CCadElement& element, CFile& f);
int ReadSmartShapeRecord(CCadElement& element, CFile& f);

// The seven dimension types: the frame path, then the dimension payload's own record.
int WriteDimensionRecord(const CCadElement& element, CFile& f);
int ReadDimensionRecord(CCadElement& element, CFile& f);

namespace recordread {
// A stored value that is not a finite number (NaN or infinite), or lies outside what its field can
// mean, breaks its record: nothing can be built from it. The readers note it so that the container
// can say why it stopped.
void NoteUnusableValue();
// Whether an unusable value was noted on this thread since the last call; clears the note.
bool TakeUnusableValue();
// Reads one double; false when it is cut short or not finite (noted).
bool ReadFiniteDouble(CFile& f, double& value);
}  // namespace recordread

// A point as two doubles, x then y; false when cut short or not finite.
bool ReadRecordPoint(CFile& f, VessaPoint& p);
void WriteRecordPoint(CFile& f, const VessaPoint& p);

// Reads the doubles in order; false at the first that is cut short or not finite.
template <typename... T>
bool ReadRecordDoubles(CFile& f, T&... values) {
  return (recordread::ReadFiniteDouble(f, values) && ...);
}
