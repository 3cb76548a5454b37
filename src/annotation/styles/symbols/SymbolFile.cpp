// Symbols on disk and in streams: the symbol record and its ".kws" file, the library's folder
// load and stream record, and the archiving of a drawing's symbols into the Symbols folder.
// Every reader reads aside and keeps the result only when the whole record was read.
#include <system_error>

#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/records/StyleRecordFile.h"
#include "annotation/styles/records/StyleVersion.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/document/files/FileHelpers.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// The fewest bytes a symbol record with its name takes: the version string, the container's
// magic and the name's length; a library's count is checked against it.
constexpr std::size_t kMinSymbolRecordBytes = 4 + 5 + 9 + 4;

}  // namespace

void CSagoma::Write(CFile& f, bool withName) const {
  ScriviStringaArchivio(f, VersioneRecord());
  curves_->WriteFile(f, false);
  if (withName) ScriviStringaArchivio(f, name_);
}

bool CSagoma::Read(CFile& f, bool withName) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  auto fresh = std::make_unique<CVessaCurves>();
  // The container reports a refused header or table itself but leaves a short stream to its
  // caller; one message more is better than a refusal without any.
  if (!fresh->ReadFile(f, nullptr, true, false, false)) {
    ShowStyleUnknownFormat();
    return false;
  }
  std::string name = name_;
  if (withName && !LeggiStringaArchivio(f, name)) {
    ShowStyleUnknownFormat();
    return false;
  }
  curves_ = std::move(fresh);
  curves_->RecomputeExtents(false);
  name_ = std::move(name);
  return true;
}

bool CSagoma::ReadFile(const std::filesystem::path& path) {
  CSagoma read;
  if (!ReadStyleRecordFile(path, [&](CFile& file) { return read.Read(file, false); })) return false;
  curves_ = std::move(read.curves_);
  name_ = path.stem().string();
  return true;
}

bool CSagoma::WriteFile(const std::filesystem::path& path) const {
  return WriteStyleRecordFile(path, [&](CFile& f) { Write(f, false); });
}

std::string CSagoma::ContentFingerprint() const {
  CMioMemFile f;
  f.m_bDocumento = 1;
  curves_->WriteFile(f, false);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

std::filesystem::path CSagoma::MakeArchivePath(const std::filesystem::path& folder) const {
  const std::filesystem::path file = StyleFilePath(folder, name_, SymbolFileExtension());
  return file.empty() ? file : std::filesystem::path(MakeFreeFileName(file.string()));
}

bool CLibreriaSagome::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  RemoveAll();
  for (const std::filesystem::path& file : ListStyleFolder(folder, SymbolFileExtension())) {
    auto symbol = std::make_unique<CSagoma>();
    if (symbol->ReadFile(file)) Attach(symbol);
  }
  return true;
}

void CLibreriaSagome::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& s : symbols_) s->Write(f, true);
}

bool CLibreriaSagome::Read(CFile& f) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  std::int32_t count = 0;
  if (!ReadCount(f, count, kMinSymbolRecordBytes)) {
    ShowStyleUnknownFormat();
    return false;
  }
  CLibreriaSagome fresh;
  for (std::int32_t i = 0; i < count; ++i) {
    auto symbol = std::make_unique<CSagoma>();
    if (!symbol->Read(f, true)) return false;
    fresh.Attach(symbol);
  }
  symbols_ = std::move(fresh.symbols_);
  return true;
}

void CLibreriaSagome::CollectUsedSymbols(const CVessaCurvesBase& container) {
  for (int i = 0; i < container.GetSize(); ++i) {
    const CCadElement* e = container.GetAt(i);
    if (!e || e->IsErased() || e->GetType() != kTypePoint) continue;
    const std::string name = e->GetPointSymbolName();
    if (name.empty() || Find(name)) continue;
    if (const CSagoma* s = g_SymbolLibrary.Find(name)) AddCopy(*s);
  }
}

void CLibreriaSagome::ArchiveMissingSymbols(std::string (*pathFor)(const std::string& name)) {
  ArchiveSymbols(pathFor);
}

int CLibreriaSagome::ArchiveSymbols(std::string (*pathFor)(const std::string& name)) {
  int counted = 0;
  bool asked = false;
  std::filesystem::path folder;
  for (const auto& s : symbols_) {
    const CSagoma* archived = g_SymbolLibrary.Find(s->GetName());
    if (archived && archived->ContentFingerprint() == s->ContentFingerprint()) continue;
    if (!asked) {
      asked = true;
      if (platform::ShowMessage(platform::kStrAddSymbolsToArchive, platform::MessageButtons::YesNo,
                                platform::MessageAnswer::Yes,
                                platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
        return 0;
    }
    ++counted;
    const std::string target = pathFor ? pathFor(s->GetName()) : std::string();
    if (target.empty() || !IsSafeStyleFileName(s->GetName())) continue;
    // A changed symbol keeps the archived file beside it; a new one may still meet a file the
    // library could not load, so both go to a free name and nothing is ever overwritten.
    const std::filesystem::path free = MakeFreeFileName(target);
    if (s->WriteFile(free)) folder = free.parent_path();
  }
  if (!folder.empty()) g_SymbolLibrary.LoadFolder(folder);
  return counted;
}
