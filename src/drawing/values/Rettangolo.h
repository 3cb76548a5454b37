// Two value types of every drawing routine: CRettangolo, an axis-aligned world rectangle
// (millimetres, y up), and CScalaVideo, the mapping between world units and device pixels
// (rows grow downwards, so a fitted view has a negative y scale).
#pragma once
#include "drawing/values/PointList.h"

class CFile;

// A device rectangle in pixels: left, top, right, bottom (top above bottom on the screen).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class CRettangolo {
 public:
  double left = 0.0;    // smallest x
  double top = 0.0;     // largest y
  double right = 0.0;   // largest x
  double bottom = 0.0;  // smallest y

  CRettangolo() = default;
  // From two opposite corners in any order; always normalised.
  CRettangolo& Set(double x1, double y1, double x2, double y2);
  CRettangolo& SetFromPoints(const CPunto2D& p1, const CPunto2D& p2);
  void Copy(const CRettangolo& other) { *this = other; }
  void SetEmpty() { left = top = right = bottom = 0.0; }

  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
  CPunto2D GetCenter() const;
  // Both sizes below 0.00001.
  bool IsEmpty() const;
  // All four values below 0.00001 in absolute value.
  bool IsZero() const;
  // Strictly inside, with a margin of 0.001 on every side.
  bool Contains(double x, double y) const;
  bool ContainsRect(const CRettangolo& r) const;
  // Touching rectangles overlap (margin 0.0001).
  bool Overlaps(const CRettangolo& r) const;
  // 1 with the common part; 0 and all four values 0 when the two do not meet.
  int SetIntersection(const CRettangolo& a, const CRettangolo& b);
  void SetUnion(const CRettangolo& a, const CRettangolo& b);
  void Inflate(double dx, double dy);
  // Each side moves by p percent of the size.
  void InflatePercent(double p);
  void Offset(double dx, double dy);

  // Stream form: left, right, bottom, top as doubles (32 bytes; not the order in memory).
  int Write(CFile& f) const;
  // 1 when read; 0, rectangle unchanged, when the data ends early.
  int Read(CFile& f);
};

class CScalaVideo {
 public:
  double scaleX = 1.0;   // pixels per world unit along x
  double scaleY = 1.0;   // pixels per world unit along y; negative in fitted views
  double originX = 0.0;  // world x of pixel column 0
  double originY = 0.0;  // world y of pixel row 0

  // World to pixels: + 0.49999, then truncated toward zero.
  int WorldToScreenX(double x) const;
  int WorldToScreenY(double y) const;
  double ScreenToWorldX(double column) const { return column / scaleX + originX; }
  double ScreenToWorldY(double row) const { return row / scaleY + originY; }
  // A length in pixels; the rounding term takes the sign of the scale, not of the product.
  int WorldToScreenLength(double length) const;
  int WorldToScreenLengthY(double length) const;
  double ScreenToWorldLengthX(double pixels) const { return pixels / scaleX; }
  double ScreenToWorldLengthY(double pixels) const { return pixels / scaleY; }
  PixelRect WorldToScreenRect(const CRettangolo& r) const;
  CRettangolo ScreenToWorldRect(const PixelRect& pixels) const;
  // Fits world into pixels; uniform keeps one scale for both axes and centres the spare room,
  // offsetRows moves the drawing down by that many pixels when the width is the spare direction.
  void ZoomToRect(const PixelRect& pixels, CRettangolo world, int uniform, int offsetRows);
};
