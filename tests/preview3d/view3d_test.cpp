// The render window's core without a GL context (counting GL fake, counting renderer, hand-moved
// clock): the off switch, the read-out and distance anchor of the axis views, the view commands,
// the rotation lock, size changes, the orthogonal scale kept past the eye, the fit of the scene to
// the window, the first restore of a run, and a failed window beside a working one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "App3DTestSupport.h"
#include "Preview3DTestSupport.h"
#include "platform/messages/Message.h"
#include "preview3d/window/View3D.h"

namespace {

using preview3d::Vec3;
using preview3dtest::CountingGl;
using preview3dtest::FakeClock;

// Stands in for the real renderer: each call is counted and reported as a success, so a test can
// tell from the counters whether and how often the view reached it.
class CountingRenderer : public preview3d::Renderer3D {
 public:
  bool CreateObjects(CScena3D&) override { return ++created, true; }
  void ReleaseObjects(CScena3D&) override { ++released; }
  // The frame is copied, so a test may inspect it after Render has returned; its scene is still a
  // pointer and is compared by address.
  int32_t DrawFrame(const preview3d::ViewFrame3D& frame) override {
    last = frame;
    return ++frames, status3d::kOk;
  }
  int created = 0, released = 0, frames = 0;
  preview3d::ViewFrame3D last;
};

// The size must agree with the rectangle that Mouse passes and with the viewport of the fit test,
// which repeat 640 x 480 by hand.
class FixedWindow : public preview3d::Window3D {
 public:
  uint32_t ClientWidth() const override { return 640; }
  uint32_t ClientHeight() const override { return 480; }
};

// A cube of 100 mm as the scene, and a window over it with its own fakes.
struct Preview {
  // The view is handed the other members here, so it is declared last: it is then built after them
  // and destroyed before them. A null off pointer is the ordinary case of a working preview.
  explicit Preview(const int* off = nullptr) : view(&scene, gl, clock, window, renderer, off) {
    scene.groups_.Aggiungi()->mesh_.Aggiungi()->ImpostaTriangoli(preview3dtest::CubePart(100), true);
    // The box can only be computed once the cube is in the scene; the tests then take (50, 50, 50)
    // as the scene's centre.
    scene.CalcolaBoundingBox();
  }
  // The host's set-up: device, then its own restore of the device objects and the free view.
  void Open() {
    // A failed ASSERT leaves only this helper, not the test that called it; the calling test goes
    // on with a half-opened view.
    ASSERT_EQ(view.CreaVista(), status3d::kOk);
    ASSERT_EQ(view.InizializzaOggettiDevice(), status3d::kOk);
    ASSERT_EQ(view.RipristinaOggettiDevice(), status3d::kOk);
    view.CentraVista();
  }
  // The same point goes in as the message's position and as the cursor's, over a window at the
  // origin. The result is the view's own answer, where 0 means that the message was not used.
  int Mouse(preview3d::MouseMessage3D m, int x, int y, std::uint32_t keys = 0, int wheel = 0) {
    preview3d::WindowGeometry3D geometry;
    geometry.parent = geometry.window = {0, 0, 640, 480};
    return view.GestisciMessaggio({m, x, y, keys, wheel}, x, y, geometry);
  }
  int32_t Frame() {
    // The clock stands still unless it is moved by hand, so each frame is given a later time than
    // the one before.
    clock.now += 0.25;
    return view.Render();
  }

  FakeClock clock;
  CountingGl gl;
  FixedWindow window;
  CountingRenderer renderer;
  CScena3D scene;
  preview3d::View3D view;
};

// The fatal error and the program state are static, shared by all previews of the process. They
// are cleared before each test, so that no test depends on which ones ran earlier.
class View3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CApp3D::ForgetFatalError();
    preview3d::View3D::ForgetProgramState();
  }
  void TearDown() override { CApp3D::ForgetFatalError(); }
  platform::ScopedRecordingSink sink;
};

