// Fuzz target of the element record: the first byte picks the stream version the records are read
// in ("V0.01", "V0.02", "V0.03") and whether they come from an undo record (which carries erase
// marks); the rest is read record after record, the way a container reads its elements.
#include <array>
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"

namespace {

constexpr std::array<const char*, 3> kVersions = {"V0.01", "V0.02", "V0.03"};
constexpr std::uint8_t kUndoRecordBit = 0x80;

// A container that says which stream version its records are in.
struct VersionedContainer : CVessaCurves {
  explicit VersionedContainer(const char* version) { version_ = version; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  if (size == 0) return 0;
  const VersionedContainer container(kVersions[(data[0] & ~kUndoRecordBit) % kVersions.size()]);
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  CMioMemFile file(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), 0);
  file.m_bDocumento = (data[0] & kUndoRecordBit) ? 0 : 1;
  try {
    for (std::int32_t id = 1; file.GetPosition() < file.GetLength(); ++id) {
      const std::uint64_t before = file.GetPosition();
      CCadElement element(id);
      if (element.Read(file, container, false) == CCadElement::kRecordBroken) break;
      fuzzsupport::Require(file.GetPosition() > before, "a record was read without taking a byte");
      (void)element.GetExtents();
    }
  } catch (const std::exception&) {
    // The container reads its records under a catch that refuses the stream.
  }
  return 0;
}
