// Fuzz target of the 3-D records (point arrays with and without flag bytes, triangle lists): the
// first byte picks the record, the rest is read; a record that was read must write and read back
// to the same bytes.
#include <vector>

#include "FuzzSupport.h"
#include "drawing/document/records/RecordFile.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"

namespace {

enum class Record3D : std::uint8_t { PointsWithFlags, PlainPoints, Triangles, Count };

std::vector<std::uint8_t> Bytes(CMemFile& f) { return f.Detach(); }

// Writes what was read, reads that back and writes it again: both writes must agree.
template <typename Array, typename Write, typename Read>
void CheckRoundTrip(const Array& read, Write write, Read readBack) {
  CMemFile first;
  fuzzsupport::Require(write(read, first), "a record that was read could not be written");
  std::vector<std::uint8_t> firstBytes = Bytes(first);
  CMemFile in(firstBytes.data(), firstBytes.size(), 0);
  Array again;
  fuzzsupport::Require(readBack(again, in), "a written record could not be read back");
  CMemFile second;
  write(again, second);
  fuzzsupport::Require(Bytes(second) == firstBytes, "a record changed on its way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  if (size == 0) return 0;
  const auto kind = static_cast<Record3D>(data[0] % static_cast<std::uint8_t>(Record3D::Count));
  std::vector<std::uint8_t> record(data + 1, data + size);
  CMemFile in(record.data(), record.size(), 0);
  if (kind == Record3D::Triangles) {
    CArrayOggetti3D list;
    if (list.Leggi(&in)) {
      CheckRoundTrip(
          list, [](const CArrayOggetti3D& a, CMemFile& f) { return a.Scrivi(&f); },
          [](CArrayOggetti3D& a, CMemFile& f) { return a.Leggi(&f); });
    }
    return 0;
  }
  const bool withFlags = kind == Record3D::PointsWithFlags;
  CArrayPunti3D points;
  if (points.Leggi(&in, withFlags)) {
    CheckRoundTrip(
        points, [withFlags](const CArrayPunti3D& a, CMemFile& f) { return a.Scrivi(&f, withFlags); },
        [withFlags](CArrayPunti3D& a, CMemFile& f) { return a.Leggi(&f, withFlags); });
  }
  return 0;
}
