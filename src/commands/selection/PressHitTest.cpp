// The hit test of a left press in the idle state: grips before the selected elements, SHIFT
// toggling stretch vertices, the stretch of the picked vertices, and grip editing.
#include "commands/selection/PressHitTest.h"

#include <algorithm>

#include "annotation/styles/lines/Lineweights.h"
#include "commands/mouse/MouseModes.h"
#include "commands/mouse/MouseTexts.h"
#include "commands/states/StateCodes.h"
#include "drawing/container/Layer.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/SortedPointIndex.h"
#include "editing/grips/ElementGrips.h"
#include "editing/snap/SnapHints.h"

namespace commands::selection {
namespace {

// What a copy that follows the cursor looks like.
void GiveDragAppearance(CCadElement& copy) {
  copy.SetLineweight(static_cast<std::int16_t>(kLineweightDefault));
  copy.SetLinetype(0);
  copy.SetColor(0);
}

// The grip and vertex lists can name one element several times; both callers ask this first, so
// that each element is copied once.
bool HoldsId(const CVessaCurves& copies, std::int32_t id) { return copies.FindById(id) != nullptr; }

// Press step 6: the selected elements follow the cursor.
int StartSelectionDrag(PressContext& press) {
  DragState& drag = press.drag;
  CommandSession& session = press.session;
  CVessaCurvesBase& container = *press.view.container;
  // The drag starts from the click itself, so both points that a displacement can be measured from
  // agree at the press.
  session.lastPoint = session.pickedPoints[0] = press.clickPoint;
  drag.dragMode = kDragSelection;
  drag.dragCopyCount = 0;
  int refused = 0;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e == nullptr || !e->IsSelected()) continue;
    if (OnLockedLayer(container, *e)) {
      // A refused element leaves the selection, so that what stays selected is what follows the
      // cursor.
      e->Select(false, kSelectPlain);
      ++refused;
      continue;
    }
    // Ids and copies are added to whatever the lists already hold; DragState::Clear is what
    // empties them.
    drag.draggedIds.push_back(e->GetId());
    CCadElement* copy = drag.dragCopies.GetAt(drag.dragCopies.AddCopy(*e, nullptr, CVessaCurves::kCurrentLayer));
    copy->Select(false, kSelectPlain);
    GiveDragAppearance(*copy);
    ++drag.dragCopyCount;
  }
  // The copies are counted, not the refusals: three selected with three locked end here and
  // cancel, while three selected with one locked go on with two copies and only show the message
  // below.
  if (drag.dragCopyCount == 0) {
    drag.dragMode = kDragNone;
    session.ShowMessage(text::kLockedLayers);
    session.AnnullaComando(false);
    return 0;
  }
  if (refused > 0) session.ShowMessage(text::kLockedLayers);
  return 1;
}

// Press step 7: SHIFT on a grip puts its vertex into the stretch vertices or takes it out.
int ToggleStretchVertices(PressContext& press) {
  SelectionView& view = press.view;
  // Set before the null check, so a SHIFT press on a grip counts as a grip press even in a view
  // that keeps no stretch vertices.
  press.drag.dragMode = kDragGrips;
  if (view.stretchVertices == nullptr) return 1;
  view.stretchActive = true;
  const editing::GripHitLists& hits = press.drag.gripHits;
  // Only the main grips are walked. Each pair is toggled on its own, so where two elements share a
  // corner and only the first has its vertex in the set, one SHIFT click takes the first out and
  // puts the second in.
  for (std::size_t i = 0; i < hits.pointIds.size(); ++i) {
    const CCadElement* e = view.container->FindById(hits.pointIds[i]);
    if (e == nullptr || OnLockedLayer(*view.container, *e)) continue;
    bool found = false;
    const int at = view.stretchVertices->Find(hits.pointIds[i], hits.pointGrips[i], found);
    if (found) {
      view.stretchVertices->RemoveAt(at);
    } else {
      view.stretchVertices->Insert(hits.pointIds[i], hits.pointGrips[i], press.clickPoint);
    }
  }
  return 1;
}

