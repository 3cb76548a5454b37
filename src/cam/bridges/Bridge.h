// CBridge and CBridgeList: the tabs of a region's outline where a profiling toolpath leaves
// material standing, with their records, selection, picking and the transforms that follow the
// region. Placing them on contours and paths is BridgePlacement.h.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "cam/io/CamFiles.h"
#include "drawing/values/PointList.h"

namespace cam {
// The sizes of new bridges and their lower limits, in the drawing's unit: the one source of the
// CAM view's, the bridge commands' and the bridge dialogs' defaults.
struct BridgeSizes {
  double length = 5.0;
  double thickness = 2.0;
  double minLength = 0.5;
  double minThickness = 0.1;
};
inline constexpr BridgeSizes kMillimetreBridgeSizes{5.0, 2.0, 0.5, 0.1};
inline constexpr BridgeSizes kInchBridgeSizes{0.2, 0.1, 0.02, 0.004};
constexpr BridgeSizes BridgeSizesFor(bool inches) { return inches ? kInchBridgeSizes : kMillimetreBridgeSizes; }
}  // namespace cam

class CFile;
class CCadElement;

class CBridge {
 public:
  CBridge();
  CBridge(const CPunto2D& position, double length, std::int32_t contourIndex);
  virtual ~CBridge() = default;

  // "v1.00", x, y, L, the contour index; in an undo snapshot also the thickness copy and the
  // element id.
  void Write(CFile& f) const;
  // A newer version shows the version message; on any failure the bridge is unchanged.
  cam::ReadOutcome Read(CFile& f);

  CPunto2D position;               // on the region's contour, drawing coordinates
  double length = 1.0;             // L, drawing units
  std::int32_t contourIndex = -1;  // hole number, -1 the outer boundary
  std::uint8_t selected = 0;
  std::uint8_t placed = 0;  // lies on a generated path
  CPunto2D pathPoint;
  std::int32_t pathElementId = 0;
  std::int32_t pathSegment = 0;
  double pathParameter = 0.0;
  std::uint8_t processed = 0;  // work flag of one stage-2 walk
  std::int32_t elementId = 0;  // undo records only: the region's id
  double thicknessCopy = 0.0;  // undo records only: the region's thickness T
};

class CBridgeList {
 public:
  CBridgeList() = default;
  ~CBridgeList() = default;
  CBridgeList(const CBridgeList&) = delete;
  CBridgeList& operator=(const CBridgeList&) = delete;

  int GetSize() const { return static_cast<int>(bridges_.size()); }
  CBridge* GetAt(int index) const;
  void RemoveAll() { bridges_.clear(); }
  // Deletes the bridge at the index; false for an index outside the list.
  bool RemoveAt(int index);

  // thickness := T, then a new bridge; its index.
  int Add(const CPunto2D& position, double length, double thickness, std::int32_t contourIndex);
  CBridge* AddDefault();
  // thickness := the bridge's thickness copy, then a copy of every field; its index.
  int AddCopy(const CBridge& bridge);
  // Each of source's bridges, stamped with the region id and source's thickness, then AddCopy.
  void AddFrom(const CBridgeList& source, std::int32_t regionId);
  // The bridges and thickness of source.
  void Copy(const CBridgeList& source);

  // "v1.00", a 32-bit count, the bridges, the thickness.
  void Write(CFile& f) const;
  // On any failure (a newer version after its message, data cut short, a count the bytes left
  // cannot hold) the list stays as it was.
  cam::ReadOutcome Read(CFile& f);

  void SelectAll(bool flag);
  int CountSelected() const;
  // Selects (never deselects) the bridges inside the rectangle of the two corners, widened by
  // kBridgeWindowSlack.
  void SelectInWindow(const CPunto2D& a, const CPunto2D& b);
  // The nearest bridge's index, or -1: none, or farther than maxDistance when that is above 0.
  // With select, the bridge's flag toggles when shiftDown, else it becomes 1.
  int FindNearest(const CPunto2D& point, double maxDistance, bool select, bool shiftDown = false);

  // The positions follow the region; every placed flag is cleared (path points stay).
  void Move(double dx, double dy);
  void Rotate(const CPunto2D& centre, double angle);  // radians
  void Mirror(const CPunto2D& p1, const CPunto2D& p2);
  void Scale(const CPunto2D& centre, double factor);

  void ResetFlags();
  void ResetProcessed();
  // Of the placed, unprocessed bridges on that path, the one with the smallest path parameter
  // (the first on a tie), marked processed; null when none is left.
  CBridge* NextAlongPath(std::int32_t pathElementId);

  double thickness = 1.0;  // T, drawing units

 private:
  std::vector<std::unique_ptr<CBridge>> bridges_;
};
