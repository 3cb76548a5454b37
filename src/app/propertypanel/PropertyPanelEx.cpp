// The keyed property panel: categories in the program's colours, one-call row insertion with
// texts from strings or the string table, and the key map from text or number to row and back.
#include "app/propertypanel/PropertyPanelEx.h"

#include "app/controls/EditLogic.h"
#include "platform/strings/StringTable.h"

using namespace app;

// Rows enter through the base panel, and a map from text keys to row pointers is kept beside the
// tree. Number keys become decimal text first, so 12 and "12" name the same row. The map owns
// nothing: the tree owns the rows, so entries must leave the map whenever their rows are deleted,
// singly or all together.
CPropertyPanelEx::~CPropertyPanelEx() { keys_.clear(); }

// Category rows get no key here, so FindItem does not lead to them.
CPropertyItem* CPropertyPanelEx::AddRootItem(const std::string& label) {
  CPropertyItem* row = CPropertyPanel::InsertItem(std::make_unique<CPropertyItem>(), nullptr);
  if (row == nullptr) return nullptr;
  row->SetCategoryColour(categoryColour_);
  row->SetCategoryTextColour(categoryTextColour_);
  row->SetLabel(label);
  return row;
}

CPropertyItem* CPropertyPanelEx::AddRootItemById(int stringId) { return AddRootItem(platform::LoadString(stringId)); }

// Using a key again redirects it to the new row; the earlier row stays in the tree. A null key
// stores nothing.
void CPropertyPanelEx::Register(const char* key, CPropertyItem* item) {
  if (key != nullptr) keys_[key] = item;
}

CPropertyItem* CPropertyPanelEx::InsertItem(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent, const char* key,
                                            const char* label, const char* info) {
  CPropertyItem* row = CPropertyPanel::InsertItem(std::move(item), parent);
  if (row == nullptr) return nullptr;
  if (label != nullptr) row->SetLabel(label);
  if (info != nullptr) row->SetInfo(info);
  Register(key, row);
  return row;
}

CPropertyItem* CPropertyPanelEx::InsertItemNumKey(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent, int key,
                                                  const char* label, const char* info) {
  // The temporary text lives until this call returns, and Register copies it into the map.
  return InsertItem(std::move(item), parent, NumKey(key).c_str(), label, info);
}

CPropertyItem* CPropertyPanelEx::InsertItemById(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent,
                                                const char* key, int labelId, int infoId) {
  CPropertyItem* row = CPropertyPanel::InsertItem(std::move(item), parent);
  if (row == nullptr) return nullptr;
  if (labelId != 0) row->LoadLabel(labelId);
  if (infoId != 0) row->LoadInfo(infoId);
  Register(key, row);
  return row;
}

CPropertyItem* CPropertyPanelEx::InsertItemByIdNumKey(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent,
                                                      int key, int labelId, int infoId) {
  return InsertItemById(std::move(item), parent, NumKey(key).c_str(), labelId, infoId);
}

CPropertyItem* CPropertyPanelEx::FindItem(const std::string& key) const {
  auto at = keys_.find(key);
  return at != keys_.end() ? at->second : nullptr;
}

CPropertyItem* CPropertyPanelEx::FindItemNumKey(int key) const { return FindItem(NumKey(key)); }

// With several keys for one row the first in text order wins: "10" comes before "9".
std::string CPropertyPanelEx::GetItemKey(const CPropertyItem* item) const {
  for (const auto& [key, row] : keys_)
    if (row == item) return key;
  return {};
}

int CPropertyPanelEx::GetItemNumKey(const CPropertyItem* item) const {
  for (const auto& [key, row] : keys_)
    if (row == item) return static_cast<int>(ReadLeadingLong(key));
  return -1;
}

void CPropertyPanelEx::DeleteAllItems() {
  // The base goes first because its deletions may still call OnDeletingItem, which edits the map.
  CPropertyPanel::DeleteAllItems();
  keys_.clear();
}

void CPropertyPanelEx::OnDeletingItem(CPropertyItem* item) {
  // One row may have several keys, so the whole map is swept.
  std::erase_if(keys_, [item](const auto& entry) { return entry.second == item; });
}
