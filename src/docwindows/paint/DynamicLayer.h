// The dynamic layer a view paints over its cached picture at every paint: snap candidate markers,
// tracking markers, the cross-hair cursor, the running command's rubber-band elements, the view's
// flashing marked element, grip and smart-snap markers and the information boxes. Repainted each
// time over the cache (never XOR).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/element/RenderContext.h"
#include "drawing/values/PointList.h"

class CCadDC;
class CCadElement;
class CSnapHintList;
class CVessaCurves;
class CVessaCurvesBase;

namespace paint {

// The marker options (INI section "Options"), COLORREF colours.
struct MarkerOptions {
  int gripSize = 4;                        // "GripSizePixel"
  int autosnapSize = 10;                   // "AutosnapmarkerSizePixel"
  int snapmarkerSize = 6;                  // "SnapmarkerSizePixel"
  int smartSnapmarkerSize = 6;             // "SmartSnapmarkerSizePixel"
  std::uint32_t vertexHover = 0x00FFFF;    // "CadRGBVertHover"
  std::uint32_t vertexSnapped = 0x0000FF;  // "CadRGBVertSnapped"
  std::uint32_t objectSnaps = 0x7FBFFF;    // "CadRGBOSnaps"
  std::uint32_t orthoMarker = 0xFF0000;    // "CadRGBOrthoMarker"
  std::uint32_t smartMarker = 0xFFFF00;    // "CadRGBSmartMarker"
};

// Object-snap mode bits of the deferred candidates.
inline constexpr std::int32_t kDeferredPerpendicularMode = 0x8000;
inline constexpr std::int32_t kDeferredTangentMode = 0x10000;
// Running-command codes the layer looks at.
inline constexpr int kCommandCodeSmartHints = 6;
inline constexpr int kCommandCodeSharedTables = 26;
inline constexpr std::size_t kSharedTableContainers = 2;  // the containers that share the first's tables

// What the view lends one paint of the dynamic layer. Pointers are borrowed; none means absent.
struct DynamicLayerInput {
  const CScalaVideo* view = nullptr;
  bool camView = false;                 // the CAM view: no parallel-snap highlight, no deferred-snap markers
  CVessaCurves* snapMarkers = nullptr;  // the marker drawing
  MarkerOptions options;
  bool objectSnapOn = false;
  bool snapPointCurrent = false;
  const std::vector<SnapMarkerRecord>* snapCandidates = nullptr;
  // Tracking markers and their point (set by the mouse logic).
  bool orthoMarker = false, polarMarker = false, radialMarker = false;
  CPunto2D trackingPoint;
  // The cross-hair: drawn when the cursor-drawing flag is set, no quick paint shows, the view is
  // active and the paint count exceeds 1.
  std::function<void(platform::Canvas&)> drawCursor;
  bool cursorDrawingFlag = true;
  bool quickPaintShown = false;
  bool viewActive = false;
  int paintCount = 0;
  // The reference element of the parallel object snap, shown while no parallel point is active.
  CCadElement* parallelReference = nullptr;
  bool parallelSnapActive = false;
  std::function<void(CCadElement&, std::uint32_t colour)> highlightElement;
  // Smart snap.
  bool smartPolarOn = false;
  CSnapHintList* snapHints = nullptr;
  int commandCode = 0;
  // The running command's scratch elements and containers, unless it is suspended.
  bool commandSuspended = false;
  std::vector<CVessaCurvesBase*> tempContainers;
  std::vector<CCadElement*> tempElements;
  // The view's marked element (the element under the cursor), drawn in its flash colour.
  CCadElement* markedElement = nullptr;
  std::uint32_t markedColour = 0;
  // The candidate a pick dialog blinks over the view, in its colour and pen width (pixels).
  CCadElement* pickHighlight = nullptr;
  std::uint32_t pickHighlightColour = 0;
  int pickHighlightWidth = 1;
  std::optional<CPunto2D> gripHit, gripHover;
  std::optional<SnapMarkerRecord> deferredPerpendicular, deferredTangent;
  std::uint32_t background = 0xFFFFFF;
  std::function<void()> drawInfoBoxes;  // the view's information boxes, in order
  std::function<void(const std::string&)> onFailure;
};

// DisegnaElementiDinamici: the layer in its order. A failure is reported as traceName followed by
// " - ZonaCrash=%i" with the step reached, and ends the layer.
void DrawDynamicLayer(platform::Canvas& canvas, CCadDC& dc, const DynamicLayerInput& in,
                      const char* traceName = "CViewCad::DisegnaElementiDinamici");

// DisegnaMarcatore: a filled square of half-size s around the screen point of (x, y).
void DrawMarker(platform::Canvas& canvas, const CScalaVideo& view, double x, double y, std::uint32_t fill,
                int halfSize);
// DisegnaSimboloSnap: a named layer of the marker drawing around a world point.
void DrawSnapSymbol(platform::Canvas& canvas, const CScalaVideo& view, CVessaCurves& markers, const CPunto2D& at,
                    const std::string& layer, int halfSize, std::uint32_t colour);
// DisegnaMarcatoreOrtho / Polar / Radial.
void DrawTrackingMarkers(platform::Canvas& canvas, const DynamicLayerInput& in);
// DisegnaCandidatiSnap.
void DrawSnapCandidates(platform::Canvas& canvas, const DynamicLayerInput& in);

}  // namespace paint
