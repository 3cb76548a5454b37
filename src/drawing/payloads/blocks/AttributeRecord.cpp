// Stored record of the attribute payload: the three texts, the flag bytes, format and option,
// position and base point, angle and width, alignment and the text style with its name. The
// frame path read before it stays the element's curve, so a record read and written again keeps
// its bytes.
#include "drawing/payloads/blocks/AttributeData.h"

#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"

void CAttributeData::Write(CFile& f) const {
  ScriviStringaArchivio(f, tag);
  ScriviStringaArchivio(f, prompt);
  ScriviStringaArchivio(f, value);
  for (std::uint8_t b : {valueSet, hidden, preset, flag4, flag5}) WriteUInt8(f, b);
  WriteInt16(f, format);
  WriteInt16(f, option);
  WriteDouble(f, position.x);
  WriteDouble(f, position.y);
  WriteDouble(f, basePoint.x);
  WriteDouble(f, basePoint.y);
  WriteDouble(f, angle);
  WriteDouble(f, textWidth);
  WriteInt32(f, alignment);
  textStyle.Write(f, true);
}

bool CAttributeData::Read(CFile& f) {
  if (!LeggiStringaArchivio(f, tag) || !LeggiStringaArchivio(f, prompt) || !LeggiStringaArchivio(f, value))
    return false;
  for (std::uint8_t* b : {&valueSet, &hidden, &preset, &flag4, &flag5})
    if (!ReadUInt8(f, *b)) return false;
  if (!ReadInt16(f, format) || !ReadInt16(f, option) || !ReadDouble(f, position.x) || !ReadDouble(f, position.y) ||
      !ReadDouble(f, basePoint.x) || !ReadDouble(f, basePoint.y) || !ReadDouble(f, angle) ||
      !ReadDouble(f, textWidth) || !ReadInt32(f, alignment))
    return false;
  position.flag = 1;
  basePoint.flag = 1;
  return textStyle.Read(f, true) == 1;
}

int WriteAttributeRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  if (const CAttributeData* d = element.GetAttributeData())
    d->Write(f);
  else
    CAttributeData().Write(f);  // an attribute without payload still gets a readable record
  return 1;
}

int ReadAttributeRecord(CCadElement& element, CFile& f) {
  VessaCurvePtr frame = CCadElement::ReadPath(f);
  if (!frame) return CCadElement::kRecordBroken;
  CAttributeData payload;
  if (!payload.Read(f)) return CCadElement::kRecordBroken;
  if (!element.SetGeometry(kTypeAttribute, std::move(frame), PayloadBox<CAttributeData>(std::move(payload))))
    return CCadElement::kRecordBroken;
  return 1;
}
