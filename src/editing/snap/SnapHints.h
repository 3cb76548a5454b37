// Snap hints: the lines and circles a view offers while a grip is dragged (the circle of a moved
// arc, lines along and across the element's directions, horizontal and vertical lines, 45-degree
// lines), kept in a list per view that refuses a hint equal to one it holds, and the hints of a
// grabbed point grip or handle grip of each element type.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "editing/picking/ElementHitTest.h"
#include "kernel/Tolerance.h"

class CVessaCurvesBase;

// Hint kinds with the names the cursor tooltip shows.
inline constexpr std::int32_t kHintCircle = 1;         // "Circle": the whole circle of an arc
inline constexpr std::int32_t kHintOrtho = 2;          // "Ortho": horizontal or vertical (turned by the grid angle)
inline constexpr std::int32_t kHintPerpendicular = 3;  // "Perp.": across an element's direction
inline constexpr std::int32_t kHintTangent = 4;        // "Tang.": along an element's direction
inline constexpr std::int32_t kHint45 = 5;             // "45°": at 45 or 135 degrees

// The colour index hint elements are drawn in.
inline constexpr std::int16_t kHintColour = 251;
// Two hints closer than this (mm, radians) are one.
inline constexpr double kHintSameness = tolerance::kZeroLength;

class CSnapHint {
 public:
  CSnapHint() : element(0) {}
  CSnapHint(const CSnapHint&) = delete;
  CSnapHint& operator=(const CSnapHint&) = delete;

  // The name of the kind ("Circle", "Ortho", "Perp.", "Tang.", "45°"); empty for any other.
  std::string GetKindName() const;
  // The hint as drawing geometry: a construction line through the two points, or the circle;
  // selected in the plain mode and in the hint colour.
  void BuildElement();

  std::int32_t circle = 0;  // 0 a line hint, 1 a circle hint
  std::int32_t kind = 0;
  CPunto2D first;   // a point the line passes through, or the circle's centre
  CPunto2D second;  // the line's second point
  double radius = 0.0;
  CCadElement element;
  std::int32_t state = 0;  // the views' matching word; 0 when created
};

namespace editing {
// The view's switches the hint generation reads.
struct SnapHintSwitches {
  bool polar45 = false;  // option "AbilitaSmartPolarSnap45": the 45-degree hints
};
}  // namespace editing

class CSnapHintList {
 public:
  CSnapHintList() = default;
  CSnapHintList(const CSnapHintList&) = delete;
  CSnapHintList& operator=(const CSnapHintList&) = delete;

  // A line hint through point in the direction angle (radians); -1 when an equal hint is listed.
  int Add(const CPunto2D& point, double angle, std::int32_t kind);
  int AddLine(const CPunto2D& first, const CPunto2D& second, std::int32_t kind);
  int AddCircle(const CPunto2D& centre, double radius);
  // Whether an equal hint is listed. An Ortho line is first turned by the grid angle, and stays
  // turned in hint.
  bool Contains(CSnapHint& hint) const;
  // Appends a copy of hint with its element built; returns its index.
  int AddCopy(const CSnapHint& hint);
  void RemoveAll() { hints_.clear(); }

  int GetSize() const { return static_cast<int>(hints_.size()); }
  const CSnapHint& GetAt(int index) const { return *hints_[static_cast<std::size_t>(index)]; }
  CSnapHint& GetAt(int index) { return *hints_[static_cast<std::size_t>(index)]; }
  // The drawing's grid angle (option "GridAngle", radians) that turns the Ortho hints.
  void SetGridAngle(double angle) { gridAngle_ = angle; }
  double GetGridAngle() const { return gridAngle_; }

 private:
  int AddChecked(std::unique_ptr<CSnapHint> hint);

  std::vector<std::unique_ptr<CSnapHint>> hints_;
  double gridAngle_ = 0.0;
};

// The hints for a grabbed point grip g (numbered as GetGrips lists them) and for a grabbed handle
// grip g (numbered as GetHandleGrips lists them). orthogonal adds the Ortho hints the tables mark
// as depending on it. Nothing without a list.
void AddGripSnapHints(CCadElement& element, int g, CSnapHintList* list, bool orthogonal,
                      const editing::SnapHintSwitches& switches);
void AddHandleGripSnapHints(CCadElement& element, int g, CSnapHintList* list, bool orthogonal,
                            const editing::SnapHintSwitches& switches, const editing::GripView& view = {});
namespace editing {
// A grab's hints: the list emptied, then for each point grip and each handle grip the grab took
// (FindGripsAt's lists, pair by pair) the hints of that grip, with the orthogonal flag on.
// Radius grips offer none.
void AddGrabbedGripHints(CVessaCurvesBase& container, const GripHitLists& grabbed, CSnapHintList& list,
                         const SnapHintSwitches& switches, const GripView& view);
}  // namespace editing
