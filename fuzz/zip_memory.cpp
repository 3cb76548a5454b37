// Fuzz target of the in-memory ZIP reader: the one-entry form of compressed drawings and undo
// snapshots, and every entry of any archive read whole and in chunks. A refusal must give its
// reason; nothing may be allocated beyond the cap, whatever sizes the archive declares.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/zip/Zip.h"

namespace {

// Far below what the program allows, so that a forged size is refused in microseconds.
constexpr std::uint64_t kEntryCap = std::uint64_t{1} << 20;

void ReadEveryEntry(std::string_view archive) {
  platform::ZipReader reader;
  const platform::ZipStatus opened = reader.OpenBytes(archive);
  fuzzsupport::Require(opened || !opened.error.empty(), "an archive was refused without a reason");
  if (!opened) return;
  for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
    std::string error;
    const auto whole = reader.Read(i, kEntryCap, &error);
    fuzzsupport::Require(whole || !error.empty(), "an entry was refused without a reason");
    std::uint64_t streamed = 0;
    const platform::ZipStatus chunks = reader.ReadTo(
        i, [&](std::string_view chunk) { return (streamed += chunk.size()) <= kEntryCap; }, kEntryCap);
    fuzzsupport::Require(chunks.ok == whole.has_value(), "an entry read whole and in chunks gave different results");
    (void)platform::SafeEntryPath(reader.Entries()[i].name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const std::string_view archive(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto entry = platform::UnzipOneEntry(archive, platform::kOneEntryName, kEntryCap, &error);
  fuzzsupport::Require(entry || !error.empty(), "a one-entry archive was refused without a reason");
  ReadEveryEntry(archive);
  return 0;
}
