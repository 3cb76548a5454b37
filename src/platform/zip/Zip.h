// ZIP archives over zlib and minizip, on disk and in memory: the one-entry archives ("a.dat") of
// compressed drawings and undo snapshots, and whole project folders (".hvmp").
// Failures come back as values with a sentence for the user; no exception escapes for a bad archive.
#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages/Progress.h"

namespace platform {

// The name of the one entry of a compressed drawing or undo snapshot.
inline constexpr std::string_view kOneEntryName = "a.dat";

// A caller that passes an IProgress hears from a compression (or an unpacking) only when it
// handles more than this many bytes, about every 1/kZipProgressSteps of the data.
inline constexpr std::uint64_t kZipProgressThreshold = 200000;
inline constexpr int kZipProgressSteps = 30;

// UnzipToFolder refuses archives that declare more content than this (4 GiB) unless told otherwise.
inline constexpr std::uint64_t kDefaultUnzipFolderCap = std::uint64_t{4} << 30;

struct ZipStatus {
  bool ok = false;
  std::string error;  // why it failed, for the user; empty on success
  explicit operator bool() const { return ok; }
};

// One entry as the archive's central directory describes it. Sizes and CRC are the archive's
// claims: readers check them against the data and never allocate by them beyond a caller's cap.
struct ZipEntryInfo {
  std::string name;                  // as stored: folders separated by '/', a folder entry ends with '/'
  std::uint64_t size = 0;            // uncompressed bytes, declared
  std::uint64_t compressedSize = 0;  // declared
  std::uint32_t crc = 0;             // declared CRC-32 of the uncompressed bytes
  int method = 0;                    // 0 stored, 8 deflate; others are refused when read
  bool isFolder = false;
  bool encrypted = false;  // refused when read: the program never writes passwords
};

// Sees the first `bytes` bytes of an entry (the whole entry when it is shorter) as soon as they
// are unpacked; `accept` returning false refuses the entry there, before the rest is inflated.
struct ZipHeadCheck {
  std::size_t bytes = 0;
  std::function<bool(std::string_view head)> accept;
};

// ---------------------------------------------------------------------------------------------
// The program's two uses.

// An archive with one deflated entry. Fails only for an unusable name (empty, NUL, longer than
// 65535 bytes), when memory runs out, or when the progress object asks to stop ("Cancelled.").
// Safe to call from a worker thread: the ZIP layer keeps no shared state.
std::optional<std::string> ZipOneEntry(std::string_view name, std::string_view bytes, IProgress* progress = nullptr,
                                       std::string* error = nullptr);

// The content of the single entry of `archive`. Refuses an archive that is damaged, has no entry
// or more than one, names its entry otherwise than `expectedName`, is encrypted, declares more
// than `sizeCap` bytes, or whose data does not match its declared size and CRC, and one whose
// first bytes `head` refuses. Memory grows with the data unpacked, never past the declared size
// (nor the cap).
std::optional<std::string> UnzipOneEntry(std::string_view archive, std::string_view expectedName, std::uint64_t sizeCap,
                                         std::string* error = nullptr, const ZipHeadCheck& head = {});

// The same on disk. The file is written through SafeWriteFile: a failure leaves an old file whole.
ZipStatus ZipOneEntryToFile(const std::filesystem::path& archivePath, std::string_view name, std::string_view bytes,
                            IProgress* progress = nullptr);
std::optional<std::string> UnzipOneEntryFromFile(const std::filesystem::path& archivePath,
                                                 std::string_view expectedName, std::uint64_t sizeCap,
                                                 std::string* error = nullptr);

// Stores every regular file under `folder` with its relative name ('/' separated, UTF-8 bytes as
// the file system gives them) and an entry for every empty sub-folder, in name order. Symbolic
// links and special files are skipped; so is the archive itself when it lies inside the folder.
// `include`, when given, sees each relative name (folders end with '/') and drops what it
// refuses (a refused folder drops its whole subtree): the project export leaves out its caches.
// The archive is built in memory and written with SafeWriteFile, so a failure or a stop asked
// through `progress` leaves an old archive whole.
ZipStatus ZipFolder(const std::filesystem::path& folder, const std::filesystem::path& archivePath,
                    IProgress* progress = nullptr,
                    const std::function<bool(std::string_view relativeName)>& include = {});

class ZipReader;

// Unpacks every entry under `targetFolder` (created when missing). All or nothing for anything
// the archive can get wrong: before a byte is written every name is checked (SafeEntryPath), as
// are duplicates, a file where another entry needs a folder, a symbolic link or a file standing in
// the way inside the target folder, and the total declared size against `totalCap`; one bad entry
// refuses the whole archive. The entries are then unpacked into a hidden staging folder inside the
// target and checked (size, CRC); only when all of them are good are they moved into place, so a
// damaged or truncated archive leaves the target folder as it was. Existing files of the same
// names are replaced. Only an I/O failure during the final moves can leave part of the content.
ZipStatus UnzipToFolder(const std::filesystem::path& archivePath, const std::filesystem::path& targetFolder,
                        IProgress* progress = nullptr, std::uint64_t totalCap = kDefaultUnzipFolderCap);
// `include`, when given, picks the entries by their stored names; the others are not unpacked
// (nor checked against the target).
ZipStatus UnzipToFolder(ZipReader& archive, const std::filesystem::path& targetFolder, IProgress* progress = nullptr,
                        std::uint64_t totalCap = kDefaultUnzipFolderCap,
                        const std::function<bool(std::string_view name)>& include = {});

// The relative path an entry name may be unpacked to, or nullopt with the reason in *why.
// '\' is read as '/' (Windows writers use it); "." and empty parts are dropped. Refused: an empty
// name or one that names nothing but the folder itself, a NUL character, a rooted name ("/abs",
// "\abs"), a drive letter ("C:x", "C:/x"), any ".." part (even one that stays inside: no
// writer of ours makes one) and a part longer than 255 bytes.
std::optional<std::string> SafeEntryPath(std::string_view name, std::string* why = nullptr);

// ---------------------------------------------------------------------------------------------
// The general tools under those helpers.

// Builds an archive in memory. File entries are deflated; names are stored as given (use '/').
class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Adds a file entry. With a progress object and more than kZipProgressThreshold bytes, the data
  // is deflated in kZipProgressSteps chunks with a Step after each; Step returning false stops
  // the work and spoils the writer (every later call fails).
  ZipStatus Add(std::string_view name, std::string_view bytes, IProgress* progress = nullptr,
                std::optional<std::time_t> modified = std::nullopt);

