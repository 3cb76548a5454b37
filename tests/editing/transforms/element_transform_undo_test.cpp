// Element transforms through the drawing's undo: each operation recorded as the commands record
// it, undone and redone, gives back the same ids, types, erase state and geometry, including a
// polyline split into pieces (the pieces go and the source comes back), and elements that a map
// changes in type or in points (kept as records, so undo and redo give back their exact bytes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "../AngleTestSupport.h"
#include "../GripTestSupport.h"
#include "../TransformTestSupport.h"
#include "drawing/element/ElementShapeArgs.h"
#include "drawing/undo/UndoDisegno.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"

namespace element_transform_undo_test {

struct State {
  std::int32_t id;
  std::int16_t type;
  bool erased;
  VessaPoint start, end;
};

std::vector<State> Snapshot(CVessaCurves& c) {
  std::vector<State> out;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement& e = *c.GetAt(i);
    State s{e.GetId(), e.GetType(), e.IsErased(), {0, 0}, {0, 0}};
    e.GetEndPoint(0, s.start);
    e.GetEndPoint(1, s.end);
    out.push_back(s);
  }
  return out;
}

void ExpectSame(const std::vector<State>& a, const std::vector<State>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "element " << i);
    EXPECT_EQ(a[i].id, b[i].id);
    EXPECT_EQ(a[i].type, b[i].type);
    EXPECT_EQ(a[i].erased, b[i].erased);
    EXPECT_TRUE(Near(a[i].start, b[i].start.x, b[i].start.y, 1e-7));
    EXPECT_TRUE(Near(a[i].end, b[i].end.x, b[i].end.y, 1e-7));
  }
}

// A line, an arc, a circle and a polyline with an arc, under a drawing's undo stack.
class TransformUndo : public TransformTest {
 public:
  void SetUp() override {
    TransformTest::SetUp();
    SetLine(*c.NewElement(), Pt(0, 0), Pt(10, 3), kTypeLine);
    SetArcCentreSweep(*c.NewElement(), Pt(5, 0), Pt(0, 0), kPi / 3);
    c.NewElement()->SetCircleCurve({2, 2}, 3);
    CCadElement& poly = *c.NewElement();
    StartPolyline(poly, 0, 0);
    poly.AddVertexXY(10, 0);
    poly.AddArcSegment({10, 5}, 5, -kPi / 2, kPi, 1, false);
    current = std::make_unique<CUndoDisegno>();
    current->SetSuspended(true);
    current->SetFirstId(c.GetLastId());
    current = stack.PushStep(c, std::move(current), nullptr);
    current->SetFirstId(c.GetLastId());
  }
  // The drawing goes before the fixture counts the curve records left alive.
  void TearDown() override {
    current.reset();
    c.RemoveAll();
    TransformTest::TearDown();
  }
  void Begin(std::int32_t kind) {
    current->SetKind(kind);
    current->SetFirstId(c.GetLastId());
  }
  void End() {
    current = stack.PushStep(c, std::move(current), nullptr);
    current->SetFirstId(c.GetLastId());
  }

  CVessaCurves c;
  CPilaUndo stack;
  std::unique_ptr<CUndoDisegno> current;
};

