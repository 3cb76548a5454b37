// Drawing element life cycle: every simple type built, copied deep and independent, reset and
// destroyed with the kernel's live-record counters back where they started; payloads refused
// for the wrong type; attachments of the upper libraries cloned and freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "ElementFakes.h"
#include "drawing/element/CadElement.h"
#include "kernel/Transform.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// Builds elements from kernel curves and payload records, copies them, then changes or resets one
// side and checks the other. MakeGeometry supplies the curve, display curve and payload for a type
// code, and the tests move these into an element. Leaks are found by comparison: a PoolSnapshot
// reads the kernel's live counters as it is constructed, and ExpectPoolsAt takes a second one to
// set against it. The first snapshot must therefore exist before any curve is made, and the
// comparison must wait until nothing made since still holds one. Fakes for the polymorphic
// attachments count their own live instances in FakeCounters.
struct PoolSnapshot {
  long curves = g_vessaCurvePool.live.load();
  long lines = g_vessaLinePool.live.load();
  long arcs = g_vessaArcPool.live.load();
};

// Compares with the start rather than with zero, so records already alive when the test began do
// not matter. EXPECT rather than ASSERT lets all three counters be reported in one run.
void ExpectPoolsAt(const PoolSnapshot& start) {
  const PoolSnapshot now;
  EXPECT_EQ(now.curves, start.curves);
  EXPECT_EQ(now.lines, start.lines);
  EXPECT_EQ(now.arcs, start.arcs);
}

// Owns the parts until a test moves them into an element, so one Geometry serves one SetGeometry
// call. A type without a display curve or payload leaves that member as default constructed.
struct Geometry {
  VessaCurvePtr curve;
  VessaCurvePtr display;
  ElementPayload payload;
};

CPointList Points(std::initializer_list<VessaPoint> pts) {
  CPointList list;
  for (const auto& p : pts) list.AddXY(p.x, p.y, 1);
  return list;
}

