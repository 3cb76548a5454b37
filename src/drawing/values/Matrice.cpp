// Plane and space affine transforms: composition, queries, point mapping and stream forms.
#include "drawing/values/Matrice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/Punto3D.h"
#include "kernel/Point.h"
#include "kernel/Transform.h"
#include "platform/strings/StringIds.h"

namespace {
// 88.2 degrees: beyond it a skew's tangent runs away towards infinity.
constexpr double kMaxSlant = 1.5393804002589986;
// The zero of lengths, angles and identity tests in the drawing model.
constexpr double kZero = 0.0000001;
// "The file '%s' has an invalid format version, ..." as the 3-D scene records word it.
using platform::kStrMatrixNewerVersion;

// Arguments go row by row, translation third in each row. The cached answers of the result stay at
// their default 1 whatever the coefficients are, so it serves only as an operand of Multiply,
// which reads just the six coefficients.
CMatrice2D Factor(double a, double b, double tx, double c, double d, double ty) {
  CMatrice2D f;
  f.m00 = a;
  f.m01 = b;
  f.m02 = tx;
  f.m10 = c;
  f.m11 = d;
  f.m12 = ty;
  return f;
}
}  // namespace

void CMatrice2D::SetIdentity() {
  m00 = m11 = 1.0;
  m01 = m02 = m10 = m12 = 0.0;
  uniformScale = keepsOrientation = 1;
}

// All six products are formed before any is stored, since each column of the result needs both old
// rows. A shift by (5, 0) followed by a quarter turn gives m02 = 0*5 - 1*0 = 0 and m12 = 1*5 + 0*0
// = 5: the origin ends at (0, 5).
void CMatrice2D::Multiply(const CMatrice2D& a) {
  const double n00 = a.m00 * m00 + a.m01 * m10;
  const double n01 = a.m00 * m01 + a.m01 * m11;
  const double n02 = a.m00 * m02 + a.m01 * m12 + a.m02;
  const double n10 = a.m10 * m00 + a.m11 * m10;
  const double n11 = a.m10 * m01 + a.m11 * m11;
  const double n12 = a.m10 * m02 + a.m11 * m12 + a.m12;
  m00 = n00;
  m01 = n01;
  m02 = n02;
  m10 = n10;
  m11 = n11;
  m12 = n12;
  Changed();
}

void CMatrice2D::Translate(double dx, double dy) { Multiply(Factor(1, 0, dx, 0, 1, dy)); }

void CMatrice2D::Rotate(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  Multiply(Factor(c, -s, 0, s, c, 0));
}

// Closed form of moving the centre to the origin, turning and moving back. For centre (2, 0) and a
// quarter turn the offsets are 2 and -2, so (2, 0) maps to (0 + 2, 2 - 2) and stays put.
void CMatrice2D::RotateAbout(double cx, double cy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  Multiply(Factor(c, -s, (1 - c) * cx + s * cy, s, c, cy - (s * cx + c * cy)));
}

void CMatrice2D::ScaleAbout(double cx, double cy, double sx, double sy) {
  Multiply(Factor(sx, 0, (1 - sx) * cx, 0, sy, (1 - sy) * cy));
}

double CMatrice2D::SkewHorizontal(double yRef, double slant) {
  slant = std::clamp(slant, -kMaxSlant, kMaxSlant);
  // With yRef moved onto the x axis the plain shear leaves that line fixed. At 45 degrees and yRef
  // 10, the point (0, 12) moves to x = -2.
  Translate(0, -yRef);
  Multiply(Factor(1, -std::tan(slant), 0, 0, 1, 0));
  Translate(0, yRef);
  return slant;
}

double CMatrice2D::Skew(double xRef, double slant) {
  slant = std::clamp(slant, -kMaxSlant, kMaxSlant);
  Translate(-xRef, 0);
  Multiply(Factor(1, 0, 0, std::tan(slant), 1, 0));
  Translate(xRef, 0);
  return slant;
}

