// The two process-wide lengths of the drawing model that are options rather than constants: the
// model tolerance (same-point distance of elements, display-curve chord tolerance) and the
// geometric zero (the length below which a document treats values as zero).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/Tolerance.h"

// Model tolerance in drawing units (mm): default 0.02. Start-up takes it from the wing option
// "TollMM"; some dialogs replace it while they work and put it back.
double GetModelTolerance();
// Stores the value as given (dialogs that replace it for their work, and tests).
void SetModelTolerance(double value);
// The option rule of "TollMM": a value at or below 0.01 (or not a number) becomes 0.01.
double ModelToleranceFromOption(double tollMM);
// SetModelTolerance(ModelToleranceFromOption(tollMM)).
void SetModelToleranceFromOption(double tollMM);

// The global geometric zero (default 0.0000001); the active document copies its own value in.
double GetGeometricZero();
void SetGeometricZero(double value);

// The smallest and largest sizes of a uniform scale factor that an undo can invert: a scale by
// less or more is refused, as 1 / factor would not bring the element back (the undo's own scale
// by 1 / factor would itself lie outside the range).
inline constexpr double kSmallestInvertibleScale = tolerance::kZeroFactor;
inline constexpr double kLargestInvertibleScale = 1.0 / kSmallestInvertibleScale;
// How far, relative to its expected width plus height (or to the size of its coordinates, times
// the same, for an element without extent), an element's box after a uniform scale may lie from
// its box before, scaled, for the scale's inverse to count as bringing it back. Some boxes are
// close bounds rather than exact (an ellipse's lies within about 1e-4 of its size); a size an
// element cannot take is off by far more.
inline constexpr double kScaledBoxDeviation = 1e-3;
// Whether a uniform scale by factor can be undone by a scale by 1 / factor (false for NaN).
inline bool IsInvertibleScale(double factor) {
  const double size = factor < 0 ? -factor : factor;
  return size >= kSmallestInvertibleScale && size <= kLargestInvertibleScale;
}

// A drawing sized to its extents never runs with a base tolerance above this.
inline constexpr double kLargestDocumentBaseTolerance = 1e-7;

// The largest magnitude of a coordinate, length or scale the drawing model takes from an exchange
// file (drawing units). Beyond it extents, squared distances and curve flattening overflow or keep
// no digit of the model tolerance, so an entity that needs more is refused.
inline constexpr double kMaxModelCoordinate = 1e12;

// Relative room a pick index adds to the pick distance for the rounding of curve boxes and of
// coordinates far from the origin, so that it never leaves out an element the pick test hits.
inline constexpr double kPickBoxSlack = 1e-9;

// Two points of an aligned or fitted text closer than this (drawing units) give no direction: the
// text stays at its first point.
inline constexpr double kLeastTextBaseline = 1e-9;

// Distance (mm) within which a mold section's end counts as lying on the end rib's edge.
inline constexpr double kOnEndRib = 1e-6;

// Share of a block placement's scale within which its linear coefficients count as keeping
// shapes (a turn, a uniform scale, a reflection): dimensions then turn and scale with the block.
inline constexpr double kShapeKeepingSlack = 1e-9;

// A DXF leader's arrow size at or below this (drawing units) is none: the file's DIMASZ is taken.
inline constexpr double kLeastLeaderArrow = 1e-6;

// Relative tolerances about a closed outline's two ends within which its self-crossings are the
// meeting of the ends, not a crossing.
inline constexpr double kSelfCrossingEndMargin = 10.0;

// Device coordinates a picture is blitted to stay below this (pixels); a picture whose screen
// rectangle reaches it is drawn in tiles of about kRasterTilePixels a side.
inline constexpr int kLargestBlitPixel = 32000;
inline constexpr int kRasterTilePixels = 1000;
// A view's grid whose smaller spacing is this many pixels or less on the screen is not drawn.
inline constexpr int kSmallestGridPixels = 10;

// Saves both values and puts them back when it goes out of scope.
class ModelToleranceScope {
 public:
  ModelToleranceScope();
  ~ModelToleranceScope();
  ModelToleranceScope(const ModelToleranceScope&) = delete;
  ModelToleranceScope& operator=(const ModelToleranceScope&) = delete;

