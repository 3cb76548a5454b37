// The typed input of SNAP's states (spacing, aspect, rotation, origin, the grid snap switch),
// of the zoom window's height and of AREA's modes and totals.
#include <gtest/gtest.h>

#include <cmath>

#include "CommandDriver.h"
#include "commands/interpreter/StateInput.h"
#include "commands/states/StateCodes.h"
#include "settings/options/OpzioniGlobali.h"

namespace state_input_test {

using command_driver::Driver;
namespace c = commands;

// Runs the typed input of command states and checks the numbers, the state and the text it leaves
// behind. Where a command needs clicks, a test fills commandPoints or pickedPoints itself, and
// starts the matching state with AvviaStatoPrompt if the command has not reached it, before it
// sends the answer. The SNAP cases write to g_GlobalOptions, which outlives a test, so GridOptions
// copies it in SetUp and puts it back in TearDown. ZoomHost and PolygonHost extend the fake host
// to record the window or polygon the core asks for.
class GridOptions : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = g_GlobalOptions; }
  void TearDown() override { g_GlobalOptions = saved_; }

 private:
  COpzioniGlobali saved_;
};

TEST_F(GridOptions, SnapSpacingLines) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    // Expected grid spacing and angle. Each case starts from spacing 5 and angle 0, so a 5 or a 0
    // here means the value was left alone. In "aspect waits for Y" X is already 4 while Y is still
    // 5: X is stored as soon as it is typed.
    double x, y, angleDegrees;
    int gridSnap;
    int state;
  };
  const Case cases[] = {
      {"one spacing for both", {"SNAP", "10"}, 10, 10, 0, 0, c::Idle},
      {"an expression", {"SNAP", "2*3"}, 6, 6, 0, 0, c::Idle},
      {"aspect asks X then Y", {"SNAP", "A", "4", "7"}, 4, 7, 0, 0, c::Idle},
      {"aspect waits for Y", {"SNAP", "A", "4"}, 4, 5, 0, 0, c::SnapSpacingY},
      {"Enter keeps the spacing", {"SNAP", ""}, 5, 5, 0, 0, c::Idle},
      {"rotation is not range checked", {"SNAP", "R", "120"}, 5, 5, 120, 0, c::Idle},
      {"ON switches grid snap on", {"SNAP", "ON"}, 5, 5, 0, 1, c::Idle},
      {"OFF when off only ends", {"SNAP", "OFF"}, 5, 5, 0, 0, c::Idle},
      {"a typed origin ends without setting it", {"SNAP", "O", "3,4"}, 5, 5, 0, 0, c::Idle},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The options are global, so without this reset the 10 from the first case would still be
    // there in the next one.
    g_GlobalOptions.GridSizeX = g_GlobalOptions.GridSizeY = 5;
    g_GlobalOptions.GridAngle = 0;
    g_GlobalOptions.GridOffsetX = g_GlobalOptions.GridOffsetY = 1;
    Driver d;
    // An empty entry in lines types nothing and only presses Enter.
    for (const std::string& line : k.lines) d.Type(line);
    EXPECT_DOUBLE_EQ(g_GlobalOptions.GridSizeX, k.x);
    EXPECT_DOUBLE_EQ(g_GlobalOptions.GridSizeY, k.y);
    // GridAngle is in radians and the table in degrees; acos(-1) is pi, so 120 becomes about
    // 2.0944. The tolerance absorbs rounding in the conversion.
    EXPECT_NEAR(g_GlobalOptions.GridAngle, k.angleDegrees * std::acos(-1.0) / 180, 1e-12);
    EXPECT_EQ(d.session.switches.gridSnap, k.gridSnap);
    EXPECT_EQ(d.session.stateCode, k.state);
    // Holds for every case, but it matters for the typed origin "3,4", which must leave the offset
    // at 1.
    EXPECT_DOUBLE_EQ(g_GlobalOptions.GridOffsetX, 1);
  }
}

TEST(StateInput, OutlineAreaOfClosedAndOpenOutlines) {
  double area = 0, perimeter = 0;
  // The closing side from the last vertex to the first is implied: the area is 4*3/2 = 6 and the
  // perimeter 4+3+5 = 12.
  EXPECT_TRUE(c::OutlineArea({{0, 0}, {4, 0}, {4, 3}}, area, perimeter));
  EXPECT_DOUBLE_EQ(area, 6);
  EXPECT_DOUBLE_EQ(perimeter, 12);
  EXPECT_FALSE(c::OutlineArea({{0, 0}, {4, 0}}, area, perimeter));
  EXPECT_FALSE(c::OutlineArea({{0, 0}, {1, 1}, {2, 2}}, area, perimeter));  // no area
}