TEST_F(TransformUndo, EveryOperationUndoesAndRedoesToTheSameIdsAndGeometry) {
  const CPunto2D pivot = Pt(3, -2), other = Pt(7, 9);
  struct Step {
    const char* name;
    std::function<void(TransformUndo&)> run;
  };
  const std::vector<Step> steps = {
      {"move",
       [&](TransformUndo& f) {
         f.Begin(kUndoMove);
         for (int id : {1, 2, 3, 4}) Move(*f.c.FindById(id), 4, -1), f.current->AddElementId(id);
         f.current->SetMove(4, -1);
       }},
      {"rotate",
       [&](TransformUndo& f) {
         f.Begin(kUndoRotate);
         for (int id : {1, 2, 3, 4}) Rotate(*f.c.FindById(id), pivot, 0.8), f.current->AddElementId(id);
         f.current->SetRotation(pivot, 0.8);
       }},
      {"scale",
       [&](TransformUndo& f) {
         f.Begin(kUndoScale);
         for (int id : {1, 2, 3, 4}) Scale(*f.c.FindById(id), pivot, 2.5), f.current->AddElementId(id);
         f.current->SetScale(pivot, 2.5);
       }},
      {"mirror",
       [&](TransformUndo& f) {
         f.Begin(kUndoMirror);
         for (int id : {1, 2, 3, 4}) Mirror(*f.c.FindById(id), pivot, other), f.current->AddElementId(id);
         f.current->SetMirror(pivot, other);
       }},
      {"scale x y with a split",
       [&](TransformUndo& f) {
         f.Begin(kUndoChangeErase);
         f.current->SetEraseNumber(1);
         for (int id : {1, 2, 3, 4}) ScaleXY(*f.c.FindById(id), pivot, 2, 0.5, &f.c, f.current.get(), 1);
       }},
      {"transform with a split",
       [&](TransformUndo& f) {
         CMatrice2D m;
         m.RotateAbout(1, 1, 0.5);
         f.Begin(kUndoChangeErase);
         f.current->SetEraseNumber(2);
         for (int id : {1, 2, 3, 4}) Transform(*f.c.FindById(id), m, &f.c, f.current.get(), 2);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const auto before = Snapshot(c);
    step.run(*this);
    End();
    const auto after = Snapshot(c);
    ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
    current->SetFirstId(c.GetLastId());
    ExpectSame(Snapshot(c), before);
    ASSERT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kDone);
    current->SetFirstId(c.GetLastId());
    ExpectSame(Snapshot(c), after);
  }
}

TEST_F(TransformUndo, SplitThroughUndoErasesTheSourceWithTheStepsNumber) {
  Begin(kUndoChangeErase);
  current->SetEraseNumber(5);
  CCadElement& poly = *c.FindById(4);
  ScaleXY(poly, Pt(0, 0), 2, 1, &c, current.get(), 5);
  EXPECT_EQ(poly.GetErased(), 5);
  EXPECT_EQ(c.GetSize(), 6);
}

// The stored record of an element, as a document holds it.
std::string RecordOf(const CCadElement& e) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  e.Write(f);
  return {reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength())};
}

struct Made {
  const char* name;
  std::function<void(CCadElement&)> make;
};

// One element of every kind a uniform scale treats in its own way.
const std::vector<Made>& EveryKind() {
  static const std::vector<Made> kinds = {
      {"line", [](CCadElement& e) { SetLine(e, Pt(0, 0), Pt(10, 3), kTypeLine); }},
      {"arc", [](CCadElement& e) { SetArcCentreSweep(e, Pt(5, 0), Pt(0, 0), kPi / 3); }},
      {"circle",
       [](CCadElement& e) {
         e.SetCircleCurve({2, 2}, 3);
       }},
      {"polyline with an arc",
       [](CCadElement& e) {
         StartPolyline(e, 0, 0);
         e.AddVertexXY(10, 0);
         e.AddArcSegment({10, 5}, 5, -kPi / 2, kPi, 1, false);
       }},
      {"spline",
       [](CCadElement& e) {
         CPointList fit;
         for (const auto& [x, y] : {std::pair{0.0, 0.0}, {3.0, 4.0}, {6.0, 1.0}, {9.0, 5.0}}) fit.AddXY(x, y, 1);
         ASSERT_EQ(e.SetSplineFitPoints(&fit), 1);
       }},
      {"ellipse",
       [](CCadElement& e) {
         e.SetEllipse({1, 1}, 5, 2, 0.3);
       }},
      {"point",
       [](CCadElement& e) {
         e.SetPoint(PointArgs{{4, 4}, 0, 0, 1.0, "", 0});
       }},
      {"smart shape",
       [](CCadElement& e) {
         CSmartShapeData control;
         for (const auto& [x, y] : {std::pair{0.0, 10.0}, {20.0, 10.0}, {20.0, 0.0}, {0.0, 0.0}})
           control.points.AddXY(x, y, 1);
         control.radiusA = {2, 2, 2, 2};
         e.SetSmartShape(control);
       }},
      // The other types, as the element tables build them.
      {"construction line",
       [](CCadElement& e) {
         e.Copy(*MakeLine({0, 0}, {10, 0}, kTypeConstructionLine));
       }},
      {"ray",
       [](CCadElement& e) {
         e.Copy(*MakeLine({2, 2}, {4, 2}, kTypeRay));
       }},
      {"elliptical arc", [](CCadElement& e) { e.Copy(*MakeEllipseArc(0.5, 2)); }},
      {"symbol", [](CCadElement& e) { e.Copy(*MakePointAt(3, 4, true)); }},
      {"text", [](CCadElement& e) { e.Copy(*MakeTextAt(1, 2)); }},
      {"text 0.5 high",
       [](CCadElement& e) {
         e.Copy(*MakeTextAt(1, 2));
         Scale(e, Pt(1, 2), 0.1);
       }},
      {"region with a hole", [](CCadElement& e) { e.Copy(*MakeRegionWithHole()); }},
      {"rich-text box", [](CCadElement& e) { e.Copy(*MakeBox(false)); }},
      {"picture", [](CCadElement& e) { e.Copy(*MakeBox(true)); }},
  };
  return kinds;
}

