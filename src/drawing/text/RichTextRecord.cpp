// Stored record of the rich-text payload: it follows the element's frame path, and reading it
// rebuilds the frame from the payload, as the setter does.
#include "drawing/text/RichTextData.h"

#include "drawing/element/CadElement.h"

int WriteRichTextRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  static const CRichTextData kNone;
  const CRichTextData* data = element.GetRichTextData();
  (data ? data : &kNone)->Write(f);
  return 1;
}

int ReadRichTextRecord(CCadElement& element, CFile& f) {
  VessaCurvePtr frame = CCadElement::ReadPath(f);
  // A frame path that could not be read means the record was cut short before the payload.
  if (!frame) return CCadElement::kRecordBroken;
  CRichTextData data;
  if (!data.Read(f)) return CCadElement::kRecordBroken;
  // The stored frame is only a copy: the box's geometry comes from the payload.
  if (!element.SetGeometry(kTypeRichText, nullptr, PayloadBox<CRichTextData>(std::move(data))))
    return CCadElement::kRecordBroken;
  element.UpdateRichTextFrame();
  return 1;
}
