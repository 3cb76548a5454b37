// Display names of the element types. Texts share one name for their three kinds, dimensions one
// for their seven.
#include "editing/ElementTypeNames.h"

#include <array>

#include "drawing/element/CadElementTypes.h"

namespace {

// Index = type code; the empty entry 0 and 24 (unassigned) give no name.
constexpr std::array<const char*, kTypePrintArea + 1> kTypeNames = {
    "",
    "Line",
    "Construction line",
    "Ray",
    "Arc",
    "Circle",
    "Polyline",
    "Spline",
    "Ellipse",
    "Elliptical Arc",
    "Point",
    "Smart Shape",
    "Region",
    "Text",
    "Text",
    "Text",
    "Raster image",
    "Dimension",
    "Dimension",
    "Dimension",
    "Dimension",
    "Dimension",
    "Dimension",
    "Dimension",
    "",
    "Block",
    "Attribute",
    "External Reference file (XRef)",
    "Print area",
};

}  // namespace

std::string GetElementTypeName(int typeCode) {
  if (typeCode < 0 || typeCode >= static_cast<int>(kTypeNames.size())) return {};
  return kTypeNames[static_cast<std::size_t>(typeCode)];
}
