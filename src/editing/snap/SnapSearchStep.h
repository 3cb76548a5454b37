// The working data of one snap-search step, shared by the files of the search: its inputs, and
// the elements near the cursor that the pairing modes meet again for every element of the slice,
// collected once per step when first asked for.
#pragma once
#include <cstdint>
#include <vector>

#include "drawing/values/Rettangolo.h"
#include "editing/snap/SnapSearch.h"

class CCadElement;
class CVessaCurvesBase;

struct COSnapSearch::Step {
  Step(CVessaCurvesBase& c, CElencoOSnap& l, const editing::SnapStepInput& i, std::int64_t startTime, double grow)
      : container(c), list(l), input(i), started(startTime), growPercent(grow) {}

  // Drawn, live elements other than block and external references that the plain pick test
  // within the aperture hits, in container order: the partners of the intersection snap.
  const std::vector<int>& PlainNear();
  // Drawn, live, open elements that take part in tracking and that the widened pick test hits or
  // that are selected: the partners of the extended intersection.
  const std::vector<int>& WidenedNear();
  // The working rectangle of the extended crossings and the container's own extents.
  // Live elements that take part in tracking (any drawn state) that the widened pick test hits:
  // the elements the cursor rests on for the extension and parallel snaps.
  const std::vector<int>& UnderCursor();
  const CRettangolo& Rectangle();
  const CRettangolo& Extents();

  CVessaCurvesBase& container;
  CElencoOSnap& list;
  const editing::SnapStepInput& input;
  std::int64_t started;
  double growPercent;

 private:
  bool plainBuilt_ = false;
  bool widenedBuilt_ = false;
  bool rectangleBuilt_ = false;
  bool underBuilt_ = false;
  std::vector<int> plain_;
  std::vector<int> under_;
  std::vector<int> widened_;
  CRettangolo rectangle_;
  CRettangolo extents_;
};

namespace editing {
// The per-element snaps of the step's modes on one element (those that need one element only).
bool SnapOneElement(CCadElement& element, const SnapStepInput& input, CElencoOSnap& list);
// Drawn and not erased: what the step counts and pairs.
bool IsSnapLive(const CCadElement& element);
// The pick tests of the search (ElementHitTest's rule) within the aperture, plain or widened.
bool PlainHit(CCadElement& element, const SnapStepInput& input);
bool WidenedHit(CCadElement& element, const SnapStepInput& input, int* segment = nullptr);
}  // namespace editing
