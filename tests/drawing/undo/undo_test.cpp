// Undo and redo: every step kind played backwards and forwards gives back the same ids, erase
// marks, attributes and geometry; the stack's base step, capacity and names; steps that cannot
// restore their state are refused and leave everything as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "../ContainerTestSupport.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/undo/UndoDisegno.h"

namespace {

struct ElementState {
  std::int32_t id;
  std::int16_t type, erased, layer, colour;
  double x0, y0, x1, y1;
};

std::vector<ElementState> State(CVessaCurves& c) {
  std::vector<ElementState> out;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement* e = c.GetAt(i);
    ElementState s{e->GetId(), e->GetType(), e->GetErased(), e->GetLayer(), e->GetColor(), 0, 0, 0, 0};
    e->GetEndPointXY(0, s.x0, s.y0);
    e->GetEndPointXY(1, s.x1, s.y1);
    out.push_back(s);
  }
  return out;
}

void ExpectSameState(const std::vector<ElementState>& a, const std::vector<ElementState>& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << what << ", element " << i);
    EXPECT_EQ(a[i].id, b[i].id);
    EXPECT_EQ(a[i].type, b[i].type);
    // Undo marks revived elements with the negated step number: live all the same.
    EXPECT_EQ(a[i].erased > 0, b[i].erased > 0);
    EXPECT_EQ(a[i].layer, b[i].layer);
    EXPECT_EQ(a[i].colour, b[i].colour);
    EXPECT_NEAR(a[i].x0, b[i].x0, 1e-9);
    EXPECT_NEAR(a[i].y0, b[i].y0, 1e-9);
    EXPECT_NEAR(a[i].x1, b[i].x1, 1e-9);
    EXPECT_NEAR(a[i].y1, b[i].y1, 1e-9);
  }
}

// A drawing's undo machinery as the drawing object drives it: the stack, its current recorder
// and a container bound with a suspended base step.
class UndoFixture : public ::testing::Test {
 public:
  void SetUp() override {
    for (int i = 0; i < 30; ++i) ctest::AddLine(c, i, 0, i + 0.5, 10 + i);
    current = std::make_unique<CUndoDisegno>();
    current->SetSuspended(true);
    current->SetFirstId(c.GetLastId());
    current = stack.PushStep(c, std::move(current), nullptr);
    current->SetFirstId(c.GetLastId());
  }
  void Begin(std::int32_t kind) {
    current->SetKind(kind);
    current->SetFirstId(c.GetLastId());
  }
  void End(const std::string& name = "step") {
    current = stack.PushStep(c, std::move(current), nullptr);
    stack.SetCurrentName(name);
    current->SetFirstId(c.GetLastId());
  }
  UndoOutcome Undo() {
    const UndoOutcome o = stack.PopUndo(c, nullptr);
    current->SetFirstId(c.GetLastId());
    return o;
  }
  UndoOutcome Redo() {
    const UndoOutcome o = stack.PopRedo(c, nullptr);
    current->SetFirstId(c.GetLastId());
    return o;
  }

  CVessaCurves c;
  CPilaUndo stack;
  std::unique_ptr<CUndoDisegno> current;
  std::int16_t eraseNumber = 0;
};

using Command = std::function<void(UndoFixture&)>;
struct KindCase {
  const char* name;
  Command run;
};

const CPunto2D kPivot{3, 4};