 private:
  double modelTolerance_;
  double geometricZero_;
};

// The largest canvas width or height, in pixels, that zooming a drawing view may reach; beyond it
// the view keeps its canvas and narrows the world rectangle instead.
inline constexpr int kViewCanvasLimit = 200000000;

// ---- CAM (tools, toolpaths, bridges and machining attributes; millimetres unless named)
// Below this a tool dimension counts as zero, and a shape's condition (D >= 2R and the like)
// still holds when it fails by no more than this.
inline constexpr double kToolShapeTolerance = tolerance::kZeroLength;
// How deep tool groups may nest in a tool database or toolpath record. A real database holds a
// few levels; a deeper tree can only come from a damaged or hostile file, and reading it would
// exhaust the stack.
inline constexpr int kMaxToolGroupDepth = 64;
// How far the rectangle of a window selection of bridges reaches beyond its corners (drawing
// units).
inline constexpr double kBridgeWindowSlack = 0.001;
// The best distance a bridge pick starts from: nothing in a drawing lies farther (drawing units).
inline constexpr double kBridgePickStartDistance = 99999.0;
// A radius below this gives no circle (SetCircle, drawing units).
inline constexpr double kSmallestCircleRadius = tolerance::kZeroLength;
// Pieces of a contour shorter than this are left out when its start point moves.
inline constexpr double kShortestContourPiece = tolerance::kZeroLength;
// The most bridges one contour takes from an automatic layout: a count or a spacing asking for
// more (a tiny spacing on a long contour) would divide the contour into millions of parts.
inline constexpr int kMaxBridgesPerContour = 10000;

// ---- CAM toolpath generation (drawing units unless named)
// A tool whose cutting width at the final depth is this or less cuts nothing: generation refuses
// it. An area-clearance stepover of this or less would lay passes without end.
inline constexpr double kSmallestCuttingWidth = tolerance::kZeroLength;
inline constexpr double kSmallestStepover = tolerance::kZeroLength;
// Generated paths are arc-fitted only with a toolpath tolerance above this.
inline constexpr double kSmallestArcFitTolerance = tolerance::kZeroLength;
// The share of the model tolerance a profiling offset adds to the allowance (mm).
inline constexpr double kProfilingToleranceShare = 0.1;
// A contour start lies "next to" the loop's start within twice the offset and this.
inline constexpr double kContourStartSlack = tolerance::kZeroLength;
// The nearest-vertex search of contour starts begins at (distance + 1) times this.
inline constexpr double kContourStartSearchFactor = 10.0;
// Corner overcuts: a direction change below this (radians) is no corner, and a corner of the
// region is one whose turn lies between it and a whole turn less it; the region corner must lie
// within this factor times its distance from the contour vertex along both its sides.
inline constexpr double kOvercutSmallestTurn = 0.2;
inline constexpr double kOvercutSideReach = 1.41;
// Drilling and pre-drilling points are drawn at this point scale.
inline constexpr double kDrillPointScale = 5.0;
// Area clearance: the kernel's base tolerance while offsetting (the factor is the region's width
// plus height); a pass reaches this many times the boundary's larger side on each side of its
// centre; a pass whose crossings cannot be paired moves by this share of the step in x and y, at
// most kPassRetries times; two crossings nearer than kPassCrossingMerge are one.
inline constexpr double kAreaClearanceBaseTolerance = tolerance::kZeroFactor;
inline constexpr double kPassHalfLength = 1.5;
inline constexpr double kPassRetryShift = 0.005;
inline constexpr int kPassRetries = 100;
inline constexpr double kPassCrossingMerge = tolerance::kZeroLength;
// A link of a zigzag or spiral may touch the tool-centre region's outline this near its ends
// (where a ring starts on that outline) without counting as leaving it.
inline constexpr double kLinkEndSlack = 1e-6;
// An allowance of machine-along-vector within this of zero copies the element.
inline constexpr double kSmallestVectorAllowance = tolerance::kZeroLength;
// Bridges: the smallest length and height the CAM view accepts, in a millimetre drawing and in an
// inch drawing, and the smallest automatic spacing (mm, whatever the drawing's unit).
inline constexpr double kSmallestBridgeLengthMm = 0.5;
inline constexpr double kSmallestBridgeLengthInch = 0.02;
inline constexpr double kSmallestBridgeHeightMm = 0.1;
inline constexpr double kSmallestBridgeHeightInch = 0.004;
inline constexpr double kSmallestBridgeSpacingMm = 5.0;

