// The dash scale, arrowhead colour and per-draw pen state shared by the draws of the ray and arc
// dimension kinds.
#include "annotation/dimensions/frame/DimDrawSupport.h"

#include "annotation/render/CadDC.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/element/CadElement.h"

using namespace annotation;

namespace {
// Helpers for one dimension draw: they work out the dash scale and palette colours, and
// DimLineDrawState changes the context's highlight and width until its destructor puts them back.
constexpr std::int32_t kNoWidthOverride = -1;
}  // namespace

double annotation::DimListLinetypeScale(const CCadDC& dc, const CCadElement& element, const CTipoLinea* linetype) {
  if (!linetype) return 1.0;
  // The millimetres per unit must not be zero. Scales 2, 0.5 and 10 over 2 mm per unit, times 1.5,
  // give 7.5.
  return element.GetLinetypeScale() * linetype->scale * dc.m_dScalaTipiLinea / dc.m_dMmPerUnita * dc.m_dScalaSpessori;
}

std::uint32_t annotation::DimPaletteColour(const CCadDC& dc, int colourIndex) {
  const ColourRef* palette = nullptr;
  if (dc.m_pPalette) palette = dc.m_pPalette->Entries().data();
  // Tested again rather than in an else, so a context palette with null entries also falls
  // through.
  if (!palette) palette = GetCurrentPalette();
  if (!palette) palette = DefaultPalette().data();
  return ResolvePaletteColour(palette, colourIndex, dc.m_bSfondoScuro != 0);
}

annotation::DimLineDrawState::DimLineDrawState(CCadDC& dc, const CCadElement& element)
    : dc_(dc), savedHighlight_(dc.m_bEvidenzia), savedWidth_(dc.m_nSpessoreForzato) {
  if (element.IsSelected()) dc.m_bEvidenzia = 1;
  dc.m_crColoreFisso = dc.GetElementColour(element);
}

annotation::DimLineDrawState::~DimLineDrawState() {
  dc_.m_nSpessoreForzato = savedWidth_;
  dc_.m_bEvidenzia = savedHighlight_;
}

void annotation::DimLineDrawState::UseLineweight(std::int16_t lineweight) {
  // Tests the saved width, not the current one, so each later call can replace the lineweight set
  // by an earlier one.
  if (savedWidth_ != kNoWidthOverride) return;
  dc_.m_nSpessoreForzato = lineweight >= 0 ? dc_.LineweightToPixels(lineweight) : kNoWidthOverride;
}

void annotation::DimLineDrawState::UseElementPen(const CCadElement& element) {
  // Restored first, so the pen is selected under the caller's width, not the last lineweight.
  dc_.m_nSpessoreForzato = savedWidth_;
  dc_.SetPenForElement(element);
}
