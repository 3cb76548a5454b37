// Dragging the grips of texts: a single-line text's insertion point and rotation handle (left
// as it was when the handle is dropped on the insertion point), and the vertices and segment
// handles of the path a text along a curve follows, with the text laid out again along it.
#include <gtest/gtest.h>

#include "GripMoveTestSupport.h"
#include "drawing/payloads/blocks/AttributeData.h"
#include "drawing/text/TextData.h"

namespace {

class TextGripMove : public EditingTest {};

std::unique_ptr<CCadElement> MakeText() {
  CTextProperties p;
  p.text = "Rib";
  p.insertion = At(5, 5);
  p.height = 4.0;
  p.alignment = 2;  // left, on the baseline
  p.style.faceName = "Liberation Sans";
  p.style.height = 4.0f;
  auto text = std::make_unique<CCadElement>(1);
  text->SetText(p);
  return text;
}

TEST_F(TextGripMove, InsertionPointAndRotationHandle) {
  const editing::GripView view{kPointHandleNoView, true, kDefaultPolylineHandleLimit};
  auto e = MakeText();
  ASSERT_TRUE(e->GetCurve());
  OneDrag drag;
  drag.reference = At(0, 0);
  ASSERT_TRUE(MoveGrip(*e, {8, 9}, 0, drag.feedback));
  EXPECT_EQ(e->GetTextData()->insertion.x, 8.0);
  EXPECT_EQ(e->GetTextData()->insertion.y, 9.0);
  EXPECT_EQ(e->GetTextString(), "Rib");
  VessaPoint guideEnd;
  ASSERT_TRUE(drag.guide.GetEndPoint(1, guideEnd, drag.guide.GetCurve()));
  EXPECT_EQ(guideEnd.x, 0.0) << "the guide runs to the reference point";

  ASSERT_TRUE(MoveHandleGrip(*e, {8, 19}, 0, view, drag.feedback));
  EXPECT_NEAR(e->GetTextData()->angle, kPi / 2, 1e-12);
  EXPECT_EQ(e->GetTextData()->insertion.x, 8.0) << "turned about its insertion point";

  // Dropped on the insertion point, the handle gives no direction: nothing changes.
  e->InvalidateCaches();
  const auto before = RecordOf(*e);
  EXPECT_FALSE(MoveHandleGrip(*e, {8, 9}, 0, view, drag.feedback));
  EXPECT_EQ(RecordOf(*e), before);
}

TEST_F(TextGripMove, AttributesMoveAndTurnLikeTexts) {
  CAttributeProperties p;
  p.tag = "MAKER";
  p.value = "Halvane";
  p.position = At(2, 3);
  p.textWidth = 12;
  p.height = 3;
  p.textStyle.faceName = "Liberation Sans";
  CCadElement e(1);
  e.SetAttribute(p);
  ASSERT_TRUE(e.GetCurve());
  OneDrag drag;
  ASSERT_TRUE(MoveGrip(e, {6, 3}, 0, drag.feedback));
  EXPECT_EQ(e.GetAttributeData()->position.x, 6.0);
  EXPECT_EQ(e.GetAttributeData()->value, "Halvane");
  // The rotation handle sits the attribute's width along its angle from the insertion point.
  ASSERT_TRUE(MoveHandleGrip(e, {6, -9}, 0, editing::GripView{}, drag.feedback));
  EXPECT_NEAR(e.GetAttributeData()->angle, -kPi / 2, 1e-12);
  e.InvalidateCaches();
  const auto before = RecordOf(e);
  EXPECT_FALSE(MoveHandleGrip(e, {6, 3}, 0, editing::GripView{}, drag.feedback)) << "dropped on the insertion point";
  EXPECT_EQ(RecordOf(e), before);
}

TEST_F(TextGripMove, TextAlongACurveFollowsItsPath) {
  auto base = MakePolyline({{0, 0}, {40, 0}, {40, 30}});
  CCadElement text(2);
  text.SetCurveText("AB", 4.0, 0, CStileTesto{}, *base);
  ASSERT_EQ(text.GetType(), kTypeCurveText);
  const double width = text.GetTextData()->width;
  OneDrag drag;
  ASSERT_TRUE(MoveGrip(text, {40, 60}, 2, drag.feedback));
  const auto v = VerticesOf(text.GetCurve());
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[2].y, 60.0);
  EXPECT_EQ(text.GetTextString(), "AB");
  // Alignment 0 stretches the text over the whole path: 40 + 60 now instead of 40 + 30.
  EXPECT_NEAR(text.GetTextData()->width, 100.0, 1e-9);
  EXPECT_NE(text.GetTextData()->width, width);

  // The first segment's handle translates it; the text is laid out along the new path again.
  text.InvalidateCaches();
  ASSERT_TRUE(MoveHandleGrip(text, {20, -10}, 0, editing::GripView{}, drag.feedback));
  const auto moved = VerticesOf(text.GetCurve());
  EXPECT_EQ(moved[0].y, -10.0);
  EXPECT_EQ(moved[1].y, -10.0);
  EXPECT_NEAR(text.GetTextData()->width, 40 + 70, 1e-9);
}

}  // namespace
