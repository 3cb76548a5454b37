// ZipReader: minizip's unzip over memory or a file. Every number the archive states is a claim:
// sizes are checked against a cap before anything is allocated, and the data read is checked
// against the declared size and CRC (minizip skips its CRC check when the data ends early).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

#include <minizip/unzip.h>
#include <zlib.h>

#include "platform/zip/Zip.h"
#include "platform/zip/ZipDetail.h"

namespace platform {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;  // bytes handed to a sink at once
constexpr uLong kEncryptedFlag = 1u;

ZipStatus Failed(std::string text) { return ZipStatus{false, std::move(text)}; }

std::string Sentence(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// The end-of-central-directory record: 22 bytes and a comment of up to 65535 bytes.
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kMaxEndSearch = kEndRecordSize + 0xFFFF;

struct EndRecord {
  bool empty = false;  // declares no entries at all
};

std::uint32_t Le(const char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

// minizip reads a record cut short as zeros, and cannot open an archive whose end record sits at
// offset 0 (an archive without entries). So the end record is found here first: it must be whole
// and its comment must end exactly where the archive ends, which refuses every truncation.
// `tail` holds the last bytes of an archive of `size` bytes.
std::optional<EndRecord> FindEndRecord(std::string_view tail) {
  if (tail.size() < kEndRecordSize) return std::nullopt;
  for (std::size_t p = tail.size() - kEndRecordSize + 1; p-- > 0;) {
    const char* r = tail.data() + p;
    if (std::memcmp(r, "PK\x05\x06", 4) != 0) continue;
    if (p + kEndRecordSize + Le(r + 20, 2) != tail.size()) continue;
    EndRecord end;
    end.empty = Le(r + 8, 2) == 0 && Le(r + 10, 2) == 0 && Le(r + 12, 4) == 0;
    return end;
  }
  return std::nullopt;
}

}  // namespace

struct ZipReader::Impl {
  zipdetail::MemoryFile memory;
  unzFile unz = nullptr;
  std::vector<ZipEntryInfo> entries;
  std::vector<unz64_file_pos> positions;
  std::string label = "the archive";
  bool emptyArchive = false;  // a valid archive without entries, which minizip cannot open

  std::string Damaged(const std::string& detail) const {
    return Sentence(label) + " is damaged or is not a ZIP archive (" + detail + ").";
  }

  ZipStatus List() {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(unz, &global) != UNZ_OK) return Failed(Damaged("no table of contents"));
    if (global.number_entry == 0) return ZipStatus{true, {}};
    std::vector<char> name(0xFFFF + 2);
    int err = unzGoToFirstFile(unz);
    while (err == UNZ_OK) {
      unz_file_info64 info{};
      if (unzGetCurrentFileInfo64(unz, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
          UNZ_OK)
        return Failed(Damaged("unreadable table of contents"));
      unz64_file_pos pos{};
      if (unzGetFilePos64(unz, &pos) != UNZ_OK) return Failed(Damaged("unreadable table of contents"));
      ZipEntryInfo e;
      // The name may hold a NUL byte: take its declared length, never strlen.
      e.name.assign(name.data(), std::min<std::size_t>(info.size_filename, name.size() - 1));
      e.size = info.uncompressed_size;
      e.compressedSize = info.compressed_size;
      e.crc = static_cast<std::uint32_t>(info.crc);
      e.method = static_cast<int>(info.compression_method);
      e.isFolder = !e.name.empty() && (e.name.back() == '/' || e.name.back() == '\\');
      e.encrypted = (info.flag & kEncryptedFlag) != 0;
      entries.push_back(std::move(e));
      positions.push_back(pos);
      err = unzGoToNextFile(unz);
    }
    if (err != UNZ_END_OF_LIST_OF_FILE) return Failed(Damaged("damaged table of contents"));
    return ZipStatus{true, {}};
  }

  // Opens with minizip unless the end record (checked first) shows an archive without entries.
  ZipStatus Open(std::string_view tail, const std::function<unzFile()>& open) {
    std::optional<EndRecord> end = FindEndRecord(tail);
    if (!end) return Failed(Damaged("its closing record is missing or cut short"));
    if (end->empty) {
      emptyArchive = true;
      return ZipStatus{true, {}};
    }
    unz = open();
    if (!unz) return Failed(Damaged("unreadable table of contents"));
    ZipStatus listed = List();
    if (!listed) {
      unzClose(unz);
      unz = nullptr;
      entries.clear();
      positions.clear();
    }
    return listed;
  }
};

ZipReader::ZipReader() : impl_(std::make_unique<Impl>()) {}

ZipReader::~ZipReader() { Close(); }

void ZipReader::Close() {
  if (impl_->unz) unzClose(impl_->unz);
  impl_->unz = nullptr;
  impl_->emptyArchive = false;
  impl_->entries.clear();
  impl_->positions.clear();
}

bool ZipReader::IsOpen() const { return impl_->unz != nullptr || impl_->emptyArchive; }

const std::vector<ZipEntryInfo>& ZipReader::Entries() const { return impl_->entries; }

const std::string& ZipReader::Label() const { return impl_->label; }

ZipStatus ZipReader::OpenBytes(std::string_view archive) {
  Close();
  impl_->label = "the archive";
  impl_->memory = zipdetail::MemoryFile{};
  impl_->memory.readData = archive.data();
  impl_->memory.readSize = archive.size();
  return impl_->Open(archive.substr(archive.size() - std::min(archive.size(), kMaxEndSearch)), [&] {
    zlib_filefunc64_def functions = zipdetail::MemoryFileFunctions(&impl_->memory);
    return unzOpen2_64("memory", &functions);
  });
}

ZipStatus ZipReader::OpenFile(const std::filesystem::path& path) {
  Close();
  impl_->label = "the archive '" + path.string() + "'";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Failed(Sentence(impl_->label) + " does not exist.");
  if (!std::filesystem::is_regular_file(path, ec)) return Failed(Sentence(impl_->label) + " is not a file.");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Failed("Cannot open " + impl_->label + ": " + std::generic_category().message(errno) + ".");
  std::string tail(kMaxEndSearch, '\0');
  const bool sized = ::fseeko(file, 0, SEEK_END) == 0;
  const off_t size = sized ? ::ftello(file) : -1;
  const off_t from = size > static_cast<off_t>(kMaxEndSearch) ? size - static_cast<off_t>(kMaxEndSearch) : 0;
  if (size >= 0 && ::fseeko(file, from, SEEK_SET) == 0)
    tail.resize(std::fread(tail.data(), 1, tail.size(), file));
  else
    tail.clear();
  const bool readFailed = size < 0 || std::ferror(file) || static_cast<off_t>(tail.size()) != size - from;
  std::fclose(file);
  if (readFailed) return Failed("Cannot read " + impl_->label + ".");
  return impl_->Open(tail, [&] { return unzOpen64(path.c_str()); });
}

ZipStatus ZipReader::ReadTo(std::size_t index, const std::function<bool(std::string_view chunk)>& sink,
                            std::uint64_t sizeCap) {
  if (!IsOpen()) return Failed("No archive is open.");
  if (index >= impl_->entries.size()) return Failed(Sentence(impl_->label) + " has no such entry.");
  const ZipEntryInfo& e = impl_->entries[index];
  const std::string what = "the entry '" + e.name + "' of " + impl_->label;
  if (e.encrypted) return Failed(Sentence(what) + " is encrypted; encrypted archives are not supported.");
  if (e.method != 0 && e.method != Z_DEFLATED)
    return Failed(Sentence(what) + " uses compression method " + std::to_string(e.method) +
                  "; only stored and deflated entries are supported.");
  if (e.size > sizeCap)
    return Failed(Sentence(what) + " declares " + std::to_string(e.size) + " bytes, more than the limit of " +
                  std::to_string(sizeCap) + ".");
  if (unzGoToFilePos64(impl_->unz, &impl_->positions[index]) != UNZ_OK || unzOpenCurrentFile(impl_->unz) != UNZ_OK)
    return Failed(Sentence(what) + " is damaged (its header cannot be read).");

  std::vector<char> buffer(kReadChunk);
  std::uint64_t got = 0;
  uLong crc = crc32(0L, Z_NULL, 0);
  std::string problem;
  for (;;) {
    int n = unzReadCurrentFile(impl_->unz, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n < 0) {
      problem = Sentence(what) + " is damaged (error " + std::to_string(n) + " while unpacking).";
      break;
    }
    if (n == 0) break;
    // minizip stops at the declared size; checked again so no sink ever sees more than that.
    if (static_cast<std::uint64_t>(n) > e.size - got) {
      problem = Sentence(what) + " holds more data than it declares.";
      break;
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
    got += static_cast<std::uint64_t>(n);
    if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
      problem = "Reading " + what + " was stopped.";
      break;
    }
  }
  const int closed = unzCloseCurrentFile(impl_->unz);
  if (!problem.empty()) return Failed(problem);
  if (got != e.size)
    return Failed(Sentence(what) + " is damaged or truncated (" + std::to_string(got) + " of " +
                  std::to_string(e.size) + " bytes).");
  if (crc != e.crc || closed == UNZ_CRCERROR) return Failed(Sentence(what) + " is damaged (checksum mismatch).");
  if (closed != UNZ_OK) return Failed(Sentence(what) + " is damaged.");
  return ZipStatus{true, {}};
}

std::optional<std::string> ZipReader::Read(std::size_t index, std::uint64_t sizeCap, std::string* error,
                                           const ZipHeadCheck& head) {
  auto fail = [&](std::string text) -> std::optional<std::string> {
    if (error) *error = std::move(text);
    return std::nullopt;
  };
  if (!IsOpen()) return fail("No archive is open.");
  if (index >= impl_->entries.size()) return fail(Sentence(impl_->label) + " has no such entry.");
  std::string out;
  const std::uint64_t declared = impl_->entries[index].size;
  // The buffer grows with the data actually unpacked, never past the declared size (ReadTo hands
  // over no more than that): a forged size costs nothing until the bytes are really there.
  // Geometric growth: each byte is copied a bounded number of times however long the entry is.
  bool outOfMemory = false;
  bool headSeen = !head.accept, headRefused = false;
  auto headAccepted = [&] {
    headSeen = true;
    headRefused = !head.accept(std::string_view(out).substr(0, head.bytes));
    return !headRefused;
  };
  auto append = [&](std::string_view chunk) {
    try {
      const std::size_t needed = out.size() + chunk.size();
      if (needed > out.capacity())
        out.reserve(static_cast<std::size_t>(
            std::min<std::uint64_t>(declared, std::max<std::uint64_t>(needed, 2 * out.capacity()))));
      out.append(chunk);
    } catch (const std::exception&) {
      outOfMemory = true;
      return false;
    }
    return headSeen || out.size() < head.bytes || headAccepted();
  };
  ZipStatus status = ReadTo(index, append, sizeCap);
  if (outOfMemory) return fail("Not enough memory to unpack " + std::to_string(declared) + " bytes.");
  if (status && !headSeen) headAccepted();  // an entry shorter than the head
  if (headRefused)
    return fail(Sentence("the entry '" + impl_->entries[index].name + "' of " + impl_->label) +
                " does not begin as expected.");
  if (!status) return fail(status.error);
  if (error) error->clear();
  return out;
}

}  // namespace platform
