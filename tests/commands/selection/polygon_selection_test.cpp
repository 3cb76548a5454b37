// Selection by a clicked polygon: inside against crossing, the closed point list it needs, SHIFT
// toggling, the grip limit, and print areas and the CAM material block, which it never takes.
#include <gtest/gtest.h>

#include "../mouse/MouseTestSupport.h"
#include "commands/selection/PolygonSelection.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

namespace polygon_selection_test {

using namespace mouse_test_support;
using commands::selection::SelezionaPoligonale;

// The square (0, 0)-(40, 40) as the interpreter closes it: back on its first vertex.
std::vector<CPunto2D> Square() { return {At(0, 0), At(40, 0), At(40, 40), At(0, 40), At(0, 0)}; }

class PolygonSelection : public DrawingTest {};

TEST_F(PolygonSelection, InsideTakesWhatLiesWithinAndCrossingAlsoWhatTheOutlineCrosses) {
  const std::int32_t inside = Line(10, 10, 20, 10).GetId();
  // This line starts inside and leaves through the edge at x = 40, so it is what tells the two
  // modes apart.
  const std::int32_t leaving = Line(20, 20, 60, 20).GetId();
  // The farthest corner is about 28 from the centre, well within the radius of 100. The circle's
  // extents cover the polygon, so a crossing test by extents alone would take it wrongly.
  Circle(20, 20, 100);  // surrounds the polygon without touching it
  CCadElement* point = drawing.NewElement();
  PointArgs args;
  args.position = {30, 30};
  point->SetPoint(args);
  point->SetDrawn(true);
  struct Case {
    const char* name;
    int windowPolygon;
    Ids expected;
  };
  const Case cases[] = {
      {"WPOLYGON", 1, {inside, point->GetId()}},
      {"CPOLYGON", 0, {inside, leaving, point->GetId()}},
  };
  for (const Case& c : cases) {
    // Without this the inside case's selection would carry over and could hide an element that the
    // crossing case misses.
    DeselectAll();
    SelezionaPoligonale(view, Square(), c.windowPolygon, false);
    EXPECT_EQ(Selected(), c.expected) << c.name;
  }
}

TEST_F(PolygonSelection, FewerThanFourPointsSelectNothing) {
  Line(10, 10, 20, 10);
  // Three corners that do not return to the first are no closed outline. The smallest closed one,
  // a triangle, has four points because its first vertex is repeated. The line would be caught
  // otherwise, as it lies within this triangle's extents.
  SelezionaPoligonale(view, {At(0, 0), At(40, 0), At(40, 40)}, 0, false);
  EXPECT_EQ(Selected(), Ids{});
}

TEST_F(PolygonSelection, ShiftTogglesWhatThePolygonCatches) {
  CCadElement& a = Line(10, 10, 20, 10);
  const std::int32_t b = Line(10, 20, 20, 20).GetId();
  // One element starts selected and the other does not, so a single SHIFT call shows both
  // directions of the toggle: a goes off and b comes on.
  a.Select(true, kSelectWithGrips);
  SelezionaPoligonale(view, Square(), 1, true);
  EXPECT_EQ(Selected(), Ids{b});
}

TEST_F(PolygonSelection, GripsStayOnUpToTheLimitInTheCadViewAndGoOffInTheCamView) {
  struct Case {
    commands::ViewKind kind;
    int elements;
    bool grips;
  };
  // The CAM case has 5 elements, as few as the CAD case that keeps its grips, so their absence
  // there is due to the view and not to the limit.
  for (const Case& c : {Case{commands::ViewKind::Cad, 5, true}, Case{commands::ViewKind::Cad, 12, false},
                        Case{commands::ViewKind::Cam, 5, false}}) {
    drawing.RemoveAll();
    view.kind = c.kind;
    // The block is drawn before the lines because the first element of a drawing gets the block's
    // id. Were a line to take that id, it would be left out and the count would fall one short.
    if (c.kind == commands::ViewKind::Cam) Rectangle(-50, -50, 200, 200);  // the material block
    for (int i = 0; i < c.elements; ++i) Line(10, 10 + i, 20, 10 + i);
    SelezionaPoligonale(view, Square(), 1, false);
    EXPECT_EQ(static_cast<int>(Selected().size()), c.elements) << c.elements;
    EXPECT_EQ(!WithGrips().empty(), c.grips) << c.elements;
  }
}

TEST_F(PolygonSelection, TheCamMaterialBlockIsNeverTaken) {
  view.kind = commands::ViewKind::Cam;
  const std::int32_t block = Rectangle(5, 5, 30, 30).GetId();
  // The block lies wholly inside the square, so geometry alone would select it in both modes. The
  // test means something just as long as the rectangle really has the reserved id.
  ASSERT_EQ(block, commands::selection::kMaterialBlockId);
  const std::int32_t part = Circle(20, 20, 5).GetId();
  for (int windowPolygon : {1, 0}) {
    DeselectAll();
    SelezionaPoligonale(view, Square(), windowPolygon, false);
    EXPECT_EQ(Selected(), Ids{part}) << windowPolygon;
  }
}

TEST_F(PolygonSelection, PrintAreasAreNeverTaken) {
  CCadElement* area = drawing.NewElement();
  area->SetDefaultPrintArea(&drawing);
  CPrintAreaData& d = *area->GetPrintAreaData();
  d.printAll = 0;
  d.width = 10;
  d.height = 10;
  d.centre.x = 20, d.centre.y = 20;
  // The frame is built after the size and centre are set, so that the extents checked below belong
  // to this area.
  area->BuildPrintAreaFrame(&drawing, nullptr);
  area->SetDrawn(true);
  const CRettangolo extents = area->GetExtents();
  // Had the area reached beyond the square, the inside mode would pass it over for its position
  // alone, and the test would prove nothing about print areas.
  ASSERT_GT(extents.left, 0.0);
  ASSERT_LT(extents.right, 40.0) << "the print area lies inside the polygon";
  const std::int32_t line = Line(10, 10, 20, 10).GetId();
  for (int windowPolygon : {1, 0}) {
    DeselectAll();
    SelezionaPoligonale(view, Square(), windowPolygon, false);
    EXPECT_EQ(Selected(), Ids{line}) << windowPolygon;
  }
}

}  // namespace polygon_selection_test
