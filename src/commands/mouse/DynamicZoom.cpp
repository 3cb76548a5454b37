// The dynamic zoom of ZOOM "D" (see DynamicZoom.h).
#include "commands/mouse/DynamicZoom.h"

#include "commands/states/CommandSession.h"
#include "commands/states/StateCodes.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"

namespace commands::zoom {
namespace {

// Lets the user frame a new view with a box kept in session.dynamicZoom as a centre, a width and
// the saved view, from which the height is derived. StartDynamicZoom fills it and enters
// ZoomDynamic, clicks switch between moving and resizing, FollowDynamicZoom feeds the cursor into
// the centre or the width, and EndDynamicZoom zooms to the result.
inline constexpr const char* kDynamicZoomPrompt = "Press Left mouse button to modify size, 'Enter' to confirm: ";
// Each shrinking step of a box that does not fit the extents, in percent.
constexpr double kShrinkPercent = -10.0;

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

}  // namespace

CRettangolo DynamicZoomRect(const CPunto2D& centre, double width, const CRettangolo& savedView) {
  // Guards the division below; the box shrinks to its centre point.
  if (savedView.Width() <= 0.0) return CRettangolo().Set(centre.x, centre.y, centre.x, centre.y);
  const double halfWidth = width * 0.5;
  // A saved view of 200 by 100 and a width of 50 give a height of 25, so 12.5 on each side of the
  // centre.
  const double halfHeight = width / savedView.Width() * savedView.Height() * 0.5;
  return CRettangolo().Set(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight);
}

void StartDynamicZoom(CommandSession& session) {
  CommandHost& host = session.Host();
  host.SetCursorResource(kZoomBoxMoveCursor);
  DynamicZoomBox& box = session.dynamicZoom;
  // Read before ZoomExtents changes the visible area, which is read again below as the extents.
  box.savedView = host.VisibleArea();
  box.centre = box.savedView.GetCenter();
  CRettangolo shown = box.savedView;
  host.ZoomExtents();
  const CRettangolo extents = host.VisibleArea();
  // An empty extent would never be fitted: the box is kept as it is then.
  while (extents.Width() > 0.0 && extents.Height() > 0.0 &&
         (shown.Width() > extents.Width() || shown.Height() > extents.Height())) {
    shown.InflatePercent(kShrinkPercent);
  }
  // The width alone is enough to keep, since DynamicZoomRect finds the height again from the saved
  // view.
  box.width = shown.Width();
  session.AvviaStatoPrompt(ZoomDynamic, kDynamicZoomPrompt);
  // Comes after the state change, because FollowDynamicZoom ignores the cursor in other states.
  host.MovePointerTo(box.centre);
}

void EndDynamicZoom(CommandSession& session) {
  const DynamicZoomBox& box = session.dynamicZoom;
  session.Host().ZoomWindow(DynamicZoomRect(box.centre, box.width, box.savedView));
  session.TerminaComando(kEndAnswer);
}

void DynamicZoomClick(CommandSession& session) {
  const DynamicZoomBox& box = session.dynamicZoom;
  CommandHost& host = session.Host();
  if (session.stateCode == ZoomDynamic) {
    host.SetCursorResource(kZoomBoxResizeCursor);
    session.stateCode = ZoomDynamicResize;
    // The right edge is where resizing leaves the width unchanged: with centre x 100 and width 40
    // the pointer goes to 120, and FollowDynamicZoom computes 2 * (120 - 100) = 40.
    host.MovePointerTo(At(box.centre.x + box.width * 0.5, box.centre.y));
  } else if (session.stateCode == ZoomDynamicResize) {
    host.SetCursorResource(kZoomBoxMoveCursor);
    session.stateCode = ZoomDynamic;
    host.MovePointerTo(box.centre);
  }
}

bool FollowDynamicZoom(CommandSession& session, CCadElement& element, const CPunto2D& cursor) {
  DynamicZoomBox& box = session.dynamicZoom;
  if (session.stateCode == ZoomDynamic) {
    box.centre = cursor;
  } else if (session.stateCode == ZoomDynamicResize) {
    box.width = 2.0 * (cursor.x - box.centre.x);
  } else {
    return false;
  }
  const CRettangolo r = DynamicZoomRect(box.centre, box.width, box.savedView);
  StartPolyline(element, r.left, r.bottom);
  element.AddVertexXY(r.right, r.bottom);
  element.AddVertexXY(r.right, r.top);
  element.AddVertexXY(r.left, r.top);
  element.AddVertexXY(r.left, r.bottom);
  return true;
}

}  // namespace commands::zoom
