// What the CAD and CAM views' hosts of the command core do alike: the drawing's selection, layers
// and undo list, the view's zooms, redraws and pointer, the snap words, the mouse's typed points
// and the reports. Each view's host adds what differs (its redraw, its dialogs and CAM seams).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "commands/states/CommandHost.h"

class CViewBase;
class CVessaCurves;

namespace commands {

class DrawingViewMouse;

class ViewHostBase : public CommandHost {
 public:
  // mouse finds the view's mouse, which typed points and the end of commands reach.
  ViewHostBase(CViewBase& view, std::function<void(const std::string&)> showMessage,
               std::function<DrawingViewMouse*()> mouse);

  int CountSelected() const override;
  void DeselectAll() override;
  void SelectAll() override;
  void SelectCurrentLayer() override;
  void InvertSelection() override;
  // Selects with grips exactly the elements the last editing step changed.
  void SelectLastChanged() override;
  void SetGripsOnSelected(bool on) override;
  void ReselectSelected() override { SetGripsOnSelected(false); }
  void ClearChangedFlags() override;
  bool HasCurrentLayer() const override;
  std::vector<ElementLayerSwitches> SelectedElementLayers() const override;
  ElementLayerSwitches LayerOfElement(std::int32_t id) const override;
  bool CanUndo() const override;
  std::string UndoName() const override;
  void Undo() override;
  bool CanRedo() const override;
  std::string RedoName() const override;
  void Redo() override;
  void ResetUndo() override;
  void ResetDrawingUsers() override;
  void RecomputeExtents() override;
  void ZoomExtents() override;
  void ZoomPrevious() override;
  void ZoomFactor(double factor) override;
  void ClearAtExtents() override;
  void ToggleObjectSnap(ObjectSnap mode) override;
  void SnapNone() override;
  bool HidePrintAreaDisplay() override;
  CPunto2D CursorPoint() const override;
  double UnitsFactor() const override;
  void MouseMoveAt(const CPunto2D& world) override;
  void ClickAt(const CPunto2D& world) override;
  // The mouse moved to where the cursor stands: rubber bands and previews for the state now.
  void RefreshRubberBand() override;
  void AddTraceLine(const std::string& text) override;
  void ReportException(const std::string& traceText, const std::string& what) override;
  // The main window's Help command: the manual's default page.
  void OpenHelp() override;
  // Every element regenerated, the toolbar's layer and colour combos refilled, redrawn.
  void Regenerate() override;
  void ApplyTypeFilter(std::uint32_t mask) override;
  CDisegnoCore* EditedDrawing() override;
  CRettangolo VisibleArea() const override;
  void ZoomWindow(const CRettangolo& world) override;
  // The dynamic zoom's pointer and cursor.
  void MovePointerTo(const CPunto2D& world) override;
  void SetCursorResource(int resource) override;

 protected:
  CDisegnoCore* Drawing() const;
  CVessaCurves* Container() const;
  DrawingViewMouse* Mouse() const { return mouse_ ? mouse_() : nullptr; }
  void ShowMessage(const std::string& text) const {
    if (showMessage_) showMessage_(text);
  }

 private:
  CViewBase& base_;
  std::function<void(const std::string&)> showMessage_;
  std::function<DrawingViewMouse*()> mouse_;
};

}  // namespace commands
