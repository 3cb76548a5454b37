// The dynamic layer of a view's paint (see DynamicLayer.h), step by step with the crash-zone
// numbers a failure reports.
#include "docwindows/paint/DynamicLayer.h"

#include <exception>

#include "annotation/render/CadDC.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/snap/SnapHints.h"

namespace paint {

namespace {

// Draws the layer in one fixed order on a canvas and a CCadDC that both target it.
// DrawDynamicLayer is the entry: marks that need only the canvas come first, then the elements
// that go through the dc between Begin and End, with grip and snap markers painted over them. The
// small helpers check their own inputs for null, so the entry calls them without testing. A
// running zone number follows the steps, and one catch at the end turns a failure into a report
// naming the step reached.
constexpr const char* kOrthoLayer = "ORTHO";
constexpr const char* kPolarLayer = "POLAR";
constexpr const char* kRadialLayer = "RADIAL";

// Crash zones of the layer's steps.
enum Zone {
  // These values are printed as they are in the failure text, so renumbering a step changes what a
  // report means.
  kZoneSnapCandidates = 1,
  kZoneTracking = 2,
  kZoneCursor = 3,
  kZoneParallel = 4,
  kZoneContext = 5,
  kZoneSmartHints = 6,
  kZoneTemporary = 7,
  kZoneRemaining = 14,
  kZoneGrip = 15,
  kZoneSmartMarkers = 18,
  kZoneEnd = 19,
  kZoneInfoBoxes = 20,
};

// The colour every primitive of one element is drawn in, put back however the drawing ends.
class OverrideColour {
 public:
  // The old colour is read before the body overwrites it, so one override can follow or enclose
  // another and each puts back what it found.
  OverrideColour(CCadDC& dc, std::uint32_t colour) : dc_(dc), saved_(dc.overrideColour) {
    dc_.overrideColour = static_cast<std::int32_t>(colour);
  }
  ~OverrideColour() { dc_.overrideColour = saved_; }
  OverrideColour(const OverrideColour&) = delete;
  OverrideColour& operator=(const OverrideColour&) = delete;

 private:
  CCadDC& dc_;
  std::int32_t saved_;
};

// The view's marked element in its flash colour, then the candidate a pick dialog blinks, in its
// colour and pen width.
void DrawHighlights(CCadDC& dc, const DynamicLayerInput& in) {
  // Elements whose type is not above zero are skipped throughout this layer; the marked one must
  // also have a curve.
  if (in.markedElement != nullptr && in.markedElement->GetType() > 0 && in.markedElement->GetCurve() != nullptr) {
    const OverrideColour flash(dc, in.markedColour);
    dc.DrawElement(*in.markedElement);
  }
  if (in.pickHighlight == nullptr || in.pickHighlight->GetType() <= 0) return;
  const OverrideColour blink(dc, in.pickHighlightColour);
  // The forced width belongs to the dc, not to the element, so it is put back or whatever is drawn
  // next would take the highlight's width.
  const std::int32_t width = dc.m_nSpessoreForzato;
  dc.m_nSpessoreForzato = in.pickHighlightWidth;
  dc.DrawElement(*in.pickHighlight);
  dc.m_nSpessoreForzato = width;
}

void DrawLiveElements(CCadDC& dc, CVessaCurvesBase& container) {
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e != nullptr && e->GetType() > 0) dc.DrawElement(*e);
  }
}

}  // namespace

// The point is converted to pixels first and the size added after, so the marker stays the same
// size at any zoom. A half-size of 4 around screen point (100, 50) gives the square from (96, 46)
// to (104, 54).
void DrawMarker(platform::Canvas& canvas, const CScalaVideo& view, double x, double y, std::uint32_t fill,
                int halfSize) {
  const double cx = view.WorldToScreenX(x), cy = view.WorldToScreenY(y);
  canvas.SetBrush(platform::Brush::Solid(ColourRefToRgba(fill)));
  canvas.Rectangle({cx - halfSize, cy - halfSize, cx + halfSize, cy + halfSize});
}

void DrawSnapSymbol(platform::Canvas& canvas, const CScalaVideo& view, CVessaCurves& markers, const CPunto2D& at,
                    const std::string& layer, int halfSize, std::uint32_t colour) {
  markers.DrawMarkerByName(canvas, view, at.x, at.y, layer, halfSize, colour);
}

void DrawTrackingMarkers(platform::Canvas& canvas, const DynamicLayerInput& in) {
  if (in.view == nullptr || in.snapMarkers == nullptr) return;
  // The three flags are independent, so several symbols can land on the same tracking point; they
  // share one size and the ortho colour.
  const auto draw = [&](bool on, const char* layer) {
    if (on)
      DrawSnapSymbol(canvas, *in.view, *in.snapMarkers, in.trackingPoint, layer, in.options.snapmarkerSize,
                     in.options.orthoMarker);
  };
  draw(in.orthoMarker, kOrthoLayer);
  draw(in.polarMarker, kPolarLayer);
  draw(in.radialMarker, kRadialLayer);
}

void DrawSnapCandidates(platform::Canvas& canvas, const DynamicLayerInput& in) {
  if (in.view == nullptr || in.snapMarkers == nullptr || in.snapCandidates == nullptr) return;
  for (const SnapMarkerRecord& snap : *in.snapCandidates)
    in.snapMarkers->DrawSnapMarker(canvas, *in.view, snap, in.options.autosnapSize, in.options.objectSnaps);
}

