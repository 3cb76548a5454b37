// The element record: how one element is stored inside a container stream, in the three layouts of
// the stream versions "V0.01" (18-byte header), "V0.02" (20 bytes) and "V0.03" (machining part).
// The reader rebuilds geometry through the setters, so a read curve is built as a drawn one is.
#include <bit>

#include "drawing/MioMemFile.h"
#include "drawing/VessaCurves.h"
#include "kernel/Construct.h"
#include "kernel/Evaluate.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

namespace {

constexpr std::size_t kPathVertexBytes = 24;

bool ReadPoint(CFile& f, VessaPoint& p) { return ReadDouble(f, p.x) && ReadDouble(f, p.y); }
void WritePoint(CFile& f, const VessaPoint& p) {
  WriteDouble(f, p.x);
  WriteDouble(f, p.y);
}

template <typename... T>
bool ReadDoubles(CFile& f, T&... values) {
  return (ReadDouble(f, values) && ...);
}

// Line geometry as stored: the two defining points (zeros without a line curve).
void WriteLineType(CFile& f, const VessaCurve* c) {
  VessaLine line{0, 0, 0, 0};
  if (c && c->kind == kVessaLine && c->geometry) line = *VessaCurveLine(c);
  for (double v : {line.x0, line.y0, line.x1, line.y1}) WriteDouble(f, v);
}

void WriteCircleType(CFile& f, const CCadElement& e, const VessaCurve* c) {
  VessaPoint centre{0, 0};
  double radius = 0, start = 0, sweep = 0;
  int orientation = 1;
  if (c && !e.GetCircleDefinition(centre, radius, start, sweep))
    VessaCurveGetArcData(c, &centre, &radius, &start, &sweep, &orientation);
  else if (c)
    VessaCurveGetArcOrientation(c, orientation);
  for (double v : {centre.x, centre.y, radius, start, sweep}) WriteDouble(f, v);
  WriteInt32(f, orientation);
}

void WriteEllipse(CFile& f, const CCadElement& e) {
  VessaPoint centre{0, 0};
  double a = 0, b = 0, rotation = 0;
  if (!e.GetEllipseDefinition(centre, a, b, rotation)) centre = {0, 0}, a = b = rotation = 0;
  for (double v : {centre.x, centre.y, a, b, rotation}) WriteDouble(f, v);
}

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

// A point element is a zero-radius circle: its position is the one it was built at, else the
// centre (the arc's start point when the kernel gives no centre for radius 0).
VessaPoint PointPosition(const CCadElement& e, const VessaCurve* c) {
  VessaPoint p{0, 0};
  double radius, start, sweep;
  if (e.GetCircleDefinition(p, radius, start, sweep)) return p;
  if (!c || c->kind != kVessaArc || !c->geometry) return p;
  if (!VessaCurveGetArcCentre(c, p)) p = VessaCurveArc(c)->start;
  return p;
}

}  // namespace

int CCadElement::GetHeaderSize(const CVessaCurves& container) { return container.GetVersion() == "V0.01" ? 18 : 20; }

// ---- path record

