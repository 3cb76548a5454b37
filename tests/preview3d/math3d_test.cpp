// The preview's maths against hand-computed values: left-handed look-at and projections in the
// row-vector layout, screen projection both ways, quaternion order and the vector helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "preview3d/maths/Lighting3D.h"
#include "preview3d/maths/Math3D.h"
#include "preview3d/maths/SquareRoots.h"

namespace math3d_test {

using namespace preview3d;

constexpr float kTol = 1e-5f;

void ExpectVec(const Vec3& actual, const Vec3& expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

struct PointCase {
  Vec3 in, out;
};

TEST(Math3D, LookAtLHAsTheRenderWindowBuildsIt) {
  // Eye (0, 0, 200) looking at the origin with up (0, -1, 0): the view's z runs towards -z, its
  // x stays x, its y is -y, and the eye is 200 in front of the origin.
  const Mat4 view = LookAtLH({0, 0, 200}, {0, 0, 0}, {0, -1, 0});
  const PointCase cases[] = {
      {{0, 0, 0}, {0, 0, 200}}, {{1, 2, 3}, {1, -2, 197}}, {{0, 0, 200}, {0, 0, 0}}, {{-5, 0, -10}, {-5, 0, 210}}};
  for (const auto& c : cases) ExpectVec(TransformCoord(c.in, view), c.out);
}

TEST(Math3D, LookAtLHIsLeftHanded) {
  // Looking down +z with y up, x points right: the handedness a right-handed look-at would flip.
  const Mat4 view = LookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  ExpectVec(TransformCoord({1, 0, 0}, view), {1, 0, 10});
  ExpectVec(TransformCoord({0, 1, 0}, view), {0, 1, 10});
}

TEST(Math3D, PerspectiveFovLHMapsNearAndFarToZeroAndOne) {
  // fov 90 degrees, aspect 2, near 1, far 101: x scale 0.5, y scale 1.
  const Mat4 p = PerspectiveFovLH(static_cast<float>(std::numbers::pi / 2), 2.0f, 1.0f, 101.0f);
  EXPECT_NEAR(p.m[0][0], 0.5f, kTol);
  EXPECT_NEAR(p.m[1][1], 1.0f, kTol);
  EXPECT_NEAR(p.m[2][2], 1.01f, kTol);
  EXPECT_NEAR(p.m[3][2], -1.01f, kTol);
  EXPECT_EQ(p.m[2][3], 1.0f);
  EXPECT_EQ(p.m[3][3], 0.0f);
  const PointCase cases[] = {
      {{0, 0, 1}, {0, 0, 0}}, {{0, 0, 101}, {0, 0, 1}}, {{2, 1, 1}, {1, 1, 0}}, {{20, 10, 10}, {1, 1, 0.909f}}};
  for (const auto& c : cases) ExpectVec(TransformCoord(c.in, p), c.out);
}

TEST(Math3D, OrthoLH) {
  const Mat4 p = OrthoLH(200, 100, 2, 10002);
  const PointCase cases[] = {
      {{100, 50, 2}, {1, 1, 0}}, {{-100, -50, 10002}, {-1, -1, 1}}, {{50, 0, 5002}, {0.5f, 0, 0.5f}}};
  for (const auto& c : cases) ExpectVec(TransformCoord(c.in, p), c.out);
}

TEST(Math3D, DepthToGLClipStretchesDepthsToMinusOneOne) {
  const Mat4 p = Multiply(PerspectiveFovLH(1.0f, 1.5f, 2.0f, 500.0f), DepthToGLClip());
  EXPECT_NEAR(TransformCoord({0, 0, 2}, p).z, -1.0f, kTol);
  EXPECT_NEAR(TransformCoord({0, 0, 500}, p).z, 1.0f, kTol);
  const Mat4 o = Multiply(OrthoLH(100, 100, 0, 10), DepthToGLClip());
  EXPECT_NEAR(TransformCoord({0, 0, 5}, o).z, 0.0f, kTol);
  EXPECT_NEAR(TransformCoord({30, 0, 5}, o).x, 0.6f, kTol);  // x and y untouched
}

TEST(Math3D, ProjectAndUnprojectThroughTheViewport) {
  const Viewport vp{10, 20, 800, 600, 0.0f, 1.0f};
  const Mat4 id;
  // Clip space to pixels: x to the right from the viewport's left, y downwards from its top.
  const PointCase cases[] = {{{0, 0, 0.5f}, {410, 320, 0.5f}}, {{1, 1, 0}, {810, 20, 0}}, {{-1, -1, 1}, {10, 620, 1}}};
  for (const auto& c : cases) {
    ExpectVec(Project(c.in, vp, id, id, id), c.out, 1e-3f);
    ExpectVec(Unproject(c.out, vp, id, id, id), c.in);
  }
}

TEST(Math3D, UnprojectInvertsAPerspectiveCamera) {
  const Viewport vp{0, 0, 640, 480, 0.0f, 1.0f};
  const Mat4 world = Multiply(RotationFromQuat({0, 0, 0.38268343f, 0.92387953f}), Translation(5, -3, 2));
  const Mat4 view = LookAtLH({0, 0, 300}, {0, 0, 0}, {0, -1, 0});
  const Mat4 proj = PerspectiveFovLH(static_cast<float>(std::numbers::pi / 4), 640.0f / 480.0f, 2.0f, 10000.0f);
  for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{40, -25, 10}, Vec3{-60, 12, -30}}) {
    const Vec3 screen = Project(p, vp, proj, view, world);
    ExpectVec(Unproject(screen, vp, proj, view, world), p, 2e-2f);
  }
}

