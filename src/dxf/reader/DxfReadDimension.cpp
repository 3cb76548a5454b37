// The DIMENSION entity of the DXF reader: its points, names and text, and the dimension-variable
// overrides of its extended data (the "DSTYLE" list of code and value pairs).
#include <algorithm>
#include <array>

#include "dxf/reader/DxfReadDetail.h"

namespace dxf::detail {

namespace {

constexpr int kStringValueCode = 1000;
constexpr int kRealValueCode = 1040;
constexpr int kIntValueCode = 1070;

// Integer overrides that are switches: any value above 0 is stored as 1.
constexpr std::array<int, 8> kSwitchCodes = {75, 76, 170, 172, 175, 281, 282, 288};
// Integer overrides stored as given (DIMDSEP, 278, is not among them).
constexpr std::array<int, 18> kPlainIntCodes = {71,  73,  77,  78,  171, 177, 178, 179, 271,
                                                272, 273, 274, 275, 277, 280, 283, 371, 372};

template <typename Array>
bool Contains(const Array& a, int code) {
  return std::find(a.begin(), a.end(), code) != a.end();
}

template <typename Array>
int IndexIn(const Array& a, int code) {
  const auto it = std::find(a.begin(), a.end(), code);
  return it == a.end() ? -1 : static_cast<int>(it - a.begin());
}

void ReadOverrideGroup(const DxfGroup& g, ReadEntity& e) {
  auto& d = std::get<DxfDimensionData>(e.data);
  if (!e.inOverrides) {
    e.inOverrides = g.code == kStringValueCode && DxfSameName(g.text, "DSTYLE");
    return;
  }
  // 1070 alternates between a code and (for integer variables) its value.
  if (g.code == kIntValueCode && e.pendingOverride <= 0) {
    e.pendingOverride = g.Int();
    return;
  }
  if (e.pendingOverride <= 0) return;
  ApplyDimOverride(e.pendingOverride, g, d.overrides);
  e.pendingOverride = 0;
}

}  // namespace

void ApplyDimOverride(int code, const DxfGroup& value, DxfDimOverrides& overrides) {
  if (code == kDimClrDCode) {
    overrides.dimClrD = static_cast<std::int16_t>(value.Int());
    overrides.present[kDimPresentClrD] = 1;
  } else if (const int s = IndexIn(kDimStringCodes, code); s >= 0) {
    overrides.strings[s] = value.text;
    overrides.present[kDimPresentStrings + s] = 1;
  } else if (const int r = IndexIn(kDimRealCodes, code); r >= 0) {
    overrides.vars.reals[r] = value.Real();
    overrides.present[kDimPresentReals + r] = 1;
  } else if (Contains(kPlainIntCodes, code) || Contains(kSwitchCodes, code)) {
    const int i = IndexIn(kDimIntCodes, code);
    const int v = value.Int();
    overrides.vars.ints[i] = Contains(kSwitchCodes, code) ? (v > 0 ? 1 : 0) : v;
    overrides.present[kDimPresentInts + i] = 1;
  }
}

void ReadDimensionGroup(const DxfGroup& g, ReadEntity& e) {
  constexpr int kFirstFurtherPoint = 12, kLastFurtherPoint = 16;
  auto& d = std::get<DxfDimensionData>(e.data);
  switch (g.code) {
    case 1:
      d.text = g.text;
      return;
    case 2:
      e.blockName = g.text;
      return;
    case 3:
      d.styleName = g.text;
      return;
    case 50:
      d.rotation = g.Real();
      return;
    case 53:
      d.textRotation = g.Real();
      return;
    case 70:
      d.type = g.Int();
      return;
    case kStringValueCode:
    case kRealValueCode:
    case kIntValueCode:
      ReadOverrideGroup(g, e);
      return;
    default:
      break;
  }
  // Points: x in groups 10 to 16, y ten above, z twenty above.
  constexpr int kFirstPointCode = 10, kLastPointCode = 36, kFamily = 10;
  if (g.code < kFirstPointCode || g.code > kLastPointCode) return;
  const int x = kFirstPointCode + g.code % kFamily;
  if (x == 10)
    SetCoordinate(d.definition, g.code, 10, g.Real());
  else if (x == 11)
    SetCoordinate(d.points[0], g.code, 11, g.Real());
  else if (x >= kFirstFurtherPoint && x <= kLastFurtherPoint)
    SetCoordinate(d.points[x - kFirstFurtherPoint + 1], g.code, x, g.Real());
}

// ARC_DIMENSION: a DIMENSION's groups up to its own subclass, whose 70 (partial arc), 71 (leader),
// 40 and 41 mean other things than the DIMENSION's; its kind is the arc length however its 70
// numbers it (5 before R2018, 8 since).
void ReadArcDimensionGroup(const DxfGroup& g, ReadEntity& e) {
  constexpr int kSubclassCode = 100;
  if (g.code == kSubclassCode) {
    e.inArcDimension = g.text == "AcDbArcDimension";
    return;
  }
  if (e.inArcDimension && (g.code == 70 || g.code == 71)) return;
  ReadDimensionGroup(g, e);
}

void FinishArcDimension(DxfGroupSource& /*source*/, ReadEntity& e) {
  auto& d = std::get<DxfDimensionData>(e.data);
  d.type = (d.type & ~kDxfDimensionKindMask) | kDxfDimensionArcLength;
}

}  // namespace dxf::detail