const Made& KindNamed(const std::string& name) {
  for (const Made& m : EveryKind())
    if (m.name == name) return m;
  ADD_FAILURE() << "no kind " << name;
  return EveryKind().front();
}

// The element after an undo or a redo against the state it should have: the exact bytes when the
// step kept it as a record; else the same type and record length and the same box.
void ExpectRestored(CCadElement& e, const std::string& bytes, const CRettangolo& box, bool fromRecord) {
  const std::string now = RecordOf(e);
  if (fromRecord) {
    EXPECT_EQ(now, bytes);
    return;
  }
  ASSERT_EQ(now.size(), bytes.size());
  EXPECT_EQ(now.substr(4, 2), bytes.substr(4, 2)) << "type code";
  const CRettangolo r = e.GetExtents();
  // Relative to the box's size: a scale by 1e7 takes the coordinates to 1e9.
  const double tolerance =
      1e-7 * std::max({1.0, std::fabs(box.left), std::fabs(box.right), std::fabs(box.top), std::fabs(box.bottom)});
  EXPECT_NEAR(r.left, box.left, tolerance);
  EXPECT_NEAR(r.right, box.right, tolerance);
  EXPECT_NEAR(r.top, box.top, tolerance);
  EXPECT_NEAR(r.bottom, box.bottom, tolerance);
}

bool KeptAsRecord(const CUndoDisegno& step, std::int32_t id) {
  for (std::int32_t s : step.GetSnapshotIds())
    if (s == id) return true;
  return false;
}

// A new element of the kind, mapped by apply inside a step of the given kind, then undone and
// redone: each time it is back in the state it had (see ExpectRestored).
void ExpectStepRestores(TransformUndo& f, const Made& kind, std::int32_t step,
                        const std::function<void(CCadElement&, CUndoDisegno&)>& apply) {
  CCadElement& e = *f.c.NewElement();
  kind.make(e);
  const std::string before = RecordOf(e);
  const CRettangolo box = e.GetExtents();
  f.Begin(step);
  apply(e, *f.current);
  const bool asRecord = KeptAsRecord(*f.current, e.GetId());
  const std::string after = RecordOf(e);
  const CRettangolo boxAfter = e.GetExtents();
  f.End();
  ASSERT_EQ(f.stack.PopUndo(f.c, nullptr), UndoOutcome::kDone);
  ExpectRestored(e, before, box, asRecord);
  ASSERT_EQ(f.stack.PopRedo(f.c, nullptr), UndoOutcome::kDone);
  ExpectRestored(e, after, boxAfter, asRecord);
  f.current->SetFirstId(f.c.GetLastId());
}

// Turning or mirroring a smart shape makes it a polyline, which no map turns back into a shape:
// the step keeps its record, and undo and redo give back the exact bytes of both states. The
// line mapped in the same step still comes back through the map.
TEST_F(TransformUndo, ASmartShapeTurnedOrMirroredComesBackExactly) {
  const CPunto2D pivot = Pt(3, -2), other = Pt(7, 9);
  for (const std::int32_t kind : {kUndoRotate, kUndoMirror}) {
    SCOPED_TRACE(kind);
    CCadElement& shape = *c.NewElement();
    KindNamed("smart shape").make(shape);
    ASSERT_EQ(shape.GetType(), kTypeSmartShape);
    CCadElement& line = *c.FindById(1);
    const std::string shapeBefore = RecordOf(shape), lineBefore = RecordOf(line);
    const CRettangolo lineBox = line.GetExtents();
    Begin(kind);
    for (CCadElement* e : {&line, &shape}) {
      if (kind == kUndoRotate) Rotate(*e, pivot, 0.8, *current);
      if (kind == kUndoMirror) Mirror(*e, pivot, other, *current);
    }
    if (kind == kUndoRotate) current->SetRotation(pivot, 0.8);
    if (kind == kUndoMirror) current->SetMirror(pivot, other);
    EXPECT_EQ(shape.GetType(), kTypePolyline);
    EXPECT_TRUE(KeptAsRecord(*current, shape.GetId()));
    EXPECT_FALSE(KeptAsRecord(*current, line.GetId()));
    const std::string shapeAfter = RecordOf(shape), lineAfter = RecordOf(line);
    const CRettangolo lineBoxAfter = line.GetExtents();
    End();
    ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
    EXPECT_EQ(RecordOf(shape), shapeBefore);
    ExpectRestored(line, lineBefore, lineBox, false);
    ASSERT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kDone);
    EXPECT_EQ(RecordOf(shape), shapeAfter);
    ExpectRestored(line, lineAfter, lineBoxAfter, false);
    current->SetFirstId(c.GetLastId());
  }
}

