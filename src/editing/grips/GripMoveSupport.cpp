// The shared pieces of the grip movers: refusal by restoring a copy, the outputs for the view's
// rubber band, and the arc through three points with its collinear case refused.
#include "editing/grips/GripMoveSupport.h"

#include <cmath>
#include <cstdio>

#include "drawing/document/records/RecordFile.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/GripDragState.h"
#include "editing/polylines/PathSegments.h"
#include "kernel/curves/Arc.h"

using namespace editing;

namespace gripmove {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// The arc parameter of an arc segment's middle point (the arc runs from 0 to 1).
constexpr double kArcMiddleParameter = 0.5;
constexpr std::size_t kStatusBytes = 160;

// Puts flag bits back through the element's setters. Without the selected bit the present
// selection is left alone, while the other three flags are set or cleared to match.
void RestoreFlags(CCadElement& element, std::uint8_t flags) {
  if (flags & kElemSelected) {
    // The grips bit wins over the second mode: with both set the mode is 1, with neither it is 0.
    const int mode = (flags & kElemGrips) ? 1 : (flags & kElemSelectedMode2) ? 2 : 0;
    element.Select(true, mode);
  }
  element.SetShowTangents((flags & kElemShowTangents) != 0);
  element.SetDrawn((flags & kElemDrawn) != 0);
  element.SetModifiedFlag((flags & kElemModified) != 0);
}

}  // namespace

// The copy is taken here, so an Attempt must be built before the mover's first change; anything
// altered earlier would survive Refuse. The erase mark is held apart and set again after either
// outcome.
Attempt::Attempt(CCadElement& element) : element_(element), saved_(element.GetId()), erased_(element.GetErased()) {
  saved_.Copy(element);
}

// Returns false so that a mover can end with it directly as its own "nothing moved" answer.
bool Attempt::Refuse() {
  element_.Copy(saved_);
  element_.SetErased(erased_);
  return false;
}

bool Attempt::Keep() {
  // A rebuild that reset the element dropped these; one that edited in place kept them.
  const std::uint8_t changed = static_cast<std::uint8_t>(saved_.GetFlags() | kElemModified);
  RestoreFlags(element_, changed);
  element_.SetErased(erased_);
  // The saved copy gives up its machining only when the element has none left, so machining that
  // survived the move is not replaced.
  if (!element_.GetMachining(false)) element_.SetMachining(saved_.TakeMachining());
  return true;
}

void SetGuide(const GripMoveFeedback& feedback, const VessaPoint& cursor, const VessaPoint& to) {
  if (feedback.guide) SetLine(*feedback.guide, ToPunto(cursor), ToPunto(to), kTypeLine);
}

void SetGuideToReference(const GripMoveFeedback& feedback, const VessaPoint& cursor) {
  if (feedback.reference) SetGuide(feedback, cursor, ToVessa(*feedback.reference));
}

void SetAnchor(const GripMoveFeedback& feedback, const VessaPoint& point) {
  if (feedback.anchor) *feedback.anchor = ToPunto(point);
}

void SetReference(const GripMoveFeedback& feedback, const VessaPoint& point) {
  if (feedback.reference) *feedback.reference = ToPunto(point);
}

void SetArcStatus(const GripMoveFeedback& feedback, double radius, double sweep, double chord) {
  if (!feedback.status) return;
  char text[kStatusBytes];
  std::snprintf(text, sizeof text, kArcStatusFormat, radius, sweep * kDegreesPerRadian, chord,
                std::fabs(sweep * radius));
  *feedback.status = text;
}

void SetSplineStatus(const GripMoveFeedback& feedback, double angle) {
  if (!feedback.status) return;
  char text[kStatusBytes];
  std::snprintf(text, sizeof text, kSplineStatusFormat, angle * kDegreesPerRadian);
  *feedback.status = text;
}

// On false, bulge keeps the caller's value; points on one line give no finite, usable arc bulge.
bool ArcBulgeThrough(const VessaPoint& start, const VessaPoint& via, const VessaPoint& end, double& bulge) {
  VessaArcGeom arc{};
  VessaArcFrom3Points(start, via, end, arc);
  if (!std::isfinite(arc.bulge) || !IsArcBulge(arc.bulge)) return false;
  bulge = arc.bulge;
  return true;
}

VessaPoint ArcSegmentMiddle(const VessaPoint& start, double bulge, const VessaPoint& end) {
  VessaPoint middle = start;
  VessaArcPointTangent(VessaArcGeom{start, bulge, end}, kArcMiddleParameter, &middle, nullptr);
  return middle;
}

// The first call for an entry stores the present middle and later calls return that one, however
// the arc has changed since: (5, 2) stored first is still returned when present is (5, 3). Without
// a state or a valid current entry, present passes straight through.
VessaPoint RememberedMiddle(CGripDragState* state, bool before, const VessaPoint& present) {
  if (!state) return present;
  bool taken = false;
  CPunto2D* point = before ? state->GetPointBefore(taken) : state->GetPointAfter(taken);
  if (!point) return present;
  if (!taken) {
    point->x = present.x;
    point->y = present.y;
    if (before) {
      state->SetTakenBefore();
    } else {
      state->SetTakenAfter();
    }
  }
  return {point->x, point->y};
}

// ApplyGripDrag compares these bytes to decide whether a drag changed anything, so whatever Write
// puts out counts as a change.
std::vector<std::uint8_t> RecordBytes(const CCadElement& element) {
  CMemFile file;
  element.Write(file);
  return file.Detach();
}

bool ReadEllipse(const CCadElement& element, EllipseAxes& out) {
  return element.GetEllipseDefinition(out.centre, out.a, out.b, out.phi);
}

bool MoveDimensionGrip(CCadElement& element, const VessaPoint& cursor, int grip, bool handle,
                       const GripMoveFeedback& feedback) {
  DimensionPayload* dimension = IsDimensionType(element.GetType()) ? element.GetDimensionData() : nullptr;
  if (!dimension) return false;
  // Built before the payload is called, so that a hook that alters the element and then returns
  // false is undone.
  Attempt attempt(element);
  // NaN marks an anchor the payload did not set; the view's anchor is then left as it was.
  VessaPoint anchor{NAN, NAN};
  const bool moved = handle ? dimension->MoveHandleGrip(element, grip, cursor, anchor)
                            : dimension->MovePointGrip(element, grip, cursor, anchor);
  if (!moved) return attempt.Refuse();
  if (std::isfinite(anchor.x) && std::isfinite(anchor.y)) SetAnchor(feedback, anchor);
  element.InvalidateCaches();
  return attempt.Keep();
}

// Sum of the x and y distances, never less than the straight one: (0, 0) to (3, 4) gives 7, not 5.
double Manhattan(const VessaPoint& a, const VessaPoint& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

// The angle is in radians from the x axis: from (1, 2), angle 0 and length 5 give (6, 2).
VessaPoint Along(const VessaPoint& from, double angle, double length) {
  return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

}  // namespace gripmove
