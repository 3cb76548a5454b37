// The document-file helpers shared by CAD and CAM drawings: header and extents records, reading
// either form of a file into memory (a ZIP form is one entry "a.dat", one level deep, capped),
// loading a file's stream and reading its extents section alone, serialising a drawing for a
// backup, the nesting lists of loads in progress and the guard for symbol file names.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/undo/SnapshotCompresso.h"
#include "platform/files/Folders.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/messages/MessageCapture.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "platform/zip/Zip.h"

namespace fs = std::filesystem;

namespace docio {
namespace {

constexpr std::size_t kHeaderBytes = 9;
using platform::kStrCircularReference;
using platform::kStrImpossibleToOpen;
// A drawing or CAM project file refused on opening: the file, then why.
constexpr const char* kDocumentRefused = "The file '%s' cannot be opened: %s.";
// Why a save stops before the file is touched: an element record could not be written whole.
constexpr const char* kIncompleteStream = "the drawing holds an element that cannot be stored";
constexpr std::size_t kMaxNestedLoads = 50;
// What a ZIP-form file may hold beyond its entry's content: headers and an incompressible tail.
constexpr std::uint64_t kZipArchiveSlackBytes = std::uint64_t{1} << 20;

void ShowError(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

void ShowUnknownFormat() { ShowError(platform::LoadString(platform::kStrUnknownFileFormat)); }

// The one message of a refused document file: the file and why, with what its records said
// (their own messages alone when they name the file already).
void ShowRefusal(const std::string& path, std::string why,
                 const std::vector<platform::ScopedMessageCapture::Kept>& said) {
  const bool named =
      std::any_of(said.begin(), said.end(), [&](const auto& k) { return k.text.find(path) != std::string::npos; });
  if (named) {
    for (const auto& k : said) ShowError(k.text);
    return;
  }
  if (why.empty()) why = "its content is damaged";
  std::string text = platform::FormatPrintf(kDocumentRefused, {path, why});
  std::vector<std::string> told;
  for (const auto& k : said) {
    if (std::find(told.begin(), told.end(), k.text) != told.end()) continue;
    told.push_back(k.text);
    text += "\n" + k.text;
  }
  ShowError(text);
}

// Runs a read of path's stream with the records' OK messages held: shown after a read that
// succeeded, folded into the one named refusal after one that did not.
int ReadTellingRefusal(const std::string& path, NamedDocumentFile& f, const std::function<int(CFile& f)>& read) {
  platform::ScopedMessageCapture capture;
  int result = 0;
  std::string thrown;
  try {
    result = read(f);
  } catch (const std::exception& e) {
    result = 0;
    thrown = e.what();
  }
  if (result != 0) {
    capture.ShowKept();
    return result;
  }
  capture.End();
  std::string why = f.Refusal();
  if (why.empty() && !thrown.empty()) why = "its content is damaged (" + thrown + ")";
  ShowRefusal(path, why, capture.Messages());
  return 0;
}

// The kind test of CheckDocumentHeader without a kind: three letters or digits, then "V".
bool LooksLikeDocumentHeader(std::string_view head) {
  if (head.size() < 4 || head[3] != 'V') return false;
  return std::all_of(head.begin(), head.begin() + 3,
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

std::uint64_t ZipStreamCap(std::uint64_t archiveBytes) {
  const std::uint64_t byRatio =
      archiveBytes > kMaxZipStreamBytes / kMaxZipInflation ? kMaxZipStreamBytes : archiveBytes * kMaxZipInflation;
  return std::min(kMaxZipStreamBytes, std::max(kMinZipStreamCapBytes, byRatio));
}

std::uint32_t DocumentGrowBytes(int elementCount) {
  const std::uint64_t grow = 200ull * static_cast<std::uint64_t>(std::max(elementCount, 0)) + 100000ull;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(grow, 1u << 30));
}

void WriteDocumentHeader(CFile& f, std::string_view kindLetters) {
  char header[kHeaderBytes] = {};
  std::memcpy(header, kindLetters.data(), std::min<std::size_t>(kindLetters.size(), 3));
  std::memcpy(header + 3, kDocumentVersion, 5);
  f.Write(header, kHeaderBytes);
}

bool CheckDocumentHeader(CFile& f, std::string_view kindLetters, std::string& version,
                         const std::string& pathForMessages) {
  char header[kHeaderBytes + 1] = {};
  const std::size_t got = f.Read(header, kHeaderBytes);
  if (got < kHeaderBytes && std::memcmp(header, kindLetters.data(), std::min<std::size_t>(got, 3)) == 0) {
    // The beginning of a file of the kind, cut before its header ends.
    NoteRefusalText(
        f, got == 0 ? std::string("it is empty") : "it ends inside its header (" + std::to_string(got) + " bytes)");
    ShowUnknownFormat();
    return false;
  }
  // The kind is tested on four characters: the three letters and the "V" of the version.
  if (std::memcmp(header, kindLetters.data(), 3) != 0 || header[3] != 'V') {
    NoteRefusalText(f, "it does not begin with the header of a '." + std::string(kindLetters.substr(0, 3)) + "' file");
    ShowUnknownFormat();
    return false;
  }
  version.assign(header + 3, strnlen(header + 3, kHeaderBytes - 3));
  if (VersionIsNewer(version, kDocumentVersion)) {
    NoteRefusalText(f, "it was written by a newer version of the program (format " + version + ")");
    const std::string path = f.GetFilePath().empty() ? pathForMessages : f.GetFilePath();
    ShowError(platform::FormatString(platform::kStrNewerFormatVersion, {path}));
    return false;
  }
  return true;
}

void WriteExtentsRecord(CFile& f, const CRettangolo& r) {
  WriteDouble(f, r.left);
  WriteDouble(f, r.right);
  WriteDouble(f, r.top);
  WriteDouble(f, r.bottom);
}

bool ReadExtentsRecord(CFile& f, CRettangolo& r) {
  CRettangolo read;
  if (!ReadDouble(f, read.left) || !ReadDouble(f, read.right) || !ReadDouble(f, read.top) ||
      !ReadDouble(f, read.bottom))
    return false;
  r = read;
  return true;
}

std::optional<double> ToleranceMagnitude(const CRettangolo& r, double geometricZero) {
  if (!std::isfinite(r.left) || !std::isfinite(r.right) || !std::isfinite(r.top) || !std::isfinite(r.bottom))
    return std::nullopt;
  if (!std::isfinite(geometricZero) || geometricZero <= 0.0) return std::nullopt;
  double m = 1000.0;
  if (r.Width() > geometricZero || r.Height() > geometricZero)
    m = std::max({std::fabs(r.left), std::fabs(r.right), std::fabs(r.top), std::fabs(r.bottom)});
  // A rectangle at the origin with a width still needs a positive factor and a finite base.
  if (!(m > 0.0) || !std::isfinite(m)) return std::nullopt;
  const double base = geometricZero * 0.01 / m;
  if (!(base > 0.0) || !std::isfinite(base)) return std::nullopt;
  return m;
}

double BaseToleranceFor(double magnitude, double geometricZero, double cap) {
  return std::min(geometricZero * 0.01 / magnitude, cap);
}

void WriteViewLimits(CFile& f, const CRettangolo& r, std::int32_t flag) {
  WriteExtentsRecord(f, r);
  WriteInt32(f, flag);
}

bool ReadViewLimits(CFile& f, CRettangolo& r, std::int32_t& flag) {
  CRettangolo read;
  std::int32_t readFlag = 0;
  if (!ReadExtentsRecord(f, read) || !ReadInt32(f, readFlag)) return false;
  r = read;
  flag = readFlag;
  return true;
}

bool IsZipData(std::string_view firstBytes) {
  return firstBytes.size() >= 2 && firstBytes[0] == 'P' && firstBytes[1] == 'K';
}

void ShowFileError(const fs::path& path, const std::string& reason) {
  std::string text = platform::LoadString(kStrImpossibleToOpen) + path.string();
  if (!reason.empty()) text += "\n" + reason;
  ShowError(text);
}

bool SaveDocumentStream(const std::string& path, bool compressed, int elementCount,
                        const std::function<bool(CFile& f, bool plainFile)>& write, platform::IProgress* progress) {
  std::string error;
  bool ok = false;
  try {
    if (compressed) {
      CSnapshotCompresso snapshot;
      CMioMemFile* f = snapshot.Create(DocumentGrowBytes(elementCount));
      if (!f) return false;
      f->m_bDocumento = 1;
      if (!write(*f, false)) {
        ShowFileError(path, kIncompleteStream);
        return false;
      }
      ok = snapshot.WriteZipFile(path, progress, &error);
    } else {
      // The plain form too is built in memory and renamed into place: writing straight into the
      // target would truncate the old file before the new one exists.
      CMioMemFile f(DocumentGrowBytes(elementCount));
      f.m_bDocumento = 1;
      if (!write(f, true)) {
        ShowFileError(path, kIncompleteStream);
        return false;
      }
      const auto result = platform::SafeWriteFile(
          path, std::string_view(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength())));
      ok = result.ok;
      error = result.error;
    }
  } catch (const std::exception& e) {
    ok = false;
    error = e.what();
  }
  if (!ok) ShowFileError(path, error);
  return ok;
}

std::optional<DocumentBytes> ReadDocumentFile(const fs::path& path) {
  std::string reason;
  // The archive itself is bounded too: a compressed stream never exceeds its content by much.
  // Only a regular file is read, so a name that leads to a device or a pipe cannot hang the load.
  auto bytes = platform::ReadRegularFile(path, kMaxZipStreamBytes + kZipArchiveSlackBytes, &reason);
  if (!bytes) {
    ShowFileError(path, reason);
    return std::nullopt;
  }
  if (!IsZipData(*bytes)) return DocumentBytes{std::move(*bytes), false};
  std::string error;
  const platform::ZipHeadCheck head{kHeaderBytes, &LooksLikeDocumentHeader};
  auto entry = platform::UnzipOneEntry(*bytes, platform::kOneEntryName, ZipStreamCap(bytes->size()), &error, head);
  // One level deep: an archive inside the entry is not a drawing of ours.
  if (!entry || IsZipData(*entry)) {
    const std::string why =
        entry ? std::string("its ZIP archive holds another archive instead of a drawing")
              : "its ZIP archive holds no readable drawing" + (error.empty() ? std::string() : " (" + error + ")");
    ShowError(platform::FormatPrintf(kDocumentRefused, {path.string(), why}));
    return std::nullopt;
  }
  return DocumentBytes{std::move(*entry), true};
}

std::optional<std::string> ReadDocumentHead(const fs::path& path, std::size_t count) {
  std::string reason;
  auto head = platform::ReadRegularFileHead(path, count, &reason);
  if (!head) {
    ShowFileError(path, reason);
    return std::nullopt;
  }
  if (!IsZipData(*head)) return head;
  auto whole = ReadDocumentFile(path);
  if (!whole) return std::nullopt;
  whole->bytes.resize(std::min(whole->bytes.size(), count));
  return std::move(whole->bytes);
}

int LoadDocumentFile(const std::string& path, const std::function<int(CFile& f)>& read) {
  auto document = ReadDocumentFile(path);
  if (!document) return 0;
  NamedDocumentFile f(document->bytes, path);
  return ReadTellingRefusal(path, f, read);
}

void NoteRefusal(CFile& f, std::string_view section) {
  const std::uint64_t size = f.GetLength();
  if (f.BytesLeft() == 0) {
    NoteRefusalText(f, "it ends inside its " + std::string(section) + " (" + std::to_string(size) + " bytes)");
  } else {
    NoteRefusalText(f, "its " + std::string(section) + " is damaged (at byte " + std::to_string(f.GetPosition()) +
                           " of " + std::to_string(size) + ")");
  }
}

void NoteRefusalText(CFile& f, std::string why) {
  if (auto* named = dynamic_cast<NamedDocumentFile*>(&f)) named->SetRefusal(std::move(why));
}

int ReadDocumentFileExtents(const std::string& path,
                            bool (*checkHeader)(CFile& f, std::string& version, const std::string& pathForMessages),
                            bool (*readExtents)(CFile& f, CRettangolo& r), CRettangolo& r) {
  if (path.empty()) return 0;
  // Header (9) and extents (32) are all that is read.
  auto head = ReadDocumentHead(path, kHeaderBytes + 32);
  if (!head) return 0;
  NamedDocumentFile f(*head, path);
  std::string version;
  if (!ReadTellingRefusal(path, f, [&](CFile& file) { return checkHeader(file, version, path) ? 1 : 0; })) return 0;
  return readExtents(f, r) ? 1 : 0;
}

std::optional<BackupState::Job> PrepareBackupJob(BackupState& backup, DrawingGuards& guards,
                                                 const std::string& documentPath, std::string_view unnamedName,
                                                 std::string_view suffix, int elementCount,
                                                 const std::function<bool(CFile& f)>& write) {
  if (backup.Changes() == 0 || !backup.TryStart()) {
    backup.SetLastBackupTime(backup.ClockNow());
    return std::nullopt;
  }
  auto names = BackupState::NamesFor(documentPath, unnamedName, suffix);
  // The owning thread must not wait for its own commands: a command under way postpones the
  // backup to the next timer.
  if (!names || !guards.TryBeginExclusive()) {
    backup.Finish();
    return std::nullopt;
  }
  BackupState::Job job;
  job.names = std::move(*names);
  backup.StampChanges(job);
  bool written = true;
  try {
    CMioMemFile f(DocumentGrowBytes(elementCount));
    f.m_bDocumento = 1;
    written = write(f);
    job.bytes.assign(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
  } catch (const std::exception&) {
    written = false;
  }
  guards.EndExclusive();
  if (!written) {
    backup.Finish();
    return std::nullopt;
  }
  return job;
}

std::string SymbolFilePath(const std::string& name, std::string_view extension) {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return {};
  for (const char c : name)
    if (c == '/' || c == '\\' || c == '\0' || c == ':') return {};
  const fs::path folder = platform::DataFolderPath() / "Symbols";
  const fs::path file = folder / (name + std::string(extension));
  // The name is one plain component, so the file's folder is the Symbols folder itself.
  if (file.parent_path() != folder) return {};
  return file.string();
}

NestingLists::Enter NestingLists::Begin(const std::string& path) {
  bool showCircular = false;
  Enter result = Enter::kEntered;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loading_.insert(path).second) {
      showCircular = reported_.insert(path).second;
      result = Enter::kCircular;
    } else if (loading_.size() > kMaxNestedLoads) {
      loading_.erase(path);
      result = Enter::kTooDeep;
    } else if (reported_.count(path)) {
      loading_.erase(path);
      result = Enter::kReported;
    }
  }
  if (showCircular)
    platform::ShowMessage(platform::FormatString(kStrCircularReference, {path}), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Information);
  return result;
}

void NestingLists::Leave(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  loading_.erase(path);
}

void NestingLists::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  loading_.clear();
  reported_.clear();
}

std::size_t NestingLists::LoadingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loading_.size();
}

int LoadNested(NestingLists& lists, const std::string& path, bool clearNesting, const std::function<int()>& load) {
  if (clearNesting) lists.Clear();
  if (lists.Begin(path) != NestingLists::Enter::kEntered) return 0;
  const int result = load();
  lists.Leave(path);
  return result;
}

}  // namespace docio
