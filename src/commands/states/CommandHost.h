// What a view's command core asks of the world around it: the drawing's selection and undo list,
// the viewport, redraws, the trace log and problem report, the mouse logic and the actions that
// belong to other parts of the program. The CAD and CAM views adapt it; tests fake it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"

class CDisegnoCore;
class CVessaCurves;

namespace commands {

class BridgeSeam;
namespace camcommands {
class CamCommandSeam;
}

// The switches of an element's layer that the commands check; an element or layer that does not
// exist counts as locked and as closed to new objects.
struct ElementLayerSwitches {
  bool layerExists = false;
  bool lock = false;
  bool add = false;
  bool Locked() const { return !layerExists || lock; }
  bool Addable() const { return layerExists && add; }
};

// The object-snap modes the typed words toggle.
enum class ObjectSnap { EndPoint, Vertex, MidPoint, Nearest };

class CommandHost {
 public:
  virtual ~CommandHost() = default;

  // ---- Selection
  virtual int CountSelected() const = 0;
  virtual void DeselectAll() = 0;
  virtual void SelectAll() = 0;
  virtual void SelectCurrentLayer() = 0;
  virtual void InvertSelection() = 0;
  virtual void SelectLastChanged() = 0;
  virtual void SetGripsOnSelected(bool on) = 0;
  // Marks every selected element selected again in the plain mode (the wait for objects).
  virtual void ReselectSelected() = 0;
  // Clears the changed flag of every element.
  virtual void ClearChangedFlags() = 0;

  // ---- Layers of the drawing's elements
  virtual bool HasCurrentLayer() const = 0;
  // The layer of every selected element, in the drawing's order.
  virtual std::vector<ElementLayerSwitches> SelectedElementLayers() const = 0;
  virtual ElementLayerSwitches LayerOfElement(std::int32_t id) const = 0;
  // Sets the toolbar's layer and colour combos back from the selection.
  virtual void RefreshCombosFromSelection() = 0;

  // ---- Undo list of the drawing
  virtual bool CanUndo() const = 0;
  virtual std::string UndoName() const = 0;
  virtual void Undo() = 0;
  virtual bool CanRedo() const = 0;
  virtual std::string RedoName() const = 0;
  virtual void Redo() = 0;
  // Drops the undo step being recorded and sets the drawing's count of users to 0.
  virtual void ResetUndo() = 0;
  virtual void ResetDrawingUsers() = 0;
  virtual void RecomputeExtents() = 0;

  // ---- Viewport and redraws
  virtual void ZoomExtents() = 0;
  virtual void ZoomPrevious() = 0;
  virtual void ZoomFactor(double factor) = 0;
  virtual void Redraw(bool force) = 0;
  virtual void RedrawAtOnce() = 0;
  virtual void ClearAtExtents() = 0;
  // Regenerates every element and refills the toolbar's layer and colour combos.
  virtual void Regenerate() = 0;

  // ---- Snaps and display switches kept by the view
  virtual void ToggleObjectSnap(ObjectSnap mode) = 0;
  // Every object snap, grid snap, ortho, polar, smart polar and the raster snap off.
  virtual void SnapNone() = 0;
  virtual void ToggleApplyLineweight() = 0;
  virtual void RefreshStatusBar() = 0;
  // Turns the view's current print area and tiling grid display off; true when either was on.
  virtual bool HidePrintAreaDisplay() = 0;

  // ---- The temporary elements of the running command (rubber bands, dragged copies)
  virtual void ClearTemporaryElements() = 0;

  // ---- Mouse logic a typed point runs through, and the rubber band refresh
  // The snapped world position of the cursor: the current position of a typed point.
  virtual CPunto2D CursorPoint() const = 0;
  // Millimetres in one unit of the drawing (1 in a millimetre drawing, 25.4 in an inch drawing).
  virtual double UnitsFactor() const = 0;
  virtual void MouseMoveAt(const CPunto2D& world) = 0;
  virtual void ClickAt(const CPunto2D& world) = 0;
  virtual void RefreshRubberBand() = 0;

  // ---- Reports
  virtual void AddTraceLine(const std::string& text) = 0;
  virtual void ReportException(const std::string& traceText, const std::string& what) = 0;
  virtual void OpenHelp() = 0;

  // ---- Actions of other parts of the program (clipboard, dialogs, erasing, CAM commands),
  // run by their keyword. Returns nothing: the action reports itself.
  virtual void RunAction(const std::string& keyword) = 0;

  // ---- Selection by a closed polygon (first vertex repeated at the end): wholly inside with
  // windowPolygon 1, inside or crossed with 0
  virtual void SelectByPolygon(const std::vector<CPunto2D>& polygon, int windowPolygon) {
    (void)polygon;
    (void)windowPolygon;
  }

  // ---- The CAM view's bridges (null: the view has none)
  virtual BridgeSeam* Bridges() { return nullptr; }
  // ---- The CAM view's toolpath and bridge commands' dialogs and tree (null: the view has none)
  virtual camcommands::CamCommandSeam* CamCommands() { return nullptr; }
  // ---- Puts a selection type filter in force in the view's drawing (bit t-1 for type t)
  virtual void ApplyTypeFilter(std::uint32_t mask) { (void)mask; }

  // ---- The visible world area and the zoom to a window of it
  virtual CRettangolo VisibleArea() const { return {}; }
  virtual void ZoomWindow(const CRettangolo& world) { (void)world; }
  // The mouse pointer onto a world point, and the view's cursor picture (a cursor resource).
  virtual void MovePointerTo(const CPunto2D& world) { (void)world; }
  virtual void SetCursorResource(int resource) { (void)resource; }

  // ---- The drawing the editing commands change and the running command's dragged copies
  // (temporary container 3); null when the view has none.
  virtual CDisegnoCore* EditedDrawing() { return nullptr; }
  virtual CVessaCurves* DraggedCopies() { return nullptr; }
  // Refills the toolbar's layer combo (pasted elements may bring layers).
  virtual void RefillLayerCombo() {}
  // A Yes/No question with the question icon; true for Yes.
  virtual bool AskYesNo(const std::string& question) {
    (void)question;
    return false;
  }
};

}  // namespace commands
