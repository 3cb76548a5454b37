// What the snap-hint tests compare: a hint described by its kind and a point and direction of
// its line (either sense) or the centre and radius of its circle, and a whole list in order.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../AngleTestSupport.h"
#include "editing/snap/SnapHints.h"

// What a hint must be: a line of a kind through a point in a direction (either sense), or a
// circle of a centre and radius.
struct HintIs {
  std::int32_t kind;
  VessaPoint point;
  double angleOrRadius;
};

inline bool Matches(const CSnapHint& h, const HintIs& want) {
  if (h.kind != want.kind) return false;
  if (h.circle != 0) {
    return want.kind == kHintCircle && std::hypot(h.first.x - want.point.x, h.first.y - want.point.y) < 1e-9 &&
           std::fabs(h.radius - want.angleOrRadius) < 1e-9;
  }
  const double dx = h.second.x - h.first.x, dy = h.second.y - h.first.y;
  const double length = std::hypot(dx, dy);
  // The wanted point lies on the hint's carrier ...
  const double off = std::fabs((want.point.x - h.first.x) * dy - (want.point.y - h.first.y) * dx) / length;
  // ... which runs in the wanted direction, either way.
  const double turn = std::fabs(std::sin(std::atan2(dy, dx) - want.angleOrRadius));
  return off < 1e-6 && turn < 1e-9;
}

inline std::string Describe(const CSnapHintList& list) {
  std::string out;
  for (int i = 0; i < list.GetSize(); ++i) {
    const CSnapHint& h = list.GetAt(i);
    out += h.GetKindName() + " (" + std::to_string(h.first.x) + ", " + std::to_string(h.first.y) + ") to (" +
           std::to_string(h.second.x) + ", " + std::to_string(h.second.y) + ") r " + std::to_string(h.radius) + "\n";
  }
  return out;
}

inline void ExpectHints(const CSnapHintList& list, const std::vector<HintIs>& want) {
  ASSERT_EQ(list.GetSize(), static_cast<int>(want.size())) << Describe(list);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(Matches(list.GetAt(static_cast<int>(i)), want[i])) << "hint " << i << "\n" << Describe(list);
}
