// The layers manager's operations on the drawing's layer table and its snapshot.
#include "annotation/dialogs/LayersManager.h"

#include <algorithm>
#include <system_error>

#include "annotation/styles/records/StyleNames.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace annotation {
namespace {

void ShowError(int message) {
  platform::ShowMessage(platform::LoadString(message), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

}  // namespace

// Trims first and replaces afterwards, so outer blanks vanish while inner spaces become '_': "
// A/B C* " gives "A_B_C-". Text of blanks alone gives an empty name, which Rename refuses.
std::string CleanLayerName(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  std::string name = typed.substr(first, typed.find_last_not_of(" \t\r\n") - first + 1);
  for (char& c : name) {
    // A bar in a layer name would be read as a separator by the keys of CCacheRiferimenti, which
    // keep only what follows the last one.
    if (c == '*' || c == '|')
      c = '-';
    else if (c == ' ' || c == '<' || c == '>' || c == '/' || c == '\\')
      c = '_';
  }
  return name;
}

// The snapshot is taken here, before any operation can run, and no other method writes to it, so
// Restore goes back to this moment however many edits came between.
LayersManager::LayersManager(CVessaCurves& container) : container_(container) { Table().Write(snapshot_); }

CLayerTable& LayersManager::Table() const { return *container_.GetLayerTable(); }

std::vector<int> LayersManager::Rows(int sortMode) const {
  std::vector<int> rows;
  for (int i = 0; i < Table().GetSize(); ++i) {
    if (Table().IsNamed(i)) rows.push_back(i);
  }
  if (sortMode == 0) {
    // Names with equal keys keep their table order because the sort is stable. Sort modes other
    // than 0 leave the rows in the order of the loop above.
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
      return StyleNameKey(Table().LayerAt(a)->name) < StyleNameKey(Table().LayerAt(b)->name);
    });
  }
  return rows;
}

std::string LayersManager::NewLayerName() const {
  // A table of 5 slots tries "Layer5" first, then "Layer6" and so on. The loop ends because a
  // table holds a finite number of names.
  for (int n = Table().GetSize();; ++n) {
    const std::string name = "Layer" + std::to_string(n);
    if (Table().FindByName(name) < 0) return name;
  }
}

int LayersManager::NewLayer(int model) {
  CLayer layer;
  // The model is copied whole, then its name and element count are replaced: the new layer needs
  // its own name, and a copied count would make RemoveLayers refuse a layer that is empty.
  if (Table().IsNamed(model)) layer = *Table().LayerAt(model);
  layer.name = NewLayerName();
  layer.useCount = 0;
  return Table().Add(layer, false);
}

// Deletes first and asks afterwards, so the question can give the real numbers, including layers
// the table itself refuses to delete. Any answer but Yes puts the table back from the scratch
// copy.
int LayersManager::RemoveLayers(const std::vector<int>& indexes) {
  CMioMemFile scratch;
  Table().Write(scratch);
  // The test on useCount below depends on this count being fresh; an old one could let a layer
  // that still holds elements be deleted.
  container_.CountElementsPerLayer(true);
  int deleted = 0, refused = 0;
  for (const int index : indexes) {
    const CLayer* layer = Table().LayerAt(index);
    // Missing or unnamed slots count neither as deleted nor as refused. Of six indexes with one
    // empty slot and two layers in use, the question reports 5, 3 and 2.
    if (!layer || layer->name.empty()) continue;
    if (layer->useCount == 0 && Table().Delete(index))
      ++deleted;
    else
      ++refused;
  }
  if (deleted == 0) {
    platform::ShowMessage(platform::LoadString(platform::kStrNoDeletedLayers), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Information);
    return 0;
  }
  const std::string question = platform::FormatString(
      platform::kStrDeleteLayersRequest,
      {static_cast<long long>(deleted + refused), static_cast<long long>(deleted), static_cast<long long>(refused)});
  if (platform::ShowMessage(question, platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                            platform::MessageIcon::Question) == platform::MessageAnswer::Yes) {
    return deleted;
  }
  // Writing left the position at the end, so the scratch copy must be rewound before it is read.
  scratch.SeekToBegin();
  Table().Read(scratch);
  container_.CountElementsPerLayer(true);
  return 0;
}

