// Fuzz target of the element records of dimensions, tolerance frames and leaders: the element
// record reader with the annotation library's dimension payloads installed, so every kind's
// payload record (types 17 to 23) is read, laid out and measured the way a drawing read does.
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
  const CVessaCurves container;  // records in the current stream version
  std::string bytes(reinterpret_cast<const char*>(data), size);
  CMioMemFile file(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), 0);
  file.m_bDocumento = 1;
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
