// The entity writers of the drawing-exchange writer that display lists and arrowheads hand their
// primitives to. The DXF library implements it over its file writer; annotation only calls it, so
// it does not link the exchange code.
#pragma once
#include <string>

#include "kernel/Records.h"

namespace annotation {
class IDxfEntityWriter {
 public:
  virtual ~IDxfEntityWriter() = default;
  // Colour number (palette index) and line width of the entities that follow.
  virtual void SetColour(int colour) = 0;
  virtual void SetLineWidth(double width) = 0;
  virtual void AddLine(const VessaPoint& start, const VessaPoint& end) = 0;
  // Angles in degrees, counter-clockwise from start to end.
  virtual void AddArc(const VessaPoint& centre, double radius, double startDegrees, double endDegrees) = 0;
  virtual void AddCircle(const VessaPoint& centre, double radius) = 0;
  virtual void AddSolid(const VessaPoint& p1, const VessaPoint& p2, const VessaPoint& p3, const VessaPoint& p4) = 0;
  // text in code page 1252 bytes; rotation in degrees.
  virtual void AddText(const std::string& text, const VessaPoint& insertion, const VessaPoint& alignment, double height,
                       double rotationDegrees, double widthFactor, int flags) = 0;
};
}  // namespace annotation
