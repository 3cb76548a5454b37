// Layer categories and their list: matching, default names, the stream records and ".lca"
// files. Readers fill copies, so a damaged record never leaves a half-read list behind.
#include "annotation/styles/layers/LayerCategories.h"
#include "annotation/styles/records/StyleRecordFile.h"

#include "annotation/styles/records/StyleNames.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/document/records/RecordFile.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// The least bytes a category record takes: an empty version text and name, the flag and an
// empty filter list (empty version text and a count).
constexpr std::size_t kMinCategoryBytes = 4 + 4 + 4 + 4 + 4;

// Appended to a default category name while the name is taken.
constexpr char kUniqueNameMark = '~';

}  // namespace

bool CLayerCategory::Match(const CLayer* layer, int sourceKind) const {
  if (layer == nullptr) return false;
  for (int i = 0; i < filters.GetSize(); ++i)
    if (filters.GetAt(i)->Accepts(*layer, sourceKind)) return true;
  return false;
}

void CLayerCategory::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  ScriviStringaArchivio(f, name);
  WriteInt32(f, autoSelect);
  filters.Write(f);
}

bool CLayerCategory::Read(CFile& f) {
  if (!ReadLayerCategoryVersion(f)) return false;
  CLayerCategory read;
  if (!LeggiStringaArchivio(f, read.name) || !ReadInt32(f, read.autoSelect)) {
    ShowStyleUnknownFormat();
    return false;
  }
  if (!read.filters.Read(f)) return false;
  *this = read;
  return true;
}

CElencoCategorieLayer::CElencoCategorieLayer(const CElencoCategorieLayer& other) { *this = other; }

CElencoCategorieLayer& CElencoCategorieLayer::operator=(const CElencoCategorieLayer& other) {
  if (this == &other) return *this;
  categories_.clear();
  for (const auto& c : other.categories_) categories_.push_back(std::make_unique<CLayerCategory>(*c));
  return *this;
}

CLayerCategory* CElencoCategorieLayer::GetAt(int index) {
  return index >= 0 && index < GetSize() ? categories_[static_cast<std::size_t>(index)].get() : nullptr;
}

const CLayerCategory* CElencoCategorieLayer::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? categories_[static_cast<std::size_t>(index)].get() : nullptr;
}

std::string CElencoCategorieLayer::UniqueName() const {
  std::string candidate =
      platform::FormatString(platform::kStrNewLayerCategory, {static_cast<long long>(GetSize()) + 1});
  const auto taken = [this](const std::string& n) {
    const std::string key = StyleNameKey(n);
    for (const auto& c : categories_)
      if (StyleNameKey(c->name) == key) return true;
    return false;
  };
  while (taken(candidate)) candidate += kUniqueNameMark;
  return candidate;
}

CLayerCategory* CElencoCategorieLayer::AddNew() {
  auto category = std::make_unique<CLayerCategory>();
  category->name = UniqueName();
  categories_.push_back(std::move(category));
  return categories_.back().get();
}

CLayerCategory* CElencoCategorieLayer::FindByName(const std::string& name) {
  const std::string key = StyleNameKey(name);
  for (const auto& c : categories_)
    if (StyleNameKey(c->name) == key) return c.get();
  return nullptr;
}

void CElencoCategorieLayer::RemoveAt(int index) {
  if (index >= 0 && index < GetSize()) categories_.erase(categories_.begin() + index);
}

void CElencoCategorieLayer::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& c : categories_) c->Write(f);
}

bool CElencoCategorieLayer::Read(CFile& f) {
  if (!ReadLayerCategoryVersion(f)) return false;
  std::int32_t count = 0;
  if (!ReadCount(f, count, kMinCategoryBytes)) {
    ShowStyleUnknownFormat();
    return false;
  }
  // Each entry is made the way AddNew makes it (a fresh default name that the stored one then
  // replaces), on a copy so that a bad entry refuses the record and keeps the list.
  CElencoCategorieLayer read(*this);
  for (std::int32_t i = 0; i < count; ++i)
    if (!read.AddNew()->Read(f)) return false;
  categories_ = std::move(read.categories_);
  return true;
}

bool CElencoCategorieLayer::SaveToFile(const std::filesystem::path& path) const {
  return WriteStyleRecordFile(path, [&](CFile& f) { Write(f); });
}

bool CElencoCategorieLayer::LoadFromFile(const std::filesystem::path& path) {
  CElencoCategorieLayer read(*this);
  if (!ReadStyleRecordFile(path, [&](CFile& file) { return read.Read(file); })) return false;
  *this = std::move(read);
  return true;
}

std::string annotation::LayerCategoryFileExtension() { return ".lca"; }
