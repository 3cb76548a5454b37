// ZipWriter: an archive built in memory with minizip's zip writer over our memory callbacks.
// Entries carry Unix permissions and the UTF-8 flag when a name is not plain ASCII.
#include <minizip/zip.h>
#include <cstring>

#include "platform/files/SafeFile.h"
#include "platform/zip/Zip.h"
#include "platform/zip/ZipDetail.h"

namespace platform {
namespace {

// "Version made by": Unix (3) so unzip honours the permissions below, spec version 2.0.
constexpr uLong kVersionMadeBy = (3u << 8) | 20u;
constexpr uLong kUtf8NameFlag = 1u << 11;
// The Unix mode sits in the upper 16 bits of the external attributes, so octal 0100644 (0x81A4)
// becomes 0x81A40000.
constexpr uLong kFileAttributes = 0100644u << 16;             // regular file, rw-r--r--
constexpr uLong kFolderAttributes = (040755u << 16) | 0x10u;  // directory, rwxr-xr-x; MS-DOS dir bit
constexpr std::uint64_t kZip64Limit = 0xFFFFFFFFu;            // bytes

ZipStatus Failed(std::string text) { return ZipStatus{false, std::move(text)}; }
ZipStatus Done() { return ZipStatus{true, {}}; }

// Returns the reason a name cannot be stored, or an empty string when it can. A NUL must be
// refused because the name reaches minizip as a C string and would be cut there; the length limit
// is that of the 16-bit name length field in a ZIP header.
std::string NameProblem(std::string_view name) {
  if (name.empty()) return "an entry name is empty";
  if (name.find('\0') != std::string_view::npos) return "an entry name contains a NUL character";
  if (name.size() > 0xFFFF) return "an entry name is longer than 65535 bytes";
  return {};
}

bool IsAscii(std::string_view s) {
  // The bytes must be read as unsigned: where char is signed, 0xC3 would be negative and pass as
  // ASCII.
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// ZIP dates are local MS-DOS dates: 1980 to 2107, two-second resolution.
zip_fileinfo FileInfo(std::optional<std::time_t> modified, uLong attributes) {
  std::time_t t = modified ? *modified : std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Years outside the DOS range are clamped to its first or last moment: tm_year 70 becomes
  // 1980-01-01 00:00:00, and 208 becomes 2107-12-31 23:59:58, the last two-second step.
  if (local.tm_year < 80 || local.tm_year > 207) {
    const bool early = local.tm_year < 80;
    local = std::tm{};
    local.tm_year = early ? 80 : 207;
    local.tm_mon = early ? 0 : 11;
    local.tm_mday = early ? 1 : 31;
    local.tm_hour = early ? 0 : 23;
    local.tm_min = early ? 0 : 59;
    local.tm_sec = early ? 0 : 58;
  }
  zip_fileinfo zi{};
  zi.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  zi.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  zi.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  zi.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  zi.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  // The year is passed in full, but the month above stays zero-based, as tmz_date expects.
  zi.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  zi.dosDate = 0;  // use tmz_date
  zi.external_fa = attributes;
  return zi;
}

}  // namespace

struct ZipWriter::Impl {
  std::string bytes;
  zipdetail::MemoryFile memory;
  zipFile zip = nullptr;
  bool entryOpen = false;
  // Once set it is never cleared, and Usable then refuses every further operation.
  std::string spoiled;  // why the writer can no longer be trusted; empty while it is good

