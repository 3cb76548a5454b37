// The dimension style table: insertion, lookup by case-blind name, the stream record and the
// combo fill. The record reader reads into a fresh table and keeps it only when every style was read,
// so a bad record never leaves a table cut short or read on from the middle of a style.
#include "annotation/dimensions/styles/DimStyleTable.h"

#include <system_error>

#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/records/StyleRecordFile.h"
#include "annotation/styles/records/StyleVersion.h"
#include "drawing/document/records/MioMemFile.h"

using namespace annotation;

CTabellaStiliQuota g_DimStyleTable;

namespace {

constexpr const char* kStandardName = "Standard";
// The fewest bytes a style record with its name takes: the version text, the comment, the four
// prefix and suffix texts and the name (a length each, "v1.00" five bytes more) and the fixed
// fields (65 of lines, 36 of text, 97 of units); the nested linetype and text style records only
// add to it. The count of a table is checked against it.
constexpr std::size_t kFixedFieldBytes = 65 + 36 + 97;
constexpr std::size_t kMinStyleRecordBytes = (4 + 5) + 4 + 4 * 4 + 4 + kFixedFieldBytes;

}  // namespace

CTabellaStiliQuota::CTabellaStiliQuota() { EnsureStandard(); }

CTabellaStiliQuota::CTabellaStiliQuota(const CTabellaStiliQuota& other)
    : IStyleTable(), NamedStyleArray<CStileQuota>(other) {}

CTabellaStiliQuota& CTabellaStiliQuota::operator=(const CTabellaStiliQuota& other) {
  NamedStyleArray<CStileQuota>::operator=(other);
  return *this;
}

void CTabellaStiliQuota::EnsureStandard() {
  bool found = false;
  Lookup(kStandardName, found);
  if (found) return;
  CStileQuota standard;
  standard.name = kStandardName;
  Add(standard);
}

void CTabellaStiliQuota::MakeUniqueName(CStileQuota& style) const {
  const std::string onEntry = style.name;
  int suffix = 0;
  while (FindIndex(style.name) >= 0) style.name = onEntry + "_" + std::to_string(++suffix);
}

bool CTabellaStiliQuota::IsValidIndex(int index) const {
  const CStileQuota* s = GetAt(index);
  return s && !s->name.empty();
}

void CTabellaStiliQuota::FillCombo(ComboRowList& combo) const {
  const std::string remembered = combo.SelectedCodeText();
  combo.Clear();
  for (int k = 0; k < GetSize(); ++k)
    if (IsValidIndex(k)) combo.AddRow(styles_[static_cast<std::size_t>(k)]->name, k);
  combo.SelectByPrefix(remembered);
}

void CTabellaStiliQuota::RemoveAll() {
  styles_.clear();
  index_.clear();
}

int CTabellaStiliQuota::FindIndex(const std::string& name) const {
  bool found = false;
  return Lookup(name, found);
}

std::string CTabellaStiliQuota::GetName(int index) const {
  const CStileQuota* s = GetAt(index);
  return s ? s->name : std::string();
}

int CTabellaStiliQuota::AddCopyOf(const IStyleTable& source, int index) {
  const auto* table = dynamic_cast<const CTabellaStiliQuota*>(&source);
  const CStileQuota* style = table ? table->GetAt(index) : nullptr;
  return style ? Add(*style) : -1;
}

void CTabellaStiliQuota::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& s : styles_) s->Write(f, true);
}

bool CTabellaStiliQuota::Read(CFile& f) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  CTabellaStiliQuota fresh;
  fresh.RemoveAll();
  std::int32_t count = 0;
  if (!ReadCount(f, count, kMinStyleRecordBytes)) {
    ShowStyleUnknownFormat();
    return false;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    auto style = std::make_unique<CStileQuota>();
    // The style's reader has told the user why it refused.
    if (!style->Read(f, true)) return false;
    fresh.MakeUniqueName(*style);
    fresh.Insert(style);
  }
  fresh.EnsureStandard();
  *this = fresh;
  return true;
}

bool CTabellaStiliQuota::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  RemoveAll();
  for (const std::filesystem::path& file : ListStyleFolder(folder, GetEstensioneStiliQuota())) {
    auto style = std::make_unique<CStileQuota>();
    if (style->LoadFromFile(file)) Insert(style);
  }
  // "Standard.qst" was read before this, so it stands in place of the built-in default.
  EnsureStandard();
  return true;
}
