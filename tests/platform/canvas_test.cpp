// Recording canvas: the order of calls, the state stamped on each record, paths gathered into
// the call that ends them, and the pen helpers every back end shares.
#include <gtest/gtest.h>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RecordingCanvas.h"

namespace platform {
namespace {

// Calls go into a RecordingCanvas, which turns them into records that can be compared without any
// real drawing surface. Pen, brush, font, clip, raster mode and transform are held as current
// state and stamped on the records made while they apply. Records() returns the log with its state
// calls, Drawn() the part that leaves ink. Path calls are gathered apart until a fill or stroke
// takes the path. The remaining tests cover text measuring and dash patterns.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreenAlpha153{0, 200, 0, 153};

// Reduces the records to their kinds, so the order of calls can be compared in one step before
// single fields are looked at.
std::vector<RecordKind> Kinds(const std::vector<CanvasRecord>& records) {
  std::vector<RecordKind> out;
  for (const auto& r : records) out.push_back(r.kind);
  return out;
}

TEST(RecordingCanvas, KeepsInkInOrderWithThePenInForceAtEachCall) {
  RecordingCanvas c;
  c.SetPen(Pen::Solid(kRed, 2));
  c.MoveTo({1, 2});
  c.LineTo({3, 4});
  c.LineTo({5, 6});
  Pen dashed = Pen::Solid(kOpaqueBlack);
  dashed.dashes = {4, 2};
  c.SetPen(dashed);
  c.Polyline({{0, 0}, {10, 0}, {10, 10}});
  c.SetBrush(Brush::Solid(kGreenAlpha153));
  c.Polygon({{0, 0}, {5, 0}, {5, 5}}, FillRule::Winding);

  const auto drawn = c.Drawn();
  // The moves and the pen and brush changes made in between are missing here because they leave no
  // ink.
  ASSERT_EQ(Kinds(drawn), (std::vector<RecordKind>{RecordKind::LineTo, RecordKind::LineTo, RecordKind::Polyline,
                                                   RecordKind::Polygon}));
  // LineTo starts where the last move or line ended.
  EXPECT_EQ(drawn[0].points, (std::vector<CanvasPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(drawn[1].points, (std::vector<CanvasPoint>{{3, 4}, {5, 6}}));
  EXPECT_EQ(drawn[0].pen.color, kRed);
  EXPECT_EQ(drawn[1].pen.width, 2);
  EXPECT_EQ(drawn[2].pen.dashes, (std::vector<double>{4, 2}));
  // No brush had been set when the polyline was drawn; the one set afterwards may appear only on
  // the polygon.
  EXPECT_FALSE(drawn[2].brush.visible);
  EXPECT_TRUE(drawn[3].brush.visible);
  EXPECT_EQ(drawn[3].brush.color.a, 153);
  EXPECT_EQ(drawn[3].rule, FillRule::Winding);

  // State calls are kept too, interleaved where they were made.
  EXPECT_EQ(c.Records().front().kind, RecordKind::SetPen);
  EXPECT_EQ(c.Count(RecordKind::SetPen), 2u);
  EXPECT_EQ(c.Count(RecordKind::MoveTo), 1u);
}

// A record needs its own copy of the pen. If it referred to the canvas's current pen, the
// rectangle would turn invisible once Pen::None is set.
TEST(RecordingCanvas, ChangingThePenLaterDoesNotRewriteEarlierRecords) {
  RecordingCanvas c;
  c.SetPen(Pen::Solid(kRed));
  c.Rectangle({0, 0, 10, 10});
  c.SetPen(Pen::None());
  c.Ellipse({0, 0, 10, 10});
  const auto drawn = c.Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(drawn[0].pen.visible);
  EXPECT_EQ(drawn[0].pen.color, kRed);
  EXPECT_FALSE(drawn[1].pen.visible);
}

TEST(RecordingCanvas, PathElementsEndUpInTheCallThatEndsThePath) {
  RecordingCanvas c;
  c.BeginPath();
  c.PathMoveTo({9, 9});  // discarded: BeginPath starts over
  c.BeginPath();
  c.PathMoveTo({0, 0});
  c.PathLineTo({10, 0});
  c.PathCubicTo({12, 2}, {12, 8}, {10, 10});
  c.PathClose();
  c.FillPath(FillRule::OddEven);
  c.StrokePath();  // the path was used up: nothing to stroke

  // Building a path leaves no records of its own, and neither does stroking when no path is left,
  // so the fill stands alone.
  ASSERT_EQ(c.Records().size(), 1u);
  const CanvasRecord& r = c.Records()[0];
  EXPECT_EQ(r.kind, RecordKind::FillPath);
  EXPECT_EQ(r.rule, FillRule::OddEven);
  // Move, line, cubic and close; the move to (9, 9) is gone with the path that was started over.
  ASSERT_EQ(r.path.elements.size(), 4u);
  EXPECT_EQ(r.path.elements[0].op, CanvasPath::Op::Move);
  EXPECT_EQ(r.path.elements[0].p[0], (CanvasPoint{0, 0}));
  EXPECT_EQ(r.path.elements[2].op, CanvasPath::Op::Cubic);
  // A cubic holds its two control points in p[0] and p[1] and its end point in p[2].
  EXPECT_EQ(r.path.elements[2].p[1], (CanvasPoint{12, 8}));
  EXPECT_EQ(r.path.elements[2].p[2], (CanvasPoint{10, 10}));
  EXPECT_EQ(r.path.elements[3].op, CanvasPath::Op::Close);
}

TEST(RecordingCanvas, StampsClipAndXorStateOnEachRecord) {
  RecordingCanvas c;
  c.SetClipRect({0, 0, 50, 50});
  c.SetRasterOp(RasterOp::Xor);
  c.Rectangle({1, 1, 2, 2});
  c.ResetClip();
  c.SetRasterOp(RasterOp::Copy);
  c.Rectangle({1, 1, 2, 2});

  const auto drawn = c.Drawn();
  // Setting and resetting the clip or raster mode is not ink, so two rectangles give two records.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(drawn[0].clipped);
  EXPECT_EQ(drawn[0].rop, RasterOp::Xor);
  EXPECT_FALSE(drawn[1].clipped);
  EXPECT_EQ(drawn[1].rop, RasterOp::Copy);
}

TEST(RecordingCanvas, TextAndImageRecordsCarryTheirOwnData) {
  RecordingCanvas c;
  Font f;
  f.family = "Serif";
  f.height = 20;
  f.angle = 90;
  c.SetFont(f);
  c.SetTextColor(kRed);
  c.DrawText({5, 6}, "Rib 3", {HAlign::Center, VAlign::Top});
  c.DrawImage(Image(4, 3, kRed), {0, 0, 40, 30}, 0.5);

  const auto drawn = c.Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, "Rib 3");
  EXPECT_EQ(drawn[0].points.at(0), (CanvasPoint{5, 6}));
  EXPECT_EQ(drawn[0].align, (TextAlign{HAlign::Center, VAlign::Top}));
  EXPECT_EQ(drawn[0].font, f);
  EXPECT_EQ(drawn[0].text_color, kRed);
  // The image's own size in pixels is kept apart from the target rectangle, here ten times larger
  // each way.
  EXPECT_EQ(drawn[1].image_width, 4);
  EXPECT_EQ(drawn[1].image_height, 3);
  EXPECT_EQ(drawn[1].rect, (CanvasRect{0, 0, 40, 30}));
  EXPECT_DOUBLE_EQ(drawn[1].opacity, 0.5);
}

// Width depends on the number of characters, so a string of three bytes and two characters
// measures the same as "ab". Counting bytes would make it half as wide again.
TEST(RecordingCanvas, TextExtentCountsCharactersNotBytes) {
  RecordingCanvas c;
  Font f;
  f.height = 10;
  c.SetFont(f);
  // "Ä" is two bytes in UTF-8 but one character.
  EXPECT_DOUBLE_EQ(c.TextExtent("\xC3\x84x").width, c.TextExtent("ab").width);
  EXPECT_DOUBLE_EQ(c.TextExtent("ab").height, 10);
  EXPECT_DOUBLE_EQ(c.TextExtent("").width, 0);
}

struct DashCase {
  const char* name;
  std::vector<double> in;
  std::vector<double> out;
};

// Back ends need dash and gap in pairs. An odd list is therefore repeated: 3, 1, 2 draws 3, skips
// 1, draws 2, then skips 3, draws 1 and skips 2. Negative lengths become 0, and a pattern with no
// length left becomes the empty list, which means a solid line.
TEST(NormalisedDashes, Table) {
  const DashCase cases[] = {
      {"solid stays solid", {}, {}},
      {"even pattern unchanged", {4, 2}, {4, 2}},
      {"odd pattern read twice so dash and gap alternate", {3, 1, 2}, {3, 1, 2, 3, 1, 2}},
      {"single length becomes equal dash and gap", {5}, {5, 5}},
      {"negative lengths count as zero", {-1, 2}, {0, 2}},
      {"no length at all is solid", {0, 0}, {}},
      {"all negative is solid", {-3, -3}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalisedDashes(c.in), c.out) << c.name;
}

TEST(RecordingCanvas, StampsEachRecordWithTheWorldTransformInForce) {
  RecordingCanvas c;
  c.LineTo({1, 1});
  // The order is a, b, c, d and then the shift, with x' = a*x + c*y + 50 and y' = b*x + d*y + 60.
  // The point (20, 4) goes to (-4 + 50, 20 + 60) = (46, 80).
  const CanvasTransform turned{0, 1, -1, 0, 50, 60};
  c.SetWorldTransform(turned);
  c.Rectangle({0, 0, 20, 4});
  c.SetWorldTransform(CanvasTransform{});
  c.LineTo({2, 2});

  const auto drawn = c.Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].transform, CanvasTransform{});
  EXPECT_EQ(drawn[1].transform, turned);
  EXPECT_EQ(drawn[1].rect, (CanvasRect{0, 0, 20, 4}));  // coordinates stay as given
  EXPECT_EQ(drawn[2].transform, CanvasTransform{});
  // Going back to the identity is a state call like the first one and is logged too.
  EXPECT_EQ(c.Count(RecordKind::SetWorldTransform), 2u);
  // The map the back ends apply: a quarter turn about the origin, then the shift.
  EXPECT_EQ(turned.Map({20, 4}), (CanvasPoint{46, 80}));
}

}  // namespace
}  // namespace platform
