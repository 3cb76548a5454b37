// The drawing of one toolpath over the CAM drawing (see ToolpathDrawing.h).
#include "cam/drawing/ToolpathDrawing.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "cam/CamUnits.h"
#include "cam/drawing/PathMarkers.h"
#include "cam/machining/EntityMachining.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "kernel/Tolerance.h"

namespace cam {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// A pen wider than this gets the white centre line.
constexpr double kWidestPenWithoutCentreLine = 2.0;
// Multiplies the grip size into a plunge marker's radius on screen: a grip of 3 gives 4.5 pixels.
constexpr double kScreenMarkerGripFactor = 1.5;
constexpr double kScreenLabelPixels = 6.0;
constexpr double kPrinterLabelPaperMm = 2.0;
constexpr int kHeavyWeight = 900;

// One pass over one toolpath: the context, the item lookups and the sizes in pixels.
class ToolpathPass {
 public:
  // Dereferences the canvas at once, so the caller must have checked that the context has one. The
  // other arguments are kept as references and must outlive the pass.
  ToolpathPass(RenderContext& context, const CToolpathParam& t, CVessaCurves& container, const ToolpathDrawState& s)
      : rc_(context), canvas_(*context.GetCanvas()), t_(t), container_(container), s_(s), inch_(container.IsInch()) {}

  // Null covers three cases: no element with this id, an erased one, or one without machining
  // attributes. In the last case element has already been set, so callers go by the return value.
  CEntityMachining* Item(std::int32_t id, CCadElement** element = nullptr) {
    CCadElement* e = container_.FindById(id);
    if (e == nullptr || e->IsErased()) return nullptr;
    if (element != nullptr) *element = e;
    return cam::Machining(*e);
  }
  // Stage 2 takes over as the main list as soon as it holds paths of this toolpath; otherwise
  // stage 1 is the main list.
  int MainStage(const CEntityMachining& m) const { return m.HasPathsOf(2, t_.id) ? 2 : 1; }
  // With stage 2 in use, stage 1 holds separate passes that count only if the cut goes deeper than
  // the bridges are thick: depth 18 with bridges of 3 leaves 15, depth 3 leaves nothing. The depth
  // is converted first because the bridge thickness is compared in drawing units.
  bool HasBridgePasses(const CEntityMachining& m) const {
    return m.HasPathsOf(2, t_.id) &&
           MmToDrawingUnits(t_.finalDepth, inch_) - m.bridges.thickness > tolerance::kZeroLength;
  }
  // The paths of this toolpath in one stage list, in drawing order.
  std::vector<CCadElement*> Paths(CEntityMachining& m, int stage) const {
    std::vector<CCadElement*> out;
    CVessaCurves& list = m.Paths(stage);
    for (int i = 0; i < list.GetSize(); ++i) {
      CCadElement* p = list.GetAt(i);
      // A path's layer carries its toolpath's negated id, so toolpath 7 owns the paths on layer
      // -7. This separates the toolpaths that share one item's stage list.
      if (p != nullptr && !p->IsErased() && p->GetLayer() == -t_.id) out.push_back(p);
    }
    return out;
  }
  // The lists an item's paths are taken from, in order: pre-drilling the third; main paths the
  // first for bridge passes, then the main list.
  std::vector<CCadElement*> DrawingOrder(CEntityMachining& m, bool preDrilling) const {
    if (preDrilling) return Paths(m, 3);
    std::vector<CCadElement*> out;
    // Without bridge passes stage 1 is not added here, and MainStage picks the single list, so no
    // path appears twice.
    if (HasBridgePasses(m)) out = Paths(m, 1);
    for (CCadElement* p : Paths(m, MainStage(m))) out.push_back(p);
    return out;
  }
  // The absolute value keeps widths and radii positive even if the mapping's scale is negative.
  double Pixels(double worldLength) const { return std::fabs(worldLength * rc_.GetMapping().scaleX); }
  double CuttingPixels(const CTool& tool) const { return Pixels(tool.GetCuttingWidth(t_.finalDepth, inch_)); }