// Press step 8: a grip of a stretch vertex starts the stretch of all of them.
int StartStretch(PressContext& press) {
  CommandSession& session = press.session;
  SelectionView& view = press.view;
  press.drag.dragMode = kDragGrips;
  // Both points begin at the click, a displacement of zero. pickedPoints[0] has to be set before
  // AvviaStatoPrompt, which records it in the history.
  session.pickedPoints[0] = session.pickedPoints[1] = press.clickPoint;
  // Set before the state is entered: if ImpostaStato cancels on its layer check, TerminaComando
  // puts runningCommand back to none, and a later assignment would undo that.
  session.runningCommand = running::kStretch;
  if (press.stretchCopies != nullptr) {
    for (int i = 0; i < view.stretchVertices->GetSize(); ++i) {
      const std::int32_t id = view.stretchVertices->GetAt(i)->elementId;
      const CCadElement* e = view.container->FindById(id);
      // An element with several stretch vertices comes up once for each of them, but needs a
      // single copy.
      if (e == nullptr || HoldsId(*press.stretchCopies, id)) continue;
      press.stretchCopies->GetAt(press.stretchCopies->InsertCopySorted(*e))->Select(false, kSelectPlain);
    }
  }
  session.AvviaStatoPrompt(StretchFinalPoint, text::kStretchPrompt);
  return 0;
}

// The pairs of the one list grip editing uses.
struct PairList {
  const std::vector<std::int32_t>* ids;
  const std::vector<std::int32_t>* grips;
  bool secondary;
};

PairList ListInUse(const editing::GripHitLists& hits) {
  // Handles win over points and points over radius grips, so one edit never mixes the lists. The
  // result points into the hits, which must stay unchanged while it is in use. With all three
  // empty it gives the empty radius list.
  if (!hits.handleIds.empty()) return {&hits.handleIds, &hits.handleGrips, true};
  if (!hits.pointIds.empty()) return {&hits.pointIds, &hits.pointGrips, false};
  return {&hits.radiusIds, &hits.radiusGrips, false};
}

// The base point a secondary grip fixes: a Point's or a text's insertion, the middle handle of a
// frame-like element.
void FixBasePoint(PressContext& press, CCadElement& element, int grip) {
  CommandSession& session = press.session;
  const int type = element.GetType();
  CPointList grips;
  auto mainGrip0 = [&](CPunto2D& out) {
    // Without a first grip the output point stays untouched and baseFixed is not set, so the base
    // point remains the one taken earlier.
    if (GetGrips(element, grips, true) < 1) return false;
    out = *grips.GetAt(0);
    return true;
  };
  if (type == kTypePoint && grip == 0) {
    if (mainGrip0(session.lastPoint)) press.drag.baseFixed = true;
  } else if (type == kTypeText && grip == 0) {
    if (mainGrip0(session.lastPoint)) {
      session.pickedPoints[0] = session.lastPoint;
      press.drag.baseFixed = true;
    }
  } else if ((type == kTypeRichText || type == kTypeRasterImage || type == kTypePrintArea) && grip == 5) {
    const CPointList& handles = GetHandleGrips(element, press.gripView);
    // Index 4 is the fifth handle, so at least five must exist before it is read.
    if (handles.GetSize() > 4) {
      session.lastPoint = session.pickedPoints[0] = *handles.GetAt(4);
      press.drag.baseFixed = true;
    }
  }
}

