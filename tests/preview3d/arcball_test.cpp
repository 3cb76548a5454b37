// The preview camera: which mouse events it takes, the rotation of the free arcball and of the
// turntable, pan, dolly and wheel, the rotation lock, and the seven view presets.
#include <gtest/gtest.h>

#include <cmath>

#include "preview3d/maths/Arcball3D.h"

using namespace preview3d;

namespace {

constexpr float kTol = 1e-4f;

// A 200 x 100 render window filling its parent at the screen's origin: the active area is
// (2, 2)-(198, 98) in window coordinates.
const WindowGeometry3D kGeometry{{0, 0, 200, 100}, {0, 0, 200, 100}};
// A square window for the arcball's sphere.
const WindowGeometry3D kSquare{{0, 0, 200, 200}, {0, 0, 200, 200}};

MouseEvent3D Event(MouseMessage3D m, int x, int y, std::uint32_t buttons = 0, int wheel = 0) {
  return {m, x, y, buttons, wheel};
}

void ExpectVec(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
  EXPECT_NEAR(actual.z, expected.z, kTol);
}

void ExpectMat(const Mat4& actual, const Mat4& expected) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(actual.m[i][j], expected.m[i][j], kTol) << i << "," << j;
}

TEST(Arcball3D, OneWheelNotchAwayMovesTheModelBackBy60) {
  CArcball3D ball;
  EXPECT_EQ(ball.GestisciMessaggiMouse(kGeometry, Event(MouseMessage3D::Wheel, 100, 50, 0, kWheelStep)), 1);
  ExpectMat(ball.GetTranslation(), Translation(0, 0, -60));
  EXPECT_EQ(ball.GestisciMessaggiMouse(kGeometry, Event(MouseMessage3D::Wheel, 100, 50, 0, -2 * kWheelStep)), 1);
  ExpectMat(ball.GetTranslation(), Translation(0, 0, 60));
}

TEST(Arcball3D, WhichEventsAreTaken) {
  // Parent at (100, 50) on the screen; the window inside it from (10, 10) to (110, 90).
  const WindowGeometry3D inset{{100, 50, 300, 250}, {110, 60, 210, 140}};
  struct Case {
    MouseEvent3D event;
    int used;
  };
  const Case cases[] = {
      {Event(MouseMessage3D::RightDown, 12, 12), 1},  // first pixel of the active area
      {Event(MouseMessage3D::RightDown, 11, 12), 0},  // within 2 pixels of the window's edge
      {Event(MouseMessage3D::RightDown, 107, 50), 1},
      {Event(MouseMessage3D::RightDown, 108, 50), 0},
      {Event(MouseMessage3D::RightDown, 50, 88), 0},
      {Event(MouseMessage3D::RightDown, 250, 200), 0},             // over the parent, outside the window
      {Event(MouseMessage3D::Wheel, 290, 240, 0, kWheelStep), 1},  // screen point in the parent
      {Event(MouseMessage3D::Wheel, 50, 40, 0, kWheelStep), 0},    // screen point outside it
      {Event(MouseMessage3D::RightUp, 50, 50), 0},
      {Event(MouseMessage3D::MiddleUp, 50, 50), 0},
      {Event(MouseMessage3D::LeftDouble, 50, 50), 0},
      {Event(MouseMessage3D::Other, 50, 50), 0},
      {Event(MouseMessage3D::Motion, 50, 50), 1},
  };
  for (const auto& c : cases) {
    CArcball3D ball;
    EXPECT_EQ(ball.GestisciMessaggiMouse(inset, c.event), c.used)
        << static_cast<int>(c.event.message) << " at " << c.event.x << "," << c.event.y;
  }
}

TEST(Arcball3D, ScreenPointsOnTheSphere) {
  CArcball3D ball;
  ball.ImpostaFinestra(200, 200, 1.0f);
  ExpectVec(ball.SchermoAVettore(100, 100), {0, 0, 1});
  ExpectVec(ball.SchermoAVettore(150, 100), {-0.5f, 0, std::sqrt(0.75f)});  // x grows leftwards
  ExpectVec(ball.SchermoAVettore(100, 40), {0, 0.6f, 0.8f});
  ExpectVec(ball.SchermoAVettore(400, 100), {-1, 0, 0});  // outside: on the rim
}

TEST(Arcball3D, FreeArcballDragRotatesFromThePress) {
  CArcball3D ball;
  ball.ImpostaVistaOrizzontale(false);
  // A move before any press: no drag, so the rotation stays where it is and the step is identity.
  EXPECT_EQ(ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::Motion, 150, 100, kLeftButton)), 1);
  ExpectMat(ball.GetRotation(), Mat4());
  ExpectMat(ball.GetRotationStep(), Mat4());

  ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::LeftDown, 100, 100, kLeftButton));
  ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::Motion, 150, 100, kLeftButton));
  // The sphere point under the press, (0, 0, 1), turns onto the one under the cursor.
  ExpectVec(TransformCoord({0, 0, 1}, ball.GetRotation()), {-0.5f, 0, std::sqrt(0.75f)});
  // Moving back to the press point undoes it: each drag composes from the press orientation.
  ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::Motion, 100, 100, kLeftButton));
  ExpectMat(ball.GetRotation(), Mat4());
  EXPECT_EQ(ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::LeftUp, 100, 100)), 1);
  EXPECT_FALSE(ball.IsDragging());
}