  void Stroke(CCadElement& path, const platform::Pen& pen) {
    const std::vector<platform::CanvasPoint> points = rc_.TessellateToDevice(path.GetCurve());
    // A single point makes no line, so such a path leaves the canvas pen unchanged.
    if (points.size() < 2) return;
    canvas_.SetPen(pen);
    canvas_.Polyline(points);
  }

  void WorkingPaths(std::int32_t id, bool selected, double width, bool preDrilling) {
    CEntityMachining* m = Item(id);
    if (m == nullptr) return;
    const platform::Rgba colour = ColourRefToRgba(selected ? s_.workingSelected : s_.working);
    // When the thickness option does not apply, the width is zero, which also rules out the white
    // centre line below.
    const double pen = OptionApplies(s_.applyThickness, selected) ? width : 0.0;
    std::vector<CCadElement*> band, passes;
    if (preDrilling) {
      band = Paths(*m, 3);
    } else {
      if (HasBridgePasses(*m)) passes = Paths(*m, 1);
      // Bridge passes are stroked first and at half the width, so the full-width main band lies
      // over them and they stay distinguishable.
      for (CCadElement* p : passes) Stroke(*p, platform::Pen::Solid(colour, pen / 2.0));
      band = Paths(*m, MainStage(*m));
    }
    for (CCadElement* p : band) Stroke(*p, platform::Pen::Solid(colour, pen));
    // A second loop, after the whole band is drawn, so that no later path of this item can cover
    // the centre line of an earlier one. Bridge passes get none.
    if (pen > kWidestPenWithoutCentreLine)
      for (CCadElement* p : band) Stroke(*p, platform::Pen::Solid(ColourRefToRgba(kWhite), 0.0));
    // The view's markers, over the bands, only on the toolpaths the option names.
    if (!OptionApplies(s_.showPoints, selected)) return;
    const PathMarkerSwitches markers{s_.showStartPoints, s_.showVertices, s_.gripSizePixel};
    for (CCadElement* p : passes) DrawCurveMarkers(rc_, *p, markers);
    for (CCadElement* p : band) DrawCurveMarkers(rc_, *p, markers);
  }

  platform::Pen RapidPen(bool selected) const {
    const platform::Rgba colour = ColourRefToRgba(selected ? s_.rapidsSelected : s_.rapids);
    return s_.dottedRapids ? platform::Pen::Dotted(colour) : platform::Pen::Solid(colour, 0.0);
  }
  void Line(CPunto2D a, CPunto2D b) {
    canvas_.MoveTo(rc_.ToDevice(a.x, a.y));
    canvas_.LineTo(rc_.ToDevice(b.x, b.y));
  }
  // Straight moves to each path's start farther than threshold from current (once started),
  // current then being the path's end.
  void Rapids(const std::vector<CCadElement*>& paths, CPunto2D& current, bool& started, double threshold) {
    // With started false the first path draws nothing and only sets current. From then on, a path
    // ending at (10, 0) followed by one starting at (10, 5) gives a line of length 5 if that
    // exceeds the threshold. Paths without both end points are skipped and leave current as it
    // was.
    for (CCadElement* p : paths) {
      double sx = 0, sy = 0, ex = 0, ey = 0;
      if (!p->GetEndPointXY(0, sx, sy) || !p->GetEndPointXY(1, ex, ey)) continue;
      if (started && std::hypot(sx - current.x, sy - current.y) > threshold) Line(current, CPunto2D{sx, sy});
      started = true;
      current = CPunto2D{ex, ey};
    }
  }
  void ToolpathRapids(bool selected, bool preDrilling) {
    canvas_.SetPen(RapidPen(selected));
    // Gaps within the toolpath's own tolerance count as joined and get no rapid line.
    const double threshold = MmToDrawingUnits(t_.tolerance, inch_);
    const CPunto2D home{MmToDrawingUnits(t_.homeX, inch_), MmToDrawingUnits(t_.homeY, inch_)};
    CPunto2D current = home;
    // Home counts as a position already reached, so the move from home to the first path is drawn
    // too. Current is carried across the items, which links the end of one to the start of the
    // next in elementIds order.
    bool started = true;
    for (std::int32_t id : t_.elementIds)
      if (CEntityMachining* m = Item(id)) Rapids(DrawingOrder(*m, preDrilling), current, started, threshold);
    if (std::hypot(current.x - home.x, current.y - home.y) > threshold) Line(current, home);
  }
  void ItemRapids(std::int32_t id, bool preDrilling) {
    CEntityMachining* m = Item(id);
    if (m == nullptr) return;
    canvas_.SetPen(RapidPen(true));
    CPunto2D current;
    // Unlike ToolpathRapids, there is no known position to begin with, so only moves between this
    // item's own paths are drawn and none from or to home.
    bool started = false;
    Rapids(DrawingOrder(*m, preDrilling), current, started, MmToDrawingUnits(t_.tolerance, inch_));
  }