void CMatrice2D::Mirror(const CPunto2D& p1, const CPunto2D& p2) {
  // Coincident points give no line: the zero normal below then leaves every point in place.
  VessaPoint n{0.0, 0.0};
  VessaVectorNormalize(VessaPoint{p2.y - p1.y, p1.x - p2.x}, n);
  // n is the unit normal of the line and e the line's signed distance from the origin along it;
  // the factor maps p to p - 2(n.p - e)n. For the line x = 3, n = (1, 0) and e = 3, so x = 1 goes
  // to -1 + 6 = 5.
  const double e = n.x * p1.x + n.y * p1.y;
  Multiply(Factor(1 - 2 * n.x * n.x, -2 * n.x * n.y, 2 * e * n.x, -2 * n.x * n.y, 1 - 2 * n.y * n.y, 2 * e * n.y));
}

void CMatrice2D::SetAt(int row, int column, double value) {
  if (row < 0 || row > 1 || column < 0 || column > 2) return;
  double* rowValues[2][3] = {{&m00, &m01, &m02}, {&m10, &m11, &m12}};
  *rowValues[row][column] = value;
  // Code that assigns the public coefficients directly does not get this reset, and the cached
  // answers then still describe the old values.
  Changed();
}

double CMatrice2D::GetAt(int row, int column) const {
  if (row < 0 || row > 1 || column < 0 || column > 2) return 1.0;
  const double values[2][3] = {{m00, m01, m02}, {m10, m11, m12}};
  return values[row][column];
}

// The deviations are summed, so six of 2e-8 each (1.2e-7 together) are no identity, although each
// alone is below kZero.
bool CMatrice2D::IsIdentity() const {
  return std::fabs(m00 - 1) + std::fabs(m11 - 1) + std::fabs(m01) + std::fabs(m02) + std::fabs(m10) + std::fabs(m12) <
         kZero;
}

bool CMatrice2D::IsTranslation() const {
  return std::fabs(m00 - 1) < kZero && std::fabs(m11 - 1) < kZero && std::fabs(m01) < kZero && std::fabs(m10) < kZero;
}

bool CMatrice2D::IsUniformScale() const {
  if (uniformScale == 255) {
    // Rows of equal length at right angles mean a scale, possibly turned or mirrored. Both tests
    // compare squared coefficients with an absolute limit.
    const bool rowsEqual = std::fabs(m00 * m00 + m01 * m01 - (m10 * m10 + m11 * m11)) < kZero;
    const bool rowsOrthogonal = std::fabs(m10 * m11 + m00 * m01) < kZero;
    uniformScale = rowsEqual && rowsOrthogonal ? 1 : 0;
    if (uniformScale == 1) {
      // Rotations and x-mirrors keep circles too, but not their start angle as a plain polar pair.
      double angle = 0.0;
      // Starting from 0, this yields the direction of the mapped x axis. A y-mirror leaves it at 0
      // and passes; an x-mirror gives pi and a quarter turn pi/2, so both are rejected.
      TransformAngle(angle);
      if (std::fabs(angle) >= kZero) uniformScale = 0;
    }
  }
  return uniformScale == 1;
}

bool CMatrice2D::KeepsOrientation() const {
  // A mirror has a negative determinant; a collapsed map with determinant 0 also answers no.
  if (keepsOrientation == 255) keepsOrientation = Determinant() > 0 ? 1 : 0;
  return keepsOrientation == 1;
}

void CMatrice2D::TransformXY(double& x, double& y) const {
  const double nx = m00 * x + m01 * y + m02;
  const double ny = m10 * x + m11 * y + m12;
  x = nx;
  y = ny;
}

void CMatrice2D::TransformPoint(CPunto2D& point) const {
  TransformXY(point.x, point.y);
  point.flag = 1;
  point.tag = 0;
  std::memset(point.spare, 0, sizeof point.spare);
}

