// The object-snap modes: one bit each of the views' 32-bit mode mask (a snap candidate carries
// exactly one), with the display names the cursor tooltip shows.
#pragma once
#include <cstdint>
#include <string>

inline constexpr std::uint32_t kSnapEndPoint = 0x1;
inline constexpr std::uint32_t kSnapMidPoint = 0x2;
inline constexpr std::uint32_t kSnapCentre = 0x4;
inline constexpr std::uint32_t kSnapQuadrant = 0x8;
inline constexpr std::uint32_t kSnapIntersection = 0x10;
inline constexpr std::uint32_t kSnapPerpendicular = 0x20;
inline constexpr std::uint32_t kSnapTangent = 0x40;
inline constexpr std::uint32_t kSnapNearest = 0x80;
inline constexpr std::uint32_t kSnapExtendedIntersection = 0x100;
inline constexpr std::uint32_t kSnapExtendedSelfIntersection = 0x200;
inline constexpr std::uint32_t kSnapNode = 0x400;
inline constexpr std::uint32_t kSnapInsertion = 0x800;
inline constexpr std::uint32_t kSnapVertex = 0x1000;
inline constexpr std::uint32_t kSnapExtension = 0x2000;
inline constexpr std::uint32_t kSnapParallel = 0x4000;
inline constexpr std::uint32_t kSnapDeferredPerpendicular = 0x8000;
inline constexpr std::uint32_t kSnapDeferredTangent = 0x10000;

inline constexpr int kSnapModeCount = 17;
// Every mode bit at once (0x1 .. 0x10000).
inline constexpr std::uint32_t kAllSnapModes = (1u << kSnapModeCount) - 1u;

// The modes that need two elements or the element under construction: the drawing-wide search
// handles them, the per-element snap never does.
inline constexpr std::uint32_t kContainerSnapModes =
    kSnapIntersection | kSnapExtendedIntersection | kSnapExtendedSelfIntersection | kSnapExtension | kSnapParallel;

// The sub-kind of the tracking candidates that belong to no one element (extension, parallel).
inline constexpr std::int32_t kTrackingSubKind = 1;

namespace editing {
// The display name of one mode bit ("End point Snap" ...); empty for any other value, including
// a mask of several bits.
std::string SnapModeName(std::uint32_t mode);
}  // namespace editing
