// RenderContext: the part of the render context (annotation's CCadDC derives from it) that the
// drawing model's own drawing routines use: the canvas and view mapping of a drawing pass, the
// layer table, the highlight and toolpath passes, the collector, and element drawing. The element
// drawing here is the plain one (curve in the element colour, one pixel wide); CCadDC overrides it
// with linetypes, lineweights, fills, texts and pictures.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/payloads/regions/RegionFill.h"
#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"
#include "platform/canvas/Canvas.h"

class CCadElement;
class CLayer;
class CLayerTable;
class CVessaCurvesRef;
struct VessaCurve;

class RenderContext {
 public:
  static constexpr std::int32_t kNoColour = -1;

  RenderContext() = default;
  virtual ~RenderContext() = default;
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Opens a drawing pass on the canvas with the view mapping; a fixed colour (COLORREF,
  // 0x00BBGGRR) other than kNoColour draws everything in it. End closes the pass (clip reset).
  virtual void Begin(platform::Canvas& canvas, const CScalaVideo& mapping, std::int32_t fixedColour);
  virtual void End();
  platform::Canvas* GetCanvas() const { return canvas_; }
  const CScalaVideo& GetMapping() const { return mapping_; }

  // The layer table elements are drawn against (borrowed; the container's drawing routines set it).
  CLayerTable* GetLayerTable() const { return layers_; }
  void SetLayerTable(CLayerTable* layers) { layers_ = layers; }
  // Printing draws the layers marked Print instead of those that are On.
  bool printing = false;
  // The highlight pass: the element of this id is drawn once more, highlighted.
  bool highlightPass = false;
  std::int32_t highlightId = 0;
  bool toolpathMode = false;
  // When set, every drawn element on a snappable layer is appended to it (copied with collectorCopy).
  CVessaCurvesRef* collector = nullptr;
  bool collectorCopy = false;
  // Off: selected elements are drawn as if unselected (printing and previews show no selection and
  // leave the user's selection as it is).
  bool showSelection = true;
  bool ShowsSelected(const CCadElement& element) const;
  // COLORREF that wins over the element's colour; kNoColour for none.
  std::int32_t overrideColour = kNoColour;
  // ---- Regions (RegionFill.cpp, HatchLines.cpp): the fill switch, palette, hatch library, scale
  // ---- factors, clip and print rotation a region paints its inside with.
  RegionFillSettings regionFill;
  // The by-block attributes that -2 codes resolve against: the codes and layer record of the
  // outermost block reference being drawn, with the inside-a-block mark (CCadElement::DrawBlockRef
  // sets and restores them).
  struct BlockAttributes {
    bool inside = false;
    std::int16_t colour = -1;
    std::int16_t linetype = -1;
    std::int16_t lineweight = -1;
    const CLayer* layer = nullptr;
  };
  BlockAttributes blockAttributes;
  // ---- Texts (TextDraw.cpp): a text lower than smallestTextHeight pixels is drawn as its frame
  // ---- (type 13) or curve (14); drawTexts off draws every text that way; showSelectionHatch
  // ---- hatches selected texts.
  double smallestTextHeight = 8.0;
  bool drawTexts = true;
  bool showSelectionHatch = true;
  // ---- Print areas (PrintAreaDraw.cpp): frames shown, with their page grids; the world print
  // ---- window a print pass lays a whole-drawing area over (empty: none); the one current area
  // ---- (0 none): a view's screen context keeps its view's current print area here from pass to
  // ---- pass, which the print commands read.
  bool showPrintAreas = false;
  bool showPageGrid = false;
  CRettangolo printWindow;
  std::int32_t rememberedPrintAreaId = 0;

  // CCadElement::Draw: skips an element whose layer is off on screen (not printable when
  // printing), collects it, draws it and marks it drawn. Erase marks are the container's business.
  virtual void DrawElement(CCadElement& element);
  // CCadElement::DrawRotated: drawn rotated about the world origin by the angle of (cosine, sine).
  virtual void DrawElementRotated(CCadElement& element, double cosine, double sine);
  // CCadElement::DrawPlaced: the six doubles and two integers are the placement of subsystem 5;
  // the plain context draws the element as it is.
  virtual void DrawElementPlaced(CCadElement& element, const double placement[6], int a, int b);
  // A print area's frame is rebuilt before it is highlighted (print-area element).
  virtual void RefreshPrintAreaFrame(CCadElement& element) { (void)element; }
  // The COLORREF the element is drawn in: the override, the fixed colour, else black (the plain
  // context has no palette).
  virtual std::uint32_t GetElementColour(const CCadElement& element) const;

  // World to device through the mapping.
  platform::CanvasPoint ToDevice(double x, double y) const;
  // Curves are flattened to half a pixel, so the chords never show at the zoom they are drawn at.
  static constexpr double kChordPixels = 0.5;
  // The world length that `pixels` device pixels span, from the x scale (views keep both axes at
  // the same magnitude). A zero scale counts as 1e-12 pixels per unit, so the length stays finite.
  double WorldPerPixel(double pixels = 1.0) const;
  // The curve flattened to kChordPixels and mapped to device points, turned about the world origin
  // by the angle of (cosine, sine) first. Empty when there is no curve or it cannot be flattened.
  std::vector<platform::CanvasPoint> TessellateToDevice(const VessaCurve* curve, double cosine = 1.0,
                                                        double sine = 0.0) const;
  // True when the element's layer lets it be drawn in this pass.
  bool LayerShows(const CCadElement& element) const;

 protected:
  // Draws a kernel curve (TessellateToDevice) with a hairline of that colour.
  void DrawCurve(const VessaCurve* curve, std::uint32_t colour, double cosine = 1.0, double sine = 0.0);

  platform::Canvas* canvas_ = nullptr;
  CScalaVideo mapping_;
  std::int32_t fixedColour_ = kNoColour;
  CLayerTable* layers_ = nullptr;
};

// COLORREF (0x00BBGGRR) as an opaque canvas colour.
platform::Rgba ColourRefToRgba(std::uint32_t colour);

// One object-snap candidate as the snap marker shows it: the mode bit, the snap point and, for the
// extension modes, two guides (an arc around a centre from the snap point, or a straight line to
// another point).
struct SnapMarkerRecord {
  struct Guide {
    bool present = false;
    bool isArc = false;
    CPunto2D centre;  // arcs
    CPunto2D other;   // lines: the far point; arcs: the arc's end point
  };
  std::int32_t mode = 0;
  CPunto2D point;
  Guide guides[2];
};

// The guide arc of a snap marker around centre from start to end, the shorter way round, as
// straight pieces every 0.01 radian in device units. Nothing when an angle is not a number.
void DrawGuideArc(platform::Canvas& canvas, const CScalaVideo& mapping, const CPunto2D& start, const CPunto2D& end,
                  const CPunto2D& centre);