// Curve, display curve (types 2, 3, 7, 8, 9) and payload of a small element of each simple type.
Geometry MakeGeometry(int type) {
  Geometry g;
  // The count passed along with this array picks the shape: 3 stops at (4, 3), 4 stops at (0, 3)
  // and stays open, 5 takes in the repeated (0, 0) and ends where it began.
  const VessaPoint square[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
  // An unbounded type is defined by a curve one unit long, while what it displays is a separate,
  // much longer line.
  auto longLine = [] { return VessaCurvePtr(VessaCurveNewLine({-1000, 0}, {1000, 0})); };
  switch (type) {
    case kTypeLine:
      g.curve.reset(VessaCurveNewLine({0, 0}, {10, 0}));
      break;
    case kTypeConstructionLine:
    case kTypeRay:
      g.curve.reset(VessaCurveNewLine({0, 0}, {1, 0}));
      g.display = longLine();
      break;
    case kTypeArc:
      g.curve.reset(VessaCurveNewPathAtPoint({1, 0}));
      VessaCurvePathArcTo(g.curve.get(), {0, 1}, {-1, 0});
      break;
    case kTypeCircle:
      g.curve.reset(VessaCurveNewCircle({2, 2}, 5));
      break;
    case kTypePolyline:
      g.curve.reset(VessaCurveNewPathFromVertices(square, 4));
      break;
    case kTypeSpline: {
      // A cubic B-spline of four control points (w = 1) on clamped knots.
      g.curve.reset(VessaCurveNewSpline(4, 4, 2));
      // A null curve is passed on to the caller, where ASSERT_NE names the failing type, instead
      // of being dereferenced here.
      if (g.curve) {
        // Three doubles per control point, in the order x, y, w: (0, 0), (1, 2), (3, 1) and (4,
        // 0). They go straight into the curve's own array before the spline is finished.
        const double control[] = {0, 0, 1, 1, 2, 1, 3, 1, 1, 4, 0, 1};
        std::copy(std::begin(control), std::end(control), VessaCurveSpline(g.curve.get())->points);
        VessaCurveFinishSpline(g.curve.get());
      }
      g.display.reset(VessaCurveNewPathFromVertices(square, 4));
      CSplineData s;
      // Three fit points beside four control points: the payload is a record of its own, and the
      // independence test below expects exactly these values back.
      s.points = Points({{0, 0}, {1, 2}, {3, 1}});
      s.hasTangents = 1;
      s.startTangent = {1, 0};
      s.endTangent = {0, -1};
      g.payload = std::move(s);
      break;
    }
    case kTypeEllipse:
      g.curve.reset(VessaCurveNewEllipse({0, 0}, 4, 2, 0.3));
      g.display.reset(VessaCurveNewPathFromVertices(square, 5));
      break;
    case kTypeEllipticalArc:
      g.curve.reset(VessaCurveNewEllipse({0, 0}, 4, 2, 0.3));
      g.display.reset(VessaCurveNewPathFromVertices(square, 3));
      g.payload = CEllipticalArcData{0.5, 2.0};
      break;
    case kTypePoint: {
      // A point is carried by a circle of radius 0 whose centre is its position.
      g.curve.reset(VessaCurveNewCircle({3, 4}, 0));
      CPointData p;
      p.kind = 1;
      p.style = 3;
      p.scale = 2.5;
      p.symbolName = "Bolt";
      p.value = 7.25;
      g.payload = std::move(p);
      break;
    }
    case kTypeSmartShape: {
      g.curve.reset(VessaCurveNewPathFromVertices(square, 5));
      CSmartShapeData s;
      // The payload lists the four corners once, whereas the curve above needs the first corner
      // repeated as a fifth vertex to come back to its start.
      s.points = Points({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
      s.shapeKind = 2;
      s.radiusA = {0.1, 0.2, 0.3, 0.4};
      s.radiusB = {0.5, 0.6, 0.7, 0.8};
      s.showHandles = 0;
      g.payload = std::move(s);
      break;
    }
  }
  return g;
}

// The parameter is the element type code, held as int and narrowed to std::int16_t at each
// SetGeometry call.
class SimpleTypeTest : public testing::TestWithParam<int> {};

TEST_P(SimpleTypeTest, CopyIsDeepAndEverythingIsFreed) {
  const int type = GetParam();
  const PoolSnapshot start;
  {
    auto source = std::make_unique<CCadElement>(11);
    Geometry g = MakeGeometry(type);
    ASSERT_NE(g.curve, nullptr) << "kernel constructor for type " << type;
    // Must be read before SetDisplayCurve takes the pointer below; afterwards g.display is null
    // for every type.
    const bool hasDisplay = g.display != nullptr;
    ASSERT_TRUE(source->SetGeometry(static_cast<std::int16_t>(type), std::move(g.curve), std::move(g.payload)));
    source->SetDisplayCurve(std::move(g.display));
    source->SetColor(3);
    source->SetLayer(2);

    CCadElement copy(22);
    copy.Copy(*source);
    // The id is not copied: the copy stays 22 although its source is 11, while type, colour and
    // layer follow the source.
    EXPECT_EQ(copy.GetId(), 22);
    EXPECT_EQ(copy.GetType(), type);
    EXPECT_EQ(copy.GetColor(), 3);
    EXPECT_EQ(copy.GetLayer(), 2);
    ASSERT_NE(copy.GetCurve(), nullptr);
    EXPECT_NE(copy.GetCurve(), source->GetCurve());
    // Two separate curve records could still share one geometry record, so the inner pointer is
    // compared as well.
    EXPECT_NE(copy.GetCurve()->geometry, source->GetCurve()->geometry);
    EXPECT_EQ(copy.GetDisplayCurve() != nullptr, hasDisplay);
    if (hasDisplay) {
      EXPECT_NE(copy.GetDisplayCurve(), source->GetDisplayCurve());
    }
    // An equal index only shows that the same kind of payload is held. Its contents are compared
    // in CopiedPayloadsAreIndependent.
    EXPECT_EQ(copy.GetData().index(), source->GetData().index());

    // Moving the source's curve leaves the copy where it was.
    VessaPoint before{}, after{};
    ASSERT_TRUE(VessaCurveStartPoint(copy.GetCurve(), before));
    VessaCurveTranslate(source->GetCurve(), {100, 50});
    ASSERT_TRUE(VessaCurveStartPoint(copy.GetCurve(), after));
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);

    // Destroying the source leaves a usable copy.
    source.reset();
    EXPECT_TRUE(VessaCurveStartPoint(copy.GetCurve(), after));
    EXPECT_EQ(before.x, after.x);

    copy.Reset(false, false);
    EXPECT_EQ(copy.GetType(), kTypeNone);
    EXPECT_EQ(copy.GetCurve(), nullptr);
    EXPECT_EQ(copy.GetDisplayCurve(), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(copy.GetData()));
    // The source is already destroyed and the copy is reset but still alive, so Reset itself must
    // have released the copy's records.
    ExpectPoolsAt(start);

    // A destroyed element frees what it holds.
    CCadElement last(1);
    Geometry again = MakeGeometry(type);
    last.SetGeometry(static_cast<std::int16_t>(type), std::move(again.curve), std::move(again.payload));
    last.SetDisplayCurve(std::move(again.display));
  }
  // The element named last went out of scope without a Reset, so its destructor has to have
  // brought the counters back.
  ExpectPoolsAt(start);
}

// testing::Range leaves out its end, so codes 1 to 11 run. A code without a case in MakeGeometry
// yields a null curve and stops at the first ASSERT_NE.
INSTANTIATE_TEST_SUITE_P(Types, SimpleTypeTest, testing::Range(1, 12));

TEST(CadElementPayload, CopiedPayloadsAreIndependent) {
  CCadElement spline(1);
  Geometry g = MakeGeometry(kTypeSpline);
  spline.SetGeometry(kTypeSpline, std::move(g.curve), std::move(g.payload));
  CCadElement copy(2);
  copy.Copy(spline);
  // The source now has four fit points and a start tangent x of 42; the copy must still show 3 and
  // 1.
  spline.GetSplineData()->points.AddXY(9, 9, 1);
  spline.GetSplineData()->startTangent.x = 42;
  const CSplineData* c = copy.GetSplineData();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->points.GetSize(), 3);
  EXPECT_EQ(c->hasTangents, 1);
  EXPECT_EQ(c->startTangent.x, 1);
  EXPECT_EQ(c->endTangent.y, -1);

  CCadElement shape(3);
  Geometry s = MakeGeometry(kTypeSmartShape);
  shape.SetGeometry(kTypeSmartShape, std::move(s.curve), std::move(s.payload));
  CCadElement shapeCopy(4);
  shapeCopy.Copy(shape);
  // Changes the last of the four values, 0.8 in MakeGeometry, so a radius array shared with the
  // copy would show up as 0 there.
  shape.GetSmartShapeData()->radiusB[3] = 0;
  const CSmartShapeData* sc = shapeCopy.GetSmartShapeData();
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(sc->radiusB[3], 0.8);
  EXPECT_EQ(sc->shapeKind, 2);
  EXPECT_EQ(sc->showHandles, 0);
  EXPECT_EQ(sc->points.GetSize(), 4);

  CCadElement point(5);
  Geometry p = MakeGeometry(kTypePoint);
  point.SetGeometry(kTypePoint, std::move(p.curve), std::move(p.payload));
  CCadElement pointCopy(6);
  pointCopy.Copy(point);
  point.GetPointData()->symbolName = "changed";
  EXPECT_EQ(pointCopy.GetPointSymbolName(), "Bolt");
  EXPECT_EQ(pointCopy.GetPointKind(), 1);
  EXPECT_EQ(pointCopy.GetPointStyle(), 3);
  EXPECT_EQ(pointCopy.GetPointScale(), 2.5);
  EXPECT_EQ(pointCopy.GetPointData()->value, 7.25);
}

// A refused SetGeometry has to leave the element's type and curve as they were. The counts taken
// after the scope cover the rejected curves and payloads too.
TEST(CadElementPayload, PayloadOfAnotherTypeIsRefused) {
  FakeCounters counters;
  const PoolSnapshot start;
  {
    CCadElement e(1);
    Geometry line = MakeGeometry(kTypeLine);
    ASSERT_TRUE(e.SetGeometry(kTypeLine, std::move(line.curve), {}));
    // Compared by address, so even an equal curve rebuilt in its place would fail.
    const VessaCurve* kept = e.GetCurve();
    struct Case {
      std::int16_t type;
      ElementPayload payload;
    };
    std::vector<Case> cases;
    // Three kinds of refusal follow: a record belonging to another type, a dimension payload whose
    // own code differs from the type asked for, and type codes that are refused even with an empty
    // payload.
    cases.push_back({kTypeSpline, CPointData{}});
    cases.push_back({kTypePoint, CEllipticalArcData{}});
    cases.push_back({kTypeLine, CSplineData{}});
    cases.push_back({kTypeDimLinear, std::make_unique<FakeDimension>(kTypeDimRadial, counters)});
    cases.push_back({kTypeSmartShape, std::make_unique<FakeDimension>(kTypeDimLinear, counters)});
    cases.push_back({24, {}});
    cases.push_back({kTypeNone, {}});
    cases.push_back({29, {}});
    for (auto& c : cases) {
      EXPECT_FALSE(e.SetGeometry(c.type, VessaCurvePtr(VessaCurveNewLine({0, 0}, {1, 1})), std::move(c.payload)))
          << c.type;
      EXPECT_EQ(e.GetType(), kTypeLine);
      EXPECT_EQ(e.GetCurve(), kept);
    }
    // Typed getters never hand out a record for another type code.
    EXPECT_EQ(e.GetSplineData(), nullptr);
    EXPECT_EQ(e.GetPointData(), nullptr);
    // Getters that return a value instead of a pointer answer with a default, scale 1.0 and an
    // empty name, when the element is not a point.
    EXPECT_EQ(e.GetPointScale(), 1.0);
    EXPECT_EQ(e.GetPointSymbolName(), "");
    EXPECT_EQ(e.GetDimensionData(), nullptr);
  }
  EXPECT_EQ(counters.live, 0);
  ExpectPoolsAt(start);
}

TEST(CadElementPayload, TypesWithoutABuiltPayloadCarryNone) {
  // These codes are accepted with an empty payload, and Copy must carry the type over even though
  // there is no record to clone.
  for (int type : {12, 13, 14, 15, 16, 25, 26, 27, 28}) {
    CCadElement e(1);
    ASSERT_TRUE(e.SetGeometry(static_cast<std::int16_t>(type), VessaCurvePtr(VessaCurveNewLine({0, 0}, {1, 0})), {}));
    CCadElement copy(2);
    copy.Copy(e);
    EXPECT_EQ(copy.GetType(), type);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(copy.GetData()));
  }
}

