// The printer block's fields (see PrinterBlock.h).
#include "docwindows/printer/PrinterBlock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/strings/StringTable.h"

namespace print {

namespace {

// Reads and writes single fields of a printer block at fixed byte offsets, putting 16-bit and
// 32-bit values together byte by byte so that the host's byte order plays no part.
// MakePrinterBlock builds a block from these setters, and CopyPrintFields moves the print settings
// between blocks as one byte range. Offsets are not checked, so callers must pass ones that lie
// inside the block.
constexpr std::size_t kNameBytes = 32, kFieldsAt = 40, kFormNameAt = 70;
// The range is half open: bytes 44 to 115 are copied, which takes in the form name at 70 to 101.
// The device name and the field mask at 40 to 43 lie before it and so survive a copy.
constexpr std::size_t kPrintFieldsFrom = 44, kPrintFieldsTo = 116;  // orientation .. pixel height
constexpr std::int16_t kSizeOfBlock = 148;
constexpr std::size_t kSizeAt = 36;

// Stops at the first zero byte or after 32 bytes, so a name stored without a terminator cannot run
// into the next field.
std::string TextAt(const PrinterSettingsBlock& b, std::size_t at) {
  std::size_t n = 0;
  while (n < kNameBytes && b[at + n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(b.data() + at), n);
}

void SetTextAt(PrinterSettingsBlock& b, std::size_t at, const std::string& text) {
  // Clearing the whole field removes the tail of a longer old name. At most 31 of the 32 bytes are
  // then written, so a 40-byte name keeps its first 31 and a terminating zero.
  std::fill(b.begin() + long(at), b.begin() + long(at + kNameBytes), std::uint8_t{0});
  std::memcpy(b.data() + at, text.data(), std::min(text.size(), kDeviceNameChars));
}

std::string StringOr(int id, const char* fallback) {
  const std::string& s = platform::LoadString(id);
  return s.empty() ? fallback : s;
}

}  // namespace

std::string BlockDeviceName(const PrinterSettingsBlock& b) { return TextAt(b, 0); }
void SetBlockDeviceName(PrinterSettingsBlock& b, const std::string& name) { SetTextAt(b, 0, name); }
std::string BlockFormName(const PrinterSettingsBlock& b) { return TextAt(b, kFormNameAt); }
void SetBlockFormName(PrinterSettingsBlock& b, const std::string& name) { SetTextAt(b, kFormNameAt, name); }

std::uint32_t BlockFields(const PrinterSettingsBlock& b) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return std::uint32_t(b[kFieldsAt]) | std::uint32_t(b[kFieldsAt + 1]) << 8 | std::uint32_t(b[kFieldsAt + 2]) << 16 |
         std::uint32_t(b[kFieldsAt + 3]) << 24;
}

std::int16_t BlockShort(const PrinterSettingsBlock& b, std::size_t offset) {
  // The high byte is shifted before the two are joined, and the sign comes from the last cast:
  // bytes FC FF give 0xFFFC, which is -4.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[offset] | b[offset + 1] << 8));
}

void SetBlockShort(PrinterSettingsBlock& b, std::size_t offset, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  b[offset] = static_cast<std::uint8_t>(u & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

PrinterSettingsBlock MakePrinterBlock(const std::string& deviceName, double paperWidthMm, double paperHeightMm,
                                      bool landscape, const std::string& formName) {
  PrinterSettingsBlock b{};
  SetBlockDeviceName(b, deviceName);
  SetBlockShort(b, kSizeAt, kSizeOfBlock);
  // These flags add up to 0x1090D, stored low byte first as 0D 09 01 00.
  const std::uint32_t fields =
      kBlockOrientation | kBlockPaperLength | kBlockPaperWidth | kBlockCopies | kBlockColour | kBlockFormName;
  for (int i = 0; i < 4; ++i) b[kFieldsAt + std::size_t(i)] = std::uint8_t(fields >> (8 * i));
  SetBlockShort(b, kOrientationAt, landscape ? kOrientLandscape : kOrientPortrait);
  // Tenths of a millimetre, rounded by adding 0.5 before the cast cuts the fraction: 215.96 mm
  // gives 2160.1 and is stored as 2160. Clamping comes first because a value beyond 32767 does not
  // fit the field.
  SetBlockShort(b, kPaperWidthAt, static_cast<std::int16_t>(std::clamp(paperWidthMm * 10 + 0.5, 0.0, 32767.0)));
  SetBlockShort(b, kPaperLengthAt, static_cast<std::int16_t>(std::clamp(paperHeightMm * 10 + 0.5, 0.0, 32767.0)));
  SetBlockShort(b, kCopiesAt, 1);
  SetBlockShort(b, kColourAt, kColourColour);
  SetBlockFormName(b, formName);
  return b;
}

void CopyPrintFields(const PrinterSettingsBlock& from, PrinterSettingsBlock& to) {
  std::copy(from.begin() + long(kPrintFieldsFrom), from.begin() + long(kPrintFieldsTo),
            to.begin() + long(kPrintFieldsFrom));
}

// Positive values are a resolution and -1 to -4 are named grades; 0 and anything below -4 give an
// empty text.
std::string QualityText(std::int16_t quality) {
  if (quality > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%i dpi", int(quality));
    return text;
  }
  switch (quality) {
    case -4:
      return StringOr(platform::kStrPrintQualityHigh, "High");
    case -3:
      return StringOr(platform::kStrPrintQualityMedium, "Medium");
    case -2:
      return StringOr(platform::kStrPrintQualityLow, "Low");
    case -1:
      return StringOr(platform::kStrPrintQualityDraft, "Draft");
    default:
      return {};
  }
}

}  // namespace print
