// The argument records of the element setters that take a shape by value: the elliptical arc,
// the point and its properties. Plain data, so callers can fill them field by field.
#pragma once
#include <cstdint>
#include <string>

#include "kernel/Records.h"

// An elliptical arc: semi-axis a along the direction at angle rotation (radians), b across it.
// start and end are parameters on the ellipse when marked so, else geometric angles (radians)
// measured from the first axis.
struct EllipticalArcArgs {
  VessaPoint centre{0, 0};
  double a = 0;
  double b = 0;
  double rotation = 0;
  double start = 0;
  double end = 0;
  bool startIsParameter = false;
  bool endIsParameter = false;
};

// The properties of a Point element that undo restores without moving it.
struct PointPropertiesArgs {
  std::int32_t kind = 0;  // 0 plain point, 1 symbol insertion
  std::int32_t style = 0;
  double scale = 1.0;
  std::string symbolName;
};

// A whole Point element.
struct PointArgs {
  VessaPoint position{0, 0};
  std::int32_t kind = 0;
  std::int32_t style = 0;
  double scale = 1.0;
  std::string symbolName;
  double value = 0;
};