TEST(CadElementAttachments, DimensionPayloadIsClonedForwardedAndFreed) {
  FakeCounters counters;
  {
    CCadElement dim(1);
    ASSERT_TRUE(dim.SetGeometry(kTypeDimAngular, VessaCurvePtr(VessaCurveNewLine({0, 0}, {1, 0})),
                                std::make_unique<FakeDimension>(kTypeDimAngular, counters, 5)));
    EXPECT_EQ(counters.live, 1);
    CCadElement copy(2);
    copy.Copy(dim);
    EXPECT_EQ(counters.live, 2);
    // The getter returns the base type. The cast shows that the clone kept its concrete class, and
    // the value 5 that it kept its state.
    auto* copied = dynamic_cast<FakeDimension*>(copy.GetDimensionData());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, dim.GetDimensionData());
    EXPECT_EQ(copied->value, 5);

    // Earlier steps may have raised this counter already, so only its growth across SetColor is
    // checked.
    const int before = counters.freeDisplayData;
    dim.SetColor(300);
    // Colour 300 is not stored as given: it becomes 7, and the payload's parts receive the
    // replaced value, not 300.
    EXPECT_EQ(dim.GetColor(), 7);
    EXPECT_EQ(counters.lastPartsColour, 7);
    EXPECT_GT(counters.freeDisplayData, before);

    dim.Reset(false, false);
    // The copy's clone is the one left, and it goes when the scope ends.
    EXPECT_EQ(counters.live, 1);
  }
  EXPECT_EQ(counters.live, 0);
}