void CMatrice2D::TransformVector(double& x, double& y) const {
  const double nx = m00 * x + m01 * y;
  const double ny = m10 * x + m11 * y;
  x = nx;
  y = ny;
}

// Maps the origin and a unit point and takes the direction between the images, so the translation
// cancels. The result lies between -pi and pi: even under the identity, 3*pi/2 comes back as
// -pi/2.
void CMatrice2D::TransformAngle(double& angle) const {
  double ax = 0, ay = 0, bx = std::cos(angle), by = std::sin(angle);
  TransformXY(ax, ay);
  TransformXY(bx, by);
  angle = std::atan2(by - ay, bx - ax);
}

// The length comes back non-negative: under the identity, length -2 at angle 0 becomes 2 at pi. A
// zero length loses its direction and returns angle 0.
void CMatrice2D::TransformPolar(double& angle, double& length) const {
  double ax = 0, ay = 0, bx = length * std::cos(angle), by = length * std::sin(angle);
  TransformXY(ax, ay);
  TransformXY(bx, by);
  angle = std::atan2(by - ay, bx - ax);
  length = std::hypot(bx - ax, by - ay);
}

VessaCurve* CMatrice2D::TransformCurve(VessaCurve* curve) const {
  // The kernel matrix order a, b, tx, c, d, ty is the row order m00, m01, m02, m10, m11, m12.
  return VessaCurveTransform(curve, ToVessaMatrix());
}

// The off-diagonal terms change sign because the device's y axis is flipped; a quarter turn sends
// device (1, 0) to (0, -1), still counter-clockwise on screen. The offsets pass through unchanged.
WorldTransform CMatrice2D::GetWorldTransform() const { return WorldTransform{m00, -m10, -m01, m11, m02, m12}; }

int CMatrice2D::Write(CFile& f) const {
  // The test has a tolerance, so coefficients within it of the identity are not stored and read
  // back as the exact identity.
  if (IsIdentity()) {
    WriteUInt8(f, 1);
    return 1;
  }
  WriteUInt8(f, 0);
  for (double v : {m00, m01, m02, m10, m11, m12}) WriteDouble(f, v);
  return 1;
}

int CMatrice2D::Read(CFile& f) {
  std::uint8_t identity;
  if (!ReadUInt8(f, identity)) return 0;
  // Any non-zero byte counts as the identity, and no doubles are read after it.
  if (identity != 0) {
    SetIdentity();
    return 1;
  }
  double v[6];
  for (double& d : v)
    if (!ReadDouble(f, d)) return 0;
  m00 = v[0];
  m01 = v[1];
  m02 = v[2];
  m10 = v[3];
  m11 = v[4];
  m12 = v[5];
  Changed();
  return 1;
}

void CMatrice3D::SetIdentity() { *this = CMatrice3D(); }

void CMatrice3D::Multiply(const CMatrice3D& l, int before) {
  // a * b with both taken as 4 x 4 matrices whose last row is (0, 0, 0, 1).
  const CMatrice3D& a = before ? *this : l;
  // One of a and b is this matrix, so the product is built in r and copied only when complete.
  // Take a shift of 5 in x and a scale of 2: before 0 gives an offset of 2*5 = 10, before non-zero
  // leaves it at 5.
  const CMatrice3D& b = before ? l : *this;
  double r[3][4];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) {
      // The implied last row of b adds a's translation to column 3 only.
      double s = j == 3 ? a.m[i][3] : 0.0;
      for (int k = 0; k < 3; ++k) s += a.m[i][k] * b.m[k][j];
      r[i][j] = s;
    }
  std::memcpy(m, r, sizeof m);
}

void CMatrice3D::Translate(double dx, double dy, double dz, int before) {
  CMatrice3D f;
  f.m[0][3] = dx;
  f.m[1][3] = dy;
  f.m[2][3] = dz;
  Multiply(f, before);
}

