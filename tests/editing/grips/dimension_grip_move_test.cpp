// Dimensions take grip drags only through their payload's grip hooks: the mover passes the grip,
// the cursor and the element on and shows the anchor the payload names; a payload that moves
// nothing (annotation's default) leaves the element as it was and the drag claims no change.
#include <gtest/gtest.h>

#include "GripMoveTestSupport.h"
#include "drawing/document/records/MioMemFile.h"
#include "kernel/construction/Construct.h"

namespace {

class DimensionGripMove : public EditingTest {};

// A payload whose only state is its text position, which point grip 4 and handle grip 0 move.
class DraggedDimension : public DimensionPayload {
 public:
  int TypeCode() const override { return kTypeDimLinear; }
  std::unique_ptr<DimensionPayload> Clone() const override { return std::make_unique<DraggedDimension>(*this); }
  void FreeDisplayData() override {}
  void SetPartsColour(short) override {}
  void Write(CFile& f) const override {
    WriteDouble(f, text.x);
    WriteDouble(f, text.y);
    WriteDouble(f, angle);
  }
  bool Read(CFile&) override { return true; }
  bool AppendHandleGrips(CPointList& grips) const override {
    grips.AddXY(text.x + 5, text.y, 1);
    return true;
  }
  bool MovePointGrip(CCadElement&, int grip, const VessaPoint& cursor, VessaPoint& anchor) override {
    if (grip != kTextGrip) return false;
    text = cursor;
    anchor = {1, 2};
    return true;
  }
  bool MoveHandleGrip(CCadElement&, int grip, const VessaPoint& cursor, VessaPoint&) override {
    if (grip != 0) return false;
    angle = std::atan2(cursor.y - text.y, cursor.x - text.x);
    return true;
  }

  static constexpr int kTextGrip = 4;
  VessaPoint text{0, 0};
  double angle = 0;
};

// Annotation's default: no grip hook filled in.
class SilentDimension : public DraggedDimension {
 public:
  std::unique_ptr<DimensionPayload> Clone() const override { return std::make_unique<SilentDimension>(*this); }
  bool MovePointGrip(CCadElement& e, int grip, const VessaPoint& cursor, VessaPoint& anchor) override {
    return DimensionPayload::MovePointGrip(e, grip, cursor, anchor);
  }
  bool MoveHandleGrip(CCadElement& e, int grip, const VessaPoint& cursor, VessaPoint& anchor) override {
    return DimensionPayload::MoveHandleGrip(e, grip, cursor, anchor);
  }
};

std::unique_ptr<CCadElement> MakeDimension(std::unique_ptr<DimensionPayload> payload) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetGeometry(kTypeDimLinear, VessaCurvePtr(VessaCurveNewLine({0, 0}, {10, 0})), std::move(payload));
  return e;
}

const DraggedDimension& PayloadOf(const CCadElement& e) {
  return *static_cast<const DraggedDimension*>(e.GetDimensionData());
}

TEST_F(DimensionGripMove, GripsMoveThroughThePayloadsHooks) {
  auto e = MakeDimension(std::make_unique<DraggedDimension>());
  OneDrag drag;
  ASSERT_TRUE(MoveGrip(*e, {3, 7}, DraggedDimension::kTextGrip, drag.feedback));
  EXPECT_EQ(PayloadOf(*e).text.x, 3.0);
  EXPECT_EQ(PayloadOf(*e).text.y, 7.0);
  EXPECT_EQ(drag.anchor.x, 1.0) << "the anchor the payload named";
  EXPECT_TRUE(e->IsModified());

  e->InvalidateCaches();
  ASSERT_TRUE(MoveHandleGrip(*e, {3, 17}, 0, editing::GripView{}, drag.feedback));
  EXPECT_NEAR(PayloadOf(*e).angle, kPi / 2, 1e-12);

  const auto before = RecordOf(*e);
  EXPECT_FALSE(MoveGrip(*e, {9, 9}, 0, drag.feedback)) << "a grip the payload does not move";
  EXPECT_EQ(RecordOf(*e), before);
}

TEST_F(DimensionGripMove, WithoutHooksNothingIsClaimed) {
  auto e = MakeDimension(std::make_unique<SilentDimension>());
  e->SetModifiedFlag(false);
  const auto before = RecordOf(*e);
  OneDrag drag;
  EXPECT_FALSE(MoveGrip(*e, {3, 7}, DraggedDimension::kTextGrip, drag.feedback));
  EXPECT_FALSE(MoveHandleGrip(*e, {3, 17}, 0, editing::GripView{}, drag.feedback));
  EXPECT_EQ(RecordOf(*e), before);
  EXPECT_FALSE(e->IsModified());
  EXPECT_EQ(drag.anchor.x, -1.0) << "no anchor without a move";
}

}  // namespace
