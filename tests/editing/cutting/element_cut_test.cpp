// Cutting elements at positions on their curves: which pieces each type gives (their types and
// ends), the piece of a closed path that runs over its start, the style and selection the pieces
// take, the path part between two positions, and the cut undone through the drawing's undo.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

#include "../AngleTestSupport.h"
#include "../PolylineTestSupport.h"
#include "../TransformTestSupport.h"
#include "../UndoTestSupport.h"
#include "drawing/container/ContainerBreak.h"
#include "drawing/values/SortedArray.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/cutting/ElementCut.h"
#include "editing/polylines/PathParts.h"
#include "kernel/evaluation/Evaluate.h"

namespace element_cut_test {

// The positions of points on the element's own curve, as the break at intersections gives them.
CParamArrayOrdinato CutsAt(CCadElement& e, const std::vector<VessaPoint>& points) {
  CParamArrayOrdinato cuts;
  for (const VessaPoint& p : points) {
    int segment = 0;
    double parameter = 0;
    e.ProjectPoint(segment, parameter, p, nullptr, e.GetCurve());
    cuts.InsertUnique(segment, parameter, 0);
  }
  return cuts;
}

struct Piece {
  std::int16_t type;
  VessaPoint start, end;
};

class ElementCut : public EditingTest {
 protected:
  void TearDown() override {
    c.RemoveAll();
    EditingTest::TearDown();
  }
  // The element made in c by build; its id.
  CCadElement& Make(const std::function<void(CCadElement&)>& build) {
    CCadElement& e = *c.NewElement();
    build(e);
    return e;
  }
  CVessaCurves c;
};

void Polyline(CCadElement& e, const std::vector<TestVertex>& vertices) { e.Copy(*MakePolyline(vertices)); }

TEST_F(ElementCut, EachTypeGivesItsPiecesBetweenTheCuts) {
  struct Case {
    const char* name;
    std::function<void(CCadElement&)> build;
    std::vector<VessaPoint> cuts;
    std::vector<Piece> pieces;
  };
  const std::vector<Case> cases = {
      {"a line cut at its own ends is one piece equal to it",
       [](CCadElement& e) {
         e.Copy(*MakeLine({0, 0}, {10, 0}));
       },
       {{0, 0}, {10, 0}},
       {{kTypeLine, {0, 0}, {10, 0}}}},
      {"a line cut inside gives two lines",
       [](CCadElement& e) {
         e.Copy(*MakeLine({0, 0}, {10, 0}));
       },
       {{4, 0}},
       {{kTypeLine, {0, 0}, {4, 0}}, {kTypeLine, {4, 0}, {10, 0}}}},
      {"an open polyline cut on its arc",
       [](CCadElement& e) {
         Polyline(e, {{0, 0}, {10, 0, 1}, {10, 10}});
       },
       {{15, 5}},
       {{kTypePolyline, {0, 0}, {15, 5}}, {kTypePolyline, {15, 5}, {10, 10}}}},
      {"a closed polyline cut twice: one piece runs over its start",
       [](CCadElement& e) {
         Polyline(e, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
       },
       {{5, 0}, {5, 10}},
       {{kTypePolyline, {5, 0}, {5, 10}}, {kTypePolyline, {5, 10}, {5, 0}}}},
      {"a closed polyline cut once is refused",
       [](CCadElement& e) {
         Polyline(e, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
       },
       {{5, 0}},
       {}},
      {"a circle cut once is refused",
       [](CCadElement& e) {
         e.SetCircleCurve({0, 0}, 5);
       },
       {{5, 0}},
       {}},
      {"a circle cut twice gives two arcs closing on each other",
       [](CCadElement& e) {
         e.SetCircleCurve({0, 0}, 5);
       },
       {{5, 0}, {0, 5}},
       {{kTypeArc, {5, 0}, {0, 5}}, {kTypeArc, {0, 5}, {5, 0}}}},
      {"an arc cut once stays two arcs",
       [](CCadElement& e) { SetArcCentreSweep(e, At(5, 0), At(0, 0), kPi); },
       {{0, 5}},
       {{kTypeArc, {5, 0}, {0, 5}}, {kTypeArc, {0, 5}, {-5, 0}}}},
      {"an ellipse cut twice gives two elliptical arcs",
       [](CCadElement& e) {
         e.SetEllipse({0, 0}, 10, 5, 0);
       },
       {{0, 5}, {-10, 0}},
       {{kTypeEllipticalArc, {0, 5}, {-10, 0}}, {kTypeEllipticalArc, {-10, 0}, {0, 5}}}},
      {"an elliptical arc is cut only where a cut lies on it",
       [](CCadElement& e) {
         e.SetEllipticalArc(EllipticalArcArgs{{0, 0}, 10, 5, 0, 0, kPi, true, true});
       },
       {{0, 5}, {0, -5}},
       {{kTypeEllipticalArc, {10, 0}, {0, 5}}, {kTypeEllipticalArc, {0, 5}, {-10, 0}}}},
      {"a dimension is not cut along its frame",
       [](CCadElement& e) {
         static std::vector<std::string> log;  // the payload keeps pointers to them
         static double k = 0;
         auto frame = MakePolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}});
         ASSERT_TRUE(e.SetGeometry(kTypeDimLinear, CloneCurve(frame->GetCurve()),
                                   std::make_unique<RecordingDimension>(&log, &k)));
       },
       {{10, 2}, {0, 2}},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    CCadElement& e = Make(k.build);
    const int source = c.GetSize();
    const int made = BreakAtPoints(e, c, CutsAt(e, k.cuts), 0);
    EXPECT_EQ(made != 0, !k.pieces.empty());
    ASSERT_EQ(c.GetSize() - source, static_cast<int>(k.pieces.size()));
    for (std::size_t i = 0; i < k.pieces.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "piece " << i);
      CCadElement& p = *c.GetAt(source + static_cast<int>(i));
      EXPECT_EQ(p.GetType(), k.pieces[i].type);
      EXPECT_TRUE(Near(EndOf(p, 0), k.pieces[i].start.x, k.pieces[i].start.y, 1e-7));
      EXPECT_TRUE(Near(EndOf(p, 1), k.pieces[i].end.x, k.pieces[i].end.y, 1e-7));
    }
  }
}

