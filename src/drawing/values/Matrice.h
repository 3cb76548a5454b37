// Affine transforms of the drawing model: CMatrice2D (placements of blocks, references, pictures
// and rich-text boxes, the element transform operations) and CMatrice3D (wing and mold geometry,
// 3-D scene files). Angles in radians, counter-clockwise positive.
#pragma once
#include <cstdint>

#include "drawing/values/PointList.h"
#include "kernel/Records.h"

class CFile;
struct CPunto3D;

// The six values of a device world transform (eM11, eM12, eM21, eM22, eDx, eDy): the mapping a
// canvas that supports world transforms takes over.
struct WorldTransform {
  double eM11, eM12, eM21, eM22, eDx, eDy;
};

class CMatrice2D {
 public:
  // x' = m00*x + m01*y + m02, y' = m10*x + m11*y + m12; the third row (0, 0, 1) is implied.
  double m00 = 1.0, m01 = 0.0, m02 = 0.0;
  double m10 = 0.0, m11 = 1.0, m12 = 0.0;
  // Cached answers: 1 yes, 0 no, 255 still to be computed after a change.
  mutable std::uint8_t uniformScale = 1;
  mutable std::uint8_t keepsOrientation = 1;

  CMatrice2D() = default;
  CMatrice2D(const CMatrice2D&) = default;
  CMatrice2D& operator=(const CMatrice2D&) = default;
  virtual ~CMatrice2D() = default;

  void SetIdentity();
  void Copy(const CMatrice2D& other) { *this = other; }
  // this = a * this: a applies after the existing transform.
  void Multiply(const CMatrice2D& a);
  void Translate(double dx, double dy);
  void Rotate(double angle);
  void RotateAbout(double cx, double cy, double angle);
  void ScaleAbout(double cx, double cy, double sx, double sy);
  // Points move along x by -tan(slant)*(y - yRef); slant clamped to +-88.2 degrees and returned.
  double SkewHorizontal(double yRef, double slant);
  // Points move along y by tan(slant)*(x - xRef); slant clamped as above and returned.
  double Skew(double xRef, double slant);
  // Reflection in the line through p1 and p2 (coincident points: no change).
  void Mirror(const CPunto2D& p1, const CPunto2D& p2);
  // Ignored unless row is 0..1 and column 0..2.
  void SetAt(int row, int column, double value);
  // 1.0 outside those ranges.
  double GetAt(int row, int column) const;

  double Determinant() const { return m00 * m11 - m10 * m01; }
  bool IsIdentity() const;
  bool IsTranslation() const;
  // A uniform scale with a positive x factor, optionally mirrored in y, plus any translation:
  // the maps under which a circle stays a circle with a polar-transformed start angle.
  bool IsUniformScale() const;
  bool KeepsOrientation() const;

  // x, y replaced by their image; flag becomes 1, tag and spare bytes 0.
  void TransformPoint(CPunto2D& point) const;
  void TransformXY(double& x, double& y) const;
  void TransformXY(VessaPoint& p) const { TransformXY(p.x, p.y); }
  // The linear part only.
  void TransformVector(double& x, double& y) const;
  void TransformAngle(double& angle) const;
  void TransformPolar(double& angle, double& length) const;
  // Applies the coefficients to a kernel curve (VessaCurveTransform); the kernel's result.
  VessaCurve* TransformCurve(VessaCurve* curve) const;
  VessaMatrix ToVessaMatrix() const { return VessaMatrix{m00, m01, m02, m10, m11, m12}; }
  // The device world transform of this map (y of the device grows downwards).
  WorldTransform GetWorldTransform() const;

  // Stream form: a byte 1 for the identity, else 0 and the six doubles row by row.
  int Write(CFile& f) const;
  // 1 when read; 0, transform unchanged, when the data ends early.
  int Read(CFile& f);

 private:
  void Changed() { uniformScale = keepsOrientation = 255; }
};

class CMatrice3D {
 public:
  // Three rows of four: x' = m00*x + m01*y + m02*z + m03, and so on.
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  CMatrice3D() = default;
  CMatrice3D(const CMatrice3D&) = default;
  CMatrice3D& operator=(const CMatrice3D&) = default;
  virtual ~CMatrice3D() = default;

  void SetIdentity();
  // before 0: this = l * this (l applies after); before non-zero: this = this * l (l applies first).
  void Multiply(const CMatrice3D& l, int before);
  void Translate(double dx, double dy, double dz, int before);
  void Scale(double sx, double sy, double sz, int before);
  void RotateX(double angle, int before);
  void RotateY(double angle, int before);
  void RotateZ(double angle, int before);
  // Rotation about the axis parallel to x (y, z) through (px, py, pz).
  void RotateAboutPoint(double angle, double px, double py, double pz, int before);
  void RotateYAboutPoint(double angle, double px, double py, double pz, int before);
  void RotateZAboutPoint(double angle, double px, double py, double pz, int before);
  // y' = y + tan(angle)*z, angle clamped to +-88.2 degrees.
  void Shear(double angle, int before);
  // x, y, z replaced by their image; the flag byte is cleared.
  void TransformPoint(CPunto3D& point) const;

  // 0 for a missing file, else writes "v1.00" and the twelve doubles row by row and returns 1.
  int Write(CFile* f) const;
  // 0 for a missing file, a newer version (message 61450 shown) or data that ends early; the
  // coefficients then stay as they were.
  int Read(CFile* f);
};
