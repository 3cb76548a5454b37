// The container's pick index answers exactly what a walk over every element answers: all hits
// under a point, after a fixed-seed random run of edits (adding, removing, moving, turning and
// scaling, new geometry, erasing and restoring, undo and redo, reading the drawing back, elements
// far away and elements larger than the grid's cells).
#include <gtest/gtest.h>

#include <random>

#include "../GripTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/picking/PickingSupport.h"
#include "editing/transforms/ElementTransform.h"

namespace {

// The index and the walk must be asked with the same distance, or their answers could differ
// without any fault in the index.
constexpr double kPick = 0.3;

// Every pickable element (drawn, when asked) the pick test hits, in list order: the walk's answer.
std::vector<std::int32_t> HitsByWalk(CVessaCurves& c, double x, double y, double distance, bool drawn) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement& e = *c.GetAt(i);
    // These conditions have to match the calls they are compared with: the drawn filter is on for
    // CollectHitsAt and off for PickAt.
    if ((!drawn || e.WasDrawn()) && editing::IsPickable(c, e) && HitTest(e, x, y, distance, false, nullptr, nullptr))
      ids.push_back(e.GetId());
  }
  return ids;
}

// Holds one container and one random generator, which the edits and the queries both draw from.
// Adding or removing a single draw therefore changes the rest of the run.
class PickIndexTest : public EditingTest {
 protected:
  // The container is a member and would outlive TearDown, so it is emptied here while the base
  // fixture's set-up is still in place.
  void TearDown() override {
    c.RemoveAll();
    EditingTest::TearDown();
  }

  // One element of a random kind near (x, y), drawn.
  void AddRandom(double x, double y) {
    std::unique_ptr<CCadElement> e;
    switch (random() % 8) {
      case 0:
        e = MakeLine({x, y}, {x + 3, y + 1});
        break;
      case 1:
        e = MakeArc({x + 2, y}, {x, y}, 2.0);
        break;
      case 2:
        e = std::make_unique<CCadElement>(1), e->SetCircleCurve({x, y}, 1.5);
        break;
      case 3:
        e = MakePolyline({{x, y}, {x + 2, y, 0.5}, {x + 2, y + 2}});
        break;
      case 4:
        e = MakePointAt(x, y, false);
        break;
      case 5:
        // A construction line runs on without end, so it can be hit far from (x, y) and cannot be
        // filed under a few nearby cells.
        e = MakeLine({x, y}, {x + 1, y + 1}, kTypeConstructionLine);
        break;
      case 6:
        // The shape takes no position, so repeated ones start at the same spot and a query there
        // can return several hits.
        e = MakeShape(0);
        break;
      default:
        e = MakeLine({x - 40, y}, {x + 40, y + 30});
        break;  // over many cells
    }
    // e is freed when this method returns, so the drawn flag has to be set on the container's
    // copy, found through the index AddCopy returns.
    CCadElement& added = *c.GetAt(c.AddCopy(*e, nullptr, CVessaCurves::kKeepLayer));
    added.SetDrawn(true);
  }
  double Coordinate() { return std::uniform_real_distribution<double>(0, 60)(random); }
  CCadElement* AnyElement() {
    // With an empty container the remainder below would divide by zero; callers have to handle the
    // null.
    if (c.GetSize() == 0) return nullptr;
    return c.GetAt(static_cast<int>(random() % static_cast<unsigned>(c.GetSize())));
  }

  // Query points on element starts, beside them and anywhere: the index must agree at each.
  void ExpectSameAsWalk(const char* after) {
    std::vector<VessaPoint> points;
    for (int k = 0; k < 40; ++k) {
      VessaPoint p{Coordinate(), Coordinate()};
      // For even k the random point is replaced by an element's start. Every third k is then
      // shifted by 0.25, still under kPick: k = 2 asks exactly on a start, k = 6 just beside one,
      // k = 1 anywhere.
      if (CCadElement* e = AnyElement(); e && k % 2 == 0) e->GetEndPoint(0, p);
      points.push_back({p.x + (k % 3 == 0 ? 0.25 : 0.0), p.y});
    }
    points.push_back({1e6, 1e6});
    for (const VessaPoint& p : points) {
      editing::HitsAt hits;
      CollectHitsAt(c, p.x, p.y, kPick, hits, false);
      // Comparing the vectors checks the order too: the index has to return hits in list order,
      // not in the order of its cells.
      ASSERT_EQ(hits.ids, HitsByWalk(c, p.x, p.y, kPick, true)) << "after " << after << " at " << p.x << ", " << p.y;
      const std::vector<std::int32_t> walk = HitsByWalk(c, p.x, p.y, kPick, false);
      const CCadElement* first = PickAt(c, p.x, p.y, kPick, false, nullptr, nullptr);
      // PickAt has to return the earliest hit in the list, undrawn elements included; -1 stands
      // for no hit on either side.
      ASSERT_EQ(first ? first->GetId() : -1, walk.empty() ? -1 : walk.front()) << "after " << after;
    }
  }

