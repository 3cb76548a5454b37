// What the selection, click and mouse tests share: a small drawing of lines, polylines and
// circles drawn at one pixel per millimetre, a command host that counts the drawing's selection,
// and a click host that records what the click machine asks of the view.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../interpreter/CommandDriver.h"
#include "commands/mouse/ClickStateMachine.h"
#include "commands/selection/ViewSelection.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/snap/SnapHints.h"
#include "kernel/Tolerance.h"

namespace mouse_test_support {

using Ids = std::set<std::int32_t>;

inline CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

// The command host of a real drawing: the selection count is the drawing's.
class DrawingHost : public command_driver::FakeHost {
 public:
  // Keeps a reference and does not own the drawing, which must outlive the host. In a fixture
  // derived from DrawingTest this holds, since base class members are built first and destroyed
  // last.
  explicit DrawingHost(CVessaCurves& drawing) : drawing_(drawing) {}
  // Takes the place of the settable number in FakeHost, so commands see what clicks have really
  // selected; assigning selected on this host does not change the count.
  int CountSelected() const override { return drawing_.CountSelected(); }
  void DeselectAll() override {
    for (int i = 0; i < drawing_.GetSize(); ++i) drawing_.GetAt(i)->Select(false, 0);
  }

 private:
  CVessaCurves& drawing_;
};

// Stands in for the view behind the click machine. Calls with a visible effect are kept in lists
// that tests read after a click, and the queries answer with fixed values that agree with the
// mapping DrawingTest sets up.
class RecordingClickHost : public commands::mouse::ClickHost {
 public:
  void ZoomWindow(const CRettangolo& world) override { zoomed.push_back(world); }
  void ScrollBy(int dx, int dy) override { scrolled.push_back({dx, dy}); }
  commands::mouse::Pixel WorldToClient(const CPunto2D& w) const override {
    // The y axis is flipped: world (15, 10) gives pixel (15, 90). The casts cut off fractions, so
    // y = 10.5 gives 89.5 and then row 89.
    return {static_cast<int>(w.x), static_cast<int>(100 - w.y)};
  }
  void MouseMoveAfterClick(const CPunto2D&) override { ++moves; }
  void SetGridOrigin(double x, double y) override { gridOrigin = At(x, y); }
  // Leaves no trace, so a test that needs to see a move must look for the "move" entry RecordMove
  // puts in undo.
  void MoveDrawing(double, double) override {}
  void AddTracePoint(const std::string& text) override { trace.push_back(text); }
  commands::mouse::Pixel DragOrigin() const override { return dragOrigin; }
  double VisibleHeight() const override { return 100.0; }
  // All undo calls go into one list in the order they arrive, so a test can check that records lie
  // between begin and end.
  void BeginUndo(int kind) override { undo.push_back("begin " + std::to_string(kind)); }
  void RecordElement(std::int32_t id) override { undo.push_back("record " + std::to_string(id)); }
  void RecordMove(double dx, double dy) override {
    // std::to_string writes six decimals, so a move by 1.5 and 0 reads "move 1.500000 0.000000".
    undo.push_back("move " + std::to_string(dx) + " " + std::to_string(dy));
  }
  void EndUndo(const std::string& name) override { undo.push_back("end " + name); }

  std::vector<CRettangolo> zoomed;
  std::vector<commands::mouse::Pixel> scrolled;
  std::vector<std::string> trace, undo;
  commands::mouse::Pixel dragOrigin;
  CPunto2D gridOrigin;
  int moves = 0;
};

// A view of one pixel per millimetre (row 0 at y = 100) over a drawing the test fills.
class DrawingTest : public testing::Test {
 protected:
  // Derived fixtures that override this must call it first: without it the view has no container
  // and the tolerances are not set for the geometry the helpers build.
  void SetUp() override {
    VessaSetStartupTolerances();
    SetModelTolerance(0.02);
    view.container = &drawing;
    view.mapping.scaleX = 1.0;
    // The negative scale with the origin at 100 turns world y = 10 into row 90, the same result as
    // RecordingClickHost::WorldToClient. Changing one without the other would make the view and
    // the click host disagree.
    view.mapping.scaleY = -1.0;
    view.mapping.originY = 100.0;
  }
  // Each drawing helper ends here, so its element is marked as drawn. The reference points into
  // the drawing; callers take the id from it or change the element in place.
  CCadElement& Add(CCadElement& e) {
    e.SetDrawn(true);
    return e;
  }
  CCadElement& Line(double x1, double y1, double x2, double y2) {
    CCadElement* e = drawing.NewElement();
    SetLine(*e, At(x1, y1), At(x2, y2), kTypeLine);
    return Add(*e);
  }
  // Needs at least one point, since points[0] is read unchecked. To get a closed polyline, repeat
  // the first point at the end.
  CCadElement& Polyline(const std::vector<CPunto2D>& points) {
    CCadElement* e = drawing.NewElement();
    StartPolyline(*e, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) e->AddVertexXY(points[i].x, points[i].y);
    // Refreshed once after the last vertex, so that the extents cover the vertices added one by
    // one above.
    e->UpdateCurveExtents();
    return Add(*e);
  }
  CCadElement& Rectangle(double x, double y, double w, double h) {
    CCadElement* e = drawing.NewElement();
    SetRectangle(*e, At(x, y), w, h, 0, 0);
    return Add(*e);
  }
  CCadElement& Circle(double x, double y, double r) {
    CCadElement* e = drawing.NewElement();
    e->SetCircleCurve({x, y}, r);
    return Add(*e);
  }
  // Returns a set, so tests compare which elements are selected without depending on their order
  // in the drawing.
  Ids Selected() const {
    Ids out;
    for (int i = 0; i < drawing.GetSize(); ++i)
      if (drawing.GetAt(i)->IsSelected()) out.insert(drawing.GetAt(i)->GetId());
    return out;
  }
  Ids WithGrips() const {
    Ids out;
    for (int i = 0; i < drawing.GetSize(); ++i)
      if (drawing.GetAt(i)->IsSelectedActive()) out.insert(drawing.GetAt(i)->GetId());
    return out;
  }
  void DeselectAll() {
    for (int i = 0; i < drawing.GetSize(); ++i) drawing.GetAt(i)->Select(false, 0);
  }

  // The two scopes are declared before the drawing, so they exist before SetUp changes the
  // tolerances and are destroyed after the drawing.
  VessaToleranceScope kernelTolerances_;
  ModelToleranceScope modelTolerances_;
  CVessaCurves drawing;
  commands::selection::SelectionView view;
};

}  // namespace mouse_test_support