TEST(View3DReadout, EachAxisViewShowsItsTwoCoordinatesAndTheDistanceFromTheAnchor) {
  const Vec3 p{12.5f, -3.25f, 40.0f};
  // Differences are the point minus the anchor, with their sign: 12.5 - 2.5 = 10, -3.25 - 36.75 =
  // -40, 40 - 0 = 40. The distance takes only the two coordinates shown: sqrt(10² + 40²) = 41.23
  // for XY and XZ, sqrt(40² + 40²) = 56.57 for YZ. All three together would give 57.45.
  const double anchor[3] = {2.5, 36.75, 0.0};  // 10, -40 and 40 from p
  struct Case {
    preview3d::ViewKind3D kind;
    const char* free;
    const char* anchored;
  };
  const Case cases[] = {
      {preview3d::ViewKind3D::XYTop, "x: 12.50mm - y: -3.25mm",
       "x: 12.50mm - y: -3.25mm - Dist: 41.23mm dx: 10.00mm - dy: -40.00mm"},
      {preview3d::ViewKind3D::XYBottom, "x: 12.50mm - y: -3.25mm",
       "x: 12.50mm - y: -3.25mm - Dist: 41.23mm dx: 10.00mm - dy: -40.00mm"},
      {preview3d::ViewKind3D::XZLeft, "x: 12.50mm - z: 40.00mm",
       "x: 12.50mm - z: 40.00mm - Dist: 41.23mm dx: 10.00mm - dz: 40.00mm"},
      {preview3d::ViewKind3D::XZRight, "x: 12.50mm - z: 40.00mm",
       "x: 12.50mm - z: 40.00mm - Dist: 41.23mm dx: 10.00mm - dz: 40.00mm"},
      {preview3d::ViewKind3D::YZFront, "y: -3.25mm - z: 40.00mm",
       "y: -3.25mm - z: 40.00mm - Dist: 56.57mm dy: -40.00mm - dz: 40.00mm"},
      {preview3d::ViewKind3D::YZBack, "y: -3.25mm - z: 40.00mm",
       "y: -3.25mm - z: 40.00mm - Dist: 56.57mm dy: -40.00mm - dz: 40.00mm"},
      {preview3d::ViewKind3D::FreeView, "", ""},
  };
  for (const Case& c : cases) {
    // Called without its namespace, ReadoutText is still found through the type of its first
    // argument. The free view's row expects an empty text even with an anchor.
    EXPECT_EQ(ReadoutText(c.kind, p, nullptr), c.free) << static_cast<int>(c.kind);
    EXPECT_EQ(ReadoutText(c.kind, p, anchor), c.anchored) << static_cast<int>(c.kind);
  }
  const double origin[3] = {0, 0, 0};
  EXPECT_EQ(preview3d::ReadoutText(preview3d::ViewKind3D::XYTop, {30, 40, 0}, origin),
            "x: 30.00mm - y: 40.00mm - Dist: 50.00mm dx: 30.00mm - dy: 40.00mm");
}

TEST_F(View3DTest, WithThePreviewOffNoMessageIsUsedAndNoFrameDrawn) {
  const int off = 1;
  // The flag is passed by address and declared before the preview, so it outlives it.
  Preview p(&off);
  EXPECT_EQ(p.view.CreaVista(), status3d::kOff);
  p.view.ShowView(preview3d::ViewKind3D::XYTop, false);
  // Walks the message kinds by number and so relies on Other being the last of them; a kind added
  // after it would go untested.
  for (int m = 0; m <= static_cast<int>(preview3d::MouseMessage3D::Other); ++m)
    EXPECT_EQ(
        p.Mouse(static_cast<preview3d::MouseMessage3D>(m), 320, 240, preview3d::kLeftButton, preview3d::kWheelStep), 0)
        << m;
  EXPECT_EQ(p.Frame(), status3d::kOff);
  EXPECT_EQ(p.gl.Calls(), 0);
  // Both counters only ever grow, so a sum of zero means that both are zero.
  EXPECT_EQ(p.renderer.frames + p.renderer.created, 0);
  EXPECT_TRUE(p.scene.caption_.empty());
}

