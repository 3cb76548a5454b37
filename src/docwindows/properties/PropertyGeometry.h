// The properties dialog's "Geometry" rows: the read-outs each kind shows (lengths and areas kept in
// the group, a circle's radius, diameter, circumference and area, positions and centres) and the
// vertices list of a single element with its islands, angles and lengths.
#pragma once
#include <string>
#include <vector>

#include "docwindows/properties/PropertyGroups.h"

namespace docwindows::properties {

// One row of the "Geometry" category.
struct ReadOut {
  enum class Unit { Length, Area, Angle };
  int key = 0;    // kRowId for length-like rows, kRowArea for areas, else the row's own key
  int label = 0;  // string id
  Unit unit = Unit::Length;
  double value = 0;
  bool editable = false;       // a circle's radius and diameter
  bool enabled = true;         // positions and centres are shown disabled
  bool varies = false;         // the radius of circles that differ
  const char* text = nullptr;  // the label itself, for a row without a string id
};
// The read-outs of the group, in order (none for the kinds without a geometry category).
std::vector<ReadOut> GeometryReadOuts(const Group& group);
// Whether the group shows the vertices list (one element of a kind that has it), and whether the
// list has its angle and length columns (lines and polylines).
bool HasVerticesList(const Group& group);
bool VerticesWithAngles(const Group& group);

// One line of the vertices list: an island's title, or a vertex with its columns as shown.
struct VertexLine {
  bool island = false;
  std::string number;  // "Island n. 2" for a title; "3 " for a vertex
  std::string x, y, angle, length;
};
// The element's characteristic points in order; a point whose flag is 0 opens an island (its
// title first, the numbering restarting at 1). The angle and length are from the previous point of
// the island ("0.0000" for its first).
std::vector<VertexLine> VertexLines(CCadElement& element);

}  // namespace docwindows::properties