TEST(Arcball3D, TurntableTurnsAboutZAndTiltsAboutX) {
  CArcball3D ball;  // the horizontal view is on from construction
  ASSERT_TRUE(ball.IsHorizontalView());
  ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::LeftDown, 100, 100, kLeftButton));
  // 50 pixels right over a 200-pixel window: the model turns atan(0.5) about z.
  ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::Motion, 150, 100, kLeftButton));
  const float c = 2 / std::sqrt(5.0f), s = 1 / std::sqrt(5.0f);
  ExpectVec(TransformCoord({1, 0, 0}, ball.GetRotation()), {c, s, 0});
  ExpectVec(TransformCoord({0, 0, 1}, ball.GetRotation()), {0, 0, 1});
  // Then 50 pixels down: a tilt of atan(0.5) about x, applied after the turn.
  ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::Motion, 150, 150, kLeftButton));
  ExpectVec(TransformCoord({0, 0, 1}, ball.GetRotation()), {0, -s, c});
  ExpectVec(TransformCoord({1, 0, 0}, ball.GetRotation()), {c, s * c, s * s});
}

TEST(Arcball3D, PanAndDolly) {
  struct Case {
    const char* name;
    std::uint32_t buttons;
    Mat4 expected;
  };
  // Press at (50, 50), move to (70, 40) in the 200 x 100 window.
  const Case cases[] = {
      {"right pans", kRightButton, Translation(100, -100, 0)},
      {"right and middle pan", kRightButton | kMiddleButton, Translation(100, -100, 0)},
      {"middle dollies by the vertical move", kMiddleButton, Translation(0, 0, -50)},
      {"no button changes nothing", 0, Mat4()},
  };
  for (const auto& c : cases) {
    CArcball3D ball;
    ball.GestisciMessaggiMouse(kGeometry, Event(MouseMessage3D::RightDown, 50, 50, kRightButton));
    EXPECT_EQ(ball.GestisciMessaggiMouse(kGeometry, Event(MouseMessage3D::Motion, 70, 40, c.buttons)), 1) << c.name;
    ExpectMat(ball.GetTranslation(), c.expected);
    ExpectMat(ball.GetRotation(), Mat4());
  }
}

TEST(Arcball3D, RotationLockKeepsBothMatrices) {
  for (bool horizontal : {true, false}) {
    CArcball3D ball;
    ball.ImpostaVistaOrizzontale(horizontal);
    ball.VistaXYSopra(10, 20, 30, true);
    const Mat4 rotation = ball.GetRotation(), translation = ball.GetTranslation();
    ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::LeftDown, 100, 100, kLeftButton));
    EXPECT_EQ(ball.GestisciMessaggiMouse(kSquare, Event(MouseMessage3D::Motion, 160, 130, kLeftButton)), 1);
    ExpectMat(ball.GetRotation(), rotation);
    ExpectMat(ball.GetTranslation(), translation);
    EXPECT_TRUE(ball.IsDragging());
  }
}

TEST(Arcball3D, ViewPresets) {
  using Preset = void (CArcball3D::*)(double, double, double, bool);
  struct Case {
    const char* name;
    Preset preset;
    Vec3 xImage, yImage;  // where the model's x and y axes turn
  };
  const Case cases[] = {
      {"XY bottom: unrotated", &CArcball3D::VistaXYSotto, {1, 0, 0}, {0, 1, 0}},
      {"XY top: half a turn about x", &CArcball3D::VistaXYSopra, {1, 0, 0}, {0, -1, 0}},
      {"XZ left: a quarter turn about x", &CArcball3D::VistaXZSinistra, {1, 0, 0}, {0, 0, 1}},
      {"YZ front", &CArcball3D::VistaYZFronte, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    CArcball3D ball;
    ball.ImpostaDestrorso(true);
    ball.GestisciMessaggiMouse(kGeometry, Event(MouseMessage3D::Wheel, 100, 50, 0, kWheelStep));
    (ball.*c.preset)(10, 20, 30, true);
    SCOPED_TRACE(c.name);
    ExpectVec(TransformCoord({1, 0, 0}, ball.GetRotation()), c.xImage);
    ExpectVec(TransformCoord({0, 1, 0}, ball.GetRotation()), c.yImage);
    // Earlier movement is forgotten and the centre moves to the origin.
    ExpectMat(ball.GetTranslation(), Translation(-10, -20, -30));
    EXPECT_TRUE(ball.LeggiBloccoRotazione());
    EXPECT_TRUE(ball.IsRightHanded());
  }
  CArcball3D ball;
  ball.ImpostaBloccoRotazione(true);
  ball.VistaLibera(1, 2, 3);
  EXPECT_FALSE(ball.LeggiBloccoRotazione());
  EXPECT_NEAR(ball.GetQuaternion().x, 0.679928f, 1e-6f);
}

TEST(Arcball3D, InizializzaKeepsTheRightHandedFlag) {
  CArcball3D ball;
  ball.ImpostaDestrorso(true);
  ball.ImpostaBloccoRotazione(true);
  ball.Inizializza();
  EXPECT_TRUE(ball.IsRightHanded());
  EXPECT_FALSE(ball.LeggiBloccoRotazione());
}

}  // namespace
