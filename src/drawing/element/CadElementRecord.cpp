// The element record: how one element is stored inside a container stream, in the three layouts of
// the stream versions "V0.01" (18-byte header), "V0.02" (20 bytes) and "V0.03" (machining part).
// Here: the common fields and the path and machining parts; each type's own part is the one its
// descriptor names (ElementTypeTable.h).
#include <bit>
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/document/records/RecordRun.h"
#include "drawing/element/ElementRecords.h"
#include "drawing/element/ElementTypeTable.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

constexpr std::size_t kPathVertexBytes = 24;

}  // namespace

int CCadElement::GetHeaderSize(const CVessaCurves& container) { return container.GetVersion() == "V0.01" ? 18 : 20; }

// ---- path record

void CCadElement::WritePath(CFile& f) const {
  const VessaCurve* c = curve.get();
  const bool isPath = c && c->kind == kVessaPath && c->geometry;
  const VessaVertexArray* a = isPath ? &VessaCurvePath(c)->main : nullptr;
  const int n = a ? a->count : 0;
  RecordRunWriter run(f);
  run.Double(n > 0 ? a->vertices[0] : 0.0);
  run.Double(n > 0 ? a->vertices[1] : 0.0);
  run.Int32(n);
  for (int i = 0; i < n; ++i) {
    run.Double(a->vertices[3 * i]);
    run.Double(a->vertices[3 * i + 1]);
    // The last vertex starts no segment.
    run.Double(i + 1 < n ? a->vertices[3 * i + 2] : 0.0);
  }
  const VessaBox box = isPath ? c->extents : VessaBox{0, 0, 0, 0};
  for (double v : {box.minX, box.minY, box.maxX, box.maxY}) run.Double(v);
  run.Flush();
}

namespace {

// The n stored vertices (x, y, bulge as little-endian doubles) straight into a vertex array of
// the same layout; false when the data ends first.
bool ReadVertices(CFile& f, double* vertices, std::int32_t n) {
  const std::size_t bytes = static_cast<std::size_t>(n) * kPathVertexBytes;
  if constexpr (std::endian::native == std::endian::little) {
    if (f.Read(vertices, bytes) != bytes) return false;
  } else {
    for (std::int32_t i = 0; i < 3 * n; ++i)
      if (!ReadDouble(f, vertices[i])) return false;
  }
  // Coordinates and bulges that are not numbers would reach every measure of the drawing.
  for (std::int32_t i = 0; i < 3 * n; ++i) {
    if (!std::isfinite(vertices[i])) {
      recordread::NoteUnusableValue();
      return false;
    }
  }
  return true;
}

}  // namespace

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
  if (!ReadVertices(f, a.vertices, n)) return nullptr;
  // The last vertex starts no segment: whatever its bulge slot held is dropped.
  if (n > 0) a.vertices[3 * (n - 1) + 2] = 0.0;
  constexpr std::size_t kBoxBytes = 4 * sizeof(double);
  // The stored box is only a copy: the extents come from the geometry.
  if (!RecordRunReader(f, kBoxBytes).Has(kBoxBytes)) return nullptr;
  if (n > 0) VessaCurveUpdateExtents(path.get());
  return path;
}

// ---- machining part

int CCadElement::WriteMachining(CFile& f) const {
  const ElementMachining* machining = RareIfAny() ? RareIfAny()->machining.get() : nullptr;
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
  return ReadMachining(f, present);
}

int CCadElement::ReadMachining(CFile& f, std::uint8_t present) {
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
  const ElementMachining* machining = RareIfAny() ? RareIfAny()->machining.get() : nullptr;
  RecordRunWriter run(f);
  run.Int32(id);
  for (std::int16_t v : {type, layer, linetype, lineweight, colour, std::int16_t{0}}) run.Int16(v);
  run.Float(linetypeScale);
  if (CarriesEraseMarks(f)) run.Int16(erased);
  // The machining part's presence byte ends the run; the attributes themselves follow it.
  run.UInt8(machining ? 1 : 0);
  run.Flush();
  if (machining) machining->Write(f);
}

bool CCadElement::ReadCommonFields(CFile& f, const CVessaCurves& container) {
  const bool oldHeader = GetHeaderSize(container) == 18;
  const bool withMark = CarriesEraseMarks(f);
  const bool withMachining = VersionIsNewer(container.GetVersion(), "V0.02");
  constexpr std::size_t kFixedHeader = 16;  // id and the six 16-bit fields
  const std::size_t scaleBytes = oldHeader ? 2 : 4;
  // One read for the header, the erase mark and the machining presence byte; the fields are taken
  // in order and only as far as they were there, as reading them one by one would.
  RecordRunReader run(f, kFixedHeader + scaleBytes + (withMark ? 2 : 0) + (withMachining ? 1 : 0));
  if (!run.Has(kFixedHeader + scaleBytes)) return false;
  id = run.Int32();
  type = run.Int16();
  layer = run.Int16();
  linetype = run.Int16();
  lineweight = run.Int16();
  colour = run.Int16();
  run.Int16();  // reserved
  if (oldHeader) {
    // The old header ends inside the float: its two bytes are the low-order half, and the high
    // half stays as the element held it (1.0 in a new element, whose low half is zero).
    const std::uint16_t low = run.UInt16();
    linetypeScale = std::bit_cast<float>((std::bit_cast<std::uint32_t>(linetypeScale) & 0xFFFF0000u) | low);
  } else {
    linetypeScale = run.Float();
  }
  if (withMark) {
    if (!run.Has(2)) return false;
    erased = run.Int16();
  }
  if (!withMachining) return true;
  if (!run.Has(1)) return false;
  return ReadMachining(f, run.UInt8()) != kRecordBroken;
}

int CCadElement::Write(CFile& f) const {
  WriteCommonFields(f);
  return drawing::DescribeElementType(type).writeRecord(*this, f);
}

int CCadElement::Read(CFile& f, const CVessaCurves& container, bool baseFolderFromFile) {
  if (type != kTypeNone) Reset(false, false);
  SetModifiedFlag(true);
  if (!ReadCommonFields(f, container)) return kRecordBroken;
  const drawing::ElementTypeDescriptor& descriptor = drawing::DescribeElementType(type);
  const ElementArena::CurveRecords curveRecords(descriptor.buildsOnlyItsCurve);
  return descriptor.readRecord(*this, f, drawing::ElementReadPlace{container, baseFolderFromFile});
}
