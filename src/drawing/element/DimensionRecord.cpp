// The type part of the element record for the seven dimension types: the frame path, then the
// dimension payload's own record, which only the annotation library (through its payload hook)
// knows how to read.
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementRecords.h"
#include "drawing/services/Services.h"

int WriteDimensionRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  // Without its payload the record would end after the frame, where no reader expects it.
  const DimensionPayload* d = element.GetDimensionData();
  if (!d) return 0;
  d->Write(f);
  return 1;
}

int ReadDimensionRecord(CCadElement& element, CFile& f) {
  VessaCurvePtr frame = CCadElement::ReadPath(f);
  if (!frame) return CCadElement::kRecordBroken;
  const std::int16_t type = element.GetType();
  const NewDimensionPayloadHook hook = GetNewDimensionPayloadHook();
  std::unique_ptr<DimensionPayload> payload = hook ? hook(type) : nullptr;
  if (!payload || payload->TypeCode() != type || !payload->Read(f)) return CCadElement::kRecordBroken;
  element.SetGeometry(type, std::move(frame), std::move(payload));
  return 1;
}
