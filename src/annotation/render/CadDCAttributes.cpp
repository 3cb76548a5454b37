// How the render context resolves an element's stored codes: colour index to COLORREF, lineweight
// code to pixels, linetype index to a linetype, through the layer, the block reference being
// drawn, the overrides and the tables lent for the pass. Each missing table has its fallback.
#include <algorithm>

#include "annotation/render/CadDC.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/container/Layer.h"
#include "drawing/element/CadElement.h"

using namespace annotation;

namespace {
// Lineweights are hundredths of a millimetre.
constexpr double kMillimetresPerLineweight = 0.01;
}  // namespace

// Begin fixes passPalette_, so a palette put in m_pPalette during a pass counts from the next
// Begin. The fallback serves calls made before a palette has been chosen, and the result can still
// be null.
const ColourRef* CCadDC::PaletteColours() const {
  if (passPalette_) return passPalette_;
  return m_pPalette ? m_pPalette->Entries().data() : nullptr;
}

const CLayer* CCadDC::ElementLayer(const CCadElement& element) const {
  if (!layers_) return nullptr;
  // Toolpaths carry minus their operation id: they take the table's default record.
  if (element.GetLayer() < 0) return layers_->GetAt(element.GetLayer());
  return layers_->LayerAt(element.GetLayer());
}

std::uint32_t CCadDC::GetElementColour(const CCadElement& element) const {
  int index = element.GetColor();
  if (index == kColourByBlock) {
    // A by-block element takes the reference's colour. If that is by layer, the reference's layer
    // decides, not the element's own; if it is by block again, there is no outer reference to ask
    // and black/white is used.
    index = blockAttributes.colour;
    if (index == kColourByBlock) {
      index = kColourBlackWhite;
    } else if (index == kColourByLayer) {
      index = blockAttributes.inside && blockAttributes.layer ? blockAttributes.layer->colour : kColourBlackWhite;
    }
  } else if (index == kColourByLayer) {
    if (m_bColoreFissoLayer) return m_crColoreFisso;
    const CLayer* layer = ElementLayer(element);
    index = layer ? layer->colour : kColourBlackWhite;
  }
  // Stored before the override is tested, so that under an override colour a by-colour lineweight
  // still reads the element's own index.
  m_nColoreCorrente = index;
  if (overrideColour != kNoColour) return static_cast<std::uint32_t>(overrideColour);
  const ColourRef* palette = PaletteColours();
  return palette ? ResolvePaletteColour(palette, index, m_bSfondoScuro != 0) : kBlack;
}

// The by-colour and by-linetype cases read what earlier calls left in m_nColoreCorrente and
// m_pTipoLineaCorrente, so the element's colour and linetype must be resolved first. A forced
// width is already in pixels and skips the conversion and its screen cap.
int CCadDC::GetElementLineweightPixels(const CCadElement& element) const {
  if (m_nSpessoreForzato != -1) return m_nSpessoreForzato;
  int code = element.GetLineweight();
  // In print the colour associations replace even a lineweight set explicitly on the element.
  if (IsPrinting() && m_pSpessori && m_pSpessori->colourAssociationsInPrint) code = kLineweightByColour;
  int lineweight = 0;
  switch (code) {
    case kLineweightByLayer: {
      const CLayer* layer = ElementLayer(element);
      lineweight = layer ? layer->lineweight : 0;
      break;
    }
    case kLineweightByBlock:
      lineweight = blockAttributes.lineweight;
      if (lineweight == kLineweightByBlock) lineweight = 0;
      if (lineweight == kLineweightByLayer)
        lineweight = blockAttributes.inside && blockAttributes.layer ? blockAttributes.layer->lineweight : 0;
      break;
    case kLineweightDefault:
      lineweight = m_pSpessori ? m_pSpessori->defaultLineweight : 0;
      break;
    case kLineweightByLinetype:
      lineweight = m_pSpessori && m_pTipoLineaCorrente
                       ? m_pSpessori->UnitsToLineweight(m_pTipoLineaCorrente->lineweight, kLineweightMillimetres)
                       : 0;
      break;
    case kLineweightByColour:
      lineweight = m_pSpessori ? m_pSpessori->GetColourLineweight(m_nColoreCorrente) : 0;
      break;
    default:
      // Any other code is the lineweight itself: 25 means 0.25 mm.
      lineweight = code;
      break;
  }
  return LineweightToPixels(static_cast<std::int16_t>(lineweight));
}

