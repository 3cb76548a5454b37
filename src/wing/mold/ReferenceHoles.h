// The mold wizard's reference holes without a window: the hole list, the typed settings with
// their lower limits, adding a hole (and its left/right twin), the check that removes or mends
// bad holes, and the drill depths each hole's cylinder is made with.
#pragma once
#include <functional>
#include <memory>
#include <vector>

// One pin hole in the parting face of the two mold halves (mm; position in the mold's plan).
class CReferenceHole {
 public:
  static constexpr double kDefaultSize = 6.0;
  double x = 0.0, y = 0.0;
  double diameter = kDefaultSize;
  double depthA = kDefaultSize;  // down from the parting face into A; 0: no hole in A
  double depthB = kDefaultSize;  // up from the parting face into B; 0: no hole in B
  bool automatic_ = false;       // placed by the automatic generation, which replaces its own

  CReferenceHole() = default;
  CReferenceHole(double px, double py, double d, double a, double b)
      : x(px), y(py), diameter(d), depthA(a), depthB(b) {}
  virtual ~CReferenceHole() = default;
};

// The owning list of holes: removing an entry deletes its hole.
class CArrayReferenceHoles {
 public:
  int GetSize() const { return static_cast<int>(holes_.size()); }
  // The hole, or null outside 0..GetSize()-1.
  CReferenceHole* GetAt(int i) const;
  CReferenceHole* Add(const CReferenceHole& hole);
  void RemoveAt(int i);
  void RemoveAll() { holes_.clear(); }

 private:
  std::vector<std::unique_ptr<CReferenceHole>> holes_;
};

namespace wing {

// The holes page's typed values, as read from its edits.
struct HoleSettings {
  double x = 8.0, y = 8.0;
  double diameter = CReferenceHole::kDefaultSize;
  double depthA = CReferenceHole::kDefaultSize;
  double depthB = CReferenceHole::kDefaultSize;
  int count = 8;          // holes of the automatic generation
  double distance = 8.0;  // of the automatic holes from the mold's edge
};
// A diameter not above 1 mm becomes 1; a distance not above half of (diameter + 1) becomes that,
// so an automatic hole never reaches the edge it is measured from.
HoleSettings LimitHoleSettings(HoleSettings typed);

}  // namespace wing

// Appends the hole of the settings' position and sizes. With symmetric on and |x| above the
// diameter a twin follows, the pair lying at -x then x; closer to the middle the two would
// overlap, so one hole is added. Answers the number of holes added. The caller has tested the
// position.
int AddHole(CArrayReferenceHoles& holes, const wing::HoleSettings& settings, bool symmetric);

namespace wing {

// What a check of the list changed: holes deleted for lying outside the mold, deleted for
// overlapping another, and holes whose depth was set to 0 because of a clash with a coincident one
// (the page reports each count above 0 in an information box, in this order).
struct HoleCheckCounts {
  int outside = 0;
  int overlapping = 0;
  int corrected = 0;
  int Total() const { return outside + overlapping + corrected; }
};

}  // namespace wing

// Deletes the holes whose position positionValid refuses, then compares every pair in list order
// (tolerance t, mm): apart holes closer than the SUM OF THEIR DIAMETERS (not radii: the pins need
// room between them) lose the later one; coincident holes of one diameter become one with the
// larger depths; coincident holes of different diameters become the larger one when their depths
// match, or the smaller one stops drilling the half whose depth matches when only one does.
wing::HoleCheckCounts CheckHoles(CArrayReferenceHoles& holes,
                                 const std::function<bool(double x, double y)>& positionValid, double t);

namespace wing {

// The cylinder drilled for one hole at parting height z. Heights in mm.
struct DrillPlan {
  bool drill = false;              // false: both depths below the tolerance, nothing to do
  double bottom = 0.0, top = 0.0;  // the cylinder runs from z - a to z + b
  bool intoA = false, intoB = false;
};
// Both depths grow by 10 mm when they would end on the outer face of their half (within 0.1 mm;
// such a hole goes through) or are nearly 0: the cylinder always crosses the parting face by at
// least 10 mm, so the subtraction never meets a face lying in the parting plane. A half is
// drilled only when its own depth is above 0.1 mm. moldABottom: lowest z of A; moldBTop: highest
// z of B.
DrillPlan PlanDrill(const CReferenceHole& hole, double z, double moldABottom, double moldBTop, double t);

}  // namespace wing
