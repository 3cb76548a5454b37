// The values the editing commands keep between their states and from one use to the next: MOVE's
// last displacement, ROTATE's angles and reference, SCALE's factors and lengths, and the pivot.
#pragma once
#include "cam/bridges/Bridge.h"
#include "drawing/values/PointList.h"

namespace commands {

struct EditValues {
  CPunto2D lastDisplacement;    // MOVE: the default of the typed displacement
  CPunto2D pivot;               // the rotation centre, the scale base point
  double rotationAngle = 0.0;   // radians; the default of the next rotation
  double referenceAngle = 0.0;  // radians
  bool referenceFirstPointSet = false;
  CPunto2D referenceFirstPoint;  // first point of a two-point reference angle
  double appliedAngle = 0.0;     // the angle already applied to the dragged copies
  CPunto2D dragOffset;           // how far the dragged copies stand from where they were filled
  double scaleFactor = 1.0;      // the factor applied to the dragged copies
  double lastScaleFactor = 1.0;  // the default of the next scale
  double referenceLength = 1.0;
  double newLength = 1.0;
  // CAM view: the defaults of new bridges and their lower limits, in drawing units (a millimetre
  // drawing's until the view sets its own), and the decimals of lengths shown in prompts.
  double bridgeLength = cam::kMillimetreBridgeSizes.length;
  double bridgeThickness = cam::kMillimetreBridgeSizes.thickness;
  double minBridgeLength = cam::kMillimetreBridgeSizes.minLength;
  double minBridgeThickness = cam::kMillimetreBridgeSizes.minThickness;
  int lengthDecimals = 3;
};

}  // namespace commands
