// Stored record of the block reference payload: name, offsets, unit scale, the placement matrix
// and the attribute elements as a nested container stream (tables shared, so not written). The
// expansion is a cache and is rebuilt when first drawn.
#include "drawing/payloads/blocks/BlockRefData.h"

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"

void CBlockRefData::Write(CFile& f) const {
  ScriviStringaArchivio(f, blockName);
  WriteDouble(f, offsetX);
  WriteDouble(f, offsetY);
  WriteDouble(f, unitScale);
  (transform ? *transform : CMatrice2D()).Write(f);
  if (CVessaCurves* list = attributes.IfMade()) {
    list->WriteFile(f, false);
  } else {
    // No attribute list was ever made (or the payload was moved from): the record holds the
    // empty list such a payload stands for.
    CVessaCurves(CVessaCurves::ShareTables{}, attributes.Tables()).WriteFile(f, false);
  }
}

bool CBlockRefData::Read(CFile& f) {
  if (!LeggiStringaArchivio(f, blockName) || !ReadDouble(f, offsetX) || !ReadDouble(f, offsetY) ||
      !ReadDouble(f, unitScale))
    return false;
  if (!transform) transform = std::make_unique<CMatrice2D>();
  if (!transform->Read(f)) return false;
  if (!attributes || !attributes->ReadFile(f, nullptr, true, false, false)) return false;
  if (CVessaCurves* x = expanded.IfMade()) x->RemoveAll();
  return true;
}

int WriteBlockRefRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  if (const CBlockRefData* d = element.GetBlockRefData()) {
    d->Write(f);
  } else {
    // A reference without payload still gets a whole record, so the stream stays readable.
    CVessaCurves owner;
    CBlockRefData(owner).Write(f);
  }
  return 1;
}

int ReadBlockRefRecord(CCadElement& element, CFile& f, const CVessaCurves& container) {
  VessaCurvePtr frame = CCadElement::ReadPath(f);
  if (!frame) return CCadElement::kRecordBroken;
  CBlockRefData payload(container);
  if (!payload.Read(f)) return CCadElement::kRecordBroken;
  if (!element.SetGeometry(kTypeBlockRef, std::move(frame), PayloadBox<CBlockRefData>(std::move(payload))))
    return CCadElement::kRecordBroken;
  return 1;
}
