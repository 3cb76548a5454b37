// The text style table: insertion, lookup by case-blind name, the stream record and the combo
// fill. The record reader reads into a fresh table and keeps it only when every style was read,
// so a bad record never leaves a table cut short or read on from the middle of a style.
#include "annotation/styles/text/TextStyleTable.h"

#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/records/StyleVersion.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

CTabellaStiliTesto g_TextStyleTable;

namespace {

constexpr const char* kStandardName = "Standard";
constexpr const char* kComboIndent = "  ";
// The fewest bytes a style record with its name takes: version, face and name strings (a length
// each) and the fixed fields; the count of a table is checked against it.
constexpr std::size_t kMinStyleRecordBytes = 4 + 4 + 1 + 4 + 1 + 1 + 4 + 4 + 4;

}  // namespace

CTabellaStiliTesto::CTabellaStiliTesto() { EnsureStandard(); }

CTabellaStiliTesto::CTabellaStiliTesto(const CTabellaStiliTesto& other)
    : IStyleTable(), NamedStyleArray<CStileTesto>(other) {}

CTabellaStiliTesto& CTabellaStiliTesto::operator=(const CTabellaStiliTesto& other) {
  NamedStyleArray<CStileTesto>::operator=(other);
  return *this;
}

void CTabellaStiliTesto::EnsureStandard() {
  bool found = false;
  Lookup(kStandardName, found);
  if (!found) Add(NewTextStyle(kStandardName));
}

void CTabellaStiliTesto::MakeUniqueName(CStileTesto& style) const {
  const std::string onEntry = style.name;
  int suffix = 0;
  while (FindIndex(style.name) >= 0) style.name = onEntry + "_" + std::to_string(++suffix);
}

bool CTabellaStiliTesto::IsValidIndex(int index) const {
  const CStileTesto* s = GetAt(index);
  return s && !s->name.empty();
}

void CTabellaStiliTesto::FillCombo(ComboRowList& combo) const {
  const std::string remembered = combo.SelectedCodeText();
  combo.Clear();
  int image = 0;
  for (int k = 0; k < GetSize(); ++k)
    if (IsValidIndex(k)) combo.AddRow(kComboIndent + styles_[static_cast<std::size_t>(k)]->name, k, image++);
  combo.SelectByPrefix(remembered);
  if (combo.GetSelected() < 0 && combo.GetCount() > 0) combo.SetSelected(0);
}

void CTabellaStiliTesto::RemoveAll() {
  styles_.clear();
  index_.clear();
}

int CTabellaStiliTesto::FindIndex(const std::string& name) const {
  bool found = false;
  return Lookup(name, found);
}

std::string CTabellaStiliTesto::GetName(int index) const {
  const CStileTesto* s = GetAt(index);
  return s ? s->name : std::string();
}

int CTabellaStiliTesto::AddCopyOf(const IStyleTable& source, int index) {
  const auto* table = dynamic_cast<const CTabellaStiliTesto*>(&source);
  const CStileTesto* style = table ? table->GetAt(index) : nullptr;
  return style ? Add(*style) : -1;
}

void CTabellaStiliTesto::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& s : styles_) s->Write(f, true);
}

bool CTabellaStiliTesto::Read(CFile& f) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  CTabellaStiliTesto fresh;
  fresh.RemoveAll();
  std::int32_t count = 0;
  bool readable = ReadCount(f, count, kMinStyleRecordBytes);
  for (std::int32_t i = 0; readable && i < count; ++i) {
    if (!CheckStyleRecordVersion(f, VersioneRecord())) return false;
    auto style = std::make_unique<CStileTesto>();
    readable = style->Read(f, true) && IsUsableTextStyle(*style);
    if (!readable) break;
    fresh.MakeUniqueName(*style);
    fresh.Insert(style);
  }
  if (!readable) {
    platform::ShowMessage(platform::kStrUnknownFileFormat, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return false;
  }
  fresh.EnsureStandard();
  *this = fresh;
  return true;
}
