// Writing and recognising the empty forms of the records that annotation and the views own. A
// reader that accepted more would skip content it cannot keep, and the next save would lose it.
#include "drawing/document/records/EmptyRecords.h"

#include <array>

#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace emptyrecord {
namespace {

// The lineweights a new table offers, in hundredths of a millimetre; the negative values are the
// codes by layer, by block, default, by linetype and by colour.
constexpr std::array<std::int16_t, 30> kOfferedLineweights = {-1,  -2,  -3,  -4,  -5,  0,   5,   10,  15,  20,
                                                              25,  30,  35,  40,  50,  60,  70,  80,  90,  100,
                                                              120, 140, 160, 180, 200, 220, 240, 260, 280, 300};
constexpr int kPaletteColours = 256;
constexpr std::int16_t kDefaultLineweight = 25;
constexpr std::int32_t kUnitsMillimetres = 0;
constexpr std::int32_t kApplyOnScreen = 1;
constexpr std::int32_t kColourAssociationsInPrint = 0;

bool Refuse() {
  ShowUnknownFormat();
  return false;
}

// Reads the version text: false with the version message when the gate finds it newer, false
// with the unknown-format message when there is no text to read.
bool ReadVersion(CFile& f, VersionGate gate) {
  const std::uint64_t start = f.GetPosition();
  std::string bytes;
  if (!ReadByteString(f, bytes)) return Refuse();
  if (gate == VersionGate::kTaken) return true;
  // The text is there: read it again through the gate every record uses, for its message.
  f.Seek(static_cast<std::int64_t>(start), CFile::SeekFrom::Begin);
  std::string stored;
  return ReadRecordVersion(f, VersioneRecord(), stored);
}

bool ReadExpectedInt16(CFile& f, std::int16_t expected) {
  std::int16_t v = 0;
  return ReadInt16(f, v) && v == expected;
}

bool ReadExpectedInt32(CFile& f, std::int32_t expected) {
  std::int32_t v = 0;
  return ReadInt32(f, v) && v == expected;
}

}  // namespace

void ShowUnknownFormat() {
  platform::ShowMessage(platform::kStrUnknownFileFormat, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

void WriteEmptyList(CFile& f) {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, 0);
}

bool ReadEmptyList(CFile& f, VersionGate gate) { return ReadVersion(f, gate) && (ReadExpectedInt32(f, 0) || Refuse()); }

void WriteDefaultLineweights(CFile& f) {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, static_cast<std::int32_t>(kOfferedLineweights.size()));
  for (const std::int16_t w : kOfferedLineweights) WriteInt16(f, w);
  for (int colour = 0; colour < kPaletteColours; ++colour) WriteInt16(f, kDefaultLineweight);
  WriteInt32(f, kUnitsMillimetres);
  WriteInt16(f, kDefaultLineweight);
  WriteInt32(f, kApplyOnScreen);
  WriteInt32(f, kColourAssociationsInPrint);
}

bool ReadDefaultLineweights(CFile& f) {
  if (!ReadVersion(f, VersionGate::kChecked)) return false;
  bool same = ReadExpectedInt32(f, static_cast<std::int32_t>(kOfferedLineweights.size()));
  for (std::size_t i = 0; same && i < kOfferedLineweights.size(); ++i)
    same = ReadExpectedInt16(f, kOfferedLineweights[i]);
  for (int colour = 0; same && colour < kPaletteColours; ++colour) same = ReadExpectedInt16(f, kDefaultLineweight);
  same = same && ReadExpectedInt32(f, kUnitsMillimetres) && ReadExpectedInt16(f, kDefaultLineweight) &&
         ReadExpectedInt32(f, kApplyOnScreen) && ReadExpectedInt32(f, kColourAssociationsInPrint);
  return same || Refuse();
}

}  // namespace emptyrecord
