// CVessaCurves::BreakAtIntersections: every element cut where it crosses the others and itself.
// Crossing parameters are gathered per element into sorted cut lists, then each element's break
// routine appends the pieces. Also the hooks of ContainerBreak.h.
#include "drawing/container/ContainerBreak.h"

#include <algorithm>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/SortedArray.h"
#include "kernel/List.h"
#include "kernel/intersections/Intersect.h"

namespace {

ElementBreakHooks g_breakHooks;
ProgressDialogHook g_progressDialog = nullptr;

// Crossings this close to an end of the element are its end points meeting another curve, not cuts:
// 0.1 z / (s + z), z the geometric zero and s the larger side of the element's extents.
double EndMargin(CCadElement& element) {
  const CRettangolo box = element.GetExtents();
  const double s = std::max(box.Width(), box.Height());
  const double z = GetGeometricZero();
  return 0.1 * z / (s + z);
}

bool IsBreakable(const CCadElement& e) {
  return !e.IsInfiniteLine() && e.GetType() != kTypePoint && !e.IsErased() && e.GetCurve() != nullptr;
}

// A region is never cut itself, but what crosses one of its holes is cut there as at its outline.
std::vector<const VessaCurve*> RegionHoles(const CCadElement& region) {
  std::vector<const VessaCurve*> holes;
  for (int k = 0; k < region.GetHoleCount(); ++k)
    if (const CCadElement* hole = region.GetHole(k); hole && hole->GetCurve()) holes.push_back(hole->GetCurve());
  return holes;
}

template <typename Fn>
void ForEachIntersection(VessaList* list, Fn fn) {
  for (VessaListNode* node = list->first; node; node = node->next)
    fn(*static_cast<const VessaIntersection*>(node->data));
}

}  // namespace

void SetElementBreakHooks(const ElementBreakHooks& hooks) { g_breakHooks = hooks; }
const ElementBreakHooks& GetElementBreakHooks() { return g_breakHooks; }

void SetProgressDialogHook(ProgressDialogHook hook) { g_progressDialog = hook; }
ProgressDialogHook GetProgressDialogHook() { return g_progressDialog; }
std::unique_ptr<platform::IProgress> OpenProgressDialog(int captionId, const std::string& text) {
  return g_progressDialog ? g_progressDialog(captionId, text) : nullptr;
}

void CVessaCurves::CollectIntersections(const VessaCurve* a, const VessaCurve* b, CParamArrayOrdinato& listA,
                                        CParamArrayOrdinato& listB, double marginA, double marginB, bool useA,
                                        bool useB, bool all) {
  if (!a || !b) return;
  VessaList* list = VessaListNew();
  if (!list) return;
  VessaCurveIntersect(a, b, list);
  ForEachIntersection(list, [&](const VessaIntersection& x) {
    if (!all && (x.multiplicity & 1) == 0) return;
    if (useA && x.param1.t > a->start.t + marginA && x.param1.t < a->end.t - marginA)
      listA.InsertUnique(x.param1.segment, x.param1.t, 0);
    if (useB && x.param2.t > b->start.t + marginB && x.param2.t < b->end.t - marginB)
      listB.InsertUnique(x.param2.segment, x.param2.t, 0);
  });
  VessaListFreeAll(list, VessaFree);
}

void CVessaCurves::CollectSelfIntersections(CCadElement& element, CParamArrayOrdinato& list, double margin) {
  const int type = element.GetType();
  if (type == kTypeCircle || type == kTypeEllipse || type == kTypeSmartShape || type == kTypeRegion) return;
  const VessaCurve* c = element.GetCurve();
  if (!c) return;
  VessaList* found = VessaListNew();
  if (!found) return;
  VessaCurveSelfIntersect(c, found);
  const double low = c->start.t + margin;
  const double high = c->end.t - margin;
  ForEachIntersection(found, [&](const VessaIntersection& x) {
    if ((x.multiplicity & 1) == 0) return;
    // A closed curve's closing point (first at the start, second at the end) is no crossing.
    if (!(x.param1.t > low || x.param2.t < high)) return;
    if (x.param2.t == low && x.param2.t == high) return;
    list.InsertUnique(x.param1.segment, x.param1.t, 1);
    list.InsertUnique(x.param2.segment, x.param2.t, 1);
  });
  VessaListFreeAll(found, VessaFree);
}