TEST(CadElementAttachments, MachiningIsMadeByTheHookClonedAndFreed) {
  // Static so that the hook's lambda can use it with an empty capture list. A static keeps its
  // values between runs of the test, hence the assignment that clears it.
  static FakeCounters counters;
  counters = {};
  CCadElement e(1);
  // With false the call only looks; with true it creates on demand, and without a hook even that
  // gives null.
  EXPECT_EQ(e.GetMachining(false), nullptr);
  SetNewElementMachiningHook(nullptr);
  EXPECT_EQ(e.GetMachining(true), nullptr);
  SetNewElementMachiningHook(
      []() -> std::unique_ptr<ElementMachining> { return std::make_unique<FakeMachining>(counters); });
  ElementMachining* m = e.GetMachining(true);
  ASSERT_NE(m, nullptr);
  // A second request returns the existing object and does not run the hook again.
  EXPECT_EQ(e.GetMachining(true), m);
  // With the hook cleared, the copy's machining below can only come from cloning. It also keeps
  // the hook from staying set after this test.
  SetNewElementMachiningHook(nullptr);

  {
    CCadElement copy(2);
    copy.Copy(e);
    EXPECT_EQ(counters.live, 2);
    EXPECT_NE(copy.GetMachining(false), m);
  }
  EXPECT_EQ(counters.live, 1);
  e.InvalidateCaches();
  // The copy is gone by now, so the single call counted is the one made on this element's own
  // machining.
  EXPECT_EQ(counters.resetBridgeFlags, 1);
  e.Reset(false, false);
  EXPECT_EQ(counters.live, 0);
  EXPECT_EQ(e.GetMachining(false), nullptr);
}

TEST(CadElementAttachments, DisplayListIsClonedAndDroppedByColourChange) {
  FakeCounters counters;
  CCadElement e(1);
  e.SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {1, 0})), {});
  e.SetDisplayList(std::make_unique<FakeDisplayList>(counters));
  CCadElement copy(2);
  copy.Copy(e);
  EXPECT_EQ(counters.live, 2);
  EXPECT_NE(copy.GetDisplayList(), e.GetDisplayList());
  // A colour change drops the display list of this element alone: live goes from 2 to 1, and the
  // survivor belongs to the copy.
  e.SetColor(4);
  EXPECT_EQ(e.GetDisplayList(), nullptr);
  EXPECT_EQ(counters.live, 1);
  copy.Reset(false, false);
  EXPECT_EQ(counters.live, 0);
}

}  // namespace
