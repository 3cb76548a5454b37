// What the draws of the ray and arc dimension kinds share: the dash scale of their display lists,
// the colour their arrowheads are filled with, and the pen state kept across one draw (highlight
// of a selected dimension, the style's lineweights applied only where the caller forces none).
#pragma once
#include <cstdint>

class CCadDC;
class CCadElement;
class CTipoLinea;

namespace annotation {
// The pattern scale of a display list drawn with linetype: 1 without one, else the element's
// linetype scale x the linetype's own x the context's pattern scale / its millimetres per unit x
// its lineweight scale.
double DimListLinetypeScale(const CCadDC& dc, const CCadElement& element, const CTipoLinea* linetype);

// The colour (COLORREF) of palette index colourIndex: the context's palette, else the
// application's.
std::uint32_t DimPaletteColour(const CCadDC& dc, int colourIndex);
}  // namespace annotation

namespace annotation {
// Saves the context's highlight mode and width override for one draw and restores them when it
// ends; a selected element turns highlight on and the element's colour becomes the fixed colour
// of the display lists.
class DimLineDrawState {
 public:
  DimLineDrawState(CCadDC& dc, const CCadElement& element);
  ~DimLineDrawState();
  DimLineDrawState(const DimLineDrawState&) = delete;
  DimLineDrawState& operator=(const DimLineDrawState&) = delete;

  // The width override for lines of lineweight: unchanged when the caller forced a width, else
  // the lineweight in pixels when it is not negative (a code), else none.
  void UseLineweight(std::int16_t lineweight);
  // Gives the width override back to the caller's and selects the element's own pen.
  void UseElementPen(const CCadElement& element);

 private:
  CCadDC& dc_;
  std::int32_t savedHighlight_;
  std::int32_t savedWidth_;
};
}  // namespace annotation
