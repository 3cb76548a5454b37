// Layers and the layer table: lookups by name (without regard to case) and by id, the slots that
// deleted layers leave, the layer and table records, layers files and the merge of a loaded table.
#include "drawing/container/Layer.h"

#include <algorithm>
#include <cctype>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/services/Services.h"
#include "drawing/values/SortedSearch.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace {

// Stamped on every layer record written. CLayer::Read compares the stored version to decide
// whether a linetype name follows.
constexpr const char* kLayerVersion = "v1.01";
using platform::kStrImpossibleToOpen;
using platform::kStrLayerManager;
using platform::kStrLayersLoading;
using platform::kStrSolidLine;
// The smallest layer record: empty strings, the seven int32, two int16 and the id.
constexpr std::size_t kMinLayerRecordBytes = 4 + 4 + 7 * 4 + 2 + 2 + 4 + 4;

// The order must match the list in CLayer::Write. Reading stops at the first failure with the
// earlier fields already changed, which is why CLayer::Read passes a copy.
bool ReadFlags(CFile& f, CLayer& l) {
  return ReadInt32(f, l.On) && ReadInt32(f, l.Add) && ReadInt32(f, l.Lock) && ReadInt32(f, l.Select) &&
         ReadInt32(f, l.Snap) && ReadInt32(f, l.Print) && ReadInt32(f, l.colour);
}

