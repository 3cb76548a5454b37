// Fuzz target of the notes editor's stored text: any bytes read as a counted RTF buffer. A taken
// buffer never claims more than the input holds and writes back as the same bytes.
#include <string_view>

#include "FuzzSupport.h"
#include "annotation/notes/RichTextStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = notes::ReadTextStream(bytes);
  if (!read) return 0;
  fuzzsupport::Require(read->consumed <= size, "a text stream consumed more bytes than it was given");
  const std::string written = notes::WriteTextStream(read->text);
  fuzzsupport::Require(written == bytes.substr(0, read->consumed), "a text stream did not write back its bytes");
  return 0;
}
