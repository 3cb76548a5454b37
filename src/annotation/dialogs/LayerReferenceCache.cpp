// The layer reference cache: keys, grouping, group switches, the listed table of locked copies
// and the walk over referenced drawings that keeps a visited set.
#include "annotation/dialogs/LayerReferenceCache.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

#include "annotation/styles/layers/LayerCategories.h"
#include "drawing/container/Layer.h"
#include "drawing/services/Services.h"
#include "drawing/values/SortedArray.h"

using namespace annotation;

namespace {

constexpr char kKeySeparator = '|';
// Sort mode 1 entries begin with the Id as eight digits with leading zeros.
constexpr std::size_t kIdDigits = 8;

// Cuts the folder and the last extension: "C:\maps\site.v2.dwg" gives "site.v2". A name whose only
// dot comes first, such as ".site", stays whole, so the title does not become empty.
std::string FileTitle(const std::string& file) {
  // Windows-style folders as well as this system's: the name may come from another machine.
  const std::size_t slash = file.find_last_of("\\/");
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

bool CaseBlindEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The sizes are equal here, so one index serves both strings. The cast to unsigned char is
  // needed because toupper is undefined for negative char values.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Puts the Id in front of the key so that comparing text also orders by number: Id 42 gives
// "00000042" and then the key, which sorts before "00000100". BuildLayerTable cuts kIdDigits
// characters off again to get the key back.
std::string IdSortText(std::int32_t id, const std::string& key) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%8.8i", static_cast<int>(id));
  return digits + key;
}

}  // namespace

std::string CCacheRiferimenti::MakeKey(const std::string& file, const std::string& layerName) {
  // Only the part after the last bar counts, so "WALL" and "P|site|WALL" of the same file share
  // one key. This lets the switch methods take a layer's listed, prefixed name as well as its
  // plain one.
  const std::size_t bar = layerName.find_last_of(kKeySeparator);
  return file + kKeySeparator + (bar == std::string::npos ? layerName : layerName.substr(bar + 1));
}

void CCacheRiferimenti::AddLayerTable(const std::string& file, CLayerTable& layers, const IStyleTable* linetypes,
                                      CStringArrayOrdinato* linetypeNames) {
  for (int i = 0; i < layers.GetSize(); ++i) {
    CLayer* layer = layers.GetAt(i);
    if (layer == nullptr || layer->name.empty()) continue;
    // operator[] creates the group on first use. Entering the same file again appends to the
    // existing group, so one key can hold several records, and the first one entered is the one
    // BuildLayerTable lists.
    std::vector<CLayer*>& group = groups_[MakeKey(file, layer->name)];
    if (linetypes != nullptr) {
      // The layer's linetype is an index, so it has meaning only in the linetype table passed with
      // this layer table. The name is written into the table's own record, not into a copy.
      layer->linetypeName = linetypes->GetName(layer->linetype);
      if (linetypeNames != nullptr) linetypeNames->InsertUnique(layer->linetypeName);
    }
    layer->text2 = file;  // the source file (LayerSourceFile)
    group.push_back(layer);
  }
}

const std::vector<CLayer*>* CCacheRiferimenti::Lookup(const std::string& key) const {
  const auto it = groups_.find(key);
  return it == groups_.end() ? nullptr : &it->second;
}

void CCacheRiferimenti::SetOn(const std::string& file, const std::string& layerName, int value) {
  // MakeKey must build the key exactly as AddLayerTable did. The file part is compared with regard
  // to case here, unlike the file filter of BuildLayerTable.
  if (const auto* group = Lookup(MakeKey(file, layerName)))
    for (CLayer* layer : *group) layer->SetOn(value);
}

void CCacheRiferimenti::SetSnap(const std::string& file, const std::string& layerName, int value) {
  if (const auto* group = Lookup(MakeKey(file, layerName)))
    for (CLayer* layer : *group) layer->SetSnappable(value);
}