TEST_F(View3DTest, TheReadOutFollowsTheCursorOnlyInAxisViewsAndClicksFreezeAndReleaseTheAnchor) {
  Preview p;
  p.Open();
  p.Mouse(preview3d::MouseMessage3D::Motion, 100, 100);
  EXPECT_TRUE(p.scene.caption_.empty()) << "free view";

  p.view.ShowView(preview3d::ViewKind3D::XYTop, false);
  ASSERT_EQ(p.Frame(), status3d::kOk);  // the matrices of the new view
  EXPECT_TRUE(p.scene.caption_.empty()) << "a view command empties the caption";
  p.Mouse(preview3d::MouseMessage3D::Motion, 200, 150);
  const Vec3 a = p.view.PointUnderCursor(200, 150);
  // The expected text is made from the view's own PointUnderCursor, so this checks that the
  // caption follows the cursor; the wording itself is checked by the table of the read-out test.
  EXPECT_EQ(p.scene.caption_, ReadoutText(preview3d::ViewKind3D::XYTop, a, nullptr));
  // Button down and up at one point with no motion between them: a click and not a drag.
  p.Mouse(preview3d::MouseMessage3D::LeftDown, 200, 150, preview3d::kLeftButton);
  p.Mouse(preview3d::MouseMessage3D::LeftUp, 200, 150);
  EXPECT_TRUE(p.view.IsAnchored());

  p.Mouse(preview3d::MouseMessage3D::Motion, 260, 110);
  const Vec3 b = p.view.PointUnderCursor(260, 110);
  // The third value is a filler, since the XY read-out uses only x and y of the anchor.
  const double anchor[3] = {a.x, a.y, 0};
  EXPECT_EQ(p.scene.caption_, ReadoutText(preview3d::ViewKind3D::XYTop, b, anchor));
  // Guards the check above: with equal points it would compare nothing but zero differences.
  EXPECT_NE(b.x, a.x);  // the cursor point really moved in the picture's plane
  EXPECT_NE(b.y, a.y);

  p.Mouse(preview3d::MouseMessage3D::LeftDown, 260, 110, preview3d::kLeftButton);
  p.Mouse(preview3d::MouseMessage3D::LeftUp, 260, 110);
  EXPECT_FALSE(p.view.IsAnchored());
  p.Mouse(preview3d::MouseMessage3D::Motion, 300, 200);
  EXPECT_EQ(p.scene.caption_,
            preview3d::ReadoutText(preview3d::ViewKind3D::XYTop, p.view.PointUnderCursor(300, 200), nullptr));

  p.view.ShowView(preview3d::ViewKind3D::YZFront, false);
  EXPECT_TRUE(p.scene.caption_.empty());
}

