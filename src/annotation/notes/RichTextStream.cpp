// The notes text's count-prefixed stored form.
#include "annotation/notes/RichTextStream.h"

namespace notes {

namespace {
// Puts a four-byte length, lowest byte first, ahead of a text and reads it back, reporting the
// bytes used so that a caller can continue behind the text.
constexpr std::size_t kCountBytes = 4;
}

std::string WriteTextStream(std::string_view text) {
  std::string out;
  const auto n = static_cast<std::uint32_t>(text.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((n >> shift) & 0xFF));
  out.append(text);
  return out;
}

std::optional<StreamText> ReadTextStream(std::string_view bytes) {
  if (bytes.size() < kCountBytes) return std::nullopt;
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  // The size check above keeps this subtraction from wrapping round.
  if (n > bytes.size() - kCountBytes) return std::nullopt;
  return StreamText{std::string(bytes.substr(kCountBytes, n)), kCountBytes + n};
}

}  // namespace notes