// AREA's clicks only collect the vertices: the driver's clicks stand for them.
TEST(StateInput, AreaAddModeKeepsATotalAndAsksAgainOnce) {
  Driver d;
  d.Type("AREA");
  d.Type("A");
  ASSERT_EQ(d.session.stateCode, c::AreaFirstVertex);
  EXPECT_EQ(d.session.areaMode, 1);
  // Each round adds the same triangle of area 6, so the total is 12 after two. The vertices are
  // set afresh each time because the answer takes the command back to the first vertex.
  for (int round = 0; round < 2; ++round) {
    d.session.commandPoints = {{0, 0}, {4, 0}, {4, 3}};
    d.session.AvviaStatoPrompt(c::AreaNextVertex, "Specify next vertex or 'Enter' for Total area: ");
    d.Enter();
  }
  EXPECT_DOUBLE_EQ(d.session.totalArea, 12);
  EXPECT_EQ(d.session.stateCode, c::AreaFirstVertex);
  // A copy of the text as it is now; the check for "Invalid area" further down has to read the
  // pane again.
  const std::string text = d.pane.GetText();
  EXPECT_NE(text.find("Area = 6.000    Perimeter = 12.000"), std::string::npos) << text;
  EXPECT_NE(text.find("Total Area = 12.000"), std::string::npos);
  EXPECT_EQ(d.LastLine(), "(Mode ADD) Specify first vertex or [Object/Subtract]: ");
  // An open outline is no area: the total stays.
  d.session.commandPoints = {{0, 0}, {4, 0}};
  d.session.AvviaStatoPrompt(c::AreaNextVertex, "Specify next vertex or 'Enter' for Total area: ");
  d.Enter();
  EXPECT_DOUBLE_EQ(d.session.totalArea, 12);
  EXPECT_NE(d.pane.GetText().find("Invalid area"), std::string::npos);
  EXPECT_EQ(d.session.stateCode, c::AreaFirstVertex);
}

// A typed vertex is a point, not the Enter that closes the outline: it goes to the click.
TEST(StateInput, TypedVertexOfAreaIsClickedNotTakenForEnter) {
  Driver d;
  d.Type("AREA");
  d.session.commandPoints = {{0, 0}, {4, 0}};
  d.session.AvviaStatoPrompt(c::AreaNextVertex, "Specify next vertex or 'Enter' for Total area: ");
  d.Type("4,3");
  ASSERT_EQ(d.host.clicks.size(), 1u);
  EXPECT_DOUBLE_EQ(d.host.clicks[0].x, 4);
  EXPECT_DOUBLE_EQ(d.host.clicks[0].y, 3);
  // FakeHost only records the click and does not act on it, so the state cannot move on and no
  // vertex is added.
  EXPECT_EQ(d.session.stateCode, c::AreaNextVertex);
  EXPECT_EQ(d.pane.GetText().find("Invalid area"), std::string::npos) << d.pane.GetText();
}

// Without the A option no total is kept running, and the answer ends the command. The 2 by 2
// square gives area 4 and perimeter 8.
TEST(StateInput, PlainAreaEndsAfterItsAnswer) {
  Driver d;
  d.Type("AREA");
  d.session.commandPoints = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  d.session.AvviaStatoPrompt(c::AreaNextVertex, "Specify next vertex or 'Enter' for Total area: ");
  d.Enter();
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_NE(d.pane.GetText().find("Area = 4.000    Perimeter = 8.000"), std::string::npos);
}

// Shows a fixed area 200 wide and 100 high, which does not change after a zoom, and records each
// window asked for.
class ZoomHost : public command_driver::FakeHost {
 public:
  CRettangolo VisibleArea() const override {
    CRettangolo r;
    r.Set(0, 0, 200, 100);
    return r;
  }
  void ZoomWindow(const CRettangolo& world) override { windows.push_back(world); }
  std::vector<CRettangolo> windows;
};

