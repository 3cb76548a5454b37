// The markers the CAM view puts on the curves to machine and on the working paths of toolpaths
// while its switches ask for them: the starting point of each curve with an arrow in its sense of
// rotation, and its vertices.
#pragma once

class CCadElement;
class CVessaCurves;
class RenderContext;

namespace cam {

struct PathMarkerSwitches {
  bool startPoints = false;  // SHOW_START_POINT
  bool vertices = false;     // SHOW_VERTICES
  int gripSizePixel = 3;     // "Cam_GripSizePixel": the half side of a marker on screen

  bool Any() const { return startPoints || vertices; }
};

// Draws the markers the switches ask for on one curve, whatever its layer or attributes.
void DrawCurveMarkers(RenderContext& context, CCadElement& curve, const PathMarkerSwitches& switches);

// Draws the markers on every live element of container that carries machining attributes and
// whose layer shows; nothing while both switches are off.
void DrawPathMarkers(RenderContext& context, CVessaCurves& container, const PathMarkerSwitches& switches);

}  // namespace cam
