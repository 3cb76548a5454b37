// Rich-text box payload (type 15): the RTF text, the box it is laid out in (centre, size, angle,
// transform) and the picture cache of the rendered text. The text itself is laid out and painted
// by the rich-text engine a Qt-side library installs (RichTextEngine.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/values/Matrice.h"
#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"
#include "platform/canvas/Canvas.h"  // the picture cache, and the device polygons of the box drawing

class CCadElement;
class CFile;
class CVessaCurves;

struct CRichTextData {
  // The RTF bytes as stored; empty when the box holds no text.
  std::string text;
  // The rendered text (the box's picture cache) and the pixel size (a, b) it was rendered for;
  // never copied and never stored.
  std::unique_ptr<platform::Image> metafile;
  std::int32_t metafileWidth = 0;
  std::int32_t metafileHeight = 0;
  CPunto2D insertion;     // centre of the box, (0, 0), flag 1
  double width = 100.0;   // drawing units
  double height = 100.0;  // drawing units
  double angle = 0.0;     // radians
  // The text is laid out for the box size divided by the scale, then stretched into the box.
  double scale = 1.0;
  // Inner margin in percent of the box size, on each side.
  double margin = 1.0;
  std::int32_t whiteBackground = 1;  // not 0: the box is filled white under the text
  CMatrice2D transform;              // further transform of the box; identity by default

  CRichTextData() = default;
  // Copies go through CopyFrom: the picture cache stays behind.
  CRichTextData(const CRichTextData& other) { CopyFrom(other); }
  CRichTextData& operator=(const CRichTextData& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  CRichTextData(CRichTextData&&) noexcept = default;
  CRichTextData& operator=(CRichTextData&&) noexcept = default;

  // Frees its own content, then copies text, point, size, angle, scale, margin, background flag
  // and transform; the picture cache is not copied.
  void CopyFrom(const CRichTextData& other);
  // Drops the text, the picture cache (size back to 0) and the transform (back to identity).
  void Free();
  // Drops the picture cache only (after any change that alters what the box shows).
  void FreeMetafile();
  // Payload record: text size and bytes, point, size, angle, scale, margin, background, transform.
  void Write(CFile& f) const;
  // False when the record ends early or its text size exceeds the bytes left; the payload is then
  // left as it was.
  bool Read(CFile& f);
};

// What CCadElement::SetRichText builds a box from.
struct RichTextArgs {
  std::string text;  // RTF bytes, copied; empty for none
  CPunto2D insertion;
  double width = 100.0;
  double height = 100.0;
  double angle = 0.0;
  double scale = 1.0;
  double margin = 1.0;
  std::int32_t whiteBackground = 1;
};

// The size a box side is built and drawn with: a side that would make the frame collapse (zero,
// below 1e-7 or not a number) becomes ten geometric zeros.
double RichTextUsableSize(double size);

// Writes the type's part of the element record: the frame path, then the payload record.
// Returns 1, 0 on failure.
int WriteRichTextRecord(const CCadElement& element, CFile& f);
// Reads the frame path and the payload record after it and gives the element its geometry.
// Returns 1, or CCadElement::kRecordBroken when the record cannot be read to its end.
int ReadRichTextRecord(CCadElement& element, CFile& f);
