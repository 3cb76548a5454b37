// Fuzz target of the machining block of an element record: the first byte says whether the
// block comes from a document or an undo snapshot (whose bridges carry their region); the rest is
// read the way the element record reads it. Attributes that were read are copied and written
// again, and the written block reads back to the same bytes.
#include <string>

#include "CamInput.h"
#include "cam/machining/EntityMachining.h"
#include "drawing/element/CadElement.h"

namespace {

constexpr std::uint8_t kUndoSnapshotBit = 0x01;

std::string BlockOf(const CCadElement& e, std::int32_t document) {
  CMioMemFile f;
  f.m_bDocumento = document;
  e.WriteMachining(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginCamInput();
  if (size == 0) return 0;
  const std::int32_t document = (data[0] & kUndoSnapshotBit) ? 0 : 1;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  CMioMemFile in(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), 0);
  in.m_bDocumento = document;
  CCadElement element(1);
  if (element.ReadMachining(in) != 1) return 0;
  CCadElement copy(2);
  copy.Copy(element);
  const std::string first = BlockOf(element, document);
  std::string again = first;
  CMioMemFile back(reinterpret_cast<std::uint8_t*>(again.data()), again.size(), 0);
  back.m_bDocumento = document;
  CCadElement reread(3);
  fuzzsupport::Require(reread.ReadMachining(back) == 1, "a written machining block reads back");
  fuzzsupport::Require(BlockOf(reread, document) == first,
                       "a machining block writes the same bytes after a round trip");
  return 0;
}