// The piece over the start of a closed path is one path through the start vertex, with no vertex
// repeated there, and the pieces together are exactly as long as the path.
TEST_F(ElementCut, TheClosedPieceAcrossTheStartIsOnePath) {
  CCadElement& square = Make([](CCadElement& e) { Polyline(e, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}); });
  ASSERT_NE(BreakAtPoints(square, c, CutsAt(square, {{5, 0}, {5, 10}}), 0), 0);
  ASSERT_EQ(c.GetSize(), 3);
  const auto across = MainVertices(c.GetAt(2)->GetCurve());
  ASSERT_EQ(across.size(), 4u);
  EXPECT_TRUE(Near(across[1], 0, 10, 1e-9));
  EXPECT_TRUE(Near(across[2], 0, 0, 1e-9));
  EXPECT_NEAR(GetLength(*c.GetAt(1)) + GetLength(*c.GetAt(2)), 40.0, 1e-9);
}

// A spline is cut on its display path where the spline itself passes the cut.
TEST_F(ElementCut, ASplineIsCutWhereItPassesTheCut) {
  CCadElement& spline = Make([](CCadElement& e) {
    CPointList points;
    points.AddXY(0, 0, 1), points.AddXY(5, 5, 1), points.AddXY(10, 0, 1);
    ASSERT_EQ(e.SetSplineFitPoints(&points), 1);
  });
  CParamArrayOrdinato cuts;
  VessaParam middle{0, 0};
  VessaCurveMidParam(spline.GetCurve(), middle);
  VessaPoint at{0, 0};
  ASSERT_TRUE(VessaCurvePointAt(spline.GetCurve(), middle, at));
  cuts.InsertUnique(middle.segment, middle.t, 0);
  ASSERT_NE(BreakAtPoints(spline, c, cuts, 0), 0);
  ASSERT_EQ(c.GetSize(), 3);
  const double tolerance = GetModelTolerance();
  EXPECT_TRUE(Near(EndOf(*c.GetAt(1), 0), 0, 0, 1e-9));
  EXPECT_TRUE(Near(EndOf(*c.GetAt(1), 1), at.x, at.y, tolerance));
  EXPECT_TRUE(Near(EndOf(*c.GetAt(2), 0), at.x, at.y, tolerance));
  EXPECT_TRUE(Near(EndOf(*c.GetAt(2), 1), 10, 0, 1e-9));
}

