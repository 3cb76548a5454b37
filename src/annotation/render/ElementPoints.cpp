// Point elements: a cross, a disc or a symbol sized on the screen, or, with the world-size style,
// a display list sized in drawing units. A point whose symbol is in neither library draws as a
// cross, but keeps its symbol name and kind, so that saving the drawing does not lose them.
#include <cmath>

#include "annotation/render/CadDC.h"
#include "annotation/render/ElementPatterns.h"
#include "annotation/render/LinePattern.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PathHelpers.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

constexpr std::int32_t kPointShowsSymbol = 1;
// A screen-relative symbol is this share of the device's width plus height per unit of size.
constexpr double kScreenSymbolShare = 0.005;
// The world-size cross reaches this many pixels (at the time it is built) either side.
constexpr double kCrossBefore = 3.0;
constexpr double kCrossAfter = 4.0;

VessaPoint PointPosition(const CCadElement& element) {
  VessaPoint at{};
  if (!VessaCurveGetArcData(element.GetCurve(), &at, nullptr, nullptr, nullptr, nullptr))
    (void)GetCurveStartPoint(element.GetCurve(), at);
  return at;
}

}  // namespace

void CCadDC::DrawPoint(CCadElement& element) {
  const CPointData* data = element.GetPointData();
  if (!m_bDisegnaPunti || !data) return;
  if (data->style != 0) {  // sized in drawing units
    m_crColoreFisso = GetElementColour(element);
    DrawPointWithDisplayList(element);
    return;
  }
  m_crColoreFisso = GetPenColour();
  const std::int32_t savedFixed = m_bColoreFissoLayer, savedHighlight = m_bEvidenzia;
  m_bColoreFissoLayer = 1;
  if (ShowsSelected(element)) m_bEvidenzia = 1;
  DrawPointMarker(element);
  m_bColoreFissoLayer = savedFixed;
  m_bEvidenzia = savedHighlight;
}

void CCadDC::DrawPointMarker(CCadElement& element) {
  const CPointData* data = element.GetPointData();
  const VessaPoint at = PointPosition(element);
  const platform::CanvasPoint p{double(mapping_.WorldToScreenX(at.x)), double(mapping_.WorldToScreenY(at.y))};
  const CSagoma* symbol = data && data->kind == kPointShowsSymbol ? FindSymbol(data->symbolName) : nullptr;
  if (symbol && symbol->LargerExtent() > 0) {
    double pixels = 0;
    if (!m_pRettVisibile) {
      pixels = mapping_.WorldToScreenLength(data->scale);
    } else {
      const PixelRect view = mapping_.WorldToScreenRect(*m_pRettVisibile);
      pixels = std::round((std::abs(view.right - view.left) + std::abs(view.bottom - view.top)) * data->scale *
                          kScreenSymbolShare);
    }
    const double worldSize = pixels / std::max(std::fabs(mapping_.scaleX), 1e-12);
    const std::int32_t savedWidth = m_nSpessoreForzato;
    m_nSpessoreForzato = GetPenWidth();
    CSagoma placed(*symbol);
    CPunto2D origin;
    placed.Curves().ScaleAll(origin, worldSize / symbol->LargerExtent());
    placed.Curves().RotateAll(origin, data->value);
    placed.Curves().TranslateAll(at.x, at.y);
    placed.Curves().DrawAll(*this);
    m_nSpessoreForzato = savedWidth;
    return;
  }
  if (m_bPuntiComeDischi && m_nSpessoreForzato >= 1) {
    const double d = m_nSpessoreForzato;
    const ColourRef colour = overrideColour != kNoColour ? static_cast<ColourRef>(overrideColour) : GetPenColour();
    const std::int32_t savedWidth = m_nSpessoreForzato;
    m_nSpessoreForzato = -1;
    SetPen(kPenSolid, 1, colour);
    m_nSpessoreForzato = savedWidth;
    SelectBrush(colour);
    canvas_->Ellipse({p.x - d / 2, p.y - d / 2, p.x + d / 2, p.y + d / 2});
    return;
  }
  const double half = options.pointCrossPixels;
  canvas_->MoveTo({p.x - half, p.y});
  canvas_->LineTo({p.x + half + 1, p.y});
  canvas_->MoveTo({p.x, p.y - half});
  canvas_->LineTo({p.x, p.y + half + 1});
}

void CCadDC::DrawPointWithDisplayList(CCadElement& element) {
  auto* list = dynamic_cast<CLinePattern*>(element.GetDisplayList());
  if (!list) {
    auto built = std::make_unique<CLinePattern>();
    const CPointData* data = element.GetPointData();
    const VessaPoint at = PointPosition(element);
    built->SetOrigin(at.x, at.y);
    const CSagoma* symbol = data && data->kind == kPointShowsSymbol ? FindSymbol(data->symbolName) : nullptr;
    if (symbol) {
      AddSymbolToDisplayList(*symbol, *built, at, data->scale, data->value);
    } else {
      const double before = WorldPerPixel(kCrossBefore), after = WorldPerPixel(kCrossAfter);
      built->AddLine({at.x - before, at.y}, {at.x + after, at.y}, element.GetColor());
      built->AddLine({at.x, at.y - before}, {at.x, at.y + after}, element.GetColor());
    }
    list = built.get();
    element.SetDisplayList(std::move(built));
  }
  list->Draw(*this, &element);
}