// The window keeps the 2:1 shape of the visible area and is centred on (10,10). Height 200 gives
// width 400, so x runs from -190 to 210 and y from -90 to 110; as 200 exceeds the visible 100, a
// zoom by 200/100 = 2 is logged too. Height 50 gives width 100 and no factor.
TEST(StateInput, ZoomHeightZoomsOutFirstOnlyForALargerHeight) {
  struct Case {
    const char* height;
    bool zoomedByFactor;
    double left, bottom, right, top;
  };
  const Case cases[] = {{"200", true, -190, -90, 210, 110}, {"50", false, -40, -15, 60, 35}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.height);
    // Wired by hand because Driver holds a plain FakeHost by value and cannot take a ZoomHost.
    c::PaneText pane;
    ZoomHost host;
    c::CommandSession session(c::ViewKind::Cad, pane, host);
    c::CommandInterpreter interpreter(session, nullptr);
    // Slot 7 supplies the centre of the zoom window, so it must be filled before the height is
    // typed.
    session.pickedPoints[7] = CPunto2D{10, 10};
    session.AvviaStatoPrompt(c::ZoomHeight, "Specify window height <100.0000>: ");
    interpreter.EseguiComando(k.height);
    EXPECT_EQ(host.Called("ZoomFactor 2.000000"), k.zoomedByFactor);
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_DOUBLE_EQ(host.windows[0].left, k.left);
    EXPECT_DOUBLE_EQ(host.windows[0].bottom, k.bottom);
    EXPECT_DOUBLE_EQ(host.windows[0].right, k.right);
    EXPECT_DOUBLE_EQ(host.windows[0].top, k.top);
    EXPECT_EQ(session.stateCode, c::Idle);
  }
}

}  // namespace state_input_test

namespace state_input_test {

class PolygonHost : public command_driver::FakeHost {
 public:
  // Both vectors grow together, so windows[i] belongs to polygons[i]. The polygon is copied, and
  // later changes to the session's points do not reach it.
  void SelectByPolygon(const std::vector<CPunto2D>& polygon, int windowPolygon) override {
    polygons.push_back(polygon);
    windows.push_back(windowPolygon);
  }
  std::vector<std::vector<CPunto2D>> polygons;
  std::vector<int> windows;
};

// The same wiring as Driver with a PolygonHost in place of the plain host; pane and host must stay
// ahead of session, and session ahead of interpreter.
struct PolygonDriver {
  PolygonDriver() : session(c::ViewKind::Cad, pane, host), interpreter(session, nullptr) {}
  c::PaneText pane;
  PolygonHost host;
  c::CommandSession session;
  c::CommandInterpreter interpreter;
};

TEST(StateInput, PolygonUndoDropsTheLastVertexAndEnterSelectsByTheClosedPolygon) {
  PolygonDriver d;
  d.interpreter.EseguiComando("WPOLYGON");
  ASSERT_EQ(d.session.stateCode, c::PolygonVertices);
  d.session.commandPoints = {{0, 0}, {10, 0}, {10, 10}, {99, 99}};
  d.interpreter.EseguiComando("U");
  EXPECT_EQ(d.session.commandPoints.size(), 3u);
  // Undo also moves lastPoint and pickedPoints[0] back to the last vertex left, (10,10), not just
  // the vertex list.
  EXPECT_DOUBLE_EQ(d.session.lastPoint.x, 10);
  EXPECT_DOUBLE_EQ(d.session.pickedPoints[0].y, 10);
  EXPECT_EQ(d.session.stateCode, c::PolygonVertices);
  // An empty text is Enter: the three vertices left are sent with the first one repeated at the
  // end, which makes four.
  d.interpreter.EseguiComando("");
  ASSERT_EQ(d.host.polygons.size(), 1u);
  ASSERT_EQ(d.host.polygons[0].size(), 4u);  // closed on its first vertex
  EXPECT_DOUBLE_EQ(d.host.polygons[0][3].x, 0);
  EXPECT_EQ(d.host.windows[0], 1);
  EXPECT_EQ(d.session.stateCode, c::Idle);
}

// Covers the lower limits: U does not remove the only vertex, and Enter on two vertices ends the
// command without a selection call.
TEST(StateInput, PolygonOfOneOrTwoVertices) {
  PolygonDriver one;
  one.interpreter.EseguiComando("CPOLYGON");
  one.session.commandPoints = {{1, 1}};
  one.interpreter.EseguiComando("U");  // one vertex: only the prompt again
  EXPECT_EQ(one.session.commandPoints.size(), 1u);
  EXPECT_EQ(one.session.stateCode, c::PolygonVertices);
  PolygonDriver two;
  two.interpreter.EseguiComando("CPOLYGON");
  two.session.commandPoints = {{1, 1}, {2, 2}};
  two.interpreter.EseguiComando("");  // two vertices end without selecting
  EXPECT_TRUE(two.host.polygons.empty());
  EXPECT_EQ(two.session.stateCode, c::Idle);
}

}  // namespace state_input_test