// Press step 9: grip editing of the grabbed grips.
int StartGripEditing(PressContext& press) {
  CommandSession& session = press.session;
  DragState& drag = press.drag;
  CVessaCurvesBase& container = *press.view.container;
  // Must run before the count is reset below: copies left from an earlier grab mean the base point
  // is already chosen and is kept, while a count of 0 takes the click.
  if (drag.dragCopyCount == 0) session.lastPoint = session.pickedPoints[0] = press.clickPoint;
  drag.dragCopyCount = 0;
  drag.dragCopies.RemoveAll();
  const PairList list = ListInUse(drag.gripHits);
  for (std::size_t i = 0; i < list.ids->size(); ++i) {
    CCadElement* e = container.FindById((*list.ids)[i]);
    if (e == nullptr) continue;
    if (OnLockedLayer(container, *e)) {
      session.ShowMessage(text::kLockedLayers);
      continue;
    }
    drag.dragMode = kDragGrips;
    // The work set gets one entry for each grabbed grip, before the duplicate test. Two grips of
    // element 12 and one of element 15 give three entries but two copies.
    drag.gripWorkSet.AddEntry();
    if (HoldsId(drag.dragCopies, e->GetId())) continue;
    CCadElement* copy = drag.dragCopies.GetAt(drag.dragCopies.InsertCopySorted(*e));
    GiveDragAppearance(*copy);
    copy->Select(false, kSelectPlain);
    ++drag.dragCopyCount;
    // Reached once per element, for its first listed grip. If several elements can fix the base
    // point, the last one in the list decides it.
    if (list.secondary) FixBasePoint(press, *e, (*list.grips)[i]);
  }
  // Every grabbed element was gone or on a locked layer; dragMode is then still the kDragNone set
  // by the caller.
  if (drag.dragCopyCount < 1) {
    session.AnnullaComando(false);
    return 0;
  }
  drag.gripDrag = true;
  session.pointInput = true;
  session.pointStage = kPointStageDrag;
  if (session.runningCommand == running::kNone) {
    session.runningCommand = running::kGripsGrabbed;
    session.Host().Redraw(false);
  }
  return 1;
}

}  // namespace

// Returns every field to its declared default. With the count at 0, the next StartGripEditing
// takes its base point from the click.
void DragState::Clear() {
  dragMode = kDragNone;
  gripHits.Clear();
  dragCopies.RemoveAll();
  dragCopyCount = 0;
  draggedIds.clear();
  gripWorkSet.RemoveAll();
  baseFixed = false;
  gripDrag = false;
}

bool OnLockedLayer(const CVessaCurvesBase& container, const CCadElement& element) {
  const CLayerTable* layers = container.GetLayerTable();
  // A container without a layer table locks nothing, whereas a table that lacks the element's
  // layer counts as locked.
  if (layers == nullptr) return false;
  const CLayer* layer = layers->LayerAt(element.GetLayer());
  return layer == nullptr || layer->Lock != 0;
}

int TrovaCosaHoCliccato(PressContext& press) {
  DragState& drag = press.drag;
  SelectionView& view = press.view;
  drag.dragMode = kDragNone;
  // While a command runs the press belongs to it: nothing is grabbed, and the grip hits keep their
  // earlier contents.
  if (press.session.runningCommand != running::kNone) return 1;
  const CPunto2D& at = press.clickPoint;
  double gripX = 0, gripY = 0;
  FindGripsAt(*view.container, at.x, at.y, GripTolerance(view), drag.gripHits, gripX, gripY, press.gripView);
  drag.gripWorkSet.RemoveAll();
  if (press.hints != nullptr)
    editing::AddGrabbedGripHints(*view.container, drag.gripHits, *press.hints, editing::SnapHintSwitches{press.polar45},
                                 press.gripView);
  if (drag.gripHits.Empty()) {
    // A press on neither a grip nor an element found by the pick still returns 1, with dragMode
    // left at kDragNone.
    if (PickAt(*view.container, at.x, at.y, PickTolerance(view), true, nullptr, nullptr) == nullptr) return 1;
    return StartSelectionDrag(press);
  }
  // Tested before the stretch, so that SHIFT can go on adding and removing vertices once the set
  // is no longer empty.
  if (press.shiftHeld) return ToggleStretchVertices(press);
  // stretchActive stays on when the last vertex is toggled out, so the size is tested too; an
  // empty set falls through to grip editing.
  if (view.stretchActive && view.stretchVertices != nullptr && view.stretchVertices->GetSize() > 0)
    return StartStretch(press);
  return StartGripEditing(press);
}

}  // namespace commands::selection