int CCadDC::LineweightToPixels(std::int16_t lineweight) const {
  // A unit factor of zero or less counts as 1, which keeps the division valid. With 10 mm per unit
  // and scale 1, lineweight 50 is 0.5 mm, so 0.05 units go to the mapping.
  const double mmPerUnit = m_dMmPerUnita > 0 ? m_dMmPerUnita : 1.0;
  const int pixels =
      mapping_.WorldToScreenLength(lineweight * kMillimetresPerLineweight / mmPerUnit * m_dScalaSpessori);
  // Only paper takes a pen wider than the screen cap.
  return IsPrinting() ? pixels : std::min(pixels, kMaxScreenPenPixels);
}

// Scales like LineweightToPixels but stays in drawing units: 5 mm at 10 mm per unit and scale 2
// gives 1 unit.
double CCadDC::MmToWorld(double millimetres) const {
  const double mmPerUnit = m_dMmPerUnita > 0 ? m_dMmPerUnita : 1.0;
  return millimetres / mmPerUnit * m_dScalaSpessori;
}

// Returns an index that is not checked against the table; GetLinetype does that. The forced
// linetype wins over element, block and layer alike.
std::int16_t CCadDC::GetElementLinetypeIndex(const CCadElement& element) const {
  if (m_nTipoLineaForzato != -1) return m_nTipoLineaForzato;
  const std::int16_t index = element.GetLinetype();
  if (index == kLinetypeByBlock) {
    const std::int16_t block = blockAttributes.linetype;
    if (block != kLinetypeByBlock && block != kLinetypeByLayer) return block;
    if (block == kLinetypeByLayer && blockAttributes.inside && blockAttributes.layer)
      return blockAttributes.layer->linetype;
    return kLinetypeSolid;
  }
  if (index == kLinetypeByLayer) {
    const CLayer* layer = ElementLayer(element);
    return layer ? layer->linetype : kLinetypeSolid;
  }
  return index;
}

const CTipoLinea* CCadDC::GetElementLinetype(const CCadElement& element) {
  return GetLinetype(GetElementLinetypeIndex(element));
}

const CTipoLinea* CCadDC::GetLinetype(std::int16_t index) {
  // Cleared first so that a failed lookup cannot leave the previous element's linetype behind for
  // the by-linetype lineweight, which is 0 when this is null.
  m_pTipoLineaCorrente = nullptr;
  if (index >= 0 && m_pTipiLinea && index < m_pTipiLinea->GetSize()) m_pTipoLineaCorrente = m_pTipiLinea->GetAt(index);
  return m_pTipoLineaCorrente;
}

const HatchStyle* CCadDC::GetHatch(std::int16_t index) {
  m_pTratteggioCorrente = nullptr;
  // A table of three hatches accepts 0 to 2; other indexes leave the cache null.
  if (index >= 0 && m_pTratteggi && index < m_pTratteggi->GetSize()) m_pTratteggioCorrente = m_pTratteggi->GetAt(index);
  return m_pTratteggioCorrente;
}

const CSagoma* CCadDC::FindSymbol(const std::string& name) const {
  // A symbol of the drawing hides a program symbol of the same name.
  if (m_pSimboliDisegno)
    if (const CSagoma* own = m_pSimboliDisegno->Find(name)) return own;
  return g_SymbolLibrary.Find(name);
}
