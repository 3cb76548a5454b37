// The CAM origin move: elements, work rectangle, named views, the view's rectangle and cursor
// move by minus the pick as one undo step "New origin point"; undoing it brings the elements
// back; a pick at the origin changes nothing.
#include <gtest/gtest.h>

#include "commands/dialogcommands/OriginMove.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/services/Services.h"
#include "editing/EditingServices.h"
#include "editing/views/NamedViews.h"
#include "kernel/Handles.h"
#include "kernel/construction/Construct.h"

namespace origin_move_test {

// The named views come from the editing library's record hook: it is installed afresh before the
// drawing is made.
std::unique_ptr<CDisegnoCam> MakeDrawing() {
  SetNewDocumentRecordHook(nullptr);
  editing::InstallEditingServices();
  auto drawing = std::make_unique<CDisegnoCam>();
  drawing->Initialize("", nullptr);
  return drawing;
}

struct CamDrawing {
  ~CamDrawing() {
    owned.reset();
    editing::UninstallEditingServices();
    SetNewDocumentRecordHook(nullptr);
  }
  std::unique_ptr<CDisegnoCam> owned = MakeDrawing();
  CDisegnoCam& drawing = *owned;
};

void AddLine(CVessaCurves& container, const VessaPoint& a, const VessaPoint& b) {
  const VessaCurvePtr curve(VessaCurveNewLine(a, b));
  ASSERT_GE(container.AddElement(0, 7, 0, 0, 1.0F, curve.get()), 0);
}

CRettangolo Rect(double l, double t, double r, double b) {
  CRettangolo rect;
  rect.left = l, rect.top = t, rect.right = r, rect.bottom = b;
  return rect;
}

void ExpectRect(const CRettangolo& r, double l, double t, double rr, double b) {
  EXPECT_DOUBLE_EQ(r.left, l);
  EXPECT_DOUBLE_EQ(r.top, t);
  EXPECT_DOUBLE_EQ(r.right, rr);
  EXPECT_DOUBLE_EQ(r.bottom, b);
}

TEST(OriginMove, EverythingMovesByMinusThePickAsOneUndoStep) {
  CamDrawing cam;
  CVessaCurves& container = *cam.drawing.GetContainer();
  AddLine(container, {10, 5}, {30, 25});
  cam.drawing.PushUndo();
  CNamedViewMap* views = editing::GetNamedViews(cam.drawing.Content());
  ASSERT_NE(views, nullptr);
  views->SetView("Left", Rect(0, 50, 40, 0));
  views->SetView("Right", Rect(40, 50, 80, 0));
  cam.drawing.Content().workRect = Rect(0, 100, 200, 0);
  const int stepsBefore = cam.drawing.GetUndoStack().GetUndoCount();
  CRettangolo visible = Rect(-10, 60, 90, -10);
  CPunto2D cursor{12, 7};

  ASSERT_TRUE(dialogcommands::MoveOrigin(cam.drawing, CPunto2D{10, 5}, {&visible, &cursor}));

  const CRettangolo box = container.GetExtents(false);
  ExpectRect(box, 0, 20, 20, 0);
  ExpectRect(views->GetView(0).GetRect(), -10, 45, 30, -5);
  ExpectRect(views->GetView(1).GetRect(), 30, 45, 70, -5);
  EXPECT_EQ(views->GetName(0), "Left");
  ExpectRect(cam.drawing.Content().workRect, -10, 95, 190, -5);
  ExpectRect(visible, -20, 55, 80, -15);
  EXPECT_DOUBLE_EQ(cursor.x, 2);
  EXPECT_DOUBLE_EQ(cursor.y, 2);
  EXPECT_EQ(cam.drawing.GetUndoStack().GetUndoCount(), stepsBefore + 1);
  EXPECT_EQ(cam.drawing.GetUndoStack().GetUndoName(), "New origin point");

  // Undo puts the named views and the work rectangle back with the elements; redo moves them again.
  ASSERT_EQ(cam.drawing.Undo(), UndoOutcome::kDone);
  ExpectRect(container.GetExtents(false), 10, 25, 30, 5);
  ExpectRect(views->GetView(0).GetRect(), 0, 50, 40, 0);
  ExpectRect(views->GetView(1).GetRect(), 40, 50, 80, 0);
  ExpectRect(cam.drawing.Content().workRect, 0, 100, 200, 0);
  ASSERT_EQ(cam.drawing.Redo(), UndoOutcome::kDone);
  ExpectRect(container.GetExtents(false), 0, 20, 20, 0);
  ExpectRect(views->GetView(0).GetRect(), -10, 45, 30, -5);
  ExpectRect(cam.drawing.Content().workRect, -10, 95, 190, -5);
}

TEST(OriginMove, APickAtTheOriginChangesNothing) {
  CamDrawing cam;
  AddLine(*cam.drawing.GetContainer(), {1, 1}, {2, 2});
  cam.drawing.PushUndo();
  const int stepsBefore = cam.drawing.GetUndoStack().GetUndoCount();
  CRettangolo visible = Rect(0, 10, 10, 0);
  for (const CPunto2D pick : {CPunto2D{0, 0}, CPunto2D{4e-8, -5e-8}}) {
    EXPECT_FALSE(dialogcommands::MoveOrigin(cam.drawing, pick, {&visible, nullptr}));
  }
  EXPECT_EQ(cam.drawing.GetUndoStack().GetUndoCount(), stepsBefore);
  ExpectRect(cam.drawing.GetContainer()->GetExtents(false), 1, 2, 2, 1);
  ExpectRect(visible, 0, 10, 10, 0);
}

}  // namespace origin_move_test
