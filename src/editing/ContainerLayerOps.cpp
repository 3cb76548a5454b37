// Sorting closed paths by area and the per-layer remove, move and select walks over a container.
#include "editing/ContainerLayerOps.h"

#include <algorithm>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/transforms/ElementTransform.h"

namespace {

// An erased element fails this test, which keeps it out of the sort and in its place. The curve's
// null test has to come before its kind is read.
bool IsClosedPath(CCadElement& element) {
  const VessaCurve* c = element.GetCurve(0);
  return !element.IsErased() && c && c->kind == kVessaPath && element.IsClosed();
}

// A container without a layer table gives -1. The callers take any negative index as no such layer
// and return 0 before they touch an element.
int LayerIndexOf(const CVessaCurves& container, const std::string& name) {
  const CLayerTable* layers = container.GetLayerTable();
  return layers ? layers->FindByName(name) : -1;
}

}  // namespace

void SortByArea(CVessaCurves& container, bool ascending) {
  struct Entry {
    int index;
    double area;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < container.GetSize(); ++i)
    if (CCadElement* e = container.GetAt(i); IsClosedPath(*e))
      entries.push_back({i, GetPathSignedArea(e->GetCurve(0), true)});
  // The places are copied before the sort, while entries still run in container order, so slots is
  // ascending whatever the areas are.
  std::vector<int> slots;
  for (const Entry& e : entries) slots.push_back(e.index);
  std::stable_sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
    return ascending ? a.area < b.area : a.area > b.area;
  });
  // Slot k receives the k-th element of the sorted order. at: where each element (by its index
  // before the sort) stands now; who: which element stands at each index now.
  std::vector<int> at(static_cast<std::size_t>(container.GetSize())), who(at.size());
  for (std::size_t i = 0; i < at.size(); ++i) at[i] = who[i] = static_cast<int>(i);
  // An earlier exchange may have moved an element, so its place is looked up in at. With closed
  // paths at 0, 2 and 3 of areas 5, 9 and 1, ascending, the first step exchanges 3 and 0; element
  // 0 is then found at 3 and exchanged into 2, which leaves element 2 already at 3.
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int from = at[static_cast<std::size_t>(entries[k].index)], to = slots[k];
    if (from == to) continue;
    container.ExchangeElements(from, to);
    // Read before who[to] is overwritten, or the element pushed out of the slot would be lost
    // track of.
    const int displaced = who[static_cast<std::size_t>(to)];
    who[static_cast<std::size_t>(from)] = displaced;
    who[static_cast<std::size_t>(to)] = entries[k].index;
    at[static_cast<std::size_t>(displaced)] = from;
    at[static_cast<std::size_t>(entries[k].index)] = to;
  }
}

int RemoveLayerElements(CVessaCurves& container, const std::string& layerName, CUndoDisegno* undo) {
  const int layer = LayerIndexOf(container, layerName);
  if (layer < 0) return 0;
  int removed = 0;
  // Walking down from the end keeps a removal at i from shifting the indexes still to be visited.
  for (int i = container.GetSize() - 1; i >= 0; --i) {
    CCadElement* e = container.GetAt(i);
    if (e->GetLayer() != layer) continue;
    if (!undo) {
      container.RemoveAt(i);
      ++removed;
    } else if (!e->IsErased()) {
      // Elements erased earlier are skipped and not counted here, while the branch without undo
      // removes and counts them too.
      container.EraseAt(i, undo->GetEraseNumber(), undo->ReErasedIds());
      ++removed;
    }
  }
  container.RecomputeExtents(false);
  return removed;
}

int MoveLayerElements(CVessaCurves& container, int layer, double dx, double dy, CUndoDisegno* undo) {
  int moved = 0;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e->GetLayer() != layer) continue;
    // Erased elements move too, so an undo that brings them back finds them beside the others.
    Move(*e, dx, dy);
    if (undo) undo->AddElementId(e->GetId());
    ++moved;
  }
  // One offset serves all the recorded ids, so it is set once after the loop, even when no element
  // was on the layer.
  if (undo) undo->SetMove(dx, dy);
  container.RecomputeExtents(false);
  return moved;
}

int SelectLayerElements(CVessaCurves& container, const std::string& layerName, bool select, int mode) {
  const int layer = LayerIndexOf(container, layerName);
  if (layer < 0) return 0;
  int changed = 0;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e->GetLayer() != layer || e->IsErased()) continue;
    e->Select(select, mode);
    // Counts every live element on the layer, including one that was already in the requested
    // state.
    ++changed;
  }
  return changed;
}
