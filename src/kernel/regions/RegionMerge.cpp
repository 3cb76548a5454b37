// Merging a list of regions into non-overlapping ones. Regions whose outer boxes never come near
// each other cannot merge, so the list falls into groups of boxes linked by overlaps; each group
// is halved along its longer side again and again and the halves' results are united pairwise,
// so that every region takes part in about log n unions of similar size instead of n unions
// against one ever growing region.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/regions/RegionBoolean.h"
#include "kernel/regions/RegionBooleanInternal.h"

using namespace vessa_boolean;

namespace {

// Outer boxes further apart than W cannot merge (their union is two regions); groups are formed
// with twice that reach, so that snapping a merged region by a few base tolerances never lets it
// reach a region of another group.
constexpr double kGroupReach = 2.0;

// One region while merging, and the input position of the first region it holds: results are
// delivered in the order of those positions.
struct Item {
  VessaChainSet* set;
  int first;
  VessaBox box;
};

using Items = std::vector<Item>;

void FreeItems(Items& items) {
  for (Item& i : items) VessaChainSetFree(i.set);
  items.clear();
}

VessaBox BoxOf(const VessaChainSet* set) {
  const VessaBox none{NAN, NAN, NAN, NAN};
  VessaChain* outer = OuterLoop(set);
  if (!outer) return none;
  VessaChainUpdateExtents(outer);
  return outer->extents;
}

bool Near(const Item& a, const Item& b) {
  return OuterLoop(a.set) && OuterLoop(b.set) && VessaBoxOverlapWithin(a.box, b.box, g_vessaWorkingTolerance);
}

// Unites x into the first region of `settled` it overlaps, again and again, then settles it: the
// regions of `settled` never merge with one another, so x is the only one that can grow. False
// on failure (x and all settled regions are then freed).
bool Settle(Item x, Items& settled) {
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t j = 0; j < settled.size(); ++j) {
      if (!Near(x, settled[j])) continue;
      // The region with fewer edges goes first, as one-by-one merging passes them.
      const bool xFirst = EdgeCount(x.set) <= EdgeCount(settled[j].set);
      VessaChainSet* merged = nullptr;
      const int code = xFirst ? MergePair(x.set, settled[j].set, &merged) : MergePair(settled[j].set, x.set, &merged);
      if (code < 0) {
        VessaChainSetFree(x.set);
        FreeItems(settled);
        return false;
      }
      if (code == 0) continue;
      x = Item{merged, std::min(x.first, settled[j].first), BoxOf(merged)};
      settled.erase(settled.begin() + static_cast<long>(j));
      grew = true;
      break;
    }
  }
  settled.push_back(x);
  return true;
}

// Merges items (all of one group) into `out`, pairwise non-overlapping. False on failure, every
// region freed.
bool MergeGroup(Items items, Items& out) {
  out.clear();
  if (items.size() == 1) {
    out = std::move(items);
    return true;
  }
  VessaBox all = items.front().box;
  for (const Item& i : items) VessaBoxUnionInto(all, i.box);
  const bool alongX = all.maxX - all.minX >= all.maxY - all.minY;
  auto centre = [alongX](const Item& i) { return alongX ? i.box.minX + i.box.maxX : i.box.minY + i.box.maxY; };
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return centre(a) < centre(b); });
  const auto half = items.begin() + static_cast<long>(items.size() / 2);
  Items left, right;
  if (!MergeGroup(Items(items.begin(), half), left)) {
    for (auto i = half; i != items.end(); ++i) VessaChainSetFree(i->set);
    return false;
  }
  if (!MergeGroup(Items(half, items.end()), right)) {
    FreeItems(left);
    return false;
  }
  for (std::size_t k = 0; k < right.size(); ++k) {
    if (!Settle(right[k], left)) {
      for (std::size_t rest = k + 1; rest < right.size(); ++rest) VessaChainSetFree(right[rest].set);
      return false;
    }
  }
  out = std::move(left);
  return true;
}

// Groups of items linked by near outer boxes (union-find over the overlapping pairs).
std::vector<Items> GroupsOf(const Items& items) {
  std::vector<VessaBox> boxes;
  for (const Item& i : items) boxes.push_back(i.box);
  const VessaBoxIndex index(std::move(boxes));
  std::vector<int> parent(items.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&parent](int i) {
    while (parent[static_cast<std::size_t>(i)] != i)
      i = parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
    return i;
  };
  std::vector<int> near;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (!OuterLoop(items[static_cast<std::size_t>(i)].set)) continue;
    index.Query(items[static_cast<std::size_t>(i)].box, kGroupReach * g_vessaWorkingTolerance, near);
    for (int j : near)
      if (OuterLoop(items[static_cast<std::size_t>(j)].set)) parent[static_cast<std::size_t>(root(j))] = root(i);
  }
  std::vector<Items> groups;
  std::vector<int> groupOf(items.size(), -1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    int& g = groupOf[static_cast<std::size_t>(root(static_cast<int>(i)))];
    if (g < 0) {
      g = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[static_cast<std::size_t>(g)].push_back(items[i]);
  }
  return groups;
}

// A group united in one pass (RegionMergeSweep.cpp) when it can be; false, the group untouched,
// when it must be merged pairwise.
bool SweepItems(const Items& items, Items& out) {
  std::vector<VessaChainSet*> sets;
  for (const Item& i : items) sets.push_back(i.set);
  std::vector<SweptRegion> swept;
  if (!SweepGroup(sets, swept)) return false;
  out.clear();
  for (SweptRegion& r : swept) {
    int first = items[static_cast<std::size_t>(r.members.front())].first;
    for (int m : r.members) first = std::min(first, items[static_cast<std::size_t>(m)].first);
    out.push_back(Item{r.set, first, BoxOf(r.set)});
  }
  return true;
}

}  // namespace

VessaList* VessaRegionsMerge(VessaList* regions, VessaList* out) { return MergeRegions(regions, out, true); }

namespace vessa_boolean {

VessaList* MergeRegions(VessaList* regions, VessaList* out, bool sweep) {
  Items items;
  for (VessaListNode* n = VessaListFirst(regions); n; n = VessaListNext(n)) {
    auto* set = static_cast<VessaChainSet*>(VessaListData(n));
    // Loops are placed by their boxes from here on; the caller's may be out of date.
    for (VessaListNode* c = VessaListFirst(set->chains); c; c = VessaListNext(c))
      VessaChainUpdateExtents(static_cast<VessaChain*>(VessaListData(c)));
    items.push_back(Item{set, static_cast<int>(items.size()), BoxOf(set)});
  }
  VessaListFree(regions);
  std::vector<Items> groups = GroupsOf(items);
  Items merged;
  bool ok = true;
  for (Items& group : groups) {
    Items part;
    if (ok && sweep && group.size() > 1 && SweepItems(group, part)) {
      merged.insert(merged.end(), part.begin(), part.end());
    } else if (ok && MergeGroup(std::move(group), part)) {
      merged.insert(merged.end(), part.begin(), part.end());
    } else if (ok) {
      ok = false;
      FreeItems(merged);
    } else {
      FreeItems(group);
    }
  }
  VessaList* result = ok ? VessaListNew() : nullptr;
  std::sort(merged.begin(), merged.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
  for (const Item& i : merged) {
    if (result && !VessaListAppend(result, i.set)) {
      VessaRegionListFree(result);
      result = nullptr;
    }
    if (!result) VessaChainSetFree(i.set);
  }
  return result ? Deliver(result, out) : nullptr;
}

}  // namespace vessa_boolean