  // Marks the start point of each path in DrawingOrder, so an item with bridge passes gets markers
  // for both lists.
  void Plunges(std::int32_t id, bool selected, double halfWidth, bool preDrilling) {
    CEntityMachining* m = Item(id);
    if (m == nullptr) return;
    double radius =
        s_.forPrinter ? Pixels(s_.gripSizePixel / 2.0 * s_.paperToDrawing) : kScreenMarkerGripFactor * s_.gripSizePixel;
    // The marker never shrinks below its grip-based size but grows with the tool: a tool 20 pixels
    // wide gives radius 10 instead of 4.5, while one 6 pixels wide keeps 4.5.
    if (halfWidth > radius) radius = halfWidth;
    canvas_.SetPen(platform::Pen::Solid(platform::kOpaqueBlack, 1.0));
    canvas_.SetBrush(platform::Brush::Solid(ColourRefToRgba(selected ? s_.plungesSelected : s_.plunges)));
    for (CCadElement* p : DrawingOrder(*m, preDrilling)) {
      double x = 0, y = 0;
      if (!p->GetEndPointXY(0, x, y)) continue;
      const platform::CanvasPoint c = rc_.ToDevice(x, y);
      canvas_.Ellipse(platform::CanvasRect{c.x - radius, c.y - radius, c.x + radius, c.y + radius});
    }
    // The brush is canvas state; clearing it keeps later closed shapes from being filled with the
    // plunge colour.
    canvas_.SetBrush(platform::Brush::None());
  }

  void Label(std::int32_t id, int position) {
    CCadElement* e = nullptr;
    if (Item(id, &e) == nullptr) return;
    double x = 0, y = 0;
    if (!e->GetEndPointXY(0, x, y)) return;
    const double size = s_.forPrinter ? Pixels(kPrinterLabelPaperMm * s_.paperToDrawing) : kScreenLabelPixels;
    platform::Font font;
    font.family = "Arial";
    font.height = 2 * size;
    font.weight = kHeavyWeight;
    canvas_.SetFont(font);
    const platform::CanvasPoint anchor = rc_.ToDevice(x, y);
    // Shifted right and up from the start point, since device y grows downwards, so the text does
    // not begin on the point itself. On screen the shift is 6 pixels and the font height 12.
    const platform::CanvasPoint at{anchor.x + size, anchor.y - size};
    const std::string text = ItemLabelText(position, id);
    // The white halo first, then the black text over it.
    canvas_.SetTextColor(ColourRefToRgba(kWhite));
    // Eight copies, each one device unit off, surround the text; the centre is left to the black
    // copy.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (dx != 0 || dy != 0) canvas_.DrawText(platform::CanvasPoint{at.x + dx, at.y + dy}, text);
    canvas_.SetTextColor(platform::kOpaqueBlack);
    canvas_.DrawText(at, text);
  }

 private:
  RenderContext& rc_;
  platform::Canvas& canvas_;
  const CToolpathParam& t_;
  CVessaCurves& container_;
  const ToolpathDrawState& s_;
  bool inch_;
};

}  // namespace

