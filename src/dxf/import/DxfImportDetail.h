// The pieces of the DXF import shared between its files: the geometry of each entity kind put
// into an appended element, the text, dimension and leader conversions, and the small helpers
// (angles, points, the file order of the store's reversed arrays).
#pragma once
#include <cmath>
#include <numbers>
#include <string>

#include "drawing/values/ModelTolerances.h"
#include "dxf/import/DxfImport.h"
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

class CCadElement;

namespace dxf::importdetail {

inline double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
inline VessaPoint Xy(const DxfPoint& p) { return {p.x, p.y}; }
// A coordinate, length or scale the drawing can hold: finite and within kMaxModelCoordinate.
inline bool Usable(double v) { return std::fabs(v) <= kMaxModelCoordinate; }
inline bool Usable(const DxfPoint& p) { return Usable(p.x) && Usable(p.y); }

// Lengths and angles this close to zero count as zero (a degenerate line or arc, an unset
// rotation, a full turn of an ellipse).
constexpr double kDxfImportZero = tolerance::kZeroLength;

// Appends an element with the entity's properties to target and returns it.
CCadElement& AppendElement(CVessaCurves& target, const DxfEntityImporter::Properties& properties);

// Each gives element its geometry; false when the entity makes none (the caller removes it).
bool ImportLine(CCadElement& element, const DxfLineData& line);
bool ImportPoint(CCadElement& element, const DxfPointData& point);
bool ImportCircle(CCadElement& element, const DxfCircleData& circle);
bool ImportArc(CCadElement& element, const DxfArcData& arc);
bool ImportEllipse(CCadElement& element, const DxfEllipseData& ellipse);
bool ImportSolid(CCadElement& element, const DxfSolidData& solid);
bool ImportPolyline(CCadElement& element, const DxfPolylineData& polyline);
// A 2-D polyline with a width (group 43, or start and end widths of its vertices) as the filled
// regions of the band it covers, appended to target (DxfImportWidths.cpp); false when it has no
// width or its band makes no region (the caller then imports its centre line).
bool ImportWidePolyline(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                        const DxfPolylineData& polyline);
bool ImportSpline(CCadElement& element, const DxfSplineData& spline);

// TEXT and MTEXT: a single-line text appended to target (nothing for an empty text).
void ImportText(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                const DxfTextData& text);
void ImportMText(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                 const DxfTextData& text);
// DIMENSION and LEADER (DxfImportDimension.cpp).
void ImportDimension(DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                     const DxfDimensionData& dimension);
void ImportLeader(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                  const DxfLeaderData& leader);

}  // namespace dxf::importdetail
