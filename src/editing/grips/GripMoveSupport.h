// What the point, handle and radius grip movers share: the attempt that puts an element back as
// it was when a move is refused, the rubber-band outputs (guide line, anchor, status text) and
// the arc through three points that refuses to come out straight.
#pragma once
#include <cstdint>
#include <vector>

#include "drawing/element/CadElement.h"
#include "editing/grips/GripMove.h"
#include "kernel/Records.h"

namespace gripmove {

// One change of an element that may be refused. The rebuilds reset the element (flags, erase
// mark and machining attributes go with the reset); Keep gives those back after a rebuild that
// succeeded, Refuse puts the whole element back as it was.
class Attempt {
 public:
  explicit Attempt(CCadElement& element);
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;
  // Always false, for `return attempt.Refuse();`.
  bool Refuse();
  // Always true.
  bool Keep();
  const CCadElement& Before() const { return saved_; }

 private:
  CCadElement& element_;
  CCadElement saved_;
  std::int16_t erased_;
};

void SetGuide(const editing::GripMoveFeedback& feedback, const VessaPoint& cursor, const VessaPoint& to);
// The guide from the cursor to the caller's reference point (points, texts, attributes).
void SetGuideToReference(const editing::GripMoveFeedback& feedback, const VessaPoint& cursor);
void SetAnchor(const editing::GripMoveFeedback& feedback, const VessaPoint& point);
void SetReference(const editing::GripMoveFeedback& feedback, const VessaPoint& point);
// The arc message: radius, |sweep| or the signed sweep (as the caller passes it) in degrees,
// chord, and the arc length |sweep * radius|.
void SetArcStatus(const editing::GripMoveFeedback& feedback, double radius, double sweep, double chord);
void SetSplineStatus(const editing::GripMoveFeedback& feedback, double angle);

// The bulge of the arc from start through via to end; false when the three points lie on one line
// (or the ends coincide), which leaves no arc to draw.
bool ArcBulgeThrough(const VessaPoint& start, const VessaPoint& via, const VessaPoint& end, double& bulge);
// The middle point of the arc segment from start to end with bulge.
VessaPoint ArcSegmentMiddle(const VessaPoint& start, double bulge, const VessaPoint& end);
// The middle point an arc keeps through a drag: remembered in the drag state's current entry
// (before: the arc ending at the moved point, or an arc element's own; after: the arc starting
// there) on the first move, then kept; present without a state.
VessaPoint RememberedMiddle(CGripDragState* state, bool before, const VessaPoint& present);

// The element's stored record: what a save writes and what undo brings back.
std::vector<std::uint8_t> RecordBytes(const CCadElement& element);

// Centre, semi-axis a along the axis angle phi and b across it, of an ellipse or elliptical arc.
struct EllipseAxes {
  VessaPoint centre{0, 0};
  double a = 0, b = 0, phi = 0;
};
bool ReadEllipse(const CCadElement& element, EllipseAxes& out);

// Rich-text boxes and pictures: corner grip grip (0-3) and handle grip grip (edge middles 0-3,
// centre 4, rotation 5) standing at handle. False, element as it was, when nothing changes or a
// side would shrink below the drawing tolerance.
bool MoveFrameCorner(CCadElement& element, const VessaPoint& cursor, int grip);
bool MoveFrameHandle(CCadElement& element, const VessaPoint& cursor, const VessaPoint& handle, int grip);
// A print area's corner grip (0-3): as a picture's, in paper millimetres at the area's scale; an
// area of a standard paper format is translated instead, one that fits the drawing not at all.
bool MovePrintAreaCorner(CCadElement& element, const VessaPoint& cursor, int grip);

// Dimensions, leader texts and leaders (types 17 to 23): the point grip (handle false) or the
// handle grip moves through the payload's grip hook. False, element as it was, without a
// payload or when the hook moves nothing.
bool MoveDimensionGrip(CCadElement& element, const VessaPoint& cursor, int grip, bool handle,
                       const editing::GripMoveFeedback& feedback);

double Manhattan(const VessaPoint& a, const VessaPoint& b);
VessaPoint Along(const VessaPoint& from, double angle, double length);
inline VessaPoint ToVessa(const CPunto2D& p) { return {p.x, p.y}; }
inline CPunto2D ToPunto(const VessaPoint& p) { return CPunto2D{p.x, p.y}; }

}  // namespace gripmove