// ---- CAM tool moves, simulation and machine configurations
// Tool moves are sampled every kSimulationStepMm (kSimulationStepInch in an inch drawing), rapid
// moves kRapidStepFactor times as coarsely; a rapid move counts this share of its length towards
// the simulator's step indices.
inline constexpr double kSimulationStepMm = 5.0;
inline constexpr double kSimulationStepInch = 0.2;
inline constexpr double kRapidStepFactor = 5.0;
inline constexpr double kRapidLengthShare = 0.2;
// The most cells a simulated block's height grid holds (the dialog asks for at most a million),
// and the most radii its tool profile is sampled at.
inline constexpr long long kMaxSimulationCells = 16'000'000;
inline constexpr int kMaxToolProfileSamples = 1000;
// A tool profile that never reaches a radius stands this many diameters above the tip there.
inline constexpr double kToolProfileAbove = 1000.0;
// Machine configurations: the most code tokens one END_OF_LINE expands, the most variables a
// file may define, and the longest file extension it may give.
inline constexpr int kMaxTemplateTokens = 100;
inline constexpr int kMaxMachineVariables = 4096;
inline constexpr std::size_t kMaxFileExtensionLength = 16;
// The simulation job a receiver accepts holds at most this many points and step indices.
inline constexpr std::int32_t kMaxSimulationPoints = 50'000'000;

// Printing: an area larger than its page grid by less than this (paper mm) takes no extra column
// or row, so rounding noise never adds a page while a real excess, however small, is printed.
inline constexpr double kTileExcessSlack = 1e-6;
// Printing: a print area turned by less than this (radians) prints unrotated.
inline constexpr double kPrintRotationZero = tolerance::kZeroAngle;
// Printing: a print area's size equals a paper format's printable size within this (mm).
inline constexpr double kPaperFormatMatch = tolerance::kZeroLength;

// CAM project: a click nearer than this (pixels) to an origin spot of the block picture picks it.
inline constexpr int kOriginSpotPickPixels = 6;
// CAM project: a unit whose factor (mm per unit) is above this counts as inches.
inline constexpr double kInchUnitFactorThreshold = 1.5;
// CAM project: the offsets added before a value switched to millimetres is shown rounded.
inline constexpr double kMetricSizeRounding = 0.005;
inline constexpr double kMetricToleranceRounding = 0.00005;
// The smallest factor a dynamic scale (SCALE by the cursor) applies; a smaller one leaves the
// command waiting.
inline constexpr double kSmallestDynamicScaleFactor = 1e-6;
// How far the units factors of two drawings may differ (as a ratio from 1) before elements pasted
// from one into the other are scaled to keep their real size.
inline constexpr double kUnitsRatioSlack = tolerance::kZeroFactor;

// ---- Wing meshes (mm)
// One point computed from two triangle pairs (a crossing on an edge two triangles share) may come
// out a few units of the last digit apart, and the edge map's key grid can round the two copies
// to different keys: a seam opens. Vertices of a cut's result this close (Manhattan) become one.
inline constexpr double kMeshWeldDistance = 1e-8;
// A cross product (mm^2) below this puts a point on a border segment of a mesh cut.
inline constexpr double kMeshOnEdge = 1e-9;
// Triangle sides (Manhattan) at or below this make no triangle of a mold half.
inline constexpr double kMeshSmallestEdge = 1e-10;

// ---- Mouse gestures of the drawing views (client pixels)
// A left press nearer than this to the previous one on both axes, within the double-click time,
// is a double click.
inline constexpr int kDoubleClickPixels = 20;
// A release this far or farther from its press on either axis is a drag, not a click.
inline constexpr int kDragStartPixels = 35;
// Half the size of the tracking marker a constrained cursor shows.
inline constexpr int kTrackingMarkerPixels = 8;
// A held button with the pointer this near the view's window border scrolls the view.
inline constexpr int kBorderScrollPixels = 20;
// A move this far or farther from the previous one on both axes ends the hover highlight.
inline constexpr int kHoverMovePixels = 3;
