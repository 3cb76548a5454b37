// Stored record of the external-reference payload inside an element record. Reading gives the
// element its frame and payload and then loads the referenced drawing beside the file being read.
#include "drawing/payloads/xrefs/XRefData.h"

#include "drawing/document/records/RecordFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/services/Services.h"

int WriteXRefRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  if (const CXRefData* x = element.GetXRefData()) return x->Write(f);
  // An element without its payload still writes a whole record, so the stream stays readable.
  return CXRefData().Write(f);
}

int ReadXRefRecord(CCadElement& element, CFile& f, bool referenceLoad) {
  VessaCurvePtr frame = CCadElement::ReadPath(f);
  if (!frame) return CCadElement::kRecordBroken;
  CXRefData record;
  if (!record.Read(f)) return CCadElement::kRecordBroken;
  if (!element.SetGeometry(kTypeXRef, std::move(frame), PayloadBox<CXRefData>(std::move(record))))
    return CCadElement::kRecordBroken;
  // Relative names resolve beside the drawing file being read; a stream without a file (undo
  // snapshots, hand-offs) belongs to the active CAD document.
  LoadXRefFromRecord(element, f.GetFilePath(), referenceLoad);
  return 1;
}
