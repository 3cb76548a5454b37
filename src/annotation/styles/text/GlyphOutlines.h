// One character's outline as drawing elements (CGlyph): taken from the platform font service at
// the caller's em height, turned by an angle, appended to a container as one closed polyline per
// contour with each curved piece as eight chords. Texts exploded into curves are built from it.
#pragma once
#include <cstdint>

#include "platform/fonts/Fonts.h"

class CCadElement;
class CVessaCurves;

namespace annotation {
// The font an outline is taken from: face and kind, and the em height in pixels (outline units).
struct GlyphFont {
  platform::FontKey key;
  double emHeight = 0;
};
}  // namespace annotation

namespace annotation {
// Makes the element a polyline along one contour, points converted as CGlyph::AppendOutline says
// (outline pixels, scale, origin). False when the contour collapses to a single point.
bool SetGlyphContourPolyline(CCadElement& element, const platform::Contour& contour, double scale, double x0,
                             double y0);
}  // namespace annotation

class CGlyph {
 public:
  CGlyph() = default;
  ~CGlyph() { Free(); }

  // Sets the character and loads its outline (LoadOutline).
  bool Load(char32_t code, const annotation::GlyphFont* font);
  // Frees any outline held, then takes the character's outline turned by `angle`; false, holding
  // nothing, without a font or when the font service has no outline for it. A character without
  // ink (a blank) holds an empty outline.
  bool LoadOutline(const annotation::GlyphFont* font);
  // Appends one polyline element per contour to the container, points converted as
  // X = trunc(floor(px) * scale + x0) (the same for Y): the whole pixel of the outline point,
  // scaled, moved, cut to a whole unit. Quadratic and cubic pieces become eight chords each;
  // every contour ends on its start point. Returns how many elements were added.
  int AppendOutline(CVessaCurves& container, double x0, double y0) const;
  void Free();
  bool IsValid() const { return valid_; }
  // The outline held, in pixels, turned.
  const platform::GlyphOutline& Outline() const { return outline_; }

  double scale = 0.75;  // outline units (pixels of the font) to output units
  double angle = 0;     // rotation of the outline, degrees counter-clockwise
  char32_t character = 0;

 private:
  bool valid_ = false;
  platform::GlyphOutline outline_;
};
