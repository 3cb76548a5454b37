// Layer filters: the match rule, the wildcard it uses and the filter and filter-list records.
// Readers fill a copy and hand it over only when the whole record was read.
#include "annotation/styles/layers/LayerFilters.h"
#include "annotation/styles/records/StyleRecordFile.h"

#include <cstddef>

#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/records/StyleVersion.h"
#include "drawing/container/Layer.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// The least bytes a filter record can take: an empty version text, ten int32 and three empty
// strings. Counts are checked against it so a damaged count cannot make the reader loop.
constexpr std::size_t kMinFilterBytes = 4 + 10 * 4 + 3 * 4;

// Both sides go through StyleNameKey, the same key MatchWildcard compares, so equality here and
// wildcard matches follow one case rule.
bool CaseBlindEqual(std::string_view a, std::string_view b) { return StyleNameKey(a) == StyleNameKey(b); }

// The criterion kFilterAny lets every value through; otherwise the layer's switch must hold
// exactly the same number, so criterion 0 refuses a layer with 1.
bool SwitchPasses(std::int32_t criterion, std::int32_t value) { return criterion == kFilterAny || criterion == value; }

// Reads the fields in the order CLayerFilter::Write puts them after the version text, so a change
// to one needs the same change in the other. The chain stops at the first failed read and leaves t
// partly filled, which is why Read passes a local filter.
bool ReadFields(CFile& f, CLayerFilter& t) {
  return ReadInt32(f, t.initialId) && ReadInt32(f, t.finalId) && LeggiStringaArchivio(f, t.layerName) &&
         ReadInt32(f, t.On) && ReadInt32(f, t.Add) && ReadInt32(f, t.Lock) && ReadInt32(f, t.Select) &&
         ReadInt32(f, t.Snap) && ReadInt32(f, t.Print) && ReadInt32(f, t.colour) &&
         LeggiStringaArchivio(f, t.linetype) && ReadInt32(f, t.lineweight) && LeggiStringaArchivio(f, t.file) &&
         ReadInt32(f, t.fileKind);
}

}  // namespace

// Each '*' first takes no characters; on a later mismatch the scan returns to the last '*' and
// lets it take one more. With "*ab" on "aab", the first 'a' matches, 'b' fails against the second
// 'a', the star then takes one character and "ab" fits the rest.
bool MatchWildcard(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return true;
  const std::string p = StyleNameKey(pattern), t = StyleNameKey(text);
  // Greedy scan that backs up to the last '*': linear in practice, never exponential.
  std::size_t pi = 0, ti = 0, star = std::string::npos, mark = 0;
  while (ti < t.size()) {
    // The star test comes before the literal one; otherwise a '*' in the text would use up the
    // pattern's star as an ordinary character.
    if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ti;
    } else if (pi < p.size() && p[pi] == t[ti]) {
      ++pi, ++ti;
    } else if (star != std::string::npos) {
      pi = star + 1;
      ti = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  // The text is used up here, so anything but stars left in the pattern means no match: "ab*"
  // accepts "ab", "ab*c" does not.
  return pi == p.size();
}

const std::string& annotation::LayerSourceFile(const CLayer& layer) { return layer.text2; }

// All criteria must pass, and the first that fails decides. Both Id bounds are inclusive: 5 and 10
// accept Ids 5 to 10.
bool CLayerFilter::Accepts(const CLayer& layer, int sourceKind) const {
  if (initialId > 0 && layer.id < initialId) return false;
  if (finalId > 0 && layer.id > finalId) return false;
  if (!SwitchPasses(On, layer.On) || !SwitchPasses(Add, layer.Add) || !SwitchPasses(Lock, layer.Lock) ||
      !SwitchPasses(Select, layer.Select) || !SwitchPasses(Snap, layer.Snap) || !SwitchPasses(Print, layer.Print))
    return false;
  // Zero is a real colour to compare with, unlike the Id bounds, where zero means no bound.
  if (colour >= 0 && colour != layer.colour) return false;
  if (lineweight >= 0 && lineweight != layer.lineweight) return false;
  if (!layerName.empty() && !MatchWildcard(layerName, layer.name)) return false;
  if (!linetype.empty() && !MatchWildcard(linetype, layer.linetypeName)) return false;
  if (!file.empty()) {
    // The localized text is tested before the wildcard, because it stands for a source kind and
    // not for a file name; a layer passes it by sourceKind alone.
    if (CaseBlindEqual(file, platform::LoadString(platform::kStrCurrentDrawing))) {
      if (sourceKind != kLayerSourceCurrent) return false;
    } else if (!MatchWildcard(file, LayerSourceFile(layer))) {
      return false;
    }
  }
  return fileKind < 0 || fileKind == sourceKind;
}

void CLayerFilter::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, initialId);
  WriteInt32(f, finalId);
  ScriviStringaArchivio(f, layerName);
  for (const std::int32_t v : {On, Add, Lock, Select, Snap, Print, colour}) WriteInt32(f, v);
  ScriviStringaArchivio(f, linetype);
  WriteInt32(f, lineweight);
  ScriviStringaArchivio(f, file);
  WriteInt32(f, fileKind);
}

