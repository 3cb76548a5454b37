// The tolerance frame's contents record (storage in the document's record layout) and the map
// from the stored symbol codes to the Unicode characters they are drawn as; the codes themselves
// are never changed.
#include "annotation/dimensions/text/FrameTexts.h"

#include <utility>

#include "drawing/document/records/MioMemFile.h"
#include "platform/strings/Text.h"

using namespace annotation;

namespace {

struct SymbolCharacter {
  char code;
  const char* utf8;
};

// Letter codes of drafting symbol fonts and the characters they stand for.
constexpr SymbolCharacter kSymbols[] = {
    {'a', "\u2220"},  // angularity
    {'b', "\u27C2"},  // perpendicularity
    {'c', "\u23E5"},  // flatness
    {'d', "\u2313"},  // profile of a surface
    {'e', "\u25CB"},  // circularity
    {'f', "\u2225"},  // parallelism
    {'g', "\u232D"},  // cylindricity
    {'h', "\u2197"},  // circular runout
    {'i', "\u232F"},  // symmetry
    {'j', "\u2316"},  // position
    {'k', "\u2312"},  // profile of a line
    {'l', "\u24C1"},  // least material condition
    {'m', "\u24C2"},  // maximum material condition
    {'n', "\u2300"},  // diameter
    {'p', "\u24C5"},  // projected tolerance zone
    {'r', "\u25CE"},  // concentricity
    {'s', "\u24C8"},  // regardless of feature size
    {'t', "\u2330"},  // total runout
    {'u', "\u23E4"},  // straightness
};

template <std::size_t N>
void WriteCodes(CFile& f, const std::array<std::uint8_t, N>& codes) {
  for (std::uint8_t c : codes) WriteUInt8(f, c);
}

template <std::size_t N>
bool ReadCodes(CFile& f, std::array<std::uint8_t, N>& codes) {
  for (std::uint8_t& c : codes)
    if (!ReadUInt8(f, c)) return false;
  return true;
}

}  // namespace

void CFrameTexts::Write(CFile& f) const {
  WriteUInt8(f, symbol[0]);
  WriteUInt8(f, symbol[1]);
  for (const auto& row : leading) WriteCodes(f, row);
  for (const auto& row : material) WriteCodes(f, row);
  for (int t = 0; t < kFrameTolerances; ++t)
    for (int row = 0; row < kFrameMainRows; ++row) ScriviStringaArchivio(f, tolerance[row][t]);
  for (const auto& row : datumCondition) WriteCodes(f, row);
  for (int d = 0; d < kFrameDatums; ++d)
    for (int row = 0; row < kFrameMainRows; ++row) ScriviStringaArchivio(f, datum[row][d]);
  ScriviStringaArchivio(f, height);
  ScriviStringaArchivio(f, datumIdentifier);
  WriteUInt8(f, zoneSymbol);
}

bool CFrameTexts::Read(CFile& f) {
  CFrameTexts r;
  bool ok = ReadUInt8(f, r.symbol[0]) && ReadUInt8(f, r.symbol[1]);
  for (auto& row : r.leading) ok = ok && ReadCodes(f, row);
  for (auto& row : r.material) ok = ok && ReadCodes(f, row);
  for (int t = 0; t < kFrameTolerances; ++t)
    for (int row = 0; row < kFrameMainRows; ++row) ok = ok && LeggiStringaArchivio(f, r.tolerance[row][t]);
  for (auto& row : r.datumCondition) ok = ok && ReadCodes(f, row);
  for (int d = 0; d < kFrameDatums; ++d)
    for (int row = 0; row < kFrameMainRows; ++row) ok = ok && LeggiStringaArchivio(f, r.datum[row][d]);
  ok = ok && LeggiStringaArchivio(f, r.height) && LeggiStringaArchivio(f, r.datumIdentifier) &&
       ReadUInt8(f, r.zoneSymbol);
  if (ok) *this = std::move(r);
  return ok;
}

std::string annotation::ToleranceSymbolText(std::uint8_t code) {
  if (code == 0) return {};
  for (const SymbolCharacter& s : kSymbols)
    if (static_cast<std::uint8_t>(s.code) == code) return s.utf8;
  return platform::Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
}