// Every kind of piece (made as a line, an arc of a circle, a polyline) takes the cut element's
// style and the caller's selection.
TEST_F(ElementCut, PiecesTakeTheStyleAndTheSelectionAsked) {
  const std::function<void(CCadElement&)> builds[] = {
      [](CCadElement& e) {
        e.Copy(*MakeLine({-10, 0}, {10, 0}));
      },
      [](CCadElement& e) {
        e.SetCircleCurve({0, 0}, 10);
      },
      [](CCadElement& e) {
        Polyline(e, {{-10, 0}, {10, 0}, {10, 10}});
      },
      [](CCadElement& e) {
        e.SetEllipse({0, 0}, 10, 5, 0);
      },
  };
  for (int select : {0, 1}) {
    for (const auto& build : builds) {
      c.RemoveAll();
      CCadElement& e = Make(build);
      SCOPED_TRACE(testing::Message() << "type " << e.GetType() << ", select " << select);
      e.SetLayer(3), e.SetColor(5), e.SetLinetype(2), e.SetLineweight(35), e.SetLinetypeScale(2.5f);
      ASSERT_NE(BreakAtPoints(e, c, CutsAt(e, {{10, 0}, {0, -10}, {-10, 0}}), select), 0);
      ASSERT_GE(c.GetSize(), 3);
      for (int i = 1; i < c.GetSize(); ++i) {
        const CCadElement& p = *c.GetAt(i);
        EXPECT_EQ(p.GetLayer(), 3);
        EXPECT_EQ(p.GetColor(), 5);
        EXPECT_EQ(p.GetLinetype(), 2);
        EXPECT_EQ(p.GetLineweight(), 35);
        EXPECT_FLOAT_EQ(p.GetLinetypeScale(), 2.5f);
        EXPECT_EQ(p.IsSelectedActive(), select != 0);
      }
    }
  }
}

// Installed, the cut is what the drawing model's own break runs.
TEST_F(ElementCut, InstallingMakesItTheModelsBreak) {
  const ElementBreakHooks previous = GetElementBreakHooks();
  editing::InstallElementCut();
  CCadElement& ellipse = Make([](CCadElement& e) { e.SetEllipse({0, 0}, 10, 5, 0); });
  EXPECT_EQ(ellipse.BreakAtPoints(c, CutsAt(ellipse, {{10, 0}, {-10, 0}}), 0), 2);
  SetElementBreakHooks(previous);
}

// Breaking a container at its crossings hands the cut the positions the kernel found on each
// element's own curve: every element is cut exactly where it crosses the other.
TEST_F(ElementCut, BreakingAtCrossingsCutsEveryTypeWhereItCrosses) {
  struct Case {
    const char* name;
    std::function<void(CCadElement&)> build;
    int pieces;  // of the element, beside the vertical line's three
    std::int16_t type;
  };
  const Case cases[] = {
      {"an ellipse",
       [](CCadElement& e) {
         e.SetEllipse({0, 0}, 10, 5, 0);
       },
       2, kTypeEllipticalArc},
      {"a spline",
       [](CCadElement& e) {
         CPointList points;
         points.AddXY(-10, 0, 1), points.AddXY(0, 5, 1), points.AddXY(10, 0, 1), points.AddXY(0, -5, 1);
         points.AddXY(-9, -1, 1);
         ASSERT_EQ(e.SetSplineFitPoints(&points), 1);
       },
       3, kTypePolyline},
      {"a circle",
       [](CCadElement& e) {
         e.SetCircleCurve({0, 0}, 5);
       },
       2, kTypeArc},
  };
  const ElementBreakHooks previous = GetElementBreakHooks();
  editing::InstallElementCut();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    k.build(*c.NewElement());
    c.NewElement()->Copy(*MakeLine({0, -10}, {0, 10}));
    ASSERT_EQ(c.BreakAtIntersections(1, false, false, 0, false, false), 1);
    int lines = 0, pieces = 0;
    for (int i = 0; i < c.GetSize(); ++i) {
      CCadElement& p = *c.GetAt(i);
      if (p.GetType() == kTypeLine) {
        ++lines;
        continue;
      }
      ++pieces;
      EXPECT_EQ(p.GetType(), k.type);
      // Each piece ends on the line (x = 0) or where the curve started.
      for (int end : {0, 1}) {
        const VessaPoint q = EndOf(p, end);
        EXPECT_TRUE(std::fabs(q.x) < 1e-6 || std::fabs(q.x + 10) < 1e-6 || std::fabs(q.x + 9) < 1e-6)
            << "piece " << i << " end " << end << " at (" << q.x << ", " << q.y << ")";
      }
    }
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(pieces, k.pieces);
  }
  SetElementBreakHooks(previous);
}

