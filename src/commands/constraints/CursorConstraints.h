// The constraints a cursor point passes before a command takes it (ApplicaSnapCursore), in their
// fixed order: object snap, snap grid, smart polar, polar tracking, parallel snap, ortho, grips
// and stretch vertices; and the tracking ray and marker it leaves for the paint.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"

class CVessaCurves;
class CVessaCurvesBase;
class CIndicePunti;
class CSnapHintList;
class CElencoOSnap;

namespace commands::constraints {

// The options the constraints read (section "Options").
struct ConstraintOptions {
  int pickBoxPixels = 4;
  int magnifyFactor = 1;
  int autosnapMarkerPixels = 10;
  int gripPixels = 4;
  double gridSizeX = 10.0;
  double gridSizeY = 10.0;
  double gridOffsetX = 0.0;
  double gridOffsetY = 0.0;
  double gridAngle = 0.0;  // radians
  double polarOffset = 0.0;
  double polarStep = 0.7853981633974483;
  int polarRelative = 0;
  int useOtherAngles = 0;
  std::vector<double> otherAngles;
};

// SnapGriglia: the point onto the nearest node of the turned grid, halves away from zero. 0,
// point unchanged, when a spacing is below the geometric zero.
int SnapGriglia(CPunto2D& point, const ConstraintOptions& options);
// SnapPolare: onto the nearest polar direction seen from base when the turn is within the
// capture (2 x PickBoxSizePixel pixels, worldPerPixel each) at the point's distance.
// previousSegment is the direction of the command's previous segment (PolarSnapRelative).
int SnapPolare(CPunto2D& point, const CPunto2D& base, const ConstraintOptions& options, double worldPerPixel,
               double previousSegment);
// SnapOrto: onto the nearest multiple of 90 degrees from the grid angle; 0 without a valid polar step.
int SnapOrto(CPunto2D& point, const CPunto2D& base, const ConstraintOptions& options);
// SnapParallelo: onto the nearer sense of the reference direction seen from base, within the
// polar capture. 0 when the turn is below the geometric zero or beyond the capture.
int SnapParallelo(CPunto2D& point, const CPunto2D& base, double referenceDirection, const ConstraintOptions& options,
                  double worldPerPixel);
// AggiungiMirino: a diamond of half size h and its two diagonals, added to the container.
void AggiungiMirino(CVessaCurves& container, const CPunto2D& point, double h);

// The view's members the cursor snapping reads and writes.
struct CursorSnapState {
  // Inputs.
  bool pointInput = false;
  int pointStage = 0;
  int runningCommand = 0;
  CPunto2D lastPoint;
  CPunto2D clickPoint;
  bool rubberIsLine = false;  // the rubber band is a line, construction line, ray or polyline
  bool buttonDown = false;
  bool pressGrabbed = false;  // the last press hit an element or a grip
  int pressX = 0, pressY = 0;
  bool trackingBase = false;
  bool objectSnapOn = false, gridSnapOn = false, polarOn = false, smartPolarOn = false, orthoOn = false;
  bool parallelOn = false;  // the CAD view's parallel snap
  bool controlHeld = false;
  bool vertexSelection = false, stretchActive = false;
  double previousSegment = 0.0;
  // Outputs.
  bool polarActive = false, polarFound = false, smartPolar = false, orthoActive = false;
  bool markerShown = false;
  CPunto2D markerPoint;
  std::int32_t objectSnapKind = 0;
  bool parallelShown = false;
  std::string hintText;
};

// Where the constraints find what they need; any may be null.
struct CursorSnapSources {
  CElencoOSnap* candidates = nullptr;
  CSnapHintList* hints = nullptr;
  CVessaCurvesBase* drawing = nullptr;  // the grips of selected elements
  CIndicePunti* stretchVertices = nullptr;
  CVessaCurves* hintDisplay = nullptr;  // the tracking ray and marker
};

// ApplicaSnapCursore: the world point of the client pixel through every constraint; the pixel
// follows each move. 1 while a drag is under way, else 0. consume empties the candidates.
int ApplicaSnapCursore(CPunto2D& point, int& column, int& row, bool consume, const CScalaVideo& mapping,
                       const ConstraintOptions& options, CursorSnapState& state, const CursorSnapSources& sources);

}  // namespace commands::constraints