TEST_F(View3DTest, EachViewCommandSetsItsOwnCameraPresetAboutTheSceneCentre) {
  Preview p;
  p.Open();
  using Preset = void (CArcball3D::*)(double, double, double, bool);
  const std::pair<preview3d::ViewKind3D, Preset> cases[] = {
      {preview3d::ViewKind3D::XYTop, &CArcball3D::VistaXYSopra},
      {preview3d::ViewKind3D::XZLeft, &CArcball3D::VistaXZSinistra},
      {preview3d::ViewKind3D::YZFront, &CArcball3D::VistaYZFronte},
      {preview3d::ViewKind3D::XYBottom, &CArcball3D::VistaXYSotto},
      {preview3d::ViewKind3D::XZRight, &CArcball3D::VistaXZDestra},
      {preview3d::ViewKind3D::YZBack, &CArcball3D::VistaYZRetro},
  };
  for (const auto& [kind, preset] : cases) {
    // The order matters after the loops: the last command leaves the lock on, so the check that
    // CentraVista takes it off has something to prove.
    for (bool lock : {false, true}) {
      p.view.ShowView(kind, lock);
      // A fresh camera given the same preset, centre and lock does the same arithmetic as the
      // view's, which is why the results can be compared exactly, without a tolerance.
      CArcball3D expected;
      (expected.*preset)(50, 50, 50, lock);
      const preview3d::Quat q = p.view.Camera().GetQuaternion(), e = expected.GetQuaternion();
      EXPECT_EQ(p.view.CurrentView(), kind);
      EXPECT_TRUE(q.x == e.x && q.y == e.y && q.z == e.z && q.w == e.w) << static_cast<int>(kind);
      EXPECT_EQ(p.view.Camera().GetTranslation().m[3][0], expected.GetTranslation().m[3][0]);
      EXPECT_EQ(p.view.LeggiBloccoVista(), lock);
    }
  }
  p.view.CentraVista();
  EXPECT_EQ(p.view.CurrentView(), preview3d::ViewKind3D::FreeView);
  EXPECT_FALSE(p.view.LeggiBloccoVista());
}

TEST_F(View3DTest, TheWorldTurnsAboutTheSceneCentre) {
  Preview p;
  p.Open();
  p.view.ShowView(preview3d::ViewKind3D::XZRight, false);
  // The frame is needed first, because Render brings the view's matrices up to date with the
  // camera.
  ASSERT_EQ(p.Frame(), status3d::kOk);
  // The camera's translation moves the centre to the origin; the rotation keeps it there.
  const Vec3 centre = preview3d::TransformCoord({50, 50, 50}, p.view.World());
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  EXPECT_NEAR(centre.z, 0, 1e-3);
  EXPECT_EQ(p.scene.world_.m[3][2], p.view.World().m[3][2]);  // the scene's copy for its labels
}

TEST_F(View3DTest, EachFrameCarriesTheBackgroundTheFillModeAndAProjectionScaledToTheCameraDistance) {
  Preview p;
  p.Open();
  // Set before the frame is drawn, since the checks below read what that frame carried.
  p.view.backgroundColour_ = 0x123456;
  p.view.wireframe_ = 1;
  p.view.ShowView(preview3d::ViewKind3D::XYTop, false);
  ASSERT_EQ(p.Frame(), status3d::kOk);
  // A reference into the renderer: another frame would overwrite what it shows.
  const preview3d::ViewFrame3D& f = p.renderer.last;
  EXPECT_EQ(f.scene, &p.scene);
  EXPECT_EQ(f.background, 0x123456u);
  EXPECT_TRUE(f.wireframe);
  EXPECT_EQ(f.width, 640);
  EXPECT_EQ(f.height, 480);
  // The top view puts the world origin 50 mm from the cube's centre plane and the eye 2 x 100 mm
  // away: s = 250, near s / 20, far 5 s; a 45 degree view over 640 x 480.
  const preview3d::Mat4& m = f.projection;
  // With m[2][2] = far / (far - near) and m[3][2] = -near * far / (far - near), the negated
  // quotient is the near distance: 250 / 20 = 12.5. Far is 5 x 250 = 1250, so m[2][2] is about
  // 1.0101.
  EXPECT_NEAR(-m.m[3][2] / m.m[2][2], 12.5f, 1e-3);
  EXPECT_NEAR(m.m[2][2], 1250.0f / (1250.0f - 12.5f), 1e-5);
  // The horizontal scale is the vertical one divided by the aspect ratio: 1 / tan(22.5 degrees) =
  // 2.414 down the window, and 2.414 x 480 / 640 = 1.811 across it.
  EXPECT_NEAR(m.m[0][0] * 640.0f / 480.0f, m.m[1][1], 1e-5);
  EXPECT_NEAR(m.m[1][1], 1.0f / std::tan(std::numbers::pi_v<float> / 8), 1e-5);
  EXPECT_EQ(p.scene.projection_.m[2][2], m.m[2][2]);  // the scene's copy for its labels
  // The light is the white directional one from (-3, 3, 3), fixed to the eye.
  EXPECT_EQ(f.light.type, preview3d::LightKind3D::Directional);
  // The direction is expected at unit length: (-3, 3, 3) is sqrt(27) = 5.196 long, so x becomes
  // -0.577.
  EXPECT_NEAR(f.light.direction.x, -3.0f / std::sqrt(27.0f), 1e-6);
  EXPECT_EQ(f.light.specular.g, 1.0f);
}

