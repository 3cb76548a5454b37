// Fuzz target of the context-help texts file: any bytes read as the table, every topic then
// asked for its text.
#include "FuzzSupport.h"
#include "app/help/HelpRouting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  app::ContextHelpTexts texts;
  texts.Load(fuzzsupport::WriteScratchFile("help.txt", data, size));
  // Topics are 32-bit; a handful spread over the range reaches the search's every branch.
  for (const std::uint32_t topic : {0u, 1u, 1000u, 65535u, 0x7fffffffu, 0xffffffffu}) (void)texts.Text(topic);
  return 0;
}