int CVessaCurves::BreakAtIntersections(int modes, bool selectedOnly, bool selectedPartnersOnly, int breakOption,
                                       bool inPlace, bool drawnPartnersOnly) {
  std::unique_ptr<platform::IProgress> dialog = OpenProgressDialog(kBreakProgressCaption, "");
  // The work copy holds the live elements; the pieces go into this container.
  CVessaCurves work;
  work.CopyFrom(*this);
  const int n = work.GetSize();
  if (n == 0) return 0;
  if (!inPlace) {
    // Only the live elements make way for the pieces: erased ones stay for undo, and the tables
    // stay because the pieces keep their elements' layer and linetype indexes.
    for (int i = GetSize() - 1; i >= 0; --i)
      if (!GetAt(i)->IsErased()) RemoveAt(i);
  }

  std::vector<CParamArrayOrdinato> cuts(static_cast<std::size_t>(n));
  std::vector<double> margins(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < n; ++i)
    if (work.GetAt(i)->GetCurve()) margins[static_cast<std::size_t>(i)] = EndMargin(*work.GetAt(i));

  int i = 0;
  bool cancelled = false;
  for (; i < n; ++i) {
    if (dialog && !dialog->Step(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(n))) {
      cancelled = true;
      break;
    }
    CCadElement& e = *work.GetAt(i);
    const auto ei = static_cast<std::size_t>(i);
    const bool breakable = IsBreakable(e);
    if (breakable && (modes & 1)) {
      const std::vector<const VessaCurve*> holesE = RegionHoles(e);
      CRettangolo boxE = e.GetExtents();
      for (int j = i + 1; j < n; ++j) {
        CCadElement& f = *work.GetAt(j);
        const auto fj = static_cast<std::size_t>(j);
        if (!IsBreakable(f)) continue;
        if (selectedPartnersOnly && !f.IsSelected()) continue;
        if (drawnPartnersOnly && !f.WasDrawn()) continue;
        if (!boxE.Overlaps(f.GetExtents())) continue;
        const bool eRegion = e.GetType() == kTypeRegion;
        const bool fRegion = f.GetType() == kTypeRegion;
        CollectIntersections(e.GetCurve(), f.GetCurve(), cuts[ei], cuts[fj], margins[ei], margins[fj], !eRegion,
                             !fRegion, false);
        CParamArrayOrdinato unused;
        if (eRegion && !fRegion)
          for (const VessaCurve* hole : holesE)
            CollectIntersections(hole, f.GetCurve(), unused, cuts[fj], margins[ei], margins[fj], false, true, false);
        if (fRegion && !eRegion)
          for (const VessaCurve* hole : RegionHoles(f))
            CollectIntersections(hole, e.GetCurve(), unused, cuts[ei], margins[fj], margins[ei], false, true, false);
      }
    }
    const bool eligible = breakable && (e.IsSelected() || !selectedOnly);
    if (eligible && (modes & 2)) CollectSelfIntersections(e, cuts[ei], margins[ei]);
    const int made = eligible ? e.BreakAtPoints(*this, cuts[ei], breakOption) : 0;
    if (inPlace) {
      if (CCadElement* own = FindById(e.GetId())) own->Select(made != 0, 0);
    } else if (made == 0) {
      AddCopy(e, nullptr, kCurrentLayer);
    }
  }
  // Without inPlace the container was emptied: what the user stopped before must come back as it was.
  if (cancelled && !inPlace)
    for (; i < n; ++i) AddCopy(*work.GetAt(i), nullptr, kKeepLayer);
  return cancelled ? 0 : 1;
}
