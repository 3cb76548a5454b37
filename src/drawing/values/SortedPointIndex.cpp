// Sorted vertex index: lookup by (element id, vertex) through the shared binary search.
#include "drawing/values/SortedPointIndex.h"

#include <algorithm>

#include "drawing/values/PtrArray.h"
#include "drawing/values/SortedSearch.h"

// The vertex decides only when the element ids are equal, so the entries of one element lie side
// by side in vertex order. The key (7, 2) goes after (7, 1) and before (8, 0).
int CIndicePunti::Find(std::int32_t elementId, std::int32_t vertex, bool& found) const {
  return SortedSearch(
      GetSize(),
      [&](int i) {
        const CPointIndexEntry& e = *entries_[static_cast<std::size_t>(i)];
        const int c = CompareValues(elementId, e.elementId);
        return c != 0 ? c : CompareValues(vertex, e.vertex);
      },
      found);
}

int CIndicePunti::Insert(std::int32_t elementId, std::int32_t vertex, const CPunto2D& point) {
  bool found = false;
  const int pos = Find(elementId, vertex, found);
  // A repeated key leaves the stored point as it was, even when the new position differs.
  if (found) return -1;
  auto entry = std::make_unique<CPointIndexEntry>();
  entry->elementId = elementId;
  entry->vertex = vertex;
  entry->point = point;
  entries_.insert(entries_.begin() + pos, std::move(entry));
  return pos;
}

void CIndicePunti::RemoveAt(int position) {
  if (position >= 0 && position < GetSize()) entries_.erase(entries_.begin() + position);
}

void CIndicePunti::RemoveElement(std::int32_t elementId) {
  // This scans the whole index instead of searching it, and erase_if keeps the remaining entries
  // in order, so Find still works afterwards.
  std::erase_if(entries_, [&](const std::unique_ptr<CPointIndexEntry>& e) { return e->elementId == elementId; });
}

void CIndicePunti::RemoveAll() { PtrArrayDeleteAll(entries_); }

const CPointIndexEntry* CIndicePunti::GetAt(int i) const { return PtrArrayGetItem(entries_, i); }
