// The dynamic zoom of ZOOM "D" over a fake host: the box starts as the shown view shrunk into the
// extents, follows the cursor, is resized by its right edge after a click, keeps the view's
// proportions, and Enter zooms to it while Esc goes back to the view shown before.
#include <gtest/gtest.h>

#include "../interpreter/CommandDriver.h"
#include "commands/mouse/DynamicZoom.h"
#include "commands/states/StateCodes.h"
#include "drawing/element/CadElement.h"

namespace dynamic_zoom_test {

namespace c = commands;

CRettangolo Rect(double l, double b, double r, double t) { return CRettangolo().Set(l, b, r, t); }

// The view shows 200 x 100 until the zoom to the extents shows a 150 x 150 square.
class ZoomHost : public command_driver::FakeHost {
 public:
  CRettangolo VisibleArea() const override { return extentsShown ? Rect(-10, -20, 140, 130) : Rect(0, 0, 200, 100); }
  void ZoomExtents() override { extentsShown = true; }
  void ZoomWindow(const CRettangolo& world) override { windows.push_back(world); }
  void MovePointerTo(const CPunto2D& world) override { pointer.push_back(world); }
  void SetCursorResource(int resource) override { cursors.push_back(resource); }
  bool extentsShown = false;
  std::vector<CRettangolo> windows;
  std::vector<CPunto2D> pointer;
  std::vector<int> cursors;
};

struct ZoomDriver {
  ZoomDriver() : session(c::ViewKind::Cad, pane, host), interpreter(session, nullptr) {}
  void Type(const std::string& text) { interpreter.EseguiComando(text); }
  c::PaneText pane;
  ZoomHost host;
  c::CommandSession session;
  c::CommandInterpreter interpreter;
};

void ExpectRect(const CRettangolo& r, double l, double b, double right, double t) {
  EXPECT_NEAR(r.left, l, 1e-9);
  EXPECT_NEAR(r.bottom, b, 1e-9);
  EXPECT_NEAR(r.right, right, 1e-9);
  EXPECT_NEAR(r.top, t, 1e-9);
}

TEST(DynamicZoom, TheBoxStartsInsideTheExtentsOnTheViewCentre) {
  ZoomDriver d;
  d.Type("ZOOM");
  d.Type("D");
  EXPECT_EQ(d.session.stateCode, c::ZoomDynamic);
  EXPECT_TRUE(d.host.extentsShown);
  const c::DynamicZoomBox& box = d.session.dynamicZoom;
  EXPECT_LE(box.width, 150.0) << "the box is wider than the extents";
  EXPECT_GT(box.width, 0.0);
  ASSERT_EQ(d.host.pointer.size(), 1u);
  EXPECT_DOUBLE_EQ(d.host.pointer[0].x, 100.0);
  EXPECT_DOUBLE_EQ(d.host.pointer[0].y, 50.0);
  ASSERT_FALSE(d.host.cursors.empty());
  EXPECT_EQ(d.host.cursors.back(), c::kZoomBoxMoveCursor);
  EXPECT_EQ(d.pane.GetCurrentLine(), "Press Left mouse button to modify size, 'Enter' to confirm: ");
}

TEST(DynamicZoom, MoveClickResizeAndEnterZoomToTheBox) {
  ZoomDriver d;
  d.Type("ZOOM");
  d.Type("D");
  CCadElement box(0);
  ASSERT_TRUE(c::zoom::FollowDynamicZoom(d.session, box, CPunto2D{30, 40}));
  const CRettangolo moved = c::zoom::DynamicZoomRect(d.session.dynamicZoom.centre, d.session.dynamicZoom.width,
                                                     d.session.dynamicZoom.savedView);
  EXPECT_NEAR(moved.Width(), 2.0 * moved.Height(), 1e-9) << "the box lost the view's proportions";
  EXPECT_NEAR(moved.GetCenter().x, 30.0, 1e-9);
  EXPECT_NEAR(moved.GetCenter().y, 40.0, 1e-9);
  EXPECT_NE(box.GetCurve(), nullptr) << "no box drawn";

  // A click: the right edge follows the cursor from now on.
  c::zoom::DynamicZoomClick(d.session);
  EXPECT_EQ(d.session.stateCode, c::ZoomDynamicResize);
  EXPECT_EQ(d.host.cursors.back(), c::kZoomBoxResizeCursor);
  EXPECT_NEAR(d.host.pointer.back().x, moved.right, 1e-9);
  EXPECT_NEAR(d.host.pointer.back().y, 40.0, 1e-9);
  ASSERT_TRUE(c::zoom::FollowDynamicZoom(d.session, box, CPunto2D{55, 0}));
  EXPECT_DOUBLE_EQ(d.session.dynamicZoom.width, 50.0);

  d.Type("");
  ASSERT_EQ(d.host.windows.size(), 1u);
  ExpectRect(d.host.windows[0], 5, 27.5, 55, 52.5);
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_FALSE(c::zoom::FollowDynamicZoom(d.session, box, CPunto2D{0, 0})) << "the box follows after the end";
}

TEST(DynamicZoom, EscGoesBackToTheViewShownBefore) {
  ZoomDriver d;
  d.Type("ZOOM");
  d.Type("D");
  c::zoom::DynamicZoomClick(d.session);
  d.interpreter.OnEsc();
  ASSERT_EQ(d.host.windows.size(), 1u);
  ExpectRect(d.host.windows[0], 0, 0, 200, 100);
  EXPECT_EQ(d.session.stateCode, c::Idle);
}

}  // namespace dynamic_zoom_test