  CVessaCurves c;
  // The fixed seed makes a failure repeatable. How the distribution turns these numbers into
  // coordinates is up to the standard library, so another library may give another drawing.
  std::mt19937 random{20261218};
};

TEST_F(PickIndexTest, AnswersWhatTheWalkAnswersAfterEveryKindOfEdit) {
  for (int i = 0; i < 300; ++i) AddRandom(Coordinate(), Coordinate());
  ExpectSameAsWalk("the first elements");
  CPilaUndo stack;
  std::unique_ptr<CUndoDisegno> step = std::make_unique<CUndoDisegno>();
  step->SetSuspended(true);
  // The step is moved into the stack and the returned one takes its place. Without the
  // reassignment, step would be null at the next SetKind.
  step = stack.PushStep(c, std::move(step), nullptr);
  struct Edit {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Edit> edits = {
      {"an element added", [&] { AddRandom(Coordinate(), Coordinate()); }},
      {"an element removed",
       [&] {
         if (c.GetSize() > 0) c.RemoveAt(static_cast<int>(random() % c.GetSize()));
       }},
      {"an element moved",
       [&] {
         if (CCadElement* e = AnyElement()) Move(*e, Coordinate() - 30, Coordinate() - 30);
       }},
      {"an element moved far away",
       [&] {
         if (CCadElement* e = AnyElement()) Move(*e, 1e6, 1e6);
       }},
      {"an element turned",
       [&] {
         if (CCadElement* e = AnyElement()) Rotate(*e, At(30, 30), 1.1);
       }},
      {"an element scaled up",
       [&] {
         if (CCadElement* e = AnyElement()) Scale(*e, At(30, 30), 4.0);
       }},
      {"a line given new ends",
       [&] {
         CCadElement* e = AnyElement();
         // If another type is drawn, this round changes nothing and merely repeats the comparison.
         if (e && e->GetType() == kTypeLine)
           e->SetLineCurve({Coordinate(), Coordinate()}, {Coordinate(), Coordinate()});
       }},
      {"an element erased and another restored",
       [&] {
         std::list<std::int32_t> ids;
         if (CCadElement* e = AnyElement()) c.EraseById(e->GetId(), 3, ids);
         c.RestoreErased(3, ids);
         // This second erase uses 4 and is not restored here, so later rounds also run with erased
         // elements.
         if (CCadElement* e = AnyElement()) c.EraseById(e->GetId(), 4, ids);
       }},
      {"a recorded move undone and redone",
       [&] {
         CCadElement* e = AnyElement();
         if (!e) return;
         step->SetKind(kUndoMove);
         step->SetFirstId(c.GetLastId());
         Move(*e, 7, -5);
         step->AddElementId(e->GetId());
         // Must repeat the offset given to Move above, since this is what the step is told about
         // the change.
         step->SetMove(7, -5);
         step = stack.PushStep(c, std::move(step), nullptr);
         ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
         // Checked between undo and redo, because the main loop compares only after the whole
         // edit.
         ExpectSameAsWalk("the undo");
         ASSERT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kDone);
       }},
      {"recorded additions undone and redone",
       [&] {
         step->SetKind(kUndoGeneric);
         // Read before the two additions, so it marks where their ids begin.
         step->SetFirstId(c.GetLastId());
         AddRandom(Coordinate(), Coordinate());
         AddRandom(Coordinate(), Coordinate());
         step = stack.PushStep(c, std::move(step), nullptr);
         ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
         ExpectSameAsWalk("the additions undone");
         ASSERT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kDone);
         // Undrawn elements would drop out of both sides of the drawn-only comparison, which would
         // then prove nothing about them.
         for (int i = 0; i < c.GetSize(); ++i) c.GetAt(i)->SetDrawn(true);
       }},
      {"several selected elements removed",
       [&] {
         // The same element may be drawn twice, so a non-empty container loses between one and
         // four elements.
         for (int k = 0; k < 4; ++k)
           if (CCadElement* e = AnyElement()) e->Select(true, 0);
         c.RemoveSelected(true);
       }},
      {"an element taken out and put back at its place",
       [&] {
         CCadElement* e = AnyElement();
         if (!e) return;
         CCadElement kept(0);
         // The copy is taken first because e must not be used once RemoveById has run.
         kept.Copy(*e);
         c.RemoveById(e->GetId());
         ExpectSameAsWalk("the element taken out");
         c.GetAt(c.InsertCopySorted(kept))->SetDrawn(true);
       }},
      {"the drawing read back",
       [&] {
         CMioMemFile f;
         f.m_bDocumento = 1;
         ASSERT_EQ(c.WriteFile(f, false), 1);
         // Writing leaves the position at the end of the file, so reading needs it back at the
         // start.
         f.SeekToBegin();
         ASSERT_EQ(c.ReadFile(f, nullptr, true, false, false), 1);
         for (int i = 0; i < c.GetSize(); ++i) c.GetAt(i)->SetDrawn(true);
       }},
  };
  // With 13 kinds of edit, each comes up about nine times on average.
  for (int round = 0; round < 120; ++round) {
    const Edit& edit = edits[random() % edits.size()];
    edit.run();
    ExpectSameAsWalk(edit.name);
    // A failed ASSERT leaves only the lambda or helper it stands in, so the loop has to stop
    // itself.
    if (HasFatalFailure()) return;
  }
}

