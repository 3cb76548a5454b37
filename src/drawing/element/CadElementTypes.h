// The type codes of drawing elements, the state bits of their flags byte and the type-filter bits
// of a container's selection filter: the numbers every per-type switch and record is built on.
#pragma once
#include <cstdint>

enum ElementTypeCode : std::int16_t {
  kTypeNone = 0,  // no geometry yet
  kTypeLine = 1,
  kTypeConstructionLine = 2,
  kTypeRay = 3,
  kTypeArc = 4,
  kTypeCircle = 5,
  kTypePolyline = 6,
  kTypeSpline = 7,
  kTypeEllipse = 8,
  kTypeEllipticalArc = 9,
  kTypePoint = 10,
  kTypeSmartShape = 11,
  kTypeRegion = 12,
  kTypeText = 13,       // single line
  kTypeCurveText = 14,  // text along a curve
  kTypeRichText = 15,
  kTypeRasterImage = 16,
  kTypeDimLinear = 17,
  kTypeDimArcLength = 18,
  kTypeDimOrdinate = 19,
  kTypeDimAngular = 20,
  kTypeDimRadial = 21,
  kTypeDimTolerance = 22,
  kTypeDimLeader = 23,
  // 24 is not assigned
  kTypeBlockRef = 25,
  kTypeAttribute = 26,
  kTypeXRef = 27,
  kTypePrintArea = 28,
};

// One past the highest type code: tables indexed by type code have this many rows.
inline constexpr int kTypeCodeLimit = 29;

// True for 1..23 and 25..28.
constexpr bool IsAssignedTypeCode(int type) { return (type >= 1 && type <= 23) || (type >= 25 && type <= 28); }
constexpr bool IsDimensionType(int type) { return type >= kTypeDimLinear && type <= kTypeDimLeader; }

// Bits of CCadElement's flags byte.
inline constexpr std::uint8_t kElemSelected = 0x01;
inline constexpr std::uint8_t kElemDrawn = 0x02;         // drawn by the last paint: picking and grips need it
inline constexpr std::uint8_t kElemShowTangents = 0x04;  // spline tangent handles shown from workPoints
inline constexpr std::uint8_t kElemGrips = 0x08;         // selected with grips (mode 1)
inline constexpr std::uint8_t kElemModified = 0x10;
inline constexpr std::uint8_t kElemSelectedMode2 = 0x20;

// The element's bits in a container's type-filter mask; 0 for 0, 24 and unknown codes. Texts
// share three bits and dimensions seven, so any one of a group's bits passes the whole group.
constexpr std::uint32_t TypeFilterBits(int type) {
  if (type >= 1 && type <= 12) return 1u << (type - 1);
  if (type >= 13 && type <= 15) return 0x7000;
  if (type == 16) return 0x8000;
  if (IsDimensionType(type)) return 0x7F0000;
  if (type >= 25 && type <= 28) return 0x800000u << (type - 25);
  return 0;
}
