// Element transforms and offsets given a NaN or an infinity: every element type under every
// transform keeps its stored record byte for byte and is not marked changed, and the offsets
// answer 0 without touching their container. A finite move of each type is the control that the
// record does show a change.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../GripTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/RecordFile.h"
#include "drawing/element/ElementTypeTable.h"
#include "editing/offsets/ElementOffset.h"
#include "editing/offsets/RegionOffset.h"
#include "editing/transforms/ElementTransform.h"
#include "platform/messages/Message.h"

namespace refusal_test {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The derived class is empty: set-up and tear-down come from EditingTest, and the new name only
// groups these tests in a suite of their own.
class TransformRefusal : public EditingTest {};

CPunto2D PointAt(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

// Writes the element into a memory file and copies the bytes out, so the result outlives the file
// and two states can be compared with plain vector equality. Comparing bytes also works where a
// stored coordinate is NaN, which would never equal itself as a double.
std::vector<std::uint8_t> RecordOf(const CCadElement& e) {
  CMemFile f;
  e.Write(f);
  return {f.Data(), f.Data() + f.GetLength()};
}

// Holds a maker rather than an element, so that each check starts from a fresh one and cannot
// inherit damage from the check before it.
struct NamedMaker {
  const char* name;
  ElementMaker make;
};

std::vector<NamedMaker> EveryType() {
  return {
      {"line",
       [] {
         return MakeLine({0, 0}, {10, 0});
       }},
      {"construction line",
       [] {
         return MakeLine({0, 0}, {10, 0}, kTypeConstructionLine);
       }},
      {"ray",
       [] {
         return MakeLine({2, 2}, {4, 2}, kTypeRay);
       }},
      {"arc",
       [] {
         return MakeArc({10, 0}, {0, 0}, 1.5);
       }},
      {"circle",
       [] {
         return MakeCircle({5, 5}, 2);
       }},
      {"polyline with an arc",
       [] {
         return MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
       }},
      {"spline", [] { return MakeSplineThrough(false); }},
      {"ellipse", [] { return MakeEllipseArc(0, 0); }},
      {"elliptical arc", [] { return MakeEllipseArc(0.5, 2); }},
      {"point", [] { return MakePointAt(3, 4, false); }},
      {"symbol", [] { return MakePointAt(3, 4, true); }},
      {"text", [] { return MakeTextAt(1, 2); }},
      {"smart shape", [] { return MakeShape(0); }},
      {"region with a hole", [] { return MakeRegionWithHole(); }},
      {"rich-text box", [] { return MakeBox(false); }},
      {"picture", [] { return MakeBox(true); }},
      {"dimension", [] { return MakeDimension(true); }},
  };
}

TEST_F(TransformRefusal, NonFiniteTransformsLeaveEveryElementTypeUntouched) {
  // Each matrix gets a single bad entry, one in the translation column and one on the diagonal, so
  // a test of only one part of the matrix would let the other through.
  CMatrice2D nanMatrix, infMatrix;
  nanMatrix.m02 = kNaN;
  infMatrix.m11 = kInf;
  // Finite partners for the bad arguments: with one point good, a refusal can only come from the
  // other value.
  const CPunto2D origin = PointAt(0, 0), there = PointAt(5, 5);
  struct Op {
    const char* name;
    std::function<void(CCadElement&)> run;
  };
  // The lambdas that capture by reference use the points and matrices above, which live as long as
  // this table. The two null pointers passed to ScaleXY and Transform mean that there is no
  // container for split pieces and no undo step.
  const Op ops[] = {
      {"move by NaN", [](CCadElement& e) { Move(e, kNaN, 0); }},
      {"move by infinity", [](CCadElement& e) { Move(e, 0, -kInf); }},
      {"rotate by an infinite angle", [&](CCadElement& e) { Rotate(e, origin, kInf); }},
      {"rotate about a NaN centre", [](CCadElement& e) { Rotate(e, PointAt(kNaN, 0), 1); }},
      {"scale by NaN", [&](CCadElement& e) { Scale(e, origin, kNaN); }},
      {"scale about an infinite centre", [](CCadElement& e) { Scale(e, PointAt(0, kInf), 2); }},
      {"mirror through a NaN point", [&](CCadElement& e) { Mirror(e, origin, PointAt(kNaN, 1)); }},
      {"mirror through an infinite point", [&](CCadElement& e) { Mirror(e, PointAt(-kInf, 0), there); }},
      {"scale x by infinity", [&](CCadElement& e) { ScaleXY(e, origin, kInf, 1, nullptr, nullptr, 1); }},
      {"scale y by NaN", [&](CCadElement& e) { ScaleXY(e, origin, 2, kNaN, nullptr, nullptr, 1); }},
      {"scale x y about a NaN base", [](CCadElement& e) { ScaleXY(e, PointAt(kNaN, 0), 2, 3, nullptr, nullptr, 1); }},
      {"matrix with NaN", [&](CCadElement& e) { Transform(e, nanMatrix, nullptr, nullptr, 1); }},
      {"matrix with infinity", [&](CCadElement& e) { Transform(e, infMatrix, nullptr, nullptr, 1); }},
  };
  for (const NamedMaker& type : EveryType()) {
    {
      // Without this control, a type whose record left out its geometry would pass all the
      // equality checks below while proving nothing.
      auto control = type.make();
      const auto before = RecordOf(*control);
      Move(*control, 1, 2);
      EXPECT_NE(RecordOf(*control), before) << type.name << ": a finite move shows in the record";
    }
    for (const Op& op : ops) {
      SCOPED_TRACE(std::string(type.name) + " / " + op.name);
      auto e = type.make();
      // Building the element may already have marked it changed, so the flag is cleared to make
      // the later check speak for the operation alone.
      e->SetModifiedFlag(false);
      const auto before = RecordOf(*e);
      op.run(*e);
      EXPECT_EQ(RecordOf(*e), before);
      EXPECT_FALSE(e->IsModified());
    }
  }
}

TEST_F(TransformRefusal, AMoveThatOverflowsMovesNothingAndNamesTheElement) {
  for (const NamedMaker& type : EveryType()) {
    SCOPED_TRACE(type.name);
    platform::ScopedRecordingSink sink;
    auto e = type.make();
    // Brings the coordinates to about 1e307, where the few units of the original geometry no
    // longer matter. The next offset, 1.795e308, is itself a finite double, but the sum is about
    // 1.895e308, past the limit of about 1.798e308. A check of the arguments alone would therefore
    // miss it.
    ASSERT_TRUE(Move(*e, 1e307, 1e307)) << "the first move stays within the doubles";
    e->SetModifiedFlag(false);
    const auto before = RecordOf(*e);
    EXPECT_FALSE(Move(*e, 1.795e308, 1.795e308)) << "beyond the largest double";
    EXPECT_EQ(RecordOf(*e), before);
    EXPECT_FALSE(e->IsModified());
    const auto messages = sink->Messages();
    // An assertion, because the lines below index the first message. The sink was opened before
    // both moves, so one message also means that the successful move reported nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(drawing::DescribeElementType(e->GetType()).name), std::string::npos)
        << messages[0].text;
    // The spaces around the id keep it from matching inside a longer number, as 1 would inside 12.
    EXPECT_NE(messages[0].text.find(" " + std::to_string(e->GetId()) + " "), std::string::npos) << messages[0].text;
  }
}

TEST_F(TransformRefusal, PathMapsAnswerFalseForNonFiniteNumbers) {
  auto e = MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
  const auto before = RecordOf(*e);
  CMatrice2D m;
  m.m10 = kNaN;
  EXPECT_FALSE(ScaleXYPath(*e, PointAt(0, 0), kInf, 2, nullptr, nullptr, 1));
  EXPECT_FALSE(TransformPolyline(*e, m, nullptr, nullptr, 1));
  // One comparison after both calls is enough, since a change made by either would still show
  // here.
  EXPECT_EQ(RecordOf(*e), before);
}

TEST_F(TransformRefusal, NonFiniteOffsetDistancesAreRefusedBeforeTheContainerIsCleared) {
  struct Offsetter {
    const char* name;
    // One signature for all the offset functions, hiding their differing last argument, so a
    // single loop can drive them.
    std::function<int(CCadElement&, CVessaCurves&, double)> run;
    ElementMaker make;
  };
  const Offsetter offsetters[] = {
      {"polyline", [](CCadElement& e, CVessaCurves& c, double d) { return OffsetToContainer(e, c, d, true); },
       [] {
         return MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
       }},
      {"polyline by chains",
       [](CCadElement& e, CVessaCurves& c, double d) { return OffsetToContainerByChains(e, c, d, true); },
       [] {
         return MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
       }},
      {"circle", [](CCadElement& e, CVessaCurves& c, double d) { return OffsetToContainer(e, c, d, true); },
       [] {
         return MakeCircle({5, 5}, 2);
       }},
      {"construction line", [](CCadElement& e, CVessaCurves& c, double d) { return OffsetToContainer(e, c, d, true); },
       [] {
         return MakeLine({0, 0}, {10, 0}, kTypeConstructionLine);
       }},
      {"region to regions",
       [](CCadElement& e, CVessaCurves& c, double d) { return OffsetRegionToRegions(e, c, d, false); },
       [] { return MakeRegionWithHole(); }},
      {"region to polylines",
       [](CCadElement& e, CVessaCurves& c, double d) { return OffsetRegionToPolylines(e, c, d, false); },
       [] { return MakeRegionWithHole(); }},
  };
  for (const Offsetter& o : offsetters) {
    // Both infinities are tried because a one-sided limit stops only one of them, and NaN because
    // it makes every ordering comparison false.
    for (const double d : {kNaN, kInf, -kInf}) {
      SCOPED_TRACE(testing::Message() << o.name << " by " << d);
      auto e = o.make();
      CVessaCurves container;
      // A line already in the container acts as a marker: clearing would leave 0 elements and an
      // added result would leave 2, so the size must stay 1.
      SetLine(*container.NewElement(), PointAt(0, 0), PointAt(1, 1), kTypeLine);
      EXPECT_EQ(o.run(*e, container, d), 0);
      EXPECT_EQ(container.GetSize(), 1);
    }
  }
}

}  // namespace refusal_test