TEST_F(ElementCut, PathPartBetweenTwoPositions) {
  // A half circle below (0,0)-(10,0) (centre (5,0), radius 5), then a straight run up.
  auto path = MakePolyline({{0, 0, 1}, {10, 0}, {10, 10}});
  auto position = [&](VessaPoint p) {
    VessaParam at{0, 0};
    VessaPoint foot{0, 0};
    VessaCurveProject(path->GetCurve(), p, &at, foot);
    return at;
  };
  const double s = 5 * std::sqrt(0.5);
  const VessaPoint onArc1{5 - s, -s}, onArc2{5 + s, -s}, onLine{10, 4};
  struct Case {
    const char* name;
    VessaPoint first, second;
    std::vector<VessaPoint> vertices;  // empty: no piece
  };
  const Case cases[] = {
      {"within the arc", onArc1, onArc2, {onArc1, onArc2}},
      {"given backwards, still in path order", onArc2, onArc1, {onArc1, onArc2}},
      {"from the arc over its end into the line", onArc2, onLine, {onArc2, {10, 0}, onLine}},
      {"one point twice", onLine, onLine, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaCurvePtr part = PathPartBetween(path->GetCurve(), position(k.first), position(k.second));
    if (k.vertices.empty()) {
      EXPECT_FALSE(part);
      continue;
    }
    ASSERT_TRUE(part);
    const auto got = MainVertices(part.get());
    ASSERT_EQ(got.size(), k.vertices.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(got[i], k.vertices[i].x, k.vertices[i].y, 1e-9));
    // The arc part stays on the arc's circle and on its lower half: its middle lies 5 from the
    // centre (a part bulging the wrong way would not).
    VessaPoint mid{0, 0};
    VessaParam half{0.5, 0};
    ASSERT_TRUE(VessaCurvePointAt(part.get(), half, mid));
    EXPECT_NEAR(std::hypot(mid.x - 5, mid.y), 5.0, 1e-9);
    EXPECT_LT(mid.y, 0.0);
  }
}

// Cutting as a command records it: pieces added, each cut element erased through the step.
class ElementCutUndo : public ElementCut {
 protected:
  void TearDown() override {
    undo.Clear();
    ElementCut::TearDown();
  }
  DrawingUndo undo{c};
};

TEST_F(ElementCutUndo, UndoRestoresIdsAndGeometry) {
  c.NewElement()->Copy(*MakeLine({0, 0}, {10, 0}));
  c.NewElement()->SetCircleCurve({30, 0}, 4);
  c.NewElement()->Copy(*MakePolyline({{0, 20}, {10, 20, 0.4}, {10, 30}, {0, 30}, {0, 20}}));
  c.NewElement()->SetEllipse({50, 0}, 6, 3, 0.3);
  // The ellipse's cuts are the ends of its first axis.
  const VessaPoint axis{6 * std::cos(0.3), 6 * std::sin(0.3)};
  const std::vector<std::vector<VessaPoint>> cuts = {
      {{4, 0}}, {{34, 0}, {26, 0}}, {{5, 20}, {5, 30}}, {{50 + axis.x, axis.y}, {50 - axis.x, -axis.y}}};
  undo.Start();
  undo.ExpectUndoRedo([&] {
    undo.Begin(kUndoChangeErase);
    undo.current->SetEraseNumber(1);
    for (std::int32_t id = 1; id <= 4; ++id) {
      CCadElement& e = *c.FindById(id);
      ASSERT_NE(BreakAtPoints(e, c, CutsAt(e, cuts[static_cast<std::size_t>(id - 1)]), 1), 0) << id;
      undo.current->RecordElement(e, 4);
      c.EraseById(id, 1, undo.current->ReErasedIds());
    }
  });
}

}  // namespace element_cut_test
