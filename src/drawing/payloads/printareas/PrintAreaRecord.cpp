// Stored record of the print-area payload: the 32 fields in their fixed order after the element's
// frame path, the printer block as 148 opaque bytes. A read gives the element the stored frame as
// it is, so a record read and written again keeps its bytes.
#include <cmath>
#include <utility>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementRecords.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

namespace {

void WriteCentre(CFile& f, const CPunto2D& p) {
  WriteDouble(f, p.x);
  WriteDouble(f, p.y);
}

bool ReadPayload(CFile& f, CPrintAreaData& d) {
  bool ok = LeggiStringaArchivio(f, d.name) && LeggiStringaArchivio(f, d.description) && ReadUInt8(f, d.spareByte1) &&
            ReadUInt8(f, d.printAll) && ReadUInt8(f, d.current) && LeggiStringaArchivio(f, d.formatName) &&
            ReadUInt8(f, d.spareByte2) && ReadDouble(f, d.width) && ReadDouble(f, d.height) &&
            ReadDouble(f, d.centre.x) && ReadDouble(f, d.centre.y) && ReadDouble(f, d.rotation) &&
            ReadUInt8(f, d.clipToArea) && ReadUInt8(f, d.centred) && ReadDouble(f, d.marginLeft) &&
            ReadDouble(f, d.marginBottom) && ReadDouble(f, d.scale) && ReadDouble(f, d.unitsFactor) &&
            ReadDouble(f, d.overlapX) && ReadDouble(f, d.overlapY) && ReadUInt8(f, d.fanfold) &&
            ReadUInt8(f, d.tileMarkers) && ReadUInt8(f, d.firstTileTopLeft);
  if (!ok) return false;
  if (f.Read(d.printerSettings.data(), d.printerSettings.size()) != d.printerSettings.size()) return false;
  return ReadUInt8(f, d.toRasterFile) && LeggiStringaArchivio(f, d.rasterFileName) &&
         LeggiStringaArchivio(f, d.rasterFileType) && ReadInt16(f, d.rasterColours) && ReadInt16(f, d.rasterDpi) &&
         ReadDouble(f, d.rasterMarginX) && ReadDouble(f, d.rasterMarginY) && ReadUInt8(f, d.blackLines);
}

}  // namespace

int WritePrintAreaRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  // An element that never got its payload stores the defaults, so its record can be read back.
  const CPrintAreaData* stored = element.GetPrintAreaData();
  const CPrintAreaData defaults;
  const CPrintAreaData& d = stored ? *stored : defaults;
  ScriviStringaArchivio(f, d.name);
  ScriviStringaArchivio(f, d.description);
  WriteUInt8(f, d.spareByte1);
  WriteUInt8(f, d.printAll);
  WriteUInt8(f, d.current);
  ScriviStringaArchivio(f, d.formatName);
  WriteUInt8(f, d.spareByte2);
  WriteDouble(f, d.width);
  WriteDouble(f, d.height);
  WriteCentre(f, d.centre);
  WriteDouble(f, d.rotation);
  WriteUInt8(f, d.clipToArea);
  WriteUInt8(f, d.centred);
  WriteDouble(f, d.marginLeft);
  WriteDouble(f, d.marginBottom);
  WriteDouble(f, d.scale);
  WriteDouble(f, d.unitsFactor);
  WriteDouble(f, d.overlapX);
  WriteDouble(f, d.overlapY);
  WriteUInt8(f, d.fanfold);
  WriteUInt8(f, d.tileMarkers);
  WriteUInt8(f, d.firstTileTopLeft);
  f.Write(d.printerSettings.data(), d.printerSettings.size());
  WriteUInt8(f, d.toRasterFile);
  ScriviStringaArchivio(f, d.rasterFileName);
  ScriviStringaArchivio(f, d.rasterFileType);
  WriteInt16(f, d.rasterColours);
  WriteInt16(f, d.rasterDpi);
  WriteDouble(f, d.rasterMarginX);
  WriteDouble(f, d.rasterMarginY);
  WriteUInt8(f, d.blackLines);
  return 1;
}

namespace printarea {
bool StoredSizesUsable(const CPrintAreaData& d) {
  const auto side = [](double v) { return std::isfinite(v) && v >= 0 && v <= kMaxPrintAreaSide; };
  const auto length = [](double v) { return std::isfinite(v) && std::fabs(v) <= kMaxPrintAreaSide; };
  const auto factor = [](double v) { return std::isfinite(v) && v > 0; };
  return side(d.width) && side(d.height) && side(d.overlapX) && side(d.overlapY) && length(d.marginLeft) &&
         length(d.marginBottom) && factor(d.scale) && factor(d.unitsFactor) && std::isfinite(d.rotation) &&
         std::isfinite(d.centre.x) && std::isfinite(d.centre.y) && std::isfinite(d.rasterMarginX) &&
         std::isfinite(d.rasterMarginY);
}
}  // namespace printarea

int ReadPrintAreaRecord(CCadElement& element, CFile& f) {
  VessaCurvePtr frame = CCadElement::ReadPath(f);
  // Without its frame path the record's end is unknown.
  if (!frame) return CCadElement::kRecordBroken;
  CPrintAreaData data;
  if (!ReadPayload(f, data)) return CCadElement::kRecordBroken;
  if (!printarea::StoredSizesUsable(data)) {
    recordread::NoteUnusableValue();
    return CCadElement::kRecordBroken;
  }
  // The file's own printer names the paper; the defaults stand when it names none.
  PageSettingsFromPrinterBlock(data.printerSettings, data.page);
  element.SetGeometry(kTypePrintArea, std::move(frame), PayloadBox<CPrintAreaData>(std::move(data)));
  return 1;
}
