// CadViewPainter: the painting a CAD or CAM view hands its paint events and drawing entry to. It
// joins the view's state to the cached paint (ViewPainter), the screen rendering of the document
// and the dynamic layer, whose running-command state the command machinery fills in Dynamic().
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "docwindows/paint/DynamicLayer.h"
#include "docwindows/paint/ScreenRender.h"
#include "docwindows/paint/ViewPainter.h"
#include "docwindows/view/ViewPainter.h"
#include "drawing/container/VessaCurves.h"
#include "render/PaintList.h"

class CRiquadroInfo;

namespace paint {

// The snap-search container's grow size.
inline constexpr int kSnapSearchGrowSize = 20000;
// The elements that make one more paint thread worth its start.
inline constexpr int kElementsPerPaintThread = 2500;

class CadViewPainter : public docwindows::ViewPainter, private PaintHost {
 public:
  // camView: the CAM twin ("CamBGColor", "CViewCam::" trace texts, no external references).
  explicit CadViewPainter(bool camView = false, TickClock clock = SystemTickClock());

  // ---- docwindows::ViewPainter
  void Paint(CViewBase& view, QPaintEvent& event) override;
  void DrawDocument(CViewBase& view, QPainter& painter) override;
  void InvalidateCache() override { painter_.InvalidateCache(); }

  // Paints the view onto any painter (a window, or an image of the client's size).
  PaintPath PaintOnto(CViewBase& view, QPainter& window, QSize screen);
  // The view's screen rendering of its document for the target (canvas pixels) onto a canvas that
  // draws in canvas pixels, through the view's screen context or the one given.
  void RenderDocumentOnto(CViewBase& view, platform::Canvas& canvas, const PixelRect& target, CCadDC* dc = nullptr);

  paint::ViewPainter& Painter() { return painter_; }
  DynamicLayerInput& Dynamic() { return dynamic_; }
  // The information boxes the dynamic layer draws last (borrowed; null for none).
  void SetInfoBoxes(const std::vector<CRiquadroInfo>* boxes) { infoBoxes_ = boxes; }
  // The elements the last screen rendering drew, for the snap search.
  CVessaCurvesRef& SnapSearch() { return snapSearch_; }

 private:
  // ---- PaintHost over the view being painted
  QSize ClientSize() const override;
  PixelPoint ScrollPosition() const override;
  PixelPoint CursorInWindow() const override;
  bool ShiftHeld() const override;
  std::uint32_t BackgroundColour() const override;
  const CRettangolo* WorkingLimits() const override;
  CRettangolo VisibleArea() const override;
  void DrawDocument(QPainter& painter, const PixelRect& target) override;
  void DrawDynamicLayer(QPainter& painter) override;
  void AfterDirectPaint(QPainter& painter) override;

  ScreenRenderInput RenderInput(CViewBase& view, const PixelRect& target);
  void Report(CViewBase& view, const std::string& text);

  bool cam_;
  paint::ViewPainter painter_;
  DynamicLayerInput dynamic_;
  const std::vector<CRiquadroInfo>* infoBoxes_ = nullptr;
  CVessaCurvesRef snapSearch_{kSnapSearchGrowSize};
  CViewBase* view_ = nullptr;  // the view being painted, during Paint only
  PixelRect target_;           // what the running drawing entry renders
  bool hasTarget_ = false;
  render::PaintList paintList_;             // the drawing of a picture painted in bands
  std::vector<int> bandCuts_;               // the rows where the bands started at the last banded paint
  std::optional<std::uint64_t> lastDrawn_;  // the snap candidates the last screen render collected
};

}  // namespace paint
