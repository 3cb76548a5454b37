// Fuzz target of the command list "CadComm.cmd": any bytes read as the list. Each line gives at
// most one command, every command has its description and category, and a keyword is found at
// or before its own index.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "commands/commandlist/CommandList.h"
#include "platform/files/RegularFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto input = fuzzsupport::WriteScratchFile("CadComm.cmd", data, size);
  CCommandAliases list;
  const bool fits = size <= platform::kMaxListFileBytes;  // a larger file is refused whole
  const bool read = list.Load(input.parent_path());
  fuzzsupport::Require(!fits || read, "a command list written whole was not read");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r') + 1;
  fuzzsupport::Require(list.GetCount() <= lines, "the command list holds more commands than lines");
  for (int i = 0; i < list.GetCount(); ++i) {
    const int found = list.FindKeyword(list.GetKeyword(i));
    fuzzsupport::Require(found >= 0 && found <= i, "a command's own keyword was not found before it");
    (void)list.GetDescription(i);
    (void)list.GetCategoryName(list.GetCategory(i));
  }
  return 0;
}