TEST(Math3D, UnprojectWithoutAViewportAreaGivesZero) {
  const Mat4 id;
  ExpectVec(Unproject({5, 5, 0.5f}, Viewport{0, 0, 0, 480, 0, 1}, id, id, id), {0, 0, 0});
  ExpectVec(Unproject({5, 5, 0.5f}, Viewport{0, 0, 640, 480, 0, 1}, Scaling(1, 0, 1), id, id), {0, 0, 0});
}

TEST(Math3D, QuaternionProductAppliesTheFirstRotationFirst) {
  const float s = static_cast<float>(std::sqrt(0.5));
  const Quat aboutX{s, 0, 0, s}, aboutZ{0, 0, s, s};  // +90 degrees each
  // x stays under the x turn, then z turns it into y; the other order ends on z.
  ExpectVec(TransformCoord({1, 0, 0}, RotationFromQuat(Multiply(aboutX, aboutZ))), {0, 1, 0});
  ExpectVec(TransformCoord({1, 0, 0}, RotationFromQuat(Multiply(aboutZ, aboutX))), {0, 0, 1});
  const Mat4 product = Multiply(RotationFromQuat(aboutX), RotationFromQuat(aboutZ));
  const Mat4 fromQuat = RotationFromQuat(Multiply(aboutX, aboutZ));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], fromQuat.m[i][j], kTol);
}

TEST(Math3D, QuatBetweenTurnsOneDirectionOntoTheOther) {
  const Quat q = QuatBetween({1, 0, 0}, {0, 1, 0});
  const float s = static_cast<float>(std::sqrt(0.5));
  EXPECT_NEAR(q.z, s, kTol);
  EXPECT_NEAR(q.w, s, kTol);
  const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-0.6f, 0, 0.8f}}, {{0, 1, 0}, {0, 0.6f, -0.8f}}};
  for (const auto& p : pairs) ExpectVec(TransformCoord(p[0], RotationFromQuat(QuatBetween(p[0], p[1]))), p[1]);
}

TEST(Math3D, InverseUndoesAndRefusesSingular) {
  const Mat4 m =
      Multiply(Multiply(Scaling(2, 3, 4), RotationFromQuat({0.5f, -0.5f, 0.5f, 0.5f})), Translation(7, 8, 9));
  Mat4 inv;
  ASSERT_TRUE(Inverse(m, inv));
  const Mat4 product = Multiply(m, inv);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, kTol);
  Mat4 untouched = Translation(1, 2, 3);
  EXPECT_FALSE(Inverse(Scaling(1, 0, 1), untouched));
  EXPECT_EQ(untouched.m[3][0], 1.0f);
}

TEST(Lighting3D, VectorProducts) {
  struct Case {
    Vec3 u, v, cross;
    float dot;
  };
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0},
                        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}, 32}};
  for (const auto& c : cases) {
    Vec3 out{9, 9, 9};
    ExpectVec(ProdottoVettoriale(out, c.u, c.v), c.cross);
    ExpectVec(out, c.cross);
    EXPECT_FLOAT_EQ(ProdottoScalare(c.u, c.v), c.dot);
  }
  Vec3 u{1, 2, 3};
  ProdottoVettoriale(u, u, Vec3{4, 5, 6});  // out may be an input
  ExpectVec(u, {-3, 6, -3});
}

TEST(Lighting3D, MaterialAndLightInitialisers) {
  Material3D m;
  m.power = 7;
  m.specular = {1, 1, 1, 1};
  InitMateriale(m, 0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_FLOAT_EQ(m.diffuse.g, 0.2f);
  EXPECT_FLOAT_EQ(m.ambient.a, 0.4f);
  EXPECT_FLOAT_EQ(m.specular.r, 0.0f);  // cleared first
  EXPECT_FLOAT_EQ(m.power, 0.0f);

  Light3D light;
  light.attenuation0 = 5;
  InitLuce(light, LightKind3D::Directional, -3, 3, 3);
  EXPECT_EQ(light.type, LightKind3D::Directional);
  const float k = 1.0f / std::sqrt(3.0f);
  ExpectVec(light.direction, {-k, k, k});
  ExpectVec(light.position, {-3, 3, 3});
  EXPECT_FLOAT_EQ(light.diffuse.r, 1.0f);
  EXPECT_FLOAT_EQ(light.diffuse.a, 0.0f);
  EXPECT_FLOAT_EQ(light.range, 1000.0f);
  EXPECT_FLOAT_EQ(light.attenuation0, 0.0f);
}

// The root comparisons answer as std::sqrt does, step by step across the rounding of each limit
// squared, where the squares alone could not tell; and a value that is not a number is neither.
TEST(SquareRoots, AnswerAsTheRootAcrossTheSquareOfTheLimit) {
  for (const double limit : {1.95, 1.8, 0.5, 2.0, 3.0}) {
    double s = limit * limit;
    for (int k = 0; k < 40; ++k) s = std::nextafter(s, 0.0);
    for (int k = 0; k < 80; ++k, s = std::nextafter(s, HUGE_VAL)) {
      const double root = std::sqrt(s);
      EXPECT_EQ(RootAtMost(s, limit), root <= limit) << limit << " " << s;
      EXPECT_EQ(RootAtLeast(s, limit), root >= limit) << limit << " " << s;
      EXPECT_EQ(CompareRoot(s, limit), root < limit ? -1 : root > limit ? 1 : 0) << limit << " " << s;
    }
    EXPECT_TRUE(RootAtMost(0.25 * limit * limit, limit));
    EXPECT_TRUE(RootAtLeast(4.0 * limit * limit, limit));
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(RootAtMost(nan, 1.95));
  EXPECT_FALSE(RootAtLeast(nan, 1.95));
}

}  // namespace math3d_test