void CCacheRiferimenti::SetPrint(const std::string& file, const std::string& layerName, int value) {
  if (const auto* group = Lookup(MakeKey(file, layerName)))
    for (CLayer* layer : *group) layer->Print = value;
}

// Works in two passes: the first collects the keys of the groups that pass the filters into a
// sorted list, the second looks each key up again and adds a copy. A sort mode other than the two
// constants collects nothing, so target is left as it was.
void CCacheRiferimenti::BuildLayerTable(const std::string& prefix, CLayerTable& target, const std::string& fileFilter,
                                        const std::string& namePattern, int sortMode, const CLayerCategory* category,
                                        int sourceKind) const {
  CStringArrayOrdinato entries(1);
  for (const auto& [key, group] : groups_) {
    if (group.empty()) continue;
    const CLayer& first = *group.front();
    // The filter is compared with the whole file part of the key, up to its first bar, folder and
    // extension included; a bare title does not match a full path.
    if (!fileFilter.empty() && !CaseBlindEqual(key.substr(0, key.find(kKeySeparator)), fileFilter)) continue;
    if (first.name.empty()) continue;
    if (!namePattern.empty() && !MatchWildcard(namePattern, first.name)) continue;
    if (category != nullptr && !category->Match(&first, sourceKind)) continue;
    if (sortMode == kLayerSortByName)
      entries.InsertUnique(key);
    else if (sortMode == kLayerSortById)
      entries.InsertUnique(IdSortText(first.id, key));
  }
  for (int i = 0; i < entries.GetSize(); ++i) {
    const std::string& entry = entries.GetAt(i);
    const std::string key = sortMode == kLayerSortById ? entry.substr(kIdDigits) : entry;
    const auto* group = Lookup(key);
    // The record is passed by value, so the locking and renaming in AddLayerCopy do not touch the
    // referenced drawing's own layer.
    if (group != nullptr && !group->empty()) AddLayerCopy(prefix, target, key, *group->front());
  }
}

void CCacheRiferimenti::AddLayerCopy(const std::string& prefix, CLayerTable& target, const std::string& key,
                                     CLayer copy) {
  copy.Add = 0;
  copy.SetSelectable(0);
  copy.Lock = 1;
  if (!prefix.empty()) {
    const std::size_t bar = key.find(kKeySeparator);
    if (bar == std::string::npos) {
      copy.name = prefix + kKeySeparator + key;
    } else {
      copy.text2 = key.substr(0, bar);
      // With prefix "P", key "C:\d\site.dwg|WALL" and layer name "WALL", text2 becomes
      // "C:\d\site.dwg" and the name "P|site|WALL". MakeKey also drops any earlier prefix from the
      // layer name, so prefixes do not pile up.
      copy.name = prefix + kKeySeparator + MakeKey(FileTitle(copy.text2), copy.name);
    }
  }
  // The lookup must follow the renaming, since it is the final name that decides between replacing
  // and adding.
  const int existing = target.FindByName(copy.name);
  if (existing >= 0) {
    *target.GetAt(existing) = copy;
  } else {
    target.Add(copy, true);
  }
}

void annotation::AddReferencedLayers(CCacheRiferimenti& cache, const void* root, const ListReferencedDrawings& list,
                                     CStringArrayOrdinato* linetypeNames) {
  // Root counts as visited from the start. If A references B and B references A, listing B still
  // enters A's layers, but A is not put on the pending list again.
  std::set<const void*> visited{root};
  std::vector<const void*> pending{root};
  while (!pending.empty()) {
    const void* drawing = pending.back();
    pending.pop_back();
    for (const ReferencedDrawing& ref : list(drawing)) {
      if (ref.layers != nullptr) cache.AddLayerTable(ref.file, *ref.layers, ref.linetypes, linetypeNames);
      // insert reports true only the first time a drawing is seen, so each one is pending at most
      // once and the loop ends. A reference without a drawing object can still enter its layers
      // above.
      if (ref.drawing != nullptr && visited.insert(ref.drawing).second) pending.push_back(ref.drawing);
    }
  }
}
