// The CAM view's clicks of the contour and bridge commands (see CamViewMouse.h).
#include "commands/views/CamViewMouse.h"

#include "app/errors/TraceLog.h"
#include "app/settings/OpzioniGlobali.h"
#include "commands/camclicks/CamClicks.h"
#include "commands/dialogcommands/OriginMove.h"
#include "commands/states/StateCodes.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"

namespace commands {

// Feeds left clicks in a CAM view to the click machine while the session waits for a contour,
// bridge or origin point. The constructor hooks OnMouse into the view, and the destructor takes it
// out again. For a click, OnMouse calls Refresh to bring the shared selection data up to date and
// then runs the machine, which holds references to that data and calls back into this object, for
// instance to move the drawing.
CamViewMouse::CamViewMouse(CViewCam& view, CommandSession& session, std::function<void()> refresh)
    : view_(view),
      session_(session),
      refresh_(std::move(refresh)),
      machine_(session, selection_, drag_, *this, hints_, buttonDown_) {
  view_.onMouse = [this](const docwindows::ViewMouseEvent& event) { return OnMouse(event); };
}

// The handler holds a bare pointer to this object, so the view, which must still exist here, has
// to let go of it.
CamViewMouse::~CamViewMouse() { view_.onMouse = nullptr; }

void CamViewMouse::Refresh() {
  CDisegnoCam* drawing = view_.GetDisegno();
  selection_.container = drawing != nullptr ? drawing->GetContainer() : nullptr;
  selection_.kind = ViewKind::Cam;
  CScalaVideo mapping = view_.State().viewTransform;
  const app::ScrollPoint scroll = view_.ScrollPosition();
  // The scroll offset is in pixels and the origin in world units: at scale 2, a scroll of 50
  // pixels moves the origin by 25.
  mapping.originX += scroll.x / mapping.scaleX;
  mapping.originY += scroll.y / mapping.scaleY;
  selection_.mapping = mapping;
  selection_.settings = {g_GlobalOptions.PickBoxSizePixel, g_GlobalOptions.GripSizePixel,
                         g_GlobalOptions.MagnifyFactor};
  if (selection_.container != nullptr) selection_.typeFilter = selection_.container->GetTypeFilter();
}

bool CamViewMouse::OnMouse(const docwindows::ViewMouseEvent& event) {
  if (event.button != docwindows::MouseButton::Left || session_.Kind() != ViewKind::Cam ||
      !(camclicks::IsCamClickState(session_.stateCode) || session_.stateCode == UcsOriginPoint))
    return false;
  // The press is reported as handled but does nothing, so one click acts once and no other handler
  // sees half of it.
  if (event.action != docwindows::MouseAction::Release) return true;  // the click is the release
  Refresh();
  if (selection_.container == nullptr) return true;
  selection_.controlHeld = (event.flags & mouse::kFlagControl) != 0;
  const CPunto2D world = view_.ClientToWorld(event.x, event.y);
  // The machine watches this flag by reference, so it sees the button as held while it handles the
  // release.
  buttonDown_ = true;
  machine_.GestisciClick(world.x, world.y, {event.x, event.y}, event.flags, 0);
  buttonDown_ = false;
  if (refresh_) refresh_();
  return true;
}

// MOVE_UCS_ORIGIN's click: the picked point becomes the origin, the view and its cursor moving
// with the drawing, as one undo step.
void CamViewMouse::MoveDrawing(double dx, double dy) {
  CDisegnoCam* drawing = view_.GetDisegno();
  if (drawing == nullptr) return;
  // MoveOrigin works on copies, so a failed move leaves the view's cursor and visible area as they
  // were.
  CPunto2D cursor{view_.State().cursorX, view_.State().cursorY};
  CRettangolo world = view_.State().worldRect;
  // The shift is negated: for a picked point at (10, 5) the drawing moves by (-10, -5), which
  // brings that point to (0, 0).
  if (!dialogcommands::MoveOrigin(*drawing, {-dx, -dy}, {&world, &cursor})) return;
  view_.State().cursorX = cursor.x;
  view_.State().cursorY = cursor.y;
  view_.State().SetWorldRect(world);
  view_.Ridisegna(true);
}

mouse::Pixel CamViewMouse::WorldToClient(const CPunto2D& world) const {
  const app::ScrollPoint at = view_.WorldToClient(world.x, world.y);
  return {at.x, at.y};
}

void CamViewMouse::AddTracePoint(const std::string& text) { ::AddTraceLine(text); }

}  // namespace commands
