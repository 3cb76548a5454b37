// Fuzz target of the program's clipboard file: the path length, the container stream and the
// tail read from memory as a paste reads the file, for a file whose path is 24 characters long
// (the seeds carry that length). A refusal must give its reason; what is read must write again.
#include <string>

#include "FuzzSupport.h"
#include "commands/clipboard/ClipboardFile.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"

namespace {
constexpr const char* kPath = "/fuzz/KorvelShared/QZB7W";  // 24 characters
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const std::string path = kPath;
  CVessaCurves copies;
  const auto outcome = commands::clipboard::ReadClipboardBytes(
      std::string_view(reinterpret_cast<const char*>(data), size), path.size(), path, copies);
  if (outcome.status != commands::clipboard::ReadStatus::kRead) {
    fuzzsupport::Require(!outcome.reason.empty() && copies.GetSize() == 0, "a refusal without its reason");
    return 0;
  }
  copies.RecomputeExtents(false);
  CMioMemFile again;
  again.m_bDocumento = 1;
  copies.WriteFile(again, false);
  return 0;
}
