// Single-line texts (type 13) and attributes (type 26) under the element transforms: their
// placement read into one record, changed by the mirror, turn, scale or general-map rule, and
// laid out again through the element's own setter.
#pragma once
#include "drawing/text/StileTesto.h"
#include "drawing/values/Matrice.h"
#include "drawing/values/PointList.h"

class CCadElement;

namespace xform {

struct PlacedText {
  CPunto2D insertion;
  double angle = 0;   // radians
  double width = 0;   // drawing units, along the baseline
  double height = 0;  // drawing units
  int alignment = 0;
  CStileTesto style;  // carries the backwards and upside-down flags and the width factor
};

// False for an element that is neither a text nor an attribute (or has no payload).
bool ReadPlacedText(const CCadElement& element, PlacedText& text);
// Sets the text or attribute again from its own strings with the new placement.
void RebuildPlacedText(CCadElement& element, const PlacedText& text);

// Reflection about the line through p1 and p2 (direction alpha). With mirrorText the text is
// reversed (a flag toggled); without, a text that would read upside down or right to left is
// turned by pi and moved along its baseline by its alignment so it covers the mirrored extent.
void MirrorPlacedText(PlacedText& text, const CPunto2D& p1, const CPunto2D& p2, bool mirrorText);
// Any affine map: insertion mapped; baseline and up direction mapped as vectors with their
// lengths; a baseline turned past straight up or down toggles the backwards flag and turns by pi;
// the height is the mapped up vector's part across the new baseline; a slant turned past a right
// angle toggles the upside-down flag; the width factor follows the change of width against the
// natural width at the new height.
void MapPlacedText(PlacedText& text, const CMatrice2D& m);

}  // namespace xform