void LayersManager::SetSwitch(const std::vector<int>& indexes, LayerSwitch which, bool on) {
  const std::int32_t value = on ? 1 : 0;
  for (const int index : indexes) {
    if (!Table().IsNamed(index)) continue;
    CLayer& layer = *Table().GetAt(index);
    // On, Select and Snap go through the layer's setters because setting Select or Snap also turns
    // On on; writing those fields directly would lose that link. Add, Lock and Print are plain
    // fields.
    switch (which) {
      case LayerSwitch::On:
        layer.SetOn(value);
        break;
      case LayerSwitch::Add:
        layer.Add = value;
        break;
      case LayerSwitch::Lock:
        layer.Lock = value;
        break;
      case LayerSwitch::Select:
        layer.SetSelectable(value);
        break;
      case LayerSwitch::Snap:
        layer.SetSnappable(value);
        break;
      case LayerSwitch::Print:
        layer.Print = value;
        break;
    }
  }
}

bool LayersManager::MakeCurrent(int index) {
  if (!Table().IsNamed(index)) return false;
  Table().SetCurrent(index);
  Table().GetAt(index)->SetOn(1);
  // The table is asked which layer is current instead of assuming that SetCurrent took the index.
  return Table().GetCurrentIndex() == index;
}

std::string LayersManager::Rename(int index, const std::string& typed) {
  if (!Table().IsNamed(index)) return {};
  const std::string name = CleanLayerName(typed);
  if (name.empty()) {
    ShowError(platform::kStrLayerNameRequired);
    return {};
  }
  const int holder = Table().FindByName(name);
  // A holder equal to index is the layer itself, so changing only the case of a name, "walls" to
  // "Walls", is allowed.
  if (holder >= 0 && holder != index) {
    ShowError(platform::kStrLayerNameTaken);
    return {};
  }
  Table().GetAt(index)->name = name;
  // The name was changed on the record directly, without the table taking part, so its index has
  // to be rebuilt before the next search by name.
  Table().RebuildIndex();
  return name;
}

bool LayersManager::SaveLayers(const std::filesystem::path& path) const { return Table().SaveToFile(path); }

bool LayersManager::LoadLayers(const std::filesystem::path& path) {
  CLayerTable loaded;
  std::error_code ec;
  // The error code overload keeps a bad path from throwing. The result only decides whether a
  // failed load is reported here.
  const bool exists = std::filesystem::is_regular_file(path, ec);
  // Loads into a separate table, so a file that fails halfway leaves the drawing's layers
  // untouched.
  if (!loaded.LoadFromFile(path)) {
    // A file that could not be opened has been reported already; one that opened but could not be
    // read is reported here. Either way nothing is merged and no question is asked.
    if (exists) {
      platform::ShowMessage(platform::FormatString(platform::kStrLayersFileUnreadable, {path.string()}),
                            platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    }
    return false;
  }
  CMioMemFile before;
  Table().Write(before);
  Table().Merge(loaded, container_.GetLinetypeTable());
  CMioMemFile after;
  // Written before the elements are recounted, so the two images differ only by what the merge
  // did.
  Table().Write(after);
  container_.CountElementsPerLayer(true);
  // The result tells whether the merge changed anything: a file that adds nothing new gives false.
  // Lengths are compared first because std::equal reads as many bytes from after as before holds.
  return before.GetLength() != after.GetLength() ||
         !std::equal(before.Data(), before.Data() + before.GetLength(), after.Data());
}

std::string LayersManager::Status(int selected, int rows) {
  return platform::FormatString(platform::kStrSelectedLayers,
                                {static_cast<long long>(selected), static_cast<long long>(rows)});
}

void LayersManager::Restore() {
  // Rewinding each time lets Restore run more than once on the same snapshot.
  snapshot_.SeekToBegin();
  Table().Read(snapshot_);
  container_.CountElementsPerLayer(true);
}

}  // namespace annotation