std::string HoverText(CCadElement& element) {
  return GetCamTypeName(element) + ": Id=" + std::to_string(element.GetId());
}

std::string ItemLabelText(int position, std::int32_t elementId) {
  char buffer[64];
  // Position counts from 1, so position 2 and id 57 give " #2 - Id=57 ". The cast matches %li
  // whatever the width of long.
  std::snprintf(buffer, sizeof buffer, " #%i - Id=%li ", position, static_cast<long>(elementId));
  return buffer;
}

void DrawToolpath(RenderContext& context, const CToolpathParam& t, CVessaCurves& container, int index,
                  const ToolpathDrawState& s) {
  // Disabled toolpaths and kinds outside the range from profiling to drilling draw nothing, not
  // even item numbers.
  if (t.enabled == 0 || t.kind < kToolpathProfiling || t.kind > kToolpathDrilling) return;
  if (context.GetCanvas() == nullptr) return;
  ToolpathPass pass(context, t, container, s);
  const double mainWidth = pass.CuttingPixels(t.tool);
  const double preWidth = pass.CuttingPixels(t.preDrillTool);
  const bool selected = index == s.selectedToolpath;
  // Excludes the selected toolpath, so an item is highlighted on its own only where its toolpath
  // is not already drawn in the selected colours.
  const bool holdsSelection = index == s.selectedItemToolpath && !selected;
  const bool anyShown = s.showMain || s.showPreDrilling;
  const std::int32_t item = s.selectedItem;

  if (anyShown) {
    if (OptionApplies(s.showWorking, selected))
      for (std::int32_t id : t.elementIds) {
        if (s.showPreDrilling) pass.WorkingPaths(id, selected, preWidth, true);
        if (s.showMain) pass.WorkingPaths(id, selected, mainWidth, false);
      }
    // Any setting but 0 shows the selected item, even if the option leaves out its unselected
    // toolpath. It comes after the loop, so the highlight lies over the normal drawing.
    if (holdsSelection && s.showWorking != 0) {
      if (s.showPreDrilling) pass.WorkingPaths(item, true, preWidth, true);
      if (s.showMain) pass.WorkingPaths(item, true, mainWidth, false);
    }
    if (OptionApplies(s.showRapids, selected)) {
      if (s.showMain) pass.ToolpathRapids(selected, false);
      if (s.showPreDrilling) pass.ToolpathRapids(selected, true);
    }
    if (holdsSelection && s.showRapids != 0) {
      if (s.showMain) pass.ItemRapids(item, false);
      if (s.showPreDrilling) pass.ItemRapids(item, true);
    }
    // Plunges follow the bands and rapids so that their filled circles stay on top; within an item
    // the main markers cover the pre-drilling ones.
    if (OptionApplies(s.showPlunges, selected))
      for (std::int32_t id : t.elementIds) {
        if (s.showPreDrilling) pass.Plunges(id, selected, preWidth / 2.0, true);
        if (s.showMain) pass.Plunges(id, selected, mainWidth / 2.0, false);
      }
    if (holdsSelection && s.showPlunges != 0) {
      if (s.showPreDrilling) pass.Plunges(item, true, preWidth / 2.0, true);
      if (s.showMain) pass.Plunges(item, true, mainWidth / 2.0, false);
    }
  }
  // Independent of the main and pre-drilling switches, and last so that the labels lie over
  // everything else. A selected toolpath numbers all its items; otherwise only the selected item
  // gets a label.
  if (s.showItemNumbers) {
    if (selected) {
      for (std::size_t i = 0; i < t.elementIds.size(); ++i) pass.Label(t.elementIds[i], static_cast<int>(i) + 1);
    } else if (holdsSelection) {
      // The index counts from 0 and the label from 1, so both branches show the same number for an
      // item. A negative index means the item is not in this toolpath's list.
      const int position = t.IndexOfElement(item);
      if (position >= 0) pass.Label(item, position + 1);
    }
  }
}

}  // namespace cam
