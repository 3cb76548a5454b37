// Laying the snap hints of given points and pulling the cursor onto them.
#include "commands/constraints/HintSnapping.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/picking/ElementHitTest.h"
#include "editing/queries/ElementIntersect.h"
#include "editing/snap/SnapHints.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"

namespace commands::constraints {

// Lays angled hints through given points and later pulls the cursor onto them. The laying
// functions fill a shared CSnapHintList, emptying it first only when clear is set, so calls can
// stack hints from several points. AgganciaSuggerimenti then scans that list on a cursor position,
// rewrites each hint's state and colour, and moves the point onto one hint or onto a crossing of
// two.
void SvuotaSuggerimenti(CSnapHintList& hints) { hints.RemoveAll(); }

void AggiungiSuggerimentiOrto(CSnapHintList& hints, const CPunto2D& point, bool clear) {
  if (clear) hints.RemoveAll();
  hints.Add(point, 0.0, kHintOrtho);
  hints.Add(point, std::numbers::pi / 2, kHintOrtho);
}

void AggiungiSuggerimenti45(CSnapHintList& hints, const CPunto2D& point, bool clear) {
  if (clear) hints.RemoveAll();
  hints.Add(point, std::numbers::pi / 4, kHint45);
  hints.Add(point, 3 * std::numbers::pi / 4, kHint45);
}

void AggiungiSuggerimentiSegmento(CSnapHintList& hints, const CPunto2D& point, double segmentAngle, bool clear) {
  if (clear) hints.RemoveAll();
  hints.Add(point, segmentAngle, kHintTangent);
  hints.Add(point, segmentAngle + std::numbers::pi / 2, kHintPerpendicular);
  // Passes false so the tangent and perpendicular just added survive. A segment at 30 degrees ends
  // up with hints at 30, 120, 0 and 90 degrees.
  AggiungiSuggerimentiOrto(hints, point, false);
}

void AggiungiSuggerimentiElementi(CSnapHintList& hints, CVessaCurvesBase& drawing, const CPunto2D& point, bool clear) {
  if (clear) hints.RemoveAll();
  editing::HitsAt hits;
  // The hit arrays run in parallel: entry i gives an element id and the segment and parameter
  // where the point lies on it, which is where the tangent is taken.
  CollectHitsAt(drawing, point.x, point.y, tolerance::kZeroLength, hits, false);
  for (std::size_t i = 0; i < hits.ids.size(); ++i) {
    CCadElement* e = drawing.FindById(hits.ids[i]);
    if (e == nullptr || e->GetCurve() == nullptr) continue;
    VessaParam at{hits.parameters[i], hits.segments[i]};
    VessaPoint tangent{0, 0};
    if (!VessaCurveTangentAt(e->GetCurve(), at, tangent)) continue;
    const double t = std::atan2(tangent.y, tangent.x);
    hints.Add(point, t, kHintTangent);
    hints.Add(point, t + std::numbers::pi / 2, kHintPerpendicular);
  }
}

bool AgganciaSuggerimenti(CSnapHintList& hints, CPunto2D& point, double radius, std::string& text) {
  const CPunto2D p = point;
  double best = radius;
  bool found = false;
  CSnapHint* bestHint = nullptr;
  std::vector<CSnapHint*> near;
  for (int i = 0; i < hints.GetSize(); ++i) {
    CSnapHint& h = hints.GetAt(i);
    h.state = 0;
    h.element.SetColor(kHintColour);
    // Tested against the full radius, before the shrinking best. With radius 8 and hints at
    // distances 3 then 5, the second no longer beats best but must still count here, or the
    // crossing would be missed.
    if (HitTest(h.element, p.x, p.y, radius, false, nullptr, nullptr) != 0) near.push_back(&h);
    int segment = -1;
    double parameter = 0;
    if (HitTest(h.element, p.x, p.y, best, false, &segment, &parameter) == 0) continue;
    double x = p.x, y = p.y;
    if (!h.element.PointAtParameter(parameter, segment, x, y)) continue;
    point.x = x, point.y = y;
    const double distance = std::hypot(x - p.x, y - p.y);
    if (distance < best) best = distance;
    found = true;
    bestHint = &h;
  }
  text.clear();
  if (near.size() == 2) {
    for (CSnapHint* h : near) {
      h->state = 1;
      h->element.SetColor(kActiveHintColour);
    }
    CPointList crossings;
    if (Intersect(near[0]->element, near[1]->element, crossings, false) > 0) {
      CPunto2D nearest;
      // The distance is measured from the point as already moved onto the nearest hint, not from
      // the cursor. When no crossing is close enough, the point stays on that hint.
      if (crossings.FindNearest(point, nearest) >= 0 && std::hypot(nearest.x - point.x, nearest.y - point.y) < radius) {
        point.x = nearest.x, point.y = nearest.y;
        found = true;
      }
    }
    text = "Inters: " + near[0]->GetKindName() + "/" + near[1]->GetKindName();
  } else if (bestHint != nullptr) {
    bestHint->state = 1;
    bestHint->element.SetColor(kActiveHintColour);
    text = bestHint->GetKindName();
  }
  return found;
}

}  // namespace commands::constraints
