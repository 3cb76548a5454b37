// The preview's vector, quaternion and matrix helpers (row-vector layout, left-handed camera and
// projections). Products and the inverse work in double and store floats, as the scene does.
#include "preview3d/maths/Math3D.h"

#include <cmath>
#include <utility>

namespace preview3d {

namespace {
// Pivots smaller than this make a matrix singular for Inverse.
constexpr double kSingularPivot = 1e-12;
}  // namespace

Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Subtract(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Scale(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }

Vec3 Normalize(const Vec3& v) {
  const float length = Length(v);
  // Only an exactly zero length is caught, which keeps the division below from producing
  // infinities or NaNs.
  if (length == 0.0f) return v;
  return Scale(v, 1.0f / length);
}

Quat Multiply(const Quat& a, const Quat& b) {
  // The Hamilton product b * a: applying a first, then b.
  return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y, b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
          b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w, b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

// Because the half-way vector lies at half the angle, its cross and dot products with from give
// sin and cos of angle / 2 directly, without trigonometry. From (1, 0, 0) to (0, 1, 0) the half
// vector is (0.707, 0.707, 0), giving (0, 0, 0.707, 0.707): 90 degrees about z. Both inputs must
// be unit length.
Quat QuatBetween(const Vec3& from, const Vec3& to) {
  const Vec3 half = Normalize(Add(from, to));
  const Vec3 axis = Cross(from, half);
  return {axis.x, axis.y, axis.z, Dot(from, half)};
}

// Expects a unit quaternion, since nothing here divides by its length. The fourth row and column
// keep the identity values Mat4 starts with. A zero quaternion gives the identity.
Mat4 RotationFromQuat(const Quat& q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.m[0][0] = 1 - 2 * (yy + zz), r.m[0][1] = 2 * (xy + wz), r.m[0][2] = 2 * (xz - wy);
  r.m[1][0] = 2 * (xy - wz), r.m[1][1] = 1 - 2 * (xx + zz), r.m[1][2] = 2 * (yz + wx);
  r.m[2][0] = 2 * (xz + wy), r.m[2][1] = 2 * (yz - wx), r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Identity() { return Mat4(); }

Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(a.m[i][k]) * b.m[k][j];
      r.m[i][j] = static_cast<float>(sum);
    }
  return r;
}

Mat4 Translation(float x, float y, float z) {
  Mat4 r;
  r.m[3][0] = x, r.m[3][1] = y, r.m[3][2] = z;
  return r;
}

Mat4 Scaling(float x, float y, float z) {
  Mat4 r;
  r.m[0][0] = x, r.m[1][1] = y, r.m[2][2] = z;
  return r;
}

// All elimination happens in the local array and out is written only after the last pivot passed,
// so out may be the same matrix as m.
bool Inverse(const Mat4& m, Mat4& out) {
  // Gauss-Jordan with partial pivoting on [m | I].
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m.m[i][j];
      a[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // Taking the largest remaining entry of the column handles a zero on the diagonal and limits
    // rounding error.
    for (int row = col + 1; row < 4; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    // The limit is absolute, not relative to the matrix: a uniform scaling by 1e-13 is refused as
    // singular although it has an inverse.
    if (std::fabs(a[pivot][col]) < kSingularPivot) return false;
    if (pivot != col) std::swap(a[pivot], a[col]);
    const double scale = 1.0 / a[col][col];
    for (double& v : a[col]) v *= scale;
    // Rows above the pivot are cleared too, so the left half ends as the identity and no back
    // substitution is needed.
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      // Kept in a local because the loop below overwrites a[row][col] when j reaches col.
      const double factor = a[row][col];
      for (int j = 0; j < 8; ++j) a[row][j] -= factor * a[col][j];
    }
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
  return true;
}

Mat4 LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
  const Vec3 zAxis = Normalize(Subtract(at, eye));
  // An up vector parallel to the viewing direction makes this cross product zero, and the x and y
  // axes with it, so the view matrix becomes singular.
  const Vec3 xAxis = Normalize(Cross(up, zAxis));
  const Vec3 yAxis = Cross(zAxis, xAxis);
  Mat4 r;
  const Vec3 axes[3] = {xAxis, yAxis, zAxis};
  for (int c = 0; c < 3; ++c) {
    r.m[0][c] = axes[c].x, r.m[1][c] = axes[c].y, r.m[2][c] = axes[c].z;
    // Moves the eye to the origin. With eye (0, 0, -5) looking at the origin and up (0, 1, 0), the
    // fourth row is (0, 0, 5), so the origin lands at camera z 5.
    r.m[3][c] = -Dot(axes[c], eye);
  }
  return r;
}

// zNear and zFar must differ, and aspect must not be zero. With planes 1 and 101 the depth terms
// are 1.01 and -1.01: z = 1 gives 0 / 1 = 0 and z = 101 gives 101 / 101 = 1.
Mat4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  Mat4 r;
  r.m[0][0] = yScale / aspect;
  r.m[1][1] = yScale;
  r.m[2][2] = zFar / (zFar - zNear);
  r.m[2][3] = 1.0f;  // w takes the camera z: the perspective divide
  r.m[3][2] = -zNear * zFar / (zFar - zNear);
  // Clears the 1 left by the identity, which would otherwise be added to w.
  r.m[3][3] = 0.0f;
  return r;
}

// The fourth column stays that of the identity, so w remains 1 and depth is linear: with planes 1
// and 5, z = 3 gives 0.75 - 0.25 = 0.5.
Mat4 OrthoLH(float width, float height, float zNear, float zFar) {
  Mat4 r;
  r.m[0][0] = 2.0f / width;
  r.m[1][1] = 2.0f / height;
  r.m[2][2] = 1.0f / (zFar - zNear);
  r.m[3][2] = zNear / (zNear - zFar);
  return r;
}

Mat4 DepthToGLClip() {
  Mat4 r;
  r.m[2][2] = 2.0f;
  r.m[3][2] = -1.0f;
  return r;
}

Vec3 TransformCoord(const Vec3& v, const Mat4& m) {
  double out[4];
  for (int c = 0; c < 4; ++c)
    out[c] = static_cast<double>(v.x) * m.m[0][c] + static_cast<double>(v.y) * m.m[1][c] +
             static_cast<double>(v.z) * m.m[2][c] + m.m[3][c];
  // A point with w = 0 has no finite image; it is left undivided.
  const double w = out[3] != 0.0 ? out[3] : 1.0;
  return {static_cast<float>(out[0] / w), static_cast<float>(out[1] / w), static_cast<float>(out[2] / w)};
}

// Expects a projection with depths 0..1, so without DepthToGLClip appended. In an 800 x 600
// viewport at (0, 0), clip (0, 0) lands at (400, 300) and clip (-1, 1) at the top left corner.
Vec3 Project(const Vec3& v, const Viewport& viewport, const Mat4& projection, const Mat4& view, const Mat4& world) {
  const Vec3 clip = TransformCoord(v, Multiply(Multiply(world, view), projection));
  const float x = static_cast<float>(viewport.x), y = static_cast<float>(viewport.y);
  const float width = static_cast<float>(viewport.width), height = static_cast<float>(viewport.height);
  return {x + (1.0f + clip.x) * width / 2.0f, y + (1.0f - clip.y) * height / 2.0f,
          viewport.minZ + clip.z * (viewport.maxZ - viewport.minZ)};
}

Vec3 Unproject(const Vec3& v, const Viewport& viewport, const Mat4& projection, const Mat4& view, const Mat4& world) {
  Mat4 inverse;
  if (viewport.width <= 0 || viewport.height <= 0) return {};
  if (!Inverse(Multiply(Multiply(world, view), projection), inverse)) return {};
  const float depthRange = viewport.maxZ - viewport.minZ;
  // Undoes the viewport mapping of Project: x = 600 in a width of 800 gives 0.5. A viewport with
  // no depth range takes clip depth 0, the near plane.
  const Vec3 clip{2.0f * (v.x - static_cast<float>(viewport.x)) / static_cast<float>(viewport.width) - 1.0f,
                  1.0f - 2.0f * (v.y - static_cast<float>(viewport.y)) / static_cast<float>(viewport.height),
                  depthRange != 0.0f ? (v.z - viewport.minZ) / depthRange : 0.0f};
  return TransformCoord(clip, inverse);
}

}  // namespace preview3d
