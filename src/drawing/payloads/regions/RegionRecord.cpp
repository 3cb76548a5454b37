// Stored record of a region, right after the common fields of the element record (a region has no
// frame path of its own): inner point, fill and hatch settings, the boundary path, then the holes
// as counted polyline paths. The hatch lines are never stored; the first paint makes them again.
#include <climits>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"

namespace {

// A path record holds at least a start point, a vertex count and a box.
constexpr std::size_t kMinPathBytes = 16 + 4 + 32;

}  // namespace

int WriteRegionRecord(const CCadElement& element, CFile& f) {
  static const CRegionData defaults;
  const CRegionData* r = element.GetRegionData();
  if (!r) r = &defaults;
  WriteDouble(f, r->innerPoint.x);
  WriteDouble(f, r->innerPoint.y);
  WriteUInt8(f, r->innerPoint.flag);
  WriteInt16(f, r->fillColour);
  WriteUInt8(f, r->transparency);
  // The byte after the transparency carries the low byte of the hatch style; readers skip it.
  WriteUInt8(f, static_cast<std::uint8_t>(r->hatchStyle & 0xFF));
  WriteInt16(f, r->hatchStyle);
  WriteUInt8(f, r->showBoundary);
  WriteDouble(f, r->hatchScale);
  WriteDouble(f, r->hatchAngle);
  element.WritePath(f);
  const int n = r->GetHoleCount();
  WriteInt32(f, n);
  for (int i = 0; i < n; ++i) r->GetHole(i)->WritePath(f);
  return 1;
}

int ReadRegionRecord(CCadElement& element, CFile& f) {
  CRegionData record;
  std::uint8_t skipped = 0;
  if (!ReadDouble(f, record.innerPoint.x) || !ReadDouble(f, record.innerPoint.y) ||
      !ReadUInt8(f, record.innerPoint.flag) || !ReadInt16(f, record.fillColour) || !ReadUInt8(f, record.transparency) ||
      !ReadUInt8(f, skipped) || !ReadInt16(f, record.hatchStyle) || !ReadUInt8(f, record.showBoundary) ||
      !ReadDouble(f, record.hatchScale) || !ReadDouble(f, record.hatchAngle))
    return CCadElement::kRecordBroken;
  // A stored transparency above 100 would paint a negative alpha.
  if (record.transparency > 100) record.transparency = 100;
  VessaCurvePtr boundary = CCadElement::ReadPath(f);
  if (!boundary) return CCadElement::kRecordBroken;
  std::int32_t n = 0;
  if (!ReadCount(f, n, kMinPathBytes, INT32_MAX / 4)) return CCadElement::kRecordBroken;
  for (std::int32_t i = 0; i < n; ++i) {
    VessaCurvePtr hole = CCadElement::ReadPath(f);
    if (!hole) return CCadElement::kRecordBroken;
    record.AddEmptyHole()->SetCurve(std::move(hole), kTypePolyline);
  }
  return element.SetGeometry(kTypeRegion, std::move(boundary), PayloadBox<CRegionData>(std::move(record)))
             ? 1
             : CCadElement::kRecordBroken;
}