  // Adds a folder entry; a '/' is appended when missing.
  ZipStatus AddFolder(std::string_view name, std::optional<std::time_t> modified = std::nullopt);

  // Streams a file entry: BeginEntry, any number of Write, EndEntry. `expectedSize` only decides
  // whether the entry needs the ZIP64 form (4 GiB or more). `modified` defaults to now.
  ZipStatus BeginEntry(std::string_view name, std::uint64_t expectedSize = 0,
                       std::optional<std::time_t> modified = std::nullopt);
  ZipStatus Write(std::string_view chunk);
  ZipStatus EndEntry();

  // Closes the archive and hands over its bytes; the writer is spent afterwards.
  std::optional<std::string> Finish(std::string* error = nullptr);
  // Finish, then SafeWriteFile to `path`.
  ZipStatus FinishToFile(const std::filesystem::path& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Reads an archive from memory or from a file. Entries are listed once at opening; reading an
// entry checks its size and CRC.
class ZipReader {
 public:
  ZipReader();
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // `archive` is read in place: it must outlive the reader (or the next Open).
  ZipStatus OpenBytes(std::string_view archive);
  ZipStatus OpenFile(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const;

  // Empty when no archive is open.
  const std::vector<ZipEntryInfo>& Entries() const;

  // Entry `index` whole; refused when it declares more than `sizeCap` bytes or when `head`
  // refuses its first bytes. The buffer grows with the bytes unpacked, so a forged declared size
  // reserves nothing.
  std::optional<std::string> Read(std::size_t index, std::uint64_t sizeCap, std::string* error = nullptr,
                                  const ZipHeadCheck& head = {});
  // Entry `index` in chunks handed to `sink` (64 KiB at most); `sink` returning false stops the
  // read, which then fails. The status fails as well when the data does not match the declared
  // size or CRC, so a sink must not treat what it got as good before the status says so.
  ZipStatus ReadTo(std::size_t index, const std::function<bool(std::string_view chunk)>& sink, std::uint64_t sizeCap);

  // How the archive is named in messages ("the archive 'x.hvmp'").
  const std::string& Label() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