// A flat, wide box (a mold's shape) seen from the free view after a fit: every corner of the box
// lies inside the window, and the farthest comes near the window's edge (the eye's start, two
// largest extents away, leaves the box small).
TEST_F(View3DTest, FitSceneToWindowShowsTheWholeSceneAsLargeAsTheWindowHoldsIt) {
  // Lowest and highest value for each axis in turn: x, y, z.
  constexpr float kBox[6] = {0, 600, 0, 250, 0, 30};
  for (bool orthogonal : {false, true}) {
    // SetUp clears the program state only once per test, so the second pass clears it again to
    // start like the first.
    preview3d::View3D::ForgetProgramState();
    Preview p;
    // Box and centre are overwritten together, because the mesh is still the 100 mm cube and the
    // values computed from it no longer apply. The centre becomes (300, 125, 15).
    std::copy(std::begin(kBox), std::end(kBox), p.scene.box_);
    for (int axis = 0; axis < 3; ++axis) p.scene.centre_[axis] = (kBox[2 * axis] + kBox[2 * axis + 1]) / 2;
    p.Open();
    p.view.ImpostaOrtogonale(orthogonal);
    p.view.ShowView(preview3d::ViewKind3D::FreeView, false);
    p.view.FitSceneToWindow();
    ASSERT_EQ(p.Frame(), status3d::kOk);
    preview3d::Viewport viewport;
    viewport.width = 640;
    viewport.height = 480;
    // Start values beyond any window position, so that the first corner replaces them all.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f, farthest = 0.0f;
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the lower or upper end of x, y and z: i = 5 is binary 101 and
      // gives (600, 0, 30).
      const Vec3 corner{kBox[i & 1], kBox[2 + ((i >> 1) & 1)], kBox[4 + ((i >> 2) & 1)]};
      const Vec3 at = preview3d::Project(corner, viewport, p.view.Projection(), p.view.ViewMatrix(), p.view.World());
      // Distance from the window's centre as a share of half its size, the larger of both
      // directions: 0 is the centre, 1 the edge. A corner at x = 592 gives 272 / 320 = 0.85.
      farthest = std::max({farthest, std::fabs(at.x - 320.0f) / 320.0f, std::fabs(at.y - 240.0f) / 240.0f});
      left = std::min(left, at.x);
      right = std::max(right, at.x);
      top = std::min(top, at.y);
      bottom = std::max(bottom, at.y);
    }
    EXPECT_GE(left, 0.0f) << orthogonal;
    EXPECT_LE(right, 640.0f) << orthogonal;
    EXPECT_GE(top, 0.0f) << orthogonal;
    EXPECT_LE(bottom, 480.0f) << orthogonal;
    // The view keeps the box's centre in the window's centre: its farthest corner comes near an edge.
    EXPECT_GT(farthest, 0.85f) << orthogonal << ": " << right - left << " x " << bottom - top;
  }
}

TEST_F(View3DTest, AnotherSceneReleasesTheFormersObjects) {
  Preview p;
  p.Open();
  p.view.ShowView(preview3d::ViewKind3D::XYTop, false);
  ASSERT_EQ(p.Frame(), status3d::kOk);
  p.Mouse(preview3d::MouseMessage3D::Motion, 200, 150);
  // The caption must hold text before the change of scene, or finding it empty afterwards would
  // prove nothing.
  ASSERT_FALSE(p.scene.caption_.empty());
  CScena3D other;
  p.view.SetScene(&other);
  EXPECT_EQ(p.renderer.released, 1);
  EXPECT_TRUE(p.scene.caption_.empty());
  ASSERT_EQ(p.Frame(), status3d::kOk);
  EXPECT_EQ(p.renderer.last.scene, &other);
}