void CCadElement::WritePath(CFile& f) const {
  const VessaCurve* c = curve.get();
  const bool isPath = c && c->kind == kVessaPath && c->geometry;
  const VessaVertexArray* a = isPath ? &VessaCurvePath(c)->main : nullptr;
  const int n = a ? a->count : 0;
  WritePoint(f, n > 0 ? VessaPoint{a->vertices[0], a->vertices[1]} : VessaPoint{0, 0});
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
  if (!ReadPoint(f, start) || !ReadCount(f, n, kPathVertexBytes, INT32_MAX / 4)) return nullptr;
  VessaCurvePtr path(VessaCurveNewPath(n + 1, n));
  if (!path) return nullptr;
  VessaVertexArray& a = VessaCurvePath(path.get())->main;
  if (n == 0) {
    a.vertices[0] = start.x;
    a.vertices[1] = start.y;
  }
  for (int i = 0; i < n; ++i) {
    double x, y, bulge;
    if (!ReadDoubles(f, x, y, bulge)) return nullptr;
    a.vertices[3 * i] = x;
    a.vertices[3 * i + 1] = y;
    a.vertices[3 * i + 2] = i + 1 < n ? bulge : 0.0;
  }
  double box[4];
  if (!ReadDoubles(f, box[0], box[1], box[2], box[3])) return nullptr;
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

// ---- element record

int CCadElement::Write(CFile& f) const {
  WriteInt32(f, id);
  for (std::int16_t v : {type, layer, linetype, lineweight, colour, std::int16_t{0}}) WriteInt16(f, v);
  WriteFloat(f, linetypeScale);
  if (CarriesEraseMarks(f)) WriteInt16(f, erased);
  WriteMachining(f);
  const VessaCurve* c = curve.get();
  switch (type) {
    case kTypeLine:
    case kTypeConstructionLine:
    case kTypeRay:
      WriteLineType(f, c);
      break;
    case kTypeArc:
    case kTypePolyline:
      WritePath(f);
      break;
    case kTypeCircle:
      WriteCircleType(f, *this, c);
      break;
    case kTypeSpline: {
      static const CSplineData kNone;
      const CSplineData* s = GetSplineData();
      if (!s) s = &kNone;
      s->points.Write(f);
      WriteInt32(f, s->hasTangents);
      WriteInt32(f, s->closed);
      WritePoint(f, s->startTangent);
      WritePoint(f, s->endTangent);
      break;
    }
    case kTypeEllipse:
      WriteEllipse(f, *this);
      break;
    case kTypeEllipticalArc: {
      WriteEllipse(f, *this);
      const CEllipticalArcData* arc = GetEllipticalArcData();
      WriteDouble(f, arc ? arc->start : 0.0);
      WriteDouble(f, arc ? arc->end : 0.0);
      break;
    }
    case kTypePoint: {
      static const CPointData kNone;
      const CPointData* p = GetPointData();
      if (!p) p = &kNone;
      WritePoint(f, PointPosition(*this, c));
      WriteInt32(f, p->kind);
      WriteInt32(f, p->style);
      WriteDouble(f, p->scale);
      WriteDouble(f, p->value);
      ScriviStringaArchivio(f, p->symbolName);
      break;
    }
    case kTypeSmartShape: {
      const CSmartShapeData* s = GetSmartShapeData();
      WriteInt32(f, s ? s->shapeKind : 0);
      for (int i = 0; i < 4; ++i) {
        const CPunto2D* p = s ? s->points.GetAt(i) : nullptr;
        WriteDouble(f, p ? p->x : 0.0);
        WriteDouble(f, p ? p->y : 0.0);
        WriteDouble(f, s ? s->radiusA[i] : 0.0);
        WriteDouble(f, s ? s->radiusB[i] : 0.0);
      }
      break;
    }
    case kTypeDimLinear:
    case kTypeDimArcLength:
    case kTypeDimOrdinate:
    case kTypeDimAngular:
    case kTypeDimRadial:
    case kTypeDimTolerance:
    case kTypeDimLeader:
      WritePath(f);
      // Without its payload the record would end after the frame, where no reader expects it.
      if (const DimensionPayload* d = GetDimensionData()) {
        d->Write(f);
        break;
      }
      return 0;
    // The region carries its boundary inside its own record, after the fill settings.
    case kTypeRegion:
      return WriteRegionRecord(*this, f);
    // The frame path comes first, then the payload record of the type.
    case kTypeText:
    case kTypeCurveText:
      WritePath(f);
      return WriteTextRecord(*this, f);
    case kTypeRichText:
      WritePath(f);
      return WriteRichTextRecord(*this, f);
    case kTypeRasterImage:
      WritePath(f);
      return WriteRasterImageRecord(*this, f);
    case kTypeBlockRef:
      WritePath(f);
      return WriteBlockRefRecord(*this, f);
    case kTypeAttribute:
      WritePath(f);
      return WriteAttributeRecord(*this, f);
    case kTypeXRef:
      WritePath(f);
      return WriteXRefRecord(*this, f);
    case kTypePrintArea:
      WritePath(f);
      return WritePrintAreaRecord(*this, f);
    default:
      // 0 and 24 store nothing more; any other code has no form a reader could find the end of.
      return StoresNothingMore(type) ? 1 : 0;
  }
  return 1;
}

int CCadElement::Read(CFile& f, const CVessaCurves& container, bool baseFolderFromFile) {
  const std::string& version = container.GetVersion();
  if (type != kTypeNone) Reset(false, false);
  SetModifiedFlag(true);

  std::int32_t newId;
  std::int16_t newType, newLayer, newLinetype, newLineweight, newColour, reserved;
  if (!ReadInt32(f, newId) || !ReadInt16(f, newType) || !ReadInt16(f, newLayer) || !ReadInt16(f, newLinetype) ||
      !ReadInt16(f, newLineweight) || !ReadInt16(f, newColour) || !ReadInt16(f, reserved))
    return kRecordBroken;
  float newScale = linetypeScale;
  if (GetHeaderSize(container) == 18) {
    // The old header ends inside the float: its two bytes are the low-order half, and the high
    // half stays as the element held it (1.0 in a new element, whose low half is zero).
    std::uint16_t low;
    if (!ReadUInt16(f, low)) return kRecordBroken;
    newScale = std::bit_cast<float>((std::bit_cast<std::uint32_t>(linetypeScale) & 0xFFFF0000u) | low);
  } else if (!ReadFloat(f, newScale)) {
    return kRecordBroken;
  }
  id = newId;
  type = newType;
  layer = newLayer;
  linetype = newLinetype;
  lineweight = newLineweight;
  colour = newColour;
  linetypeScale = newScale;

  if (CarriesEraseMarks(f) && !ReadInt16(f, erased)) return kRecordBroken;
  if (VersionIsNewer(version, "V0.02") && ReadMachining(f) == kRecordBroken) return kRecordBroken;

  switch (type) {
    case kTypeLine:
    case kTypeConstructionLine:
    case kTypeRay: {
      VessaPoint first, second;
      if (!ReadPoint(f, first) || !ReadPoint(f, second)) return kRecordBroken;
      SetLineCurve(first, second);
      return 1;
    }
    case kTypeArc:
    case kTypePolyline: {
      VessaCurvePtr path = ReadPath(f);
      if (!path) return kRecordBroken;
      SetGeometry(type, std::move(path), std::monostate{});
      return 1;
    }
    case kTypeCircle: {
      VessaPoint centre;
      double radius, start, sweep;
      std::int32_t orientation;
      if (!ReadPoint(f, centre) || !ReadDoubles(f, radius, start, sweep) || !ReadInt32(f, orientation))
        return kRecordBroken;
      // The stored orientation is not used: circles are always rebuilt counter-clockwise.
      SetCircleArc(centre, radius, start, sweep, 1);
      return 1;
    }
    case kTypeSpline: {
      CPointList points;
      std::int32_t hasTangents, closed;
      VessaPoint startTangent, endTangent;
      if (!points.Read(f) || !ReadInt32(f, hasTangents) || !ReadInt32(f, closed) || !ReadPoint(f, startTangent) ||
          !ReadPoint(f, endTangent))
        return kRecordBroken;
      if (hasTangents) return SetSplineFitPointsTangents(&points, startTangent, endTangent);
      if (closed) return SetSplineClosed(&points);
      return SetSplineFitPoints(&points);
    }
    case kTypeEllipse: {
      VessaPoint centre;
      double a, b, rotation;
      if (!ReadPoint(f, centre) || !ReadDoubles(f, a, b, rotation)) return kRecordBroken;
      SetEllipse(centre, a, b, rotation);
      return 1;
    }
    case kTypeEllipticalArc: {
      EllipticalArcArgs args;
      if (!ReadPoint(f, args.centre) || !ReadDoubles(f, args.a, args.b, args.rotation, args.start, args.end))
        return kRecordBroken;
      args.startIsParameter = true;
      args.endIsParameter = true;
      SetEllipticalArc(args);
      return 1;
    }
    case kTypePoint: {
      PointArgs args;
      if (!ReadPoint(f, args.position) || !ReadInt32(f, args.kind) || !ReadInt32(f, args.style) ||
          !ReadDoubles(f, args.scale, args.value) || !LeggiStringaArchivio(f, args.symbolName))
        return kRecordBroken;
      SetPoint(args);
      return 1;
    }
    case kTypeSmartShape: {
      CSmartShapeData control;
      if (!ReadInt32(f, control.shapeKind)) return kRecordBroken;
      for (int i = 0; i < 4; ++i) {
        double x, y;
        if (!ReadDoubles(f, x, y, control.radiusA[i], control.radiusB[i])) return kRecordBroken;
        control.points.AddXY(x, y, 1);
      }
      // The setter starts with a full reset; the record's erase mark and machining stay.
      const std::int16_t keptMark = erased;
      std::unique_ptr<ElementMachining> keptMachining = std::move(machining);
      SetSmartShape(control);
      erased = keptMark;
      machining = std::move(keptMachining);
      return 1;
    }
    case kTypeDimLinear:
    case kTypeDimArcLength:
    case kTypeDimOrdinate:
    case kTypeDimAngular:
    case kTypeDimRadial:
    case kTypeDimTolerance:
    case kTypeDimLeader: {
      VessaCurvePtr frame = ReadPath(f);
      if (!frame) return kRecordBroken;
      const NewDimensionPayloadHook hook = GetNewDimensionPayloadHook();
      std::unique_ptr<DimensionPayload> payload = hook ? hook(type) : nullptr;
      if (!payload || payload->TypeCode() != type || !payload->Read(f)) return kRecordBroken;
      SetGeometry(type, std::move(frame), std::move(payload));
      return 1;
    }
    // The region's own record holds its boundary; it has no frame path before it.
    case kTypeRegion:
      return ReadRegionRecord(*this, f, container);
    // The frame path, then the payload record of the type, which gives the element its geometry.
    case kTypeText:
    case kTypeCurveText:
      return ReadTextRecord(*this, f, container, ReadPath(f));
    case kTypeRichText:
      return ReadRichTextRecord(*this, f, container, ReadPath(f));
    case kTypeRasterImage:
      return ReadRasterImageRecord(*this, f, container, ReadPath(f));
    case kTypeBlockRef:
      return ReadBlockRefRecord(*this, f, container, ReadPath(f));
    case kTypeAttribute:
      return ReadAttributeRecord(*this, f, container, ReadPath(f));
    case kTypeXRef:
      return ReadXRefRecord(*this, f, container, ReadPath(f), baseFolderFromFile);
    case kTypePrintArea:
      return ReadPrintAreaRecord(*this, f, container, ReadPath(f));
    default:
      return StoresNothingMore(type) ? 1 : RefuseUnknownType();
  }
}