void ReportCannotOpen(const std::filesystem::path& path) {
  platform::ShowMessage(platform::LoadString(kStrImpossibleToOpen) + path.string(), platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

}  // namespace

// Making a layer selectable also turns it on; clearing the flag leaves On as it was. SetSnappable
// keeps the same rule.
void CLayer::SetSelectable(std::int32_t v) {
  Select = v;
  if (v) On = 1;
}

void CLayer::SetSnappable(std::int32_t v) {
  Snap = v;
  if (v) On = 1;
}

void CLayer::Write(CFile& f) const {
  ScriviStringaArchivio(f, kLayerVersion);
  ScriviStringaArchivio(f, name);
  for (std::int32_t v : {On, Add, Lock, Select, Snap, Print, colour}) WriteInt32(f, v);
  WriteInt16(f, linetype);
  WriteInt16(f, lineweight);
  WriteInt32(f, id);
  ScriviStringaArchivio(f, text1);
  ScriviStringaArchivio(f, linetypeName);
}

// Fills a copy and assigns it at the end, so a failed read leaves this layer unchanged, though the
// stream has moved on.
bool CLayer::Read(CFile& f) {
  std::string stored;
  if (!ReadRecordVersion(f, kLayerVersion, stored)) return false;
  CLayer read(*this);
  if (!LeggiStringaArchivio(f, read.name) || !ReadFlags(f, read) || !ReadInt16(f, read.linetype) ||
      !ReadInt16(f, read.lineweight) || !ReadInt32(f, read.id) || !LeggiStringaArchivio(f, read.text1))
    return false;
  // The copy starts with this layer's old linetype name, and a v1.00 record has none to replace
  // it.
  read.linetypeName.clear();
  if (VersionIsNewer(stored, "v1.00") && !LeggiStringaArchivio(f, read.linetypeName)) return false;
  *this = std::move(read);
  return true;
}

// The order of values must match the rows of kLayerStateImages. The comparisons with 0 turn a
// stored flag such as 5 into column 1.
std::array<int, 6> LayerStateImageIds(const CLayer& layer) {
  const int values[6] = {layer.On != 0,        layer.Add != 0,      layer.Lock != 0,
                         layer.IsSelectable(), layer.IsSnappable(), layer.Print != 0};
  std::array<int, 6> ids{};
  for (int i = 0; i < 6; ++i) ids[i] = kLayerStateImages[i][values[i]];
  return ids;
}

CLayerTable::CLayerTable() { ResetToDefault(); }

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// bytes above 127 can be.
std::string CLayerTable::Key(const std::string& name) {
  std::string key = name;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// Returns the new index, or -1 when the name is taken in any case. Unnamed layers skip that check
// and stay out of index_, so several can coexist.
int CLayerTable::Add(const CLayer& layer, bool keepId) {
  if (!layer.name.empty() && index_.count(Key(layer.name))) return -1;
  auto copy = std::make_unique<CLayer>(layer);
  // One above the last layer's id, not above the highest: ids 1, 4 are followed by 5.
  if (!keepId) copy->id = layers_.empty() ? 1 : layers_.back()->id + 1;
  const int index = GetSize();
  if (!copy->name.empty()) index_[Key(copy->name)] = index;
  layers_.push_back(std::move(copy));
  return index;
}

int CLayerTable::FindByName(const std::string& name) const {
  const auto it = index_.find(Key(name));
  return it == index_.end() ? -1 : it->second;
}

CLayer* CLayerTable::GetByName(const std::string& name) {
  const int i = FindByName(name);
  return i < 0 ? nullptr : layers_[static_cast<std::size_t>(i)].get();
}

// The binary search relies on ascending ids. Where they are out of order, as in 1, 7, 3, it can
// miss, so a miss is confirmed by walking the table.
int CLayerTable::FindIndexById(std::int32_t id) const {
  bool found = false;
  const int i = SortedSearch(
      GetSize(), [&](int k) { return CompareValues(id, layers_[k]->id); }, found);
  if (found) return i;
  for (int k = 0; k < GetSize(); ++k)
    if (layers_[k]->id == id) return k;
  return -1;
}

CLayer* CLayerTable::Find(std::int32_t id) {
  const int i = FindIndexById(id);
  return i < 0 ? nullptr : layers_[static_cast<std::size_t>(i)].get();
}

// Does not return null: a negative index gives the shared default layer, and one past the end
// gives the first layer, adding layer "0" if the table is empty. Use LayerAt to detect a bad
// index.
CLayer* CLayerTable::GetAt(int index) {
  if (index < 0) return &default_;
  if (index < GetSize()) return layers_[static_cast<std::size_t>(index)].get();
  if (layers_.empty()) Add(CLayer("0"), false);
  return layers_.front().get();
}

const CLayer* CLayerTable::LayerAt(int index) const {
  return index >= 0 && index < GetSize() ? layers_[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CLayerTable::IsNamed(int index) const {
  const CLayer* l = LayerAt(index);
  return l && !l->name.empty();
}

// No value means the index is out of range. An empty string means a deleted layer's slot, and the
// current layer then stays as it was.
std::optional<std::string> CLayerTable::SetCurrent(int index) {
  const CLayer* l = LayerAt(index);
  if (!l) return std::nullopt;
  if (!l->name.empty()) current_ = index;
  return l->name;
}

// Null when current_ points at no layer, as after RemoveAll.
CLayer* CLayerTable::GetCurrent() { return const_cast<CLayer*>(LayerAt(current_)); }

// Only the name is cleared; the slot stays, so the indexes and ids of the other layers do not
// shift. The current layer is refused.
bool CLayerTable::Delete(int index) {
  if (index == current_ || !LayerAt(index)) return false;
  CLayer& l = *layers_[static_cast<std::size_t>(index)];
  // Must come before the name is cleared, since the key is made from it.
  if (!l.name.empty()) index_.erase(Key(l.name));
  l.name.clear();
  return true;
}

void CLayerTable::RemoveAll() {
  layers_.clear();
  index_.clear();
  // Making index 0 current on the now empty table has no effect: the index stays as it was.
}

void CLayerTable::ResetToDefault() {
  RemoveAll();
  Add(CLayer("0"), false);
  current_ = 0;
}

// Needed after names are changed through the pointers that GetAt or Find hand out, which index_
// does not notice.
void CLayerTable::RebuildIndex() {
  index_.clear();
  for (int i = 0; i < GetSize(); ++i)
    if (!layers_[i]->name.empty()) index_[Key(layers_[i]->name)] = i;
}

// Copying a table onto itself would empty it first, hence the check. Ids are numbered afresh from
// 1, deleted slots are copied too, and current_ is not taken over.
void CLayerTable::CopyFrom(const CLayerTable& other) {
  if (&other == this) return;
  RemoveAll();
  for (const auto& l : other.layers_) Add(*l, false);
}

// Deleted slots are written as well, so current_ still means the same position when read back.
void CLayerTable::Write(CFile& f) const {
  ScriviStringaArchivio(f, kVersion);
  WriteInt32(f, current_);
  WriteInt32(f, GetSize());
  for (const auto& l : layers_) l->Write(f);
}

// The table is emptied before anything is read: a failure leaves it with just the layers read so
// far.
bool CLayerTable::Read(CFile& f) {
  RemoveAll();
  std::string stored;
  if (!ReadRecordVersion(f, kVersion, stored)) return false;
  std::int32_t current = 0, count = 0;
  if (!ReadInt32(f, current) || !ReadCount(f, count, kMinLayerRecordBytes)) return false;
  current_ = current;
  for (std::int32_t i = 0; i < count; ++i) {
    CLayer layer;
    // A record that cannot be read leaves the position inside it: nothing after it can be found.
    if (!layer.Read(f)) return false;
    if (!layer.name.empty()) {
      const std::string asRead = layer.name;
      // "Walls" followed by "WALLS" makes the second "WALLS_1", or "WALLS_2" if that is taken too.
      for (int suffix = 1; index_.count(Key(layer.name)); ++suffix) layer.name = asRead + "_" + std::to_string(suffix);
    }
    // An unnamed slot keeps its stored id; a named layer is numbered from the one before it.
    Add(layer, layer.name.empty());
  }
  return true;
}

bool CLayerTable::SaveToFile(const std::filesystem::path& path) const {
  CDiskFile file;
  if (!file.Open(path, CDiskFile::Mode::Write)) {
    ReportCannotOpen(path);
    return false;
  }
  Write(file);
  file.Close();
  return true;
}

// A file that cannot be opened leaves the table untouched and shows a message; a failed read only
// returns false.
bool CLayerTable::LoadFromFile(const std::filesystem::path& path) {
  CDiskFile file;
  if (!file.Open(path, CDiskFile::Mode::Read)) {
    ReportCannotOpen(path);
    return false;
  }
  return Read(file);
}

// Merges in place first and asks afterwards, since the question shows the counts; any answer but
// Yes restores the snapshot taken at the start. A file with a known "Walls" and a new "Doors"
// reports one added and one updated.
void CLayerTable::Merge(const CLayerTable& loaded, const IStyleTable* linetypes) {
  RebuildIndex();
  CMioMemFile saved;
  Write(saved);
  int added = 0, updated = 0;
  for (int i = 0; i < loaded.GetSize(); ++i) {
    const CLayer& in = *loaded.layers_[static_cast<std::size_t>(i)];
    // A layer keeps the drawing's own id (elements and references count on it), whatever the
    // file's layer carried.
    if (CLayer* same = GetByName(in.name); same && !in.name.empty()) {
      const std::int32_t id = same->id;
      *same = in;
      same->id = id;
      ++updated;
      continue;
    }
    // A new layer takes over the unnamed slot at its own position, with that slot's id; otherwise
    // it is appended.
    if (i < GetSize() && layers_[static_cast<std::size_t>(i)]->name.empty()) {
      const std::int32_t id = layers_[static_cast<std::size_t>(i)]->id;
      *layers_[static_cast<std::size_t>(i)] = in;
      layers_[static_cast<std::size_t>(i)]->id = id;
      if (!in.name.empty()) index_[Key(in.name)] = i;
    } else {
      Add(in, false);
    }
    ++added;
  }
  const auto answer = platform::ShowMessage(
      platform::FormatString(kStrLayersLoading, {static_cast<long long>(added), static_cast<long long>(updated)}),
      platform::MessageButtons::YesNo, platform::MessageAnswer::Yes, platform::MessageIcon::Question);
  if (answer == platform::MessageAnswer::Yes) {
    ResolveLinetypes(linetypes);
  } else {
    // Writing left the position at the end of the snapshot.
    saved.SeekToBegin();
    Read(saved);
  }
  RebuildIndex();
}

// Settles the index first, trusting a stored name over a stored number, then derives the name from
// the index. Linetype 4 named "DASHED" becomes 2 if the table has that name at 2, or -3 (solid
// line) if it lacks it. Without a table, every index from 0 up becomes -3.
void CLayerTable::ResolveLinetypes(const IStyleTable* linetypes) {
  const int size = linetypes ? linetypes->GetSize() : 0;
  for (auto& l : layers_) {
    if (l->linetype >= 0) {
      if (!l->linetypeName.empty()) {
        const int found = linetypes ? linetypes->FindIndex(l->linetypeName) : -1;
        l->linetype = static_cast<std::int16_t>(found >= 0 ? found : -3);
      } else if (l->linetype >= size) {
        l->linetype = -3;
      }
    }
    if (l->linetype == -3)
      l->linetypeName = platform::LoadString(kStrSolidLine);
    else if (linetypes && l->linetype >= -2 && l->linetype < size)
      l->linetypeName = linetypes->GetName(l->linetype);
    else
      l->linetypeName.clear();
  }
}

// Image numbers count only the layers listed, while the second field keeps the table index: with
// slot 1 deleted, slots 0 and 2 get images 0 and 1. The closing layer manager entry carries -1 for
// both.
std::vector<LayerComboItem> CLayerTable::ComboItems() const {
  std::vector<LayerComboItem> items;
  int image = 0;
  for (int i = 0; i < GetSize(); ++i)
    if (!layers_[i]->name.empty()) items.push_back({"  " + layers_[i]->name, i, image++});
  items.push_back({"  " + platform::LoadString(kStrLayerManager), -1, -1});
  return items;
}
