// Dragging the grips of a block reference: its insertion grip moves it whole, its rotation
// handle turns it about the insertion point, and a handle dropped on that point changes nothing.
#include <gtest/gtest.h>

#include "GripMoveTestSupport.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/VessaCurves.h"

namespace {

class ReferenceGripMove : public EditingTest {};

TEST_F(ReferenceGripMove, InsertionGripMovesAndHandleTurns) {
  CVessaCurves drawing;
  CBlockDef* def = drawing.GetBlockTable()->AddNew(drawing, "Rib");
  ASSERT_NE(def, nullptr);
  def->Geometry().AddCopy(*MakeLine({0, 0}, {10, 0}), nullptr, CVessaCurves::kKeepLayer);
  CCadElement& ref = *drawing.NewElement();
  ref.SetBlockRef(*def, false, drawing, 100, 0, 0, 0, 1, 1, 0, false);
  ASSERT_TRUE(ref.GetCurve());

  OneDrag drag;
  ASSERT_TRUE(MoveGrip(ref, {110, 5}, 0, drag.feedback));
  EXPECT_NEAR(ref.GetBlockInsertionPoint().x, 110.0, 1e-9);
  EXPECT_NEAR(ref.GetBlockInsertionPoint().y, 5.0, 1e-9);

  ref.InvalidateCaches();
  ASSERT_TRUE(MoveHandleGrip(ref, {110, 25}, 0, editing::GripView{}, drag.feedback));
  EXPECT_NEAR(ref.GetBlockRotation(), kPi / 2, 1e-9);
  EXPECT_NEAR(ref.GetBlockInsertionPoint().x, 110.0, 1e-9) << "turned about its insertion point";
  EXPECT_NEAR(drag.anchor.x, 110.0, 1e-9);
  EXPECT_NEAR(drag.reference.y, 5.0, 1e-9);

  ref.InvalidateCaches();
  const auto before = RecordOf(ref);
  EXPECT_FALSE(MoveHandleGrip(ref, {110, 5}, 0, editing::GripView{}, drag.feedback))
      << "no direction on the insertion point";
  EXPECT_FALSE(MoveGrip(ref, {110, 5}, 0, drag.feedback)) << "already there";
  EXPECT_EQ(RecordOf(ref), before);
  drawing.RemoveAll();
}

}  // namespace