bool annotation::ReadLayerCategoryVersion(CFile& f) { return ReadStyleRecordVersion(f, VersioneRecord()); }

bool CLayerFilter::Read(CFile& f) {
  // The version check shows its own message, so this path returns without a second one.
  if (!ReadLayerCategoryVersion(f)) return false;
  CLayerFilter read;
  if (!ReadFields(f, read)) {
    ShowStyleUnknownFormat();
    return false;
  }
  *this = read;
  return true;
}

CElencoFiltriLayer::CElencoFiltriLayer(const CElencoFiltriLayer& other) { *this = other; }

// The filters are held by unique pointers, so each is cloned and the two lists share nothing.
// Pointers obtained earlier from this list's GetAt or AddNew dangle afterwards.
CElencoFiltriLayer& CElencoFiltriLayer::operator=(const CElencoFiltriLayer& other) {
  // Without this test, clearing filters_ would empty the source as well.
  if (this == &other) return *this;
  filters_.clear();
  for (const auto& filter : other.filters_) filters_.push_back(std::make_unique<CLayerFilter>(*filter));
  return *this;
}

CLayerFilter* CElencoFiltriLayer::GetAt(int index) {
  return index >= 0 && index < GetSize() ? filters_[static_cast<std::size_t>(index)].get() : nullptr;
}

const CLayerFilter* CElencoFiltriLayer::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? filters_[static_cast<std::size_t>(index)].get() : nullptr;
}

// The new filter has every criterion at its default and so accepts every layer until it is
// narrowed. The list owns it; the pointer survives further additions, since only the unique
// pointers move when the vector grows.
CLayerFilter* CElencoFiltriLayer::AddNew() {
  filters_.push_back(std::make_unique<CLayerFilter>());
  return filters_.back().get();
}

void CElencoFiltriLayer::RemoveAt(int index) {
  if (index >= 0 && index < GetSize()) filters_.erase(filters_.begin() + index);
}

void CElencoFiltriLayer::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& filter : filters_) filter->Write(f);
}

bool CElencoFiltriLayer::Read(CFile& f) {
  if (!ReadLayerCategoryVersion(f)) return false;
  std::int32_t count = 0;
  if (!ReadCount(f, count, kMinFilterBytes)) {
    ShowStyleUnknownFormat();
    return false;
  }
  // Filters gather here first; an early return destroys them and leaves filters_ as it was.
  std::vector<std::unique_ptr<CLayerFilter>> read;
  for (std::int32_t i = 0; i < count; ++i) {
    read.push_back(std::make_unique<CLayerFilter>());
    if (!read.back()->Read(f)) return false;
  }
  // The filters held keep their indices and the new ones follow: two read into a list of three
  // take indices 3 and 4. CLayerCategory::Read starts from an empty list, so there the result is
  // just the stored filters.
  for (auto& filter : read) filters_.push_back(std::move(filter));
  return true;
}
