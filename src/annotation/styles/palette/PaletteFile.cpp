// The palette as a raw block: 256 little-endian COLORREF words on a record file (document
// streams) and in ".cco" colour files. The block has no header, so its size is the only check a
// reader has: a block that is not whole is refused and the palette keeps every entry it had.
#include <array>
#include <cstring>

#include "annotation/styles/palette/Palette.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/document/records/RecordFile.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// Only red, green and blue are colour; a set high byte would make the word something else than
// an RGB value to every consumer.
constexpr ColourRef kRgbMask = 0x00FFFFFF;

void ShowError(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

void ShowUnknownFormat() { ShowError(platform::LoadString(platform::kStrUnknownFileFormat)); }

void ShowFileFailure(const std::filesystem::path& path, const std::string& cause) {
  std::string text = platform::FormatString(platform::kStrFileFailure, {path.string()});
  if (!cause.empty()) text += "\n" + cause;
  ShowError(text);
}

ColourRef WordAt(const unsigned char* bytes) {
  return (static_cast<ColourRef>(bytes[0]) | static_cast<ColourRef>(bytes[1]) << 8 |
          static_cast<ColourRef>(bytes[2]) << 16 | static_cast<ColourRef>(bytes[3]) << 24) &
         kRgbMask;
}

PaletteColours FromBlock(const unsigned char* block) {
  PaletteColours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = WordAt(block + i * sizeof(ColourRef));
  return colours;
}

std::string ToBlock(const PaletteColours& colours) {
  std::string block;
  block.reserve(kPaletteBlockBytes);
  for (const ColourRef c : colours)
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<char>((c >> shift) & 0xFF));
  return block;
}

}  // namespace

bool CDialSelezionaColore::ReadPalette(CFile& file) {
  std::array<unsigned char, kPaletteBlockBytes> block{};
  if (file.Read(block.data(), block.size()) != block.size()) {
    ShowUnknownFormat();
    return false;
  }
  colours_ = FromBlock(block.data());
  return true;
}

void CDialSelezionaColore::WritePalette(CFile& file) const {
  const std::string block = ToBlock(colours_);
  file.Write(block.data(), block.size());
}

bool CDialSelezionaColore::SaveColoursFile(const std::filesystem::path& path) const {
  const platform::WriteResult written = platform::SafeWriteFile(path, ToBlock(colours_));
  if (!written) ShowFileFailure(path, written.error);
  return written.ok;
}

bool CDialSelezionaColore::LoadColoursFile(const std::filesystem::path& path) {
  // One byte more than the block tells a longer file from a whole one without reading it all.
  std::string error;
  const auto head = platform::ReadRegularFileHead(path, kPaletteBlockBytes + 1, &error);
  if (!head) {
    ShowFileFailure(path, error);
    return false;
  }
  if (head->size() != kPaletteBlockBytes) {
    ShowUnknownFormat();
    return false;
  }
  colours_ = FromBlock(reinterpret_cast<const unsigned char*>(head->data()));
  return true;
}
