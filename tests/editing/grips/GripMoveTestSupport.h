// Helpers of the grip-drag tests: builders of one element of each kind that the tables drag, the
// stored record bytes of an element (what a save or an undo would keep), and a one-entry drag.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "../AngleTestSupport.h"
#include "../GripTestSupport.h"
#include "../PolylineTestSupport.h"
#include "drawing/document/records/RecordFile.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/GripDragState.h"
#include "editing/grips/GripMove.h"

using ElementBuilder = std::function<std::unique_ptr<CCadElement>()>;

inline std::vector<std::uint8_t> RecordOf(const CCadElement& e) {
  CMemFile file;
  e.Write(file);
  return file.Detach();
}

// The quarter arc about (0, 0) of radius 10 from (10, 0) to (0, 10), counter-clockwise.
inline std::unique_ptr<CCadElement> MakeQuarterArc() {
  auto e = std::make_unique<CCadElement>(1);
  SetArcCentreSweep(*e, At(10, 0), At(0, 0), kPi / 2);
  return e;
}

inline std::unique_ptr<CCadElement> MakeSpline(bool tangents) {
  auto e = std::make_unique<CCadElement>(1);
  CPointList points;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 5.0}, {20.0, 0.0}, {30.0, 5.0}}) points.AddXY(x, y, 1);
  if (tangents) {
    e->SetSplineFitPointsTangents(&points, {1, 0}, {1, 0});
  } else {
    e->SetSplineFitPoints(&points);
  }
  return e;
}

// Semi-axes 20 along x and 10 across, about (0, 0).
inline std::unique_ptr<CCadElement> MakeEllipse() {
  auto e = std::make_unique<CCadElement>(1);
  e->SetEllipse({0, 0}, 20, 10, 0);
  return e;
}

// The same ellipse from parameter 0 to pi/2.
inline std::unique_ptr<CCadElement> MakeEllipticalArc() {
  auto e = std::make_unique<CCadElement>(1);
  e->SetEllipticalArc(EllipticalArcArgs{{0, 0}, 20, 10, 0, 0, kPi / 2, true, true});
  return e;
}

// A drag of one element: a drag state of one entry, current, and the view's outputs.
struct OneDrag {
  CGripDragState state;
  CCadElement guide{0};
  std::string status;
  CPunto2D anchor{-1, -1};
  CPunto2D reference{-1, -1};
  editing::GripMoveFeedback feedback;
  OneDrag() {
    state.AddEntry();
    state.SetCurrentEntry(0);
    feedback = {&guide, &status, &anchor, &reference, &state};
  }
};

// An ellipse's centre, semi-axes and axis angle, with its point at a parameter.
struct EllipseFrameOf {
  VessaPoint centre{0, 0};
  double a = 0, b = 0, phi = 0;
  VessaPoint At(double t) const {
    const double u = a * std::cos(t), v = b * std::sin(t);
    return {centre.x + u * std::cos(phi) - v * std::sin(phi), centre.y + u * std::sin(phi) + v * std::cos(phi)};
  }
};
inline EllipseFrameOf FrameOf(const CCadElement& e) {
  EllipseFrameOf f;
  EXPECT_TRUE(e.GetEllipseDefinition(f.centre, f.a, f.b, f.phi));
  return f;
}
