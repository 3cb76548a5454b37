// The 3-D maths of the preview: float vectors, quaternions and 4x4 matrices in the row-vector
// layout the camera and the scene are written for, with the left-handed view and projection
// builders (look-at, perspective, orthographic) and screen projection both ways.
#pragma once

namespace preview3d {

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// (x, y, z) is the axis times sin(angle / 2), w is cos(angle / 2).
struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// Row-vector convention: a point is transformed as p x M (its translation in the fourth row), and
// A x B applies A first. m[row][column]. Read as 16 floats, m is also the column-major form of the
// column-vector matrix M^T, so it goes to a GL uniform untransposed, and the shader's
// projection * view * world is world x view x projection here.
struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// The screen rectangle a projection maps into, in pixels, and its depth range.
struct Viewport {
  int x = 0, y = 0;
  int width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
};

Vec3 Add(const Vec3& a, const Vec3& b);
Vec3 Subtract(const Vec3& a, const Vec3& b);
Vec3 Scale(const Vec3& v, float s);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
float Length(const Vec3& v);
// v / |v|; the zero vector stays zero.
Vec3 Normalize(const Vec3& v);

// Rotation a followed by rotation b, so that RotationFromQuat(Multiply(a, b)) equals
// RotationFromQuat(a) x RotationFromQuat(b).
Quat Multiply(const Quat& a, const Quat& b);
// The rotation turning unit vector from onto unit vector to through the half-way vector
// h = normalise(from + to): (from x h, from . h). Opposite vectors have no half-way direction and
// give a zero quaternion.
Quat QuatBetween(const Vec3& from, const Vec3& to);
Mat4 RotationFromQuat(const Quat& q);

Mat4 Identity();
Mat4 Multiply(const Mat4& a, const Mat4& b);
Mat4 Translation(float x, float y, float z);
Mat4 Scaling(float x, float y, float z);
// The inverse; false, out unchanged, for a singular matrix.
bool Inverse(const Mat4& m, Mat4& out);

// Left-handed camera: the view's z axis runs from eye towards at, x = up x z, y = z x x.
Mat4 LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
// Left-handed perspective: vertical field of view in radians, width / height, near and far
// planes (camera z); depths in [0, 1] between them.
Mat4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// Left-handed orthographic: the view volume's width and height, near and far planes.
Mat4 OrthoLH(float width, float height, float zNear, float zFar);

// Appended to a projection built here (depths 0..1 between near and far), gives GL's clip depths
// -1..1: z' = 2z - w.
Mat4 DepthToGLClip();

// (v, 1) x m divided by the resulting w.
Vec3 TransformCoord(const Vec3& v, const Mat4& m);
// Object point to screen: x and y in pixels (y downwards), z in the viewport's depth range.
Vec3 Project(const Vec3& v, const Viewport& viewport, const Mat4& projection, const Mat4& view, const Mat4& world);
// Screen point (pixels and depth) back to the object point; the zero vector when the combined
// matrix is singular or the viewport has no area.
Vec3 Unproject(const Vec3& v, const Viewport& viewport, const Mat4& projection, const Mat4& view, const Mat4& world);

}  // namespace preview3d