std::vector<KindCase> KindCases() {
  return {
      {"move",
       [](UndoFixture& f) {
         f.Begin(kUndoMove);
         for (int id : {2, 5, 9}) {
           MoveElement(*f.c.FindById(id), 7, -3);
           f.current->AddElementId(id);
         }
         f.current->SetMove(7, -3);
       }},
      {"rotate",
       [](UndoFixture& f) {
         f.Begin(kUndoRotate);
         for (int id : {1, 4}) {
           RotateElement(*f.c.FindById(id), kPivot, 0.7);
           f.current->AddElementId(id);
         }
         f.current->SetRotation(kPivot, 0.7);
       }},
      {"scale",
       [](UndoFixture& f) {
         f.Begin(kUndoScale);
         for (int id : {3, 30}) {
           ScaleElement(*f.c.FindById(id), kPivot, 2.5);
           f.current->AddElementId(id);
         }
         f.current->SetScale(kPivot, 2.5);
       }},
      {"mirror",
       [](UndoFixture& f) {
         const CPunto2D p2{10, -2};
         f.Begin(kUndoMirror);
         for (int id : {6, 7}) {
           MirrorElement(*f.c.FindById(id), kPivot, p2);
           f.current->AddElementId(id);
         }
         f.current->SetMirror(kPivot, p2);
       }},
      {"move all",
       [](UndoFixture& f) {
         f.Begin(kUndoMoveAll);
         f.c.TranslateAll(-4, 11);
         f.current->SetMove(-4, 11);
       }},
      {"erase",
       [](UndoFixture& f) {
         f.Begin(kUndoErase);
         f.current->SetEraseNumber(++f.eraseNumber);
         for (int id : {8, 12, 13}) f.c.EraseById(id, f.eraseNumber, f.current->ReErasedIds());
       }},
      {"change in place",
       [](UndoFixture& f) {
         f.Begin(kUndoChange);
         for (int id : {10, 11, 10}) {  // 10 twice: its first record is the state before the step
           CCadElement* e = f.c.FindById(id);
           f.current->RecordElement(*e, 3);
           e->SetColor(static_cast<std::int16_t>(e->GetColor() + 3));
           e->SetLayer(2);
           MoveElement(*e, 1, 1);
         }
       }},
      {"change with new erase number",
       [](UndoFixture& f) {
         f.Begin(kUndoChangeErase);
         f.current->SetEraseNumber(++f.eraseNumber);
         CCadElement* e = f.c.FindById(20);
         f.current->RecordElement(*e, 1);
         ScaleElement(*e, kPivot, 0.5);
         ctest::AddLine(f.c, 100, 100, 200, 200);  // added by the step
       }},
      {"new elements",
       [](UndoFixture& f) {
         f.Begin(kUndoGeneric);
         ctest::AddLine(f.c, -1, -1, -5, -5);
         ctest::AddLine(f.c, -2, -2, -6, -6);
       }},
  };
}

TEST_F(UndoFixture, EveryStepKindUndoesAndRedoesToTheSameIdsAndGeometry) {
  for (const KindCase& k : KindCases()) {
    SCOPED_TRACE(k.name);
    const auto before = State(c);
    k.run(*this);
    End(k.name);
    const auto after = State(c);
    ASSERT_TRUE(stack.CanUndo());
    EXPECT_EQ(stack.GetUndoName(), k.name);
    ASSERT_EQ(Undo(), UndoOutcome::kDone);
    ExpectSameState(State(c), before, "after undo");
    ASSERT_TRUE(stack.CanRedo());
    EXPECT_EQ(stack.GetRedoName(), k.name);
    ASSERT_EQ(Redo(), UndoOutcome::kDone);
    ExpectSameState(State(c), after, "after redo");
    // Once more, so the snapshots written by the first undo are the ones replayed.
    ASSERT_EQ(Undo(), UndoOutcome::kDone);
    ExpectSameState(State(c), before, "after second undo");
    ASSERT_EQ(Redo(), UndoOutcome::kDone);
    ExpectSameState(State(c), after, "after second redo");
  }
}

TEST_F(UndoFixture, AStackOfStepsUndoesBackToTheStartThroughCompressedSnapshots) {
  std::vector<std::vector<ElementState>> states{State(c)};
  const auto cases = KindCases();
  for (const KindCase& k : cases) {
    k.run(*this);
    End(k.name);
    states.push_back(State(c));
  }
  // Older steps compressed their slots: those holding more than 1000 bytes are compressed now.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    SCOPED_TRACE(cases[i - 1].name);
    ASSERT_EQ(Undo(), UndoOutcome::kDone);
    ExpectSameState(State(c), states[i - 1], "undo");
  }
  EXPECT_FALSE(stack.CanUndo());
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_EQ(Redo(), UndoOutcome::kDone);
    ExpectSameState(State(c), states[i], "redo");
  }
}

TEST_F(UndoFixture, UndoOfNewElementsRemovesThemAndRedoKeepsTheirIds) {
  Begin(kUndoGeneric);
  ctest::AddLine(c, 0, 0, 1, 1);
  ctest::AddLine(c, 0, 0, 2, 2);
  End();
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  EXPECT_EQ(c.GetSize(), 30);
  EXPECT_EQ(c.FindById(31), nullptr);
  ASSERT_EQ(Redo(), UndoOutcome::kDone);
  ASSERT_NE(c.FindById(31), nullptr);
  ASSERT_NE(c.FindById(32), nullptr);
  EXPECT_EQ(c.NewElement()->GetId(), 33);
}