TEST_F(View3DTest, WithTheRotationLockALeftDragTurnsNothing) {
  Preview p;
  p.Open();
  p.view.ShowView(preview3d::ViewKind3D::XYTop, true);
  // Kept by value, so the drag cannot change what the result is compared with.
  const preview3d::Mat4 before = p.view.Camera().GetRotation();
  p.Mouse(preview3d::MouseMessage3D::LeftDown, 300, 200, preview3d::kLeftButton);
  // The left button is still reported as held, which makes this motion a drag of 100 pixels across
  // and 60 down.
  p.Mouse(preview3d::MouseMessage3D::Motion, 400, 260, preview3d::kLeftButton);
  p.Mouse(preview3d::MouseMessage3D::LeftUp, 400, 260);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(p.view.Camera().GetRotation().m[r][c], before.m[r][c]);
  EXPECT_TRUE(p.view.IsAnchored()) << "the click still sets the anchor";
}

TEST_F(View3DTest, OnlyANewSizeRemakesTheDeviceAndTheViewSurvivesIt) {
  Preview p;
  p.Open();
  p.view.ShowView(preview3d::ViewKind3D::YZFront, false);
  // The wheel takes the camera off its preset distance; a resize that merely applied the preset
  // again would then show up in the translation.
  p.Mouse(preview3d::MouseMessage3D::Wheel, 320, 240, 0, preview3d::kWheelStep);
  const preview3d::Quat q = p.view.Camera().GetQuaternion();
  const float z = p.view.Camera().GetTranslation().m[3][2];
  // Opening the view uses the device too, so the resizes are judged by the increase over this
  // count.
  const int devices = p.gl.Calls("CreateDevice");
  p.view.SuCambioDimensioni(800, 600);
  EXPECT_EQ(p.gl.Calls("CreateDevice"), devices + 1);
  // The same size a second time must leave the count where it was.
  p.view.SuCambioDimensioni(800, 600);
  EXPECT_EQ(p.gl.Calls("CreateDevice"), devices + 1);
  EXPECT_EQ(p.view.Camera().GetQuaternion().w, q.w);
  EXPECT_EQ(p.view.Camera().GetTranslation().m[3][2], z);
}

TEST_F(View3DTest, TheOrthogonalScaleStaysAtTheLastPositiveEyeDistance) {
  Preview p;
  p.Open();
  p.view.ImpostaOrtogonale(true);
  ASSERT_EQ(p.view.RipristinaOggettiDevice(), status3d::kOk);
  p.view.ShowView(preview3d::ViewKind3D::XYTop, false);
  ASSERT_EQ(p.Frame(), status3d::kOk);
  // Height 2 / m[1][1] of the orthographic projection: the eye distance while it is positive.
  const float first = 2.0f / p.view.Projection().m[1][1];
  p.Mouse(preview3d::MouseMessage3D::Wheel, 320, 240, 0, preview3d::kWheelStep);
  ASSERT_EQ(p.Frame(), status3d::kOk);
  const float nearer = 2.0f / p.view.Projection().m[1][1];
  EXPECT_NEAR(first - nearer, 60.0f, 1e-2) << "one wheel notch moves 60 mm";
  // No frame is drawn within the loop. At 60 mm a notch, 20 notches make 1200 mm and carry the
  // camera past the eye, while the last positive distance that any frame has seen is still the one
  // in nearer.
  for (int notch = 0; notch < 20; ++notch)
    p.Mouse(preview3d::MouseMessage3D::Wheel, 320, 240, 0, preview3d::kWheelStep);
  ASSERT_EQ(p.Frame(), status3d::kOk);
  // Without this the scale check below could pass simply because the camera had not come far
  // enough.
  ASSERT_LT(p.view.World().m[3][2] + 200.0f, 0.0f) << "the camera is past the eye";
  // The last positive distance, kept in whole millimetres.
  EXPECT_NEAR(2.0f / p.view.Projection().m[1][1], nearer, 1.0f);
}