void DrawDynamicLayer(platform::Canvas& canvas, CCadDC& dc, const DynamicLayerInput& in, const char* traceName) {
  if (in.view == nullptr) return;
  // Moved on before each step starts, so the catch below reads the step that was running.
  int zone = kZoneSnapCandidates;
  try {
    if (in.objectSnapOn && in.snapPointCurrent) DrawSnapCandidates(canvas, in);
    zone = kZoneTracking;
    DrawTrackingMarkers(canvas, in);
    zone = kZoneCursor;
    // The callback is tested first because calling an empty std::function throws, which would end
    // the layer here.
    if (in.drawCursor && in.cursorDrawingFlag && !in.quickPaintShown && in.viewActive && in.paintCount > 1)
      in.drawCursor(canvas);
    zone = kZoneParallel;
    if (!in.camView && !in.parallelSnapActive && in.parallelReference != nullptr &&
        in.parallelReference->GetType() > 0 && in.highlightElement)
      in.highlightElement(*in.parallelReference, dc.m_crContrasto);
    zone = kZoneContext;
    // The dc is lent by the caller, so its target, transform and background are set afresh at each
    // paint, before Begin and before any DrawElement below.
    dc.m_pDC = &canvas;
    dc.m_pScala = in.view;
    dc.m_pRettVisibile = nullptr;
    dc.m_crSfondo = in.background;
    dc.collector = nullptr;
    // Remembered so that End is called only after a Begin that returned nonzero.
    const bool begun = dc.Begin() != 0;
    zone = kZoneSmartHints;
    // Command 6 shows the hint elements even without a current snap point; their square markers
    // further down have no such exception.
    if ((in.snapPointCurrent || in.commandCode == kCommandCodeSmartHints) && in.smartPolarOn &&
        in.snapHints != nullptr) {
      // Drawn plainly: the layer is painted afresh over a copy of the cache, so nothing needs undoing.
      for (int i = 0; i < in.snapHints->GetSize(); ++i) dc.DrawElement(in.snapHints->GetAt(i).element);
    }
    zone = kZoneTemporary;
    if (!in.commandSuspended) {
      for (std::size_t i = 0; i < in.tempContainers.size(); ++i) {
        CVessaCurvesBase* container = in.tempContainers[i];
        if (container == nullptr) continue;
        // While command 26 runs, the first two containers draw with the first one's tables.
        const bool shared =
            in.commandCode == kCommandCodeSharedTables && i < kSharedTableContainers && in.tempContainers[0] != nullptr;
        // Saved and put back around each container, so shared tables never reach the next
        // container or the loose elements.
        const CTabellaTipiLinea* linetypes = dc.m_pTipiLinea;
        const CLibreriaTratteggi* hatches = dc.m_pTratteggi;
        if (shared) {
          dc.m_pTipiLinea = dynamic_cast<const CTabellaTipiLinea*>(in.tempContainers[0]->GetLinetypeTable());
          dc.m_pTratteggi = dynamic_cast<const CLibreriaTratteggi*>(in.tempContainers[0]->GetHatchLibrary());
        }
        DrawLiveElements(dc, *container);
        dc.m_pTipiLinea = linetypes;
        dc.m_pTratteggi = hatches;
      }
      zone = kZoneRemaining;
      for (CCadElement* e : in.tempElements)
        if (e != nullptr && e->GetType() > 0) dc.DrawElement(*e);
    }
    // Outside the suspension test, so highlights show while a command is suspended. They have no
    // zone of their own: a failure here reports 14, or 7 when the command is suspended.
    DrawHighlights(dc, in);
    zone = kZoneGrip;
    // A hit grip wins over a hovered one; at most one of the two is marked.
    if (in.gripHit) {
      DrawMarker(canvas, *in.view, in.gripHit->x, in.gripHit->y, in.options.vertexSnapped, in.options.gripSize);
    } else if (in.gripHover) {
      DrawMarker(canvas, *in.view, in.gripHover->x, in.gripHover->y, in.options.vertexHover, in.options.gripSize);
    }
    zone = kZoneSmartMarkers;
    if (in.snapPointCurrent && in.smartPolarOn && in.snapHints != nullptr) {
      for (int i = 0; i < in.snapHints->GetSize(); ++i) {
        const CSnapHint& hint = in.snapHints->GetAt(i);
        if (hint.state != 0)
          DrawMarker(canvas, *in.view, hint.first.x, hint.first.y, in.options.smartMarker,
                     in.options.smartSnapmarkerSize);
      }
    }
    if (!in.camView && in.snapMarkers != nullptr) {
      // Walks pointers to the two optionals to avoid copying the records, hence the double
      // dereference: once for the pointer, once for the optional.
      for (const auto* deferred : {&in.deferredPerpendicular, &in.deferredTangent})
        if (deferred->has_value())
          in.snapMarkers->DrawSnapMarker(canvas, *in.view, **deferred, in.options.autosnapSize, in.options.objectSnaps);
    }
    zone = kZoneEnd;
    if (begun) dc.End();
    zone = kZoneInfoBoxes;
    if (in.cursorDrawingFlag && in.drawInfoBoxes) in.drawInfoBoxes();
  } catch (const std::exception&) {
    // The dc itself is asked because begun is out of scope here, and the failure may have come
    // before Begin or after End.
    if (dc.IsOpen()) dc.End();
    // A failure while drawing a grip, with the default trace name, reads
    // "CViewCad::DisegnaElementiDinamici - ZonaCrash=15".
    if (in.onFailure) in.onFailure(std::string(traceName) + " - ZonaCrash=" + std::to_string(zone));
  }
}

}  // namespace paint