void CMatrice3D::Scale(double sx, double sy, double sz, int before) {
  CMatrice3D f;
  f.m[0][0] = sx;
  f.m[1][1] = sy;
  f.m[2][2] = sz;
  Multiply(f, before);
}

void CMatrice3D::RotateX(double angle, int before) {
  const double c = std::cos(angle), s = std::sin(angle);
  CMatrice3D f;
  f.m[1][1] = c;
  f.m[1][2] = -s;
  f.m[2][1] = s;
  f.m[2][2] = c;
  Multiply(f, before);
}

void CMatrice3D::RotateY(double angle, int before) {
  const double c = std::cos(angle), s = std::sin(angle);
  CMatrice3D f;
  f.m[0][0] = c;
  // The signs are opposite to those of RotateX and RotateZ because a positive turn about y carries
  // z towards x: a quarter turn maps (0, 0, 1) to (1, 0, 0).
  f.m[0][2] = s;
  f.m[2][0] = -s;
  f.m[2][2] = c;
  Multiply(f, before);
}

void CMatrice3D::RotateZ(double angle, int before) {
  const double c = std::cos(angle), s = std::sin(angle);
  CMatrice3D f;
  f.m[0][0] = c;
  f.m[0][1] = -s;
  f.m[1][0] = s;
  f.m[1][1] = c;
  Multiply(f, before);
}

void CMatrice3D::RotateAboutPoint(double angle, double px, double py, double pz, int before) {
  CMatrice3D f;
  // The inner steps pass 0 so that they apply in the order written; the caller's before only
  // places the finished rotation. The px shifts cancel, as a turn about x leaves x alone.
  f.Translate(-px, -py, -pz, 0);
  f.RotateX(angle, 0);
  f.Translate(px, py, pz, 0);
  Multiply(f, before);
}

void CMatrice3D::RotateYAboutPoint(double angle, double px, double py, double pz, int before) {
  CMatrice3D f;
  f.Translate(-px, -py, -pz, 0);
  f.RotateY(angle, 0);
  f.Translate(px, py, pz, 0);
  Multiply(f, before);
}

void CMatrice3D::RotateZAboutPoint(double angle, double px, double py, double pz, int before) {
  CMatrice3D f;
  f.Translate(-px, -py, -pz, 0);
  f.RotateZ(angle, 0);
  f.Translate(px, py, pz, 0);
  Multiply(f, before);
}

void CMatrice3D::Shear(double angle, int before) {
  // Unlike the 2-D skews, the clamped angle is not handed back to the caller.
  angle = std::clamp(angle, -kMaxSlant, kMaxSlant);
  CMatrice3D f;
  f.m[1][2] = std::tan(angle);
  Multiply(f, before);
}

void CMatrice3D::TransformPoint(CPunto3D& point) const {
  // The old coordinates are copied first because each output row needs all three.
  const double x = point.x, y = point.y, z = point.z;
  point.x = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
  point.y = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
  point.z = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
  point.flag = 0;
}

int CMatrice3D::Write(CFile* f) const {
  if (!f) return 0;
  // The version goes first because Read checks it before taking any coefficient. There is no short
  // form for the identity here.
  ScriviStringaArchivio(*f, VersioneRecord());
  for (const auto& row : m)
    for (double v : row) WriteDouble(*f, v);
  return 1;
}

int CMatrice3D::Read(CFile* f) {
  if (!f) return 0;
  std::string stored;
  if (!ReadRecordVersion(*f, VersioneRecord(), stored, kStrMatrixNewerVersion)) return 0;
  double r[3][4];
  for (auto& row : r)
    for (double& v : row)
      if (!ReadDouble(*f, v)) return 0;
  // Reached only after all twelve values have arrived, so a short record cannot leave a mixture of
  // old and new rows.
  std::memcpy(m, r, sizeof m);
  return 1;
}
