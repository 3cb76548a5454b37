// Text payload of single-line texts (type 13) and texts along a curve (type 14).
// The record's fields and operations are added with the element kind; the slot, the copy and the
// record hooks below are already wired into CCadElement.
#pragma once
#include <string>

#include "drawing/OwnedCurve.h"

class CCadElement;
class CFile;
class CVessaCurves;

struct CTextData {
  // Fields follow with the element kind.
};

// Writes the payload record that follows the element's frame path. Returns 1, 0 on failure.
int WriteTextRecord(const CCadElement& element, CFile& f);
// Reads the payload record after the frame path and gives the element its geometry.
// Returns 1, or CCadElement::kRecordBroken when the record cannot be read to its end.
int ReadTextRecord(CCadElement& element, CFile& f, const CVessaCurves& container, VessaCurvePtr frame);
