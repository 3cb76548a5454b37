// The element record: how one element is stored inside a container stream, in the three layouts of
// the stream versions "V0.01" (18-byte header), "V0.02" (20 bytes) and "V0.03" (machining part).
// Here: the common fields, the path and machining parts, and the dispatch to each type's own part.
#include <bit>

#include "drawing/element/ElementRecords.h"
#include "drawing/document/MioMemFile.h"
#include "drawing/container/VessaCurves.h"
#include "kernel/Construct.h"
#include "kernel/Evaluate.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

namespace {

constexpr std::size_t kPathVertexBytes = 24;

// Codes that store nothing after the common fields: 0 (an element not yet given geometry, which
// undo snapshots carry) and 24 (never assigned, but its empty form is part of the format).
constexpr bool StoresNothingMore(int type) { return type == kTypeNone || type == 24; }

// A type code without a stored form: the record's length is unknown, so nothing after it can be
// located. A flipped byte must not read on as phantom elements.
int RefuseUnknownType() {
  platform::ShowMessage(platform::kStrUnknownFileFormat, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
  return CCadElement::kRecordBroken;
}

}  // namespace

int CCadElement::GetHeaderSize(const CVessaCurves& container) { return container.GetVersion() == "V0.01" ? 18 : 20; }

// ---- path record

void CCadElement::WritePath(CFile& f) const {
  const VessaCurve* c = curve.get();
  const bool isPath = c && c->kind == kVessaPath && c->geometry;
  const VessaVertexArray* a = isPath ? &VessaCurvePath(c)->main : nullptr;
  const int n = a ? a->count : 0;
  WriteRecordPoint(f, n > 0 ? VessaPoint{a->vertices[0], a->vertices[1]} : VessaPoint{0, 0});
  WriteInt32(f, n);
  for (int i = 0; i < n; ++i) {
    WriteDouble(f, a->vertices[3 * i]);
    WriteDouble(f, a->vertices[3 * i + 1]);
    // The last vertex starts no segment.
    WriteDouble(f, i + 1 < n ? a->vertices[3 * i + 2] : 0.0);
  }
  const VessaBox box = isPath ? c->extents : VessaBox{0, 0, 0, 0};
  for (double v : {box.minX, box.minY, box.maxX, box.maxY}) WriteDouble(f, v);
}

VessaCurvePtr CCadElement::ReadPath(CFile& f) {
  VessaPoint start;
  std::int32_t n = 0;
  if (!ReadRecordPoint(f, start) || !ReadCount(f, n, kPathVertexBytes, INT32_MAX / 4)) return nullptr;
  VessaCurvePtr path(VessaCurveNewPath(n + 1, n));
  if (!path) return nullptr;
  VessaVertexArray& a = VessaCurvePath(path.get())->main;
  if (n == 0) {
    a.vertices[0] = start.x;
    a.vertices[1] = start.y;
  }
  for (int i = 0; i < n; ++i) {
    double x, y, bulge;
    if (!ReadRecordDoubles(f, x, y, bulge)) return nullptr;
    a.vertices[3 * i] = x;
    a.vertices[3 * i + 1] = y;
    a.vertices[3 * i + 2] = i + 1 < n ? bulge : 0.0;
  }
  double box[4];
  if (!ReadRecordDoubles(f, box[0], box[1], box[2], box[3])) return nullptr;
  // The stored box is only a copy: the extents come from the geometry.
  if (n > 0) VessaCurveUpdateExtents(path.get());
  return path;
}

// ---- machining part

int CCadElement::WriteMachining(CFile& f) const {
  if (!machining) {
    WriteUInt8(f, 0);
    return 1;
  }
  WriteUInt8(f, 1);
  machining->Write(f);
  return 1;
}

int CCadElement::ReadMachining(CFile& f) {
  std::uint8_t present = 0;
  if (!ReadUInt8(f, present)) return kRecordBroken;
  if (present != 1) return 1;
  ElementMachining* m = GetMachining(true);
  // Without CAM's attributes, or with a record they refuse, the rest of the stream is lost.
  if (!m || !m->Read(f)) return kRecordBroken;
  return 1;
}

// ---- element record: the common fields, then the type's own part, read and written side by side
// in the file that holds the type's record (ElementRecords.h for the geometry types, the payload
// headers for the others).

void CCadElement::WriteCommonFields(CFile& f) const {
  WriteInt32(f, id);
  for (std::int16_t v : {type, layer, linetype, lineweight, colour, std::int16_t{0}}) WriteInt16(f, v);
  WriteFloat(f, linetypeScale);
  if (CarriesEraseMarks(f)) WriteInt16(f, erased);
  WriteMachining(f);
}

bool CCadElement::ReadCommonFields(CFile& f, const CVessaCurves& container) {
  std::int32_t newId;
  std::int16_t newType, newLayer, newLinetype, newLineweight, newColour, reserved;
  if (!ReadInt32(f, newId) || !ReadInt16(f, newType) || !ReadInt16(f, newLayer) || !ReadInt16(f, newLinetype) ||
      !ReadInt16(f, newLineweight) || !ReadInt16(f, newColour) || !ReadInt16(f, reserved))
    return false;
  float newScale = linetypeScale;
  if (GetHeaderSize(container) == 18) {
    // The old header ends inside the float: its two bytes are the low-order half, and the high
    // half stays as the element held it (1.0 in a new element, whose low half is zero).
    std::uint16_t low;
    if (!ReadUInt16(f, low)) return false;
    newScale = std::bit_cast<float>((std::bit_cast<std::uint32_t>(linetypeScale) & 0xFFFF0000u) | low);
  } else if (!ReadFloat(f, newScale)) {
    return false;
  }
  id = newId;
  type = newType;
  layer = newLayer;
  linetype = newLinetype;
  lineweight = newLineweight;
  colour = newColour;
  linetypeScale = newScale;

  if (CarriesEraseMarks(f) && !ReadInt16(f, erased)) return false;
  return !VersionIsNewer(container.GetVersion(), "V0.02") || ReadMachining(f) != kRecordBroken;
}

int CCadElement::Write(CFile& f) const {
  WriteCommonFields(f);
  switch (type) {
    case kTypeLine:
    case kTypeConstructionLine:
    case kTypeRay:
      return WriteLineRecord(*this, f);
    case kTypeArc:
    case kTypePolyline:
      return WriteArcOrPolylineRecord(*this, f);
    case kTypeCircle:
      return WriteCircleRecord(*this, f);
    case kTypeSpline:
      return WriteSplineRecord(*this, f);
    case kTypeEllipse:
      return WriteEllipseRecord(*this, f);
    case kTypeEllipticalArc:
      return WriteEllipticalArcRecord(*this, f);
    case kTypePoint:
      return WritePointRecord(*this, f);
    case kTypeSmartShape:
      return WriteSmartShapeRecord(*this, f);
    case kTypeDimLinear:
    case kTypeDimArcLength:
    case kTypeDimOrdinate:
    case kTypeDimAngular:
    case kTypeDimRadial:
    case kTypeDimTolerance:
    case kTypeDimLeader:
      return WriteDimensionRecord(*this, f);
    case kTypeRegion:
      return WriteRegionRecord(*this, f);
    case kTypeText:
    case kTypeCurveText:
      return WriteTextRecord(*this, f);
    case kTypeRichText:
      return WriteRichTextRecord(*this, f);
    case kTypeRasterImage:
      return WriteRasterImageRecord(*this, f);
    case kTypeBlockRef:
      return WriteBlockRefRecord(*this, f);
    case kTypeAttribute:
      return WriteAttributeRecord(*this, f);
    case kTypeXRef:
      return WriteXRefRecord(*this, f);
    case kTypePrintArea:
      return WritePrintAreaRecord(*this, f);
    default:
      // 0 and 24 store nothing more; any other code has no form a reader could find the end of.
      return StoresNothingMore(type) ? 1 : 0;
  }
}

int CCadElement::Read(CFile& f, const CVessaCurves& container, bool baseFolderFromFile) {
  if (type != kTypeNone) Reset(false, false);
  SetModifiedFlag(true);
  if (!ReadCommonFields(f, container)) return kRecordBroken;
  switch (type) {
    case kTypeLine:
    case kTypeConstructionLine:
    case kTypeRay:
      return ReadLineRecord(*this, f);
    case kTypeArc:
    case kTypePolyline:
      return ReadArcOrPolylineRecord(*this, f);
    case kTypeCircle:
      return ReadCircleRecord(*this, f);
    case kTypeSpline:
      return ReadSplineRecord(*this, f);
    case kTypeEllipse:
      return ReadEllipseRecord(*this, f);
    case kTypeEllipticalArc:
      return ReadEllipticalArcRecord(*this, f);
    case kTypePoint:
      return ReadPointRecord(*this, f);
    case kTypeSmartShape:
      return ReadSmartShapeRecord(*this, f);
    case kTypeDimLinear:
    case kTypeDimArcLength:
    case kTypeDimOrdinate:
    case kTypeDimAngular:
    case kTypeDimRadial:
    case kTypeDimTolerance:
    case kTypeDimLeader:
      return ReadDimensionRecord(*this, f);
    case kTypeRegion:
      return ReadRegionRecord(*this, f, container);
    case kTypeText:
    case kTypeCurveText:
      return ReadTextRecord(*this, f, container);
    case kTypeRichText:
      return ReadRichTextRecord(*this, f, container);
    case kTypeRasterImage:
      return ReadRasterImageRecord(*this, f, container);
    case kTypeBlockRef:
      return ReadBlockRefRecord(*this, f, container);
    case kTypeAttribute:
      return ReadAttributeRecord(*this, f, container);
    case kTypeXRef:
      return ReadXRefRecord(*this, f, container, baseFolderFromFile);
    case kTypePrintArea:
      return ReadPrintAreaRecord(*this, f, container);
    default:
      return StoresNothingMore(type) ? 1 : RefuseUnknownType();
  }
}
