// The command record stack: a repeat of the newest state is not pushed, alternating states are,
// each push form fills its kind's fields, and a copy leaves the spare point out.
#include <gtest/gtest.h>

#include "commands/states/CommandStack.h"

namespace command_stack_test {

CPunto2D Point(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

TEST(CommandStack, StartingTheSameStateTwiceKeepsOneRecord) {
  CCommandStack stack;
  EXPECT_EQ(stack.PushPrompt(12, 62890, 0, Point(1, 2), Point(3, 4)), 0);
  // Same kind and state, another prompt, option and points.
  EXPECT_EQ(stack.PushPrompt(12, 62891, 7, Point(5, 6), Point(7, 8)), -1);
  ASSERT_EQ(stack.GetSize(), 1);
  EXPECT_EQ(stack.GetAt(0)->promptId, 62890);
  EXPECT_DOUBLE_EQ(stack.GetAt(0)->point1.x, 1.0);
}

TEST(CommandStack, AlternatingStatesOrKindsPushesEveryStart) {
  CCommandStack stack;
  const CPunto2D p;
  EXPECT_EQ(stack.PushPrompt(1, 100, 0, p, p), 0);
  EXPECT_EQ(stack.PushPrompt(2, 100, 0, p, p), 1);
  EXPECT_EQ(stack.PushPrompt(1, 100, 0, p, p), 2);
  EXPECT_EQ(stack.PushPrompt(2, 100, 0, p, p), 3);
  // The same state under another kind is another record.
  EXPECT_EQ(stack.PushPromptText(2, 100, 0, p, p, "x"), 4);
  EXPECT_EQ(stack.Push(2, "ready", 0, p, p), 5);
  EXPECT_EQ(stack.PushPromptFormat(2, 100, 0, p, p, 1, 2), 6);
  EXPECT_EQ(stack.GetSize(), 7);
  stack.Empty();
  EXPECT_EQ(stack.GetSize(), 0);
  EXPECT_EQ(stack.GetAt(0), nullptr);
  // After the command's end the same state pushes again.
  EXPECT_EQ(stack.PushPromptFormat(2, 100, 0, p, p, 1, 2), 0);
}

TEST(CommandStack, EachPushFormStoresItsKindAndFields) {
  CCommandStack stack;
  stack.Push(5, "Ready:", 3, Point(1, 1), Point(9, 9));
  stack.PushPrompt(6, 200, 4, Point(2, 2), Point(8, 8));
  stack.PushPromptFormat(7, 300, 5, Point(3, 3), Point(7, 7), 11, 22);
  stack.PushPromptText(8, 400, 6, Point(4, 4), Point(6, 6), "LAYER");
  ASSERT_EQ(stack.GetSize(), 4);

  const CCommandRecord& ready = *stack.GetAt(0);
  EXPECT_EQ(ready.kind, CCommandRecord::kReadyPrompt);
  EXPECT_EQ(ready.stateCode, 5);
  EXPECT_EQ(ready.promptText, "Ready:");
  EXPECT_EQ(ready.option, 3);
  EXPECT_DOUBLE_EQ(ready.point1.x, 1.0);
  EXPECT_DOUBLE_EQ(ready.point2.x, 0.0);  // taken, not stored
  EXPECT_EQ(ready.point2.flag, 1);

  const CCommandRecord& byId = *stack.GetAt(1);
  EXPECT_EQ(byId.kind, CCommandRecord::kPromptId);
  EXPECT_EQ(byId.promptId, 200);
  EXPECT_DOUBLE_EQ(byId.point2.y, 8.0);

  const CCommandRecord& format = *stack.GetAt(2);
  EXPECT_EQ(format.kind, CCommandRecord::kPromptFormat);
  EXPECT_EQ(format.value1, 11);
  EXPECT_EQ(format.value2, 22);

  const CCommandRecord& text = *stack.GetAt(3);
  EXPECT_EQ(text.kind, CCommandRecord::kPromptText);
  EXPECT_EQ(text.textArgument, "LAYER");
  EXPECT_EQ(text.option, 6);
  EXPECT_TRUE(text.promptText.empty());
}

TEST(CommandStack, ACopyLeavesTheSparePointAndSamenessLooksAtKindAndStateOnly) {
  CCommandRecord a;
  a.kind = CCommandRecord::kPromptText;
  a.stateCode = 9;
  a.textArgument = "t";
  a.sparePoint = Point(5, 5);
  a.sparePoint.flag = 0;
  a.point1 = Point(1, 2);
  CCommandRecord b;
  b.Copy(a);
  EXPECT_EQ(b.textArgument, "t");
  EXPECT_DOUBLE_EQ(b.point1.y, 2.0);
  EXPECT_DOUBLE_EQ(b.sparePoint.x, 0.0);
  EXPECT_EQ(b.sparePoint.flag, 1);
  CCommandRecord c;
  c.kind = CCommandRecord::kPromptText;
  c.stateCode = 9;
  EXPECT_TRUE(a.IsSame(c));
  c.stateCode = 10;
  EXPECT_FALSE(a.IsSame(c));
  // A fresh record has no kind.
  EXPECT_EQ(CCommandRecord().kind, -1);
}

}  // namespace command_stack_test