  ZipStatus Usable() const {
    if (!spoiled.empty()) return Failed(spoiled);
    if (!zip) return Failed("The archive is already finished.");
    return Done();
  }
  // The first reason is kept, so later calls go on reporting the original failure and not its
  // consequences.
  ZipStatus Spoil(std::string why) {
    if (spoiled.empty()) spoiled = std::move(why);
    return Failed(spoiled);
  }
  // Shared by files and folders. A bad name or an entry still open is refused without spoiling the
  // writer, so the caller can carry on; an error from minizip spoils it, as the archive may
  // already hold part of a header.
  ZipStatus Open(std::string_view name, const zip_fileinfo& info, bool folder, bool zip64) {
    if (ZipStatus ok = Usable(); !ok) return ok;
    if (entryOpen) return Failed("Cannot add an entry while another one is being written.");
    if (std::string why = NameProblem(name); !why.empty())
      return Failed("Cannot add an entry to the archive: " + why + ".");
    const std::string cname(name);
    const uLong flags = IsAscii(name) ? 0 : kUtf8NameFlag;
    const int method = folder ? 0 : Z_DEFLATED;
    const int level = folder ? 0 : Z_DEFAULT_COMPRESSION;
    // Negative window bits ask for raw deflate without a zlib header, as ZIP entries require. The
    // zip64 choice has to be made here, because the local header is written before the data.
    int err = zipOpenNewFileInZip4_64(zip, cname.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, flags,
                                      zip64 ? 1 : 0);
    if (err != ZIP_OK)
      return Spoil("Cannot add the entry '" + cname + "' to the archive (zip error " + std::to_string(err) + ").");
    entryOpen = true;
    return Done();
  }
};

ZipWriter::ZipWriter() : impl_(std::make_unique<Impl>()) {
  // The callbacks append to bytes through this pointer, so both members must stay in place until
  // zipClose; living in the heap-allocated Impl ensures that.
  impl_->memory.out = &impl_->bytes;
  zlib_filefunc64_def functions = zipdetail::MemoryFileFunctions(&impl_->memory);
  impl_->zip = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &functions);
  if (!impl_->zip) impl_->spoiled = "Cannot start an archive in memory.";
}

ZipWriter::~ZipWriter() {
  // Reached with an open handle when Finish was not called or stopped early. Closing still writes
  // through the callbacks, which works because the members of Impl are destroyed only after this
  // body.
  if (impl_->zip) zipClose(impl_->zip, nullptr);
}

ZipStatus ZipWriter::BeginEntry(std::string_view name, std::uint64_t expectedSize,
                                std::optional<std::time_t> modified) {
  // The expected size only selects the zip64 layout and is not compared with what Write receives:
  // 4294967295 bytes or more turn it on.
  return impl_->Open(name, FileInfo(modified, kFileAttributes), false, expectedSize >= kZip64Limit);
}

ZipStatus ZipWriter::Write(std::string_view chunk) {
  if (ZipStatus ok = impl_->Usable(); !ok) return ok;
  if (!impl_->entryOpen) return Failed("No archive entry is open for writing.");
  // minizip takes an unsigned length: feed very large buffers in pieces.
  constexpr std::size_t kPiece = std::size_t{1} << 30;
  // A chunk of 2.5 GiB goes in as 1, 1 and 0.5 GiB; an empty one succeeds without a call.
  while (!chunk.empty()) {
    const std::size_t n = std::min(chunk.size(), kPiece);
    int err = zipWriteInFileInZip(impl_->zip, chunk.data(), static_cast<unsigned>(n));
    // The callbacks' own failure flag is tested too, so a failed memory write stops the loop even
    // if minizip reports ZIP_OK.
    if (err != ZIP_OK || impl_->memory.failed)
      return impl_->Spoil("Cannot compress into the archive (out of memory or zip error " + std::to_string(err) + ").");
    chunk.remove_prefix(n);
  }
  return Done();
}

ZipStatus ZipWriter::EndEntry() {
  if (ZipStatus ok = impl_->Usable(); !ok) return ok;
  if (!impl_->entryOpen) return Failed("No archive entry is open.");
  impl_->entryOpen = false;
  int err = zipCloseFileInZip(impl_->zip);
  if (err != ZIP_OK || impl_->memory.failed)
    return impl_->Spoil("Cannot finish an archive entry (zip error " + std::to_string(err) + ").");
  return Done();
}

ZipStatus ZipWriter::Add(std::string_view name, std::string_view bytes, IProgress* progress,
                         std::optional<std::time_t> modified) {
  zipdetail::ProgressMeter meter(progress, bytes.size());
  if (ZipStatus ok = BeginEntry(name, bytes.size(), modified); !ok) return ok;
  // Cancelling spoils the whole archive, since the entry is already begun and cannot be taken back
  // out.
  if (!meter.Start()) return impl_->Spoil("Cancelled.");
  const std::size_t chunk = meter.ChunkLimit();
  // With 10 bytes and a limit of 4 the pieces are 4, 4 and 2, as substr shortens the last. Empty
  // input skips the loop and leaves a valid empty entry.
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    std::string_view piece = bytes.substr(at, chunk);
    if (ZipStatus ok = Write(piece); !ok) return ok;
    if (!meter.Advance(piece.size())) return impl_->Spoil("Cancelled.");
  }
  return EndEntry();
}

ZipStatus ZipWriter::AddFolder(std::string_view name, std::optional<std::time_t> modified) {
  std::string folder(name);
  // The trailing slash is what marks a folder in a ZIP: "docs" becomes "docs/". An empty name and
  // "/" both end up as "/" and are refused below.
  if (folder.empty() || folder.back() != '/') folder += '/';
  if (folder == "/") return Failed("Cannot add an entry to the archive: an entry name is empty.");
  if (ZipStatus ok = impl_->Open(folder, FileInfo(modified, kFolderAttributes), true, false); !ok) return ok;
  return EndEntry();
}

std::optional<std::string> ZipWriter::Finish(std::string* error) {
  ZipStatus status = impl_->Usable();
  if (status && impl_->entryOpen) status = EndEntry();
  if (status) {
    int err = zipClose(impl_->zip, nullptr);
    // zipClose frees the handle even when it fails, so it is cleared before the error check to
    // keep the destructor from closing it again.
    impl_->zip = nullptr;
    if (err != ZIP_OK || impl_->memory.failed)
      status = impl_->Spoil("Cannot finish the archive (out of memory or zip error " + std::to_string(err) + ").");
  }
  if (!status) {
    if (error) *error = status.error;
    return std::nullopt;
  }
  if (error) error->clear();
  impl_->spoiled = "The archive is already finished.";
  // The buffer is moved out, so an archive can be taken only once.
  return std::move(impl_->bytes);
}

ZipStatus ZipWriter::FinishToFile(const std::filesystem::path& path) {
  std::string error;
  // This uses up the writer whatever happens to the file: after a failed write the bytes are gone
  // and the archive must be built again.
  std::optional<std::string> bytes = Finish(&error);
  if (!bytes) return Failed(error);
  WriteResult written = SafeWriteFile(path, *bytes);
  return ZipStatus{written.ok, written.error};
}

}  // namespace platform