// Edits the index cannot follow by id (a copy appended with the id of its source, two elements
// exchanged, an element put first), each followed by ordinary edits: it still agrees.
TEST_F(PickIndexTest, AgreesWhenIdsStopRisingAlongTheArray) {
  struct Break {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Break> breaks = {
      {"a copy keeping its id", [&] { c.GetAt(c.AddCopyKeepId(*c.GetAt(3)))->SetDrawn(true); }},
      {"two elements exchanged", [&] { c.ExchangeElements(2, 40); }},
      {"an element put first",
       [&] {
         VessaPoint p{0, 0};
         // Read before InsertNewFirst, which shifts the element at 5 to 6.
         c.GetAt(5)->GetEndPoint(0, p);
         CCadElement& e = *c.InsertNewFirst();
         e.SetCircleCurve({p.x, p.y}, 1.0);
         e.SetDrawn(true);
       }},
  };
  for (const Break& b : breaks) {
    // Each break starts from a new drawing, so the disorder left by the previous one cannot affect
    // it.
    c.RemoveAll();
    for (int i = 0; i < 100; ++i) AddRandom(Coordinate(), Coordinate());
    // Querying before the break means the index has already given answers and must cope with the
    // change afterwards.
    ExpectSameAsWalk("the first elements");
    b.run();
    ExpectSameAsWalk(b.name);
    for (int k = 0; k < 10; ++k) {
      AddRandom(Coordinate(), Coordinate());
      c.RemoveAt(static_cast<int>(random() % c.GetSize()));
      if (CCadElement* e = AnyElement()) Move(*e, 2, 1);
      ExpectSameAsWalk(b.name);
      if (HasFatalFailure()) return;
    }
  }
}

// Changes made between two picks of a drawing larger than the change log holds: the index is
// built again and still agrees.
TEST_F(PickIndexTest, MoreChangesThanTheLogHoldsBuildTheIndexAgain) {
  for (int i = 0; i < 200; ++i) AddRandom(Coordinate(), Coordinate());
  ExpectSameAsWalk("the first elements");
  // No query runs in between, so the changes pile up. Spread over 200 elements, 10000 steps of
  // 0.001 shift each by about 0.05, well under kPick.
  for (int k = 0; k < 10000; ++k)
    if (CCadElement* e = AnyElement()) Move(*e, 0.001, 0);
  // This one move is large enough that an index still holding the old place would give a different
  // answer from the walk.
  Move(*c.GetAt(0), 1e5, 0);
  ExpectSameAsWalk("many moves");
}

}  // namespace