// A command may remove some of the elements it has just drawn before it ends, the first one
// among them. Redo must still bring back every one that was there when the step was pushed.
TEST_F(UndoFixture, RedoBringsBackTheAddedElementsThatOutlivedTheCommand) {
  struct Case {
    std::int32_t kind;
    std::vector<std::int32_t> removed;  // 1, 2, 3: the step's first, second, third new element
  };
  for (const Case& k :
       {Case{kUndoGeneric, {1}}, Case{kUndoGeneric, {1, 2}}, Case{kUndoGeneric, {2}}, Case{kUndoChangeErase, {1}}}) {
    SCOPED_TRACE(::testing::Message() << "kind " << k.kind << ", first removed " << k.removed.front());
    Begin(k.kind);
    const std::int32_t base = c.GetLastId();
    for (int i = 1; i <= 3; ++i) ctest::AddLine(c, 0, 0, i, i);
    for (std::int32_t n : k.removed) c.RemoveById(base + n);
    const auto pushed = State(c);
    End();
    ASSERT_EQ(Undo(), UndoOutcome::kDone);
    EXPECT_EQ(c.GetSize(), 30);
    ASSERT_EQ(Redo(), UndoOutcome::kDone);
    ExpectSameState(State(c), pushed, "redo");
    // Back to the 30 lines for the next case.
    ASSERT_EQ(Undo(), UndoOutcome::kDone);
    EXPECT_EQ(c.GetSize(), 30);
  }
}

TEST_F(UndoFixture, EraseUndoMarksElementsLiveAgainAndRedoErasesWithTheSameNumber) {
  Begin(kUndoErase);
  current->SetEraseNumber(5);
  c.EraseById(3, 5, current->ReErasedIds());
  End();
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  EXPECT_EQ(c.FindById(3)->GetErased(), -5);
  ASSERT_EQ(Redo(), UndoOutcome::kDone);
  EXPECT_EQ(c.FindById(3)->GetErased(), 5);
}

TEST_F(UndoFixture, BaseStepIsNeverUndoneAndANewPushClearsRedo) {
  EXPECT_FALSE(stack.CanUndo());
  EXPECT_EQ(stack.GetUndoName(), "");
  EXPECT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kNothingToDo);
  KindCases()[0].run(*this);
  End();
  EXPECT_TRUE(stack.CanUndo());
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  EXPECT_FALSE(stack.CanUndo());
  EXPECT_TRUE(stack.CanRedo());
  KindCases()[1].run(*this);
  End();
  EXPECT_FALSE(stack.CanRedo());
  EXPECT_EQ(stack.GetRedoName(), "");
}

TEST_F(UndoFixture, CapacityKeepsTheNewestStepsAndLoweringItEmptiesBothLists) {
  EXPECT_EQ(stack.GetCapacity(), 10);  // as a document is built
  for (int i = 0; i < 12; ++i) {
    Begin(kUndoMoveAll);
    c.TranslateAll(1, 0);
    current->SetMove(1, 0);
    End();
  }
  EXPECT_EQ(stack.GetUndoCount(), 11);
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  stack.SetCapacity(5);
  EXPECT_EQ(stack.GetUndoCount(), 0);
  EXPECT_EQ(stack.GetRedoCount(), 0);
  // Raising it to the option's default keeps what is there and then holds 51 steps.
  stack.SetCapacity(CPilaUndo::kDefaultMaxNumUndo);
  for (int i = 0; i < 60; ++i) {
    Begin(kUndoMoveAll);
    current->SetMove(0, 0);
    End();
  }
  EXPECT_EQ(stack.GetUndoCount(), 51);
}

TEST_F(UndoFixture, FullSnapshotStepsRestoreThePreviousFullSnapshot) {
  Begin(kUndoGeneric);
  c.FindById(1)->SetColor(3);  // a change without new elements: the whole container is kept
  End();
  Begin(kUndoGeneric);
  const auto before = State(c);
  c.FindById(2)->SetColor(4);
  MoveElement(*c.FindById(2), 5, 5);
  End();
  ASSERT_TRUE(stack.GetNewestUndo()->IsFullSnapshot());
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  ExpectSameState(State(c), before, "restored");
}

// Mended: the state before a full-snapshot step over a step without one was never recorded. The
// undo used to move the step to the redo list and report success while changing nothing.
TEST_F(UndoFixture, FullSnapshotStepWithoutOneBelowIsRefused) {
  Begin(kUndoGeneric);
  c.FindById(1)->SetColor(3);
  End();
  const auto now = State(c);
  EXPECT_EQ(Undo(), UndoOutcome::kNoSnapshot);
  EXPECT_TRUE(IsRefused(UndoOutcome::kNoSnapshot));
  ExpectSameState(State(c), now, "unchanged");
  EXPECT_TRUE(stack.CanUndo());
  EXPECT_FALSE(stack.CanRedo());
}

