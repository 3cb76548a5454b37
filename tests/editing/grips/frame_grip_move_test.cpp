// Dragging the grips of rich-text boxes and pictures: a corner resizes about the opposite corner
// (a picture's corner dragged across it mirrors the picture), edge handles stretch one side,
// the centre handle moves and the rotation handle turns; a side too short is refused.
#include <gtest/gtest.h>

#include <tuple>

#include "GripMoveTestSupport.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/text/RichTextData.h"

namespace {

class FrameGripMove : public EditingTest {};

// A 20 x 10 box about (0, 0). A picture's frame runs (-10, 5), (10, 5), (10, -5), (-10, -5), a
// rich-text box's (-10, -5), (10, -5), (10, 5), (-10, 5): corners and edge handles (the edge
// middles) are numbered along the frame. Then the centre and the rotation handle.
std::unique_ptr<CCadElement> MakeBoxAtOrigin(bool picture) {
  auto e = std::make_unique<CCadElement>(1);
  if (picture) {
    CRasterImageData data;
    data.width = 20;
    data.height = 10;
    e->SetGeometry(kTypeRasterImage, VessaCurvePtr(), PayloadBox<CRasterImageData>(std::move(data)));
    e->UpdateImageFrame();
  } else {
    RichTextArgs args;
    args.width = 20;
    args.height = 10;
    e->SetRichText(args);
  }
  return e;
}

struct Placement {
  double x, y, width, height, angle;
};

Placement PlacementOf(CCadElement& e) {
  if (const CRichTextData* t = e.GetRichTextData())
    return {t->insertion.x, t->insertion.y, t->width, t->height, t->angle};
  const CRasterImageData* p = e.GetRasterImageData();
  return {p->insertion.x, p->insertion.y, p->width, p->height, p->angle};
}

TEST_F(FrameGripMove, GripsResizeMoveAndTurnTheBox) {
  struct Case {
    const char* name;
    bool picture;
    bool handle;
    int grip;
    VessaPoint cursor;
    Placement expected;
  };
  const Case cases[] = {
      {"box corner, opposite corner fixed", false, false, 2, {20, 15}, {5, 5, 30, 20, 0}},
      {"box corner across the opposite one", false, false, 2, {-20, -15}, {-15, -10, 10, 10, 0}},
      {"picture corner, opposite corner fixed", true, false, 1, {20, 15}, {5, 5, 30, 20, 0}},
      {"picture corner across the opposite one mirrors", true, false, 1, {-20, -15}, {-15, -10, -10, -10, 0}},
      {"right edge stretches the width", false, true, 1, {14, 3}, {2, 0, 24, 10, 0}},
      {"bottom edge stretches the height", true, true, 2, {1, -9}, {0, -2, 20, 14, 0}},
      {"top edge of a box stretches the height", false, true, 2, {1, 8}, {0, 1.5, 20, 13, 0}},
      {"centre handle moves", false, true, 4, {3, -4}, {3, -4, 20, 10, 0}},
      {"rotation handle turns", true, true, 5, {0, 10}, {0, 0, 20, 10, kPi / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = MakeBoxAtOrigin(c.picture);
    ASSERT_TRUE(e->GetCurve());
    OneDrag drag;
    const bool moved = c.handle ? MoveHandleGrip(*e, c.cursor, c.grip, editing::GripView{}, drag.feedback)
                                : MoveGrip(*e, c.cursor, c.grip, drag.feedback);
    ASSERT_TRUE(moved);
    const Placement p = PlacementOf(*e);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9);
    EXPECT_NEAR(p.width, c.expected.width, 1e-9);
    EXPECT_NEAR(p.height, c.expected.height, 1e-9);
    EXPECT_NEAR(p.angle, c.expected.angle, 1e-12);
    VessaPoint corner;
    ASSERT_TRUE(e->GetEndPoint(0, corner, e->GetCurve()));
    EXPECT_NEAR(corner.x,
                c.expected.x - std::cos(c.expected.angle) * c.expected.width / 2 -
                    std::sin(c.expected.angle) * c.expected.height / 2,
                1e-9)
        << "the frame was rebuilt";
  }
}

TEST_F(FrameGripMove, ASideTooShortIsRefused) {
  // The top-right corner and the top edge's handle of each.
  for (const auto& [picture, corner, topEdge] : {std::tuple{false, 2, 2}, std::tuple{true, 1, 0}}) {
    SCOPED_TRACE(picture);
    auto e = MakeBoxAtOrigin(picture);
    const auto before = RecordOf(*e);
    OneDrag drag;
    // The top-right corner onto the line of the bottom edge: no height left.
    EXPECT_FALSE(MoveGrip(*e, {10, -5.001}, corner, drag.feedback));
    EXPECT_EQ(RecordOf(*e), before);
    // The top edge pulled down onto the bottom one.
    EXPECT_FALSE(MoveHandleGrip(*e, {0, -5}, topEdge, editing::GripView{}, drag.feedback));
    EXPECT_EQ(RecordOf(*e), before);
  }
}

// A print area of 100 x 50 paper millimetres at 1 : 2 about (0, 0): its frame runs (-100, 50),
// (100, 50), (100, -50), (-100, -50) in drawing units.
std::unique_ptr<CCadElement> MakePrintArea(const char* format, std::uint8_t fitsDrawing) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetDefaultPrintArea(nullptr);
  CPrintAreaData* area = e->GetPrintAreaData();
  area->printAll = fitsDrawing;
  area->formatName = format;
  area->width = 100;
  area->height = 50;
  area->scale = 2;
  area->unitsFactor = 1;
  area->centre = At(0, 0);
  e->BuildPrintAreaFrame(nullptr, nullptr);
  return e;
}

TEST_F(FrameGripMove, PrintAreaCornersResizeInPaperMillimetres) {
  OneDrag drag;
  auto custom = MakePrintArea("", 0);
  ASSERT_TRUE(MoveGrip(*custom, {150, 100}, 1, drag.feedback));
  const CPrintAreaData* area = custom->GetPrintAreaData();
  EXPECT_NEAR(area->centre.x, 25.0, 1e-9) << "the opposite corner (-100, -50) stays";
  EXPECT_NEAR(area->centre.y, 25.0, 1e-9);
  EXPECT_NEAR(area->width, 125.0, 1e-9) << "250 drawing units at 1 : 2";
  EXPECT_NEAR(area->height, 75.0, 1e-9);
  VessaPoint corner;
  ASSERT_TRUE(custom->GetEndPoint(0, corner, custom->GetCurve()));
  EXPECT_NEAR(corner.x, -100.0, 1e-9) << "the frame was rebuilt";
  EXPECT_NEAR(corner.y, 100.0, 1e-9);

  // A standard paper format keeps its size: the corner moves the area whole.
  auto formatted = MakePrintArea("A4", 0);
  ASSERT_TRUE(MoveGrip(*formatted, {110, 60}, 1, drag.feedback));
  EXPECT_NEAR(formatted->GetPrintAreaData()->centre.x, 10.0, 1e-9);
  EXPECT_NEAR(formatted->GetPrintAreaData()->width, 100.0, 1e-9);

  // An area that fits itself to the drawing has no corners of its own; handles never change one.
  auto fitted = MakePrintArea("", 1);
  const auto before = RecordOf(*fitted);
  EXPECT_FALSE(MoveGrip(*fitted, {150, 100}, 1, drag.feedback));
  EXPECT_FALSE(MoveHandleGrip(*custom, {0, 0}, 4, editing::GripView{}, drag.feedback));
  EXPECT_EQ(RecordOf(*fitted), before);
}

}  // namespace