TEST_F(View3DTest, TheFirstPreviewOfARunMakesTheSceneObjectsOnlyAtTheHostsOwnRestore) {
  Preview first;
  // Depends on the program state cleared in SetUp: only the first view of a run leaves the scene
  // objects to the host's restore.
  ASSERT_EQ(first.view.CreaVista(), status3d::kOk);
  EXPECT_EQ(first.renderer.created, 0);
  ASSERT_EQ(first.view.RipristinaOggettiDevice(), status3d::kOk);
  EXPECT_EQ(first.renderer.created, 1);

  // The first preview has used up the exception, so this one has its objects made within
  // CreaVista, with no restore by the host.
  Preview second;
  ASSERT_EQ(second.view.CreaVista(), status3d::kOk);
  EXPECT_EQ(second.renderer.created, 1);
}

TEST_F(View3DTest, AFailedWindowGoesOffAloneAndItsPausesStayItsOwn) {
  Preview failed, working;
  // The failure is planted in this preview's own GL fake, before CreaVista asks for the device;
  // the other previews keep theirs.
  failed.gl.createResults = {status3d::kOutOfVideoMemory};
  EXPECT_LT(failed.view.CreaVista(), 0);
  EXPECT_TRUE(failed.view.IsOff());
  EXPECT_EQ(failed.Frame(), status3d::kOff);
  EXPECT_EQ(failed.Mouse(preview3d::MouseMessage3D::LeftDown, 320, 240, preview3d::kLeftButton), 0);

  // Opened after the failure on purpose: if being off were shared between windows, this one would
  // be off as well.
  working.Open();
  EXPECT_FALSE(working.view.IsOff());
  ASSERT_EQ(working.Frame(), status3d::kOk);
  EXPECT_EQ(working.renderer.frames, 1);

  Preview other;
  other.Open();
  // The pause belongs to one view: the working one keeps a count of zero and still draws its
  // second frame.
  other.view.Pausa(true);
  EXPECT_EQ(other.view.PauseCount(), 1);
  EXPECT_EQ(working.view.PauseCount(), 0);
  ASSERT_EQ(working.Frame(), status3d::kOk);
  EXPECT_EQ(working.renderer.frames, 2);
}

TEST_F(View3DTest, ReleasingTheDeviceEmptiesTheSceneSideToo) {
  auto p = std::make_unique<Preview>();
  p->Open();
  p->view.ShowView(preview3d::ViewKind3D::XYTop, false);
  ASSERT_EQ(p->Frame(), status3d::kOk);
  p->Mouse(preview3d::MouseMessage3D::Motion, 200, 150);
  ASSERT_FALSE(p->scene.caption_.empty());
  // The first mesh of the first group is the cube added by the constructor. The reference is used
  // again after the release, which empties the vertex array but leaves the mesh in the scene.
  CMesh3D& mesh = *p->scene.groups_.GetAt(0)->mesh_.GetAt(0);
  // The counting renderer builds no vertices, so without this call there would be nothing for the
  // release to empty.
  mesh.BuildVertices(preview3d::kOpaqueAlpha);  // as the GL side does at its restore
  ASSERT_FALSE(mesh.GetVertexArray().empty());
  p->view.RilasciaAmbiente3D();
  EXPECT_EQ(p->renderer.released, 1);
  EXPECT_TRUE(p->scene.caption_.empty());
  // The drawn frame had put the view's world matrix here, with a depth other than zero in the top
  // view; the release sets it back.
  EXPECT_EQ(p->scene.world_.m[3][2], 0.0f);
  EXPECT_TRUE(mesh.GetVertexArray().empty());
}

}  // namespace
