// Fuzz target of the user-command script scanner: the first byte picks the language (0, 1 or an
// unknown one), the rest is the script. Every routine found is found again by its name, lies on
// a line of the script, and an unknown language finds none.
#include <string>

#include "FuzzSupport.h"
#include "commands/usercommands/ScriptScanner.h"
#include "platform/files/RegularFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  if (size == 0) return 0;
  const int language = data[0] % 3;
  const auto input = fuzzsupport::WriteScratchFile("script.txt", data + 1, size - 1);
  CScriptScanner scanner;
  std::string error;
  const bool fits = size <= platform::kMaxScriptFileBytes;  // a larger file is refused whole
  const bool read = scanner.Read(input, language, &error);
  fuzzsupport::Require(!fits || read, "a script written whole was not read");
  const auto& routines = scanner.Routines();
  fuzzsupport::Require(language < 2 || routines.empty(), "a script of an unknown language declared a routine");
  fuzzsupport::Require(routines.size() == scanner.RoutineLines().size(), "a routine without its line");
  // A look-up walks the list, so only an even sample of at most kLookUps routines is looked up
  // (all of them when there are fewer): looking up every one made the target quadratic.
  constexpr std::size_t kLookUps = 64;
  const std::size_t stride = routines.size() <= kLookUps ? 1 : routines.size() / kLookUps;
  for (std::size_t i = 0; i < routines.size(); ++i) {
    if (i % stride == 0 || i + 1 == routines.size()) {
      const int found = scanner.FindRoutine(routines[i]);
      fuzzsupport::Require(found >= 0 && found <= static_cast<int>(i), "a routine was not found by its own name");
    }
    const auto line = scanner.RoutineLines()[i];
    fuzzsupport::Require(line >= 0 && static_cast<std::size_t>(line) < scanner.CodeLines().size(),
                         "a routine's line lies outside the script");
  }
  return 0;
}
