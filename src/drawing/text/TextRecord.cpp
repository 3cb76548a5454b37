// Stored record of the text payload (types 13 and 14), after the element's frame or curve path:
// text, insertion point, base point, angle, width, alignment and the text style with its name.
#include "drawing/text/TextData.h"

#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"

int WriteTextRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  const CTextData* t = element.GetTextData();
  if (!t) return 0;
  ScriviStringaArchivio(f, t->text);
  WriteDouble(f, t->insertion.x);
  WriteDouble(f, t->insertion.y);
  WriteDouble(f, t->basePoint.x);
  WriteDouble(f, t->basePoint.y);
  WriteDouble(f, t->angle);
  WriteDouble(f, t->width);
  WriteInt32(f, t->alignment);
  t->style.Write(f, true);
  return 1;
}

int ReadTextRecord(CCadElement& element, CFile& f) {
  VessaCurvePtr frame = CCadElement::ReadPath(f);
  // A damaged path leaves the rest of the record unplaceable.
  if (!frame) return CCadElement::kRecordBroken;
  CTextData t;
  if (!LeggiStringaArchivio(f, t.text) || !ReadDouble(f, t.insertion.x) || !ReadDouble(f, t.insertion.y) ||
      !ReadDouble(f, t.basePoint.x) || !ReadDouble(f, t.basePoint.y) || !ReadDouble(f, t.angle) ||
      !ReadDouble(f, t.width) || !ReadInt32(f, t.alignment) || !t.style.Read(f, true))
    return CCadElement::kRecordBroken;
  t.insertion.flag = 1;
  t.basePoint.flag = 1;
  const std::int16_t type = element.GetType();
  if (!element.SetGeometry(type, std::move(frame), PayloadBox<CTextData>(std::move(t))))
    return CCadElement::kRecordBroken;
  if (type == kTypeText) element.UpdateTextFrame();
  return 1;
}
