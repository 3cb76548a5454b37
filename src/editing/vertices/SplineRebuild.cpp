// Spline rebuilds for the vertex edits, with the old fit points put back on refusal.
#include "editing/vertices/SplineRebuild.h"

#include "drawing/element/CadElement.h"

using namespace editing;

namespace {

struct SplineForm {
  bool closed = false;
  bool tangents = false;
  VessaPoint startTangent{0, 0};
  VessaPoint endTangent{0, 0};
};

int Build(CCadElement& element, const CPointList& points, const SplineForm& form) {
  if (form.closed) return element.SetSplineClosed(&points);
  if (form.tangents) return element.SetSplineFitPointsTangents(&points, form.startTangent, form.endTangent);
  return element.SetSplineFitPoints(&points);
}

}  // namespace

bool editing::RebuildSplineWith(CCadElement& element, const CPointList& points) {
  const CSplineData* spline = element.GetSplineData();
  if (!spline) return false;
  // Copies: the setters replace the payload these are read from.
  const SplineForm form{spline->closed != 0, spline->hasTangents != 0, spline->startTangent, spline->endTangent};
  const CPointList before = spline->points;
  if (Build(element, points, form) && element.GetSplineData()) {
    element.FreeDisplayCurve();
    return true;
  }
  Build(element, before, form);
  return false;
}