// A small factor brings fit points together (they merge) or shrinks a curve to a point: those
// elements are kept as records. Every kind, undone and redone, is back in its state, at the
// smallest and the largest factors the undo can invert too.
TEST_F(TransformUndo, ScalesBySmallFactorsUndoAndRedoForEveryKind) {
  const CPunto2D base = Pt(3, -2);
  for (const double factor : {1e-3, 1e-6, kSmallestInvertibleScale, -kSmallestInvertibleScale, -1e-4, 1e3,
                              kLargestInvertibleScale, -kLargestInvertibleScale}) {
    for (const Made& kind : EveryKind()) {
      SCOPED_TRACE(testing::Message() << kind.name << " by " << factor);
      ExpectStepRestores(*this, kind, kUndoScale, [&](CCadElement& e, CUndoDisegno& step) {
        Scale(e, base, factor, step);
        step.SetScale(base, factor);
      });
    }
  }
}

// Every kind turned or mirrored inside a step, undone and redone, is back in its state: those the
// map changed in kind from their records, the others through the map.
TEST_F(TransformUndo, TurnsAndMirrorsUndoAndRedoForEveryKind) {
  const CPunto2D pivot = Pt(3, -2), other = Pt(7, 9);
  for (const std::int32_t step : {kUndoRotate, kUndoMirror}) {
    for (const Made& kind : EveryKind()) {
      SCOPED_TRACE(testing::Message() << kind.name << (step == kUndoRotate ? " turned" : " mirrored"));
      ExpectStepRestores(*this, kind, step, [&](CCadElement& e, CUndoDisegno& undo) {
        if (step == kUndoRotate) {
          Rotate(e, pivot, 2.2, undo);
          undo.SetRotation(pivot, 2.2);
        } else {
          Mirror(e, pivot, other, undo);
          undo.SetMirror(pivot, other);
        }
      });
    }
  }
}

// Scales the inverse scale cannot take back are kept as records, not listed for the map: fit
// points 5 mm apart that merge under 0.001 with a model tolerance of 0.02, a text 0.5 high that
// falls below the text zero and keeps its height, a picture and a smart shape brought below the
// least size they can have.
TEST_F(TransformUndo, ScalesThatLoseSizesOrPointsAreKeptAsRecords) {
  const std::pair<const char*, double> cases[] = {
      {"spline", 1e-3}, {"text 0.5 high", 1e-7}, {"picture", 1e-6}, {"smart shape", 1e-6}};
  for (const auto& [name, factor] : cases) {
    SCOPED_TRACE(testing::Message() << name << " by " << factor);
    CCadElement& e = *c.NewElement();
    KindNamed(name).make(e);
    Begin(kUndoScale);
    Scale(e, Pt(0, 0), factor, *current);
    EXPECT_TRUE(KeptAsRecord(*current, e.GetId()));
    EXPECT_TRUE(current->GetIds().empty());
    End();
  }
}

// Ordinary factors keep every kind to its id: the step maps it back rather than holding records.
TEST_F(TransformUndo, OrdinaryScalesListEveryKindForTheInverseMap) {
  for (const double factor : {2.5, 0.5, 1e3, -3.0, kLargestInvertibleScale}) {
    for (const Made& kind : EveryKind()) {
      SCOPED_TRACE(testing::Message() << kind.name << " by " << factor);
      CCadElement& e = *c.NewElement();
      kind.make(e);
      Begin(kUndoScale);
      Scale(e, Pt(3, -2), factor, *current);
      EXPECT_FALSE(KeptAsRecord(*current, e.GetId()));
      ASSERT_EQ(current->GetIds().size(), 1u);
      End();
    }
  }
}

// A factor the undo could not invert (or none at all) is refused: nothing changes and nothing is
// listed, so the undo that does nothing is right. Beyond the largest factor the inverse would be
// one of the refused small ones, so those are refused as well.
TEST_F(TransformUndo, FactorsTheUndoCannotInvertAreRefused) {
  for (const double factor :
       {1e-8, -1e-8, 0.0, kSmallestInvertibleScale / 2, kLargestInvertibleScale * 2, -1e8, 1e300}) {
    for (const Made& kind : EveryKind()) {
      SCOPED_TRACE(testing::Message() << kind.name << " by " << factor);
      CCadElement& e = *c.NewElement();
      kind.make(e);
      const std::string before = RecordOf(e);
      Scale(e, Pt(3, -2), factor);
      EXPECT_EQ(RecordOf(e), before);
      Begin(kUndoScale);
      Scale(e, Pt(3, -2), factor, *current);
      EXPECT_EQ(RecordOf(e), before);
      EXPECT_TRUE(current->GetIds().empty());
      EXPECT_TRUE(current->GetSnapshotIds().empty());
    }
  }
}

}  // namespace element_transform_undo_test