// Mended: a change step whose element went away by other means cannot restore its state; it is
// refused (and stays refused) instead of being counted as undone.
TEST_F(UndoFixture, ChangeStepWithAMissingElementIsRefusedAndStaysInvalid) {
  Begin(kUndoChange);
  for (int id : {4, 5}) {
    current->RecordElement(*c.FindById(id), 2);
    MoveElement(*c.FindById(id), 1, 0);
  }
  End();
  c.RemoveById(5);
  const auto now = State(c);
  EXPECT_EQ(Undo(), UndoOutcome::kInvalidStep);
  ExpectSameState(State(c), now, "unchanged");
  EXPECT_FALSE(stack.GetNewestUndo()->IsValid());
  EXPECT_FALSE(stack.CanRedo());
  EXPECT_EQ(Undo(), UndoOutcome::kInvalidStep);
  EXPECT_EQ(Redo(), UndoOutcome::kNothingToDo);
}

TEST_F(UndoFixture, StepsOfTheSameElementRecordedTwiceComeBackToTheFirstState) {
  const auto before = State(c);
  KindCases()[6].run(*this);  // records element 10 twice
  End();
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  ExpectSameState(State(c), before, "first state");
}

struct RecordingServices : UndoServices {
  std::vector<std::string> trace;
  void AddTraceLine(const std::string& t) override { trace.push_back(t); }
};

TEST_F(UndoFixture, OnlyTheTwoNewestStepsKeepTheirSnapshotsUncompressed) {
  auto services = std::make_shared<RecordingServices>();
  SetUndoServices(services);
  for (int i = 0; i < 3; ++i) {
    Begin(kUndoGeneric);
    c.FindById(1)->SetColor(static_cast<std::int16_t>(i + 1));
    End();
  }
  SetUndoServices(nullptr);
  // Pushes 2 and 3 each compressed the step below the newest (the base step, then step 1).
  EXPECT_EQ(services->trace, (std::vector<std::string>{"COMPRIMI_UNDO", "COMPRIMI_UNDO"}));
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  EXPECT_EQ(c.FindById(1)->GetColor(), 1);
}

struct CountingStyle : UndoStyle {
  explicit CountingStyle(int* applied) : applied_(applied) {}
  std::unique_ptr<UndoStyle> Clone() const override { return std::make_unique<CountingStyle>(applied_); }
  void ApplyTo(CCadElement&) const override { ++*applied_; }
  int* applied_;
};

TEST_F(UndoFixture, AttributeStepRestoresOnlyTheChangedValues) {
  Begin(kUndoAttributes);
  int applied = 0;
  for (int id : {1, 2}) {
    CCadElement* e = c.FindById(id);
    auto r = std::make_unique<UndoAttributeRecord>();
    r->id = id;
    r->colour = e->GetColor();
    r->textStyle = std::make_unique<CountingStyle>(&applied);
    current->AddAttributeRecord(std::move(r));
    e->SetColor(5);
  }
  current->NewAttributes().colour = 5;
  End();
  ASSERT_EQ(Undo(), UndoOutcome::kDone);
  EXPECT_EQ(c.FindById(1)->GetColor(), -1);
  EXPECT_EQ(c.FindById(2)->GetColor(), -1);
  EXPECT_EQ(c.FindById(1)->GetLayer(), 0);
  EXPECT_EQ(applied, 2);
  ASSERT_EQ(Redo(), UndoOutcome::kDone);
  EXPECT_EQ(c.FindById(2)->GetColor(), 5);
}

struct FakeToolpaths : UndoToolpathList {
  std::int32_t value = 0;
  void Write(CFile& f) const override { WriteInt32(f, value); }
  int Read(CFile& f) override { return ReadInt32(f, value) ? 1 : 0; }
};

TEST_F(UndoFixture, ToolpathStepSwapsTheListBackAndForth) {
  FakeToolpaths list;
  list.value = 1;
  Begin(kUndoToolpaths);
  current->RecordToolpaths(list);
  list.value = 2;
  current = stack.PushStep(c, std::move(current), &list);
  ASSERT_EQ(stack.PopUndo(c, &list), UndoOutcome::kDone);
  EXPECT_EQ(list.value, 1);
  ASSERT_EQ(stack.PopRedo(c, &list), UndoOutcome::kDone);
  EXPECT_EQ(list.value, 2);
}

}  // namespace
