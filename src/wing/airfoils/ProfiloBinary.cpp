// The binary airfoil files ("Profili v.1.0" and "Profili v.2.0"): a 13-byte header, the note as
// an archived string, the derived values (version 2 only) and the two surfaces as counted x, y
// doubles, little-endian. Every count and length is checked against the bytes left.
#include <cstring>

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/airfoils/AirfoilFiles.h"
#include "wing/airfoils/Profilo.h"

namespace {

constexpr std::string_view kHeaderV1 = "Profili v.1.0";
constexpr std::string_view kHeaderV2 = "Profili v.2.0";

// Length markers of the archived-string form.
constexpr std::uint8_t kLongerLength = 0xFF;
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint16_t kLength32 = 0xFFFF;
constexpr std::size_t kPointBytes = 16;  // x and y, two doubles

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Left() const { return bytes_.size() - at_; }
  template <typename T>
  bool Take(T& out) {
    if (Left() < sizeof(T)) return false;
    std::memcpy(&out, bytes_.data() + at_, sizeof(T));  // the files and this machine are little-endian
    at_ += sizeof(T);
    return true;
  }
  bool TakeBytes(std::size_t n, std::string_view& out) {
    if (Left() < n) return false;
    out = bytes_.substr(at_, n);
    at_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The length of an archived string and whether its characters are 16-bit.
bool TakeStringLength(ByteReader& in, std::uint32_t& length, bool& wide) {
  wide = false;
  for (int marker = 0; marker < 2; ++marker) {
    std::uint8_t b = 0;
    if (!in.Take(b)) return false;
    if (b < kLongerLength) return length = b, true;
    std::uint16_t w = 0;
    if (!in.Take(w)) return false;
    if (w == kWideMarker) {
      if (wide) return false;  // the wide marker comes once
      wide = true;
      continue;
    }
    if (w < kLength32) return length = w, true;
    return in.Take(length);
  }
  return false;
}

std::string WideToUtf8(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned c = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (c >= 0xD800 && c <= 0xDFFF) {
      out += '?';  // halves of a pair are not taken apart here
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool TakeString(ByteReader& in, std::string& out) {
  std::uint32_t length = 0;
  bool wide = false;
  if (!TakeStringLength(in, length, wide)) return false;
  const std::size_t bytes = static_cast<std::size_t>(length) * (wide ? 2 : 1);
  if (bytes > in.Left()) return false;
  std::string_view chars;
  in.TakeBytes(bytes, chars);
  out = wide ? WideToUtf8(chars) : platform::Cp1252ToUtf8(chars);
  return true;
}

bool TakeSurface(ByteReader& in, CPointList& list) {
  std::int32_t count = 0;
  if (!in.Take(count)) return false;
  list.RemoveAll();
  if (count <= 0) return true;
  if (static_cast<std::size_t>(count) > in.Left() / kPointBytes) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    double x = 0.0, y = 0.0;
    in.Take(x);
    in.Take(y);
    list.AddXY(x, y, 1);
  }
  return true;
}

}  // namespace

bool CProfilo::LeggiFileV2(const std::filesystem::path& path, bool headerOnly, bool normalise) {
  return ReadBinary(path, kHeaderV2, true, headerOnly, normalise);
}

bool CProfilo::LeggiFileV1(const std::filesystem::path& path, bool headerOnly, bool normalise) {
  return ReadBinary(path, kHeaderV1, false, headerOnly, normalise);
}

bool CProfilo::ReadBinary(const std::filesystem::path& path, std::string_view header, bool withDerived, bool headerOnly,
                          bool normalise) {
  id_ = -1;
  const std::optional<std::string> bytes = airfoilfiles::ReadFileOrReport(path);
  if (!bytes) return false;
  fileHeader_ = std::string(header);
  ByteReader in(*bytes);
  std::string_view found;
  if (!in.TakeBytes(header.size(), found) || found != header) return false;  // another kind of file: silent

  // Read into a copy, so that a file damaged after its header leaves the record as it was.
  CProfilo read = *this;
  read.name_ = airfoilfiles::NameFromPath(path);
  bool whole = TakeString(in, read.note_);
  if (whole && withDerived) {
    whole = in.Take(read.maxThickness_) && in.Take(read.maxThicknessAt_) && in.Take(read.maxCamber_) &&
            in.Take(read.maxCamberAt_);
  }
  if (whole && !headerOnly) whole = TakeSurface(in, read.upper_) && TakeSurface(in, read.lower_);
  if (whole && normalise && !read.Normalizza()) {
    platform::ShowMessage(platform::kStrAirfoilNoChord, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return false;
  }
  if (!whole) {
    platform::ShowMessage(platform::kStrUnknownFileFormat, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return false;
  }
  *this = std::move(read);
  return true;
}
