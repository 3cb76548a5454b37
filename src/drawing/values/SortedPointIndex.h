// The sorted index of picked vertices, keyed by element id and vertex number: the CAD and CAM
// views toggle vertex selections in it and the grip drawing reads it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/PointList.h"

struct CPointIndexEntry {
  std::int32_t elementId = 0;
  std::int32_t vertex = 0;
  CPunto2D point;  // the vertex position when it was picked
};

// Entries in ascending (elementId, vertex) order, no two with the same key. A view toggles a
// vertex with Find: a found entry is removed, a missing one inserted at the returned position.
class CIndicePunti {
 public:
  // Position of the equal entry (found true) or the insertion position (found false).
  int Find(std::int32_t elementId, std::int32_t vertex, bool& found) const;
  // -1 when the key is present; otherwise inserts a new entry and returns its position.
  int Insert(std::int32_t elementId, std::int32_t vertex, const CPunto2D& point);
  void RemoveAt(int position);
  // Deletes every entry of that element.
  void RemoveElement(std::int32_t elementId);
  void RemoveAll();

  int GetSize() const { return static_cast<int>(entries_.size()); }
  // Entry i, or null outside the index.
  const CPointIndexEntry* GetAt(int i) const;

 private:
  std::vector<std::unique_ptr<CPointIndexEntry>> entries_;
};
