// Fuzz target of the crash record the next start reads: any bytes read as the record.
#include "FuzzSupport.h"
#include "app/errors/CrashRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto record = crashrecord::ReadRecord(fuzzsupport::WriteScratchFile("crash.txt", data, size));
  fuzzsupport::Require(!record || size <= crashrecord::kMaxRecordFileBytes, "a record beyond its cap was read");
  return 0;
}
