// Fuzz target of the hot-key table "CadKeys.acc": any bytes read as the table. Every key kept
// stands for one command keyword, and looking a key up gives its command.
#include <string>

#include "FuzzSupport.h"
#include "commands/commandlist/HotKeys.h"
#include "platform/files/RegularFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CCadKeys keys;
  keys.SetFileName(fuzzsupport::WriteScratchFile("CadKeys.acc", data, size));
  const bool fits = size <= platform::kMaxListFileBytes;  // a larger file is refused whole
  const bool read = keys.Load(nullptr);
  fuzzsupport::Require(!fits || read, "a hot-key file written whole was not read");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = bytes.find('"'); at != std::string::npos; at = bytes.find('"', at + 1)) {
    const auto end = bytes.find('"', at + 1);
    if (end == std::string::npos) break;
    if (const auto command = keys.Lookup(bytes.substr(at + 1, end - at - 1)))
      fuzzsupport::Require(commandlist::IsCommandTarget(*command, nullptr), "a key stands for no single command");
  }
  return 0;
}
