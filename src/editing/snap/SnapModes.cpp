// Display names of the object-snap modes, as the views' cursor tooltip shows them.
#include "editing/snap/SnapModes.h"

#include <array>

using namespace editing;

namespace {

// Turns a single snap mode bit into the text a user reads, by a linear search through a constant
// table.
struct ModeName {
  std::uint32_t mode;
  const char* name;
};

// The array size is kSnapModeCount, so a surplus row fails to compile, while a missing one leaves
// an entry with mode 0 and a null name.
constexpr std::array<ModeName, kSnapModeCount> kModeNames{{
    {kSnapEndPoint, "End point Snap"},
    {kSnapMidPoint, "Mid point Snap"},
    {kSnapCentre, "Center Snap"},
    {kSnapQuadrant, "Quadrant Snap"},
    {kSnapIntersection, "Intersection Snap"},
    {kSnapPerpendicular, "Perpendicolar Snap"},
    {kSnapTangent, "Tangent Snap"},
    {kSnapNearest, "Nearest Snap"},
    {kSnapExtendedIntersection, "Extended intersection Snap"},
    {kSnapExtendedSelfIntersection, "Extended self-intersection Snap"},
    {kSnapNode, "Node Snap"},
    {kSnapInsertion, "Insertion Snap"},
    {kSnapVertex, "Vertex Snap"},
    {kSnapExtension, "Extension Snap"},
    {kSnapParallel, "Parallel Snap"},
    {kSnapDeferredPerpendicular, "Deferred Perpendicular Snap"},
    {kSnapDeferredTangent, "Deferred Tangent Snap"},
}};

}  // namespace

std::string editing::SnapModeName(std::uint32_t mode) {
  // Compares the whole value rather than testing bits: 0x3 equals neither 0x1 nor 0x2 and falls
  // through to the empty string.
  for (const ModeName& entry : kModeNames)
    if (entry.mode == mode) return entry.name;
  return {};
}
