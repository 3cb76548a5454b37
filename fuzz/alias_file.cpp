// Fuzz target of the alias file "Korvel.als": any bytes read as the aliases, with one user
// command loaded. Every alias kept stands for one command keyword or that user command, is no
// option word, and the two maps agree on it.
#include <string>

#include "FuzzSupport.h"
#include "commands/commandlist/AliasFile.h"
#include "platform/files/RegularFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto input = fuzzsupport::WriteScratchFile("Korvel.als", data, size);
  const auto userCommand = [](const std::string& name) { return name == "M_HATCH"; };
  aliases::AliasMaps maps;
  const bool fits = size <= platform::kMaxListFileBytes;  // a larger file is refused whole
  const bool read = commandlist::LoadAliases(input, userCommand, maps);
  fuzzsupport::Require(!fits || read, "an alias file written whole was not read");
  for (const auto& [alias, command] : maps.aliasToCommand) {
    fuzzsupport::Require(commandlist::IsCommandTarget(command, userCommand), "an alias stands for no single command");
    fuzzsupport::Require(!commandlist::IsOptionWord(alias), "an option word became an alias");
    fuzzsupport::Require(maps.commandToAlias.count(command) == 1, "an alias's command has no alias");
  }
  return 0;
}
