// The program's clipboard file (see ClipboardFile.h).
#include "commands/clipboard/ClipboardFile.h"

#include <cmath>
#include <cstring>
#include <exception>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/files/Folders.h"
#include "platform/files/RegularFile.h"

namespace commands::clipboard {
namespace fs = std::filesystem;
namespace {

// Stores copied elements in one file and reads them back, checking each part before accepting it.
// The file holds the length of its own path, the container's stream, the base point's x and y, and
// the source flag. Writer and reader must keep the same order and field sizes, because nothing in
// the file marks where the tail starts. A refused read empties the target container and gives a
// reason.
constexpr const char* kFileName = "QZB7W";
// The smallest stream a container writes: the 9 bytes of its magic alone.
constexpr std::size_t kSmallestStream = 9;

template <typename T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

template <typename T>
T Take(std::string_view bytes, std::size_t at) {
  // Copied with memcpy because a field may start at an unaligned offset; the caller must have
  // checked that the bytes are there.
  T value{};
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

ReadOutcome Refused(const std::string& pathName, const std::string& why) {
  ReadOutcome outcome;
  outcome.status = ReadStatus::kRefused;
  outcome.reason = "The clipboard file '" + pathName + "' " + why;
  return outcome;
}

void MakePrivateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Set on every write, so a folder that already existed also ends up open to its owner alone.
  // Errors in ec are not reported, and the write goes on.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

}  // namespace

// One instance for the whole process, created at the first call; callers change it through the
// reference.
BasePoint& SharedBasePoint() {
  static BasePoint base;
  return base;
}

fs::path ClipboardFilePath() { return platform::SharedAppDataFolder() / kFileName; }

platform::WriteResult WriteClipboardFile(const fs::path& path, CVessaCurves& source, const BasePoint& base,
                                         int sourceFlag) {
  MakePrivateFolder(path.parent_path());
  return platform::SafeWriteFile(path, [&](std::string& out) {
    CMioMemFile stream;
    stream.m_bDocumento = 1;
    if (source.WriteFile(stream, true) != 1) return false;
    Put<std::int32_t>(out, static_cast<std::int32_t>(path.string().size()));
    out.append(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.GetLength()));
    Put<double>(out, base.x);
    Put<double>(out, base.y);
    Put<std::int32_t>(out, sourceFlag);
    return true;
  });
}

ReadOutcome ReadClipboardBytes(std::string_view bytes, std::size_t pathLength, const std::string& pathName,
                               CVessaCurves& into) {
  into.RemoveAll();
  // Must come before streamBytes is computed: that subtraction is unsigned and would wrap to a
  // huge size for a shorter file.
  if (bytes.size() < kPathLengthBytes + kSmallestStream + kTailBytes) {
    return Refused(pathName, "is too short to hold copied elements");
  }
  const std::int32_t lengthField = Take<std::int32_t>(bytes, 0);
  if (lengthField < 0 || static_cast<std::size_t>(lengthField) != pathLength) {
    return Refused(pathName, "was written for another path");
  }
  const std::size_t streamBytes = bytes.size() - kPathLengthBytes - kTailBytes;
  // A copy of its own, because CMioMemFile is given a writable pointer; it must outlive file.
  std::string stream(bytes.substr(kPathLengthBytes, streamBytes));
  CMioMemFile file(reinterpret_cast<std::uint8_t*>(stream.data()), stream.size(), 0);
  file.m_bDocumento = 1;
  bool read = false;
  try {
    read = into.ReadFile(file, nullptr, true, false, false) == 1;
  } catch (const std::exception&) {
    read = false;
  }
  // The container must use up the stream exactly; bytes left over mean that the contents do not
  // match. A failed read may already have added elements, hence the RemoveAll.
  if (!read || file.GetPosition() != stream.size()) {
    into.RemoveAll();
    return Refused(pathName, "holds no readable elements: it is damaged or was not written by this program");
  }
  const std::size_t tail = kPathLengthBytes + streamBytes;
  ReadOutcome outcome;
  // After a 100-byte stream, x is at offset 104, y at 112 and the flag at 120.
  outcome.base.x = Take<double>(bytes, tail);
  outcome.base.y = Take<double>(bytes, tail + 8);
  outcome.sourceFlag = Take<std::int32_t>(bytes, tail + 16);
  // An infinite or NaN offset would spread to every coordinate when PlaceCopies shifts the copies.
  if (!std::isfinite(outcome.base.x) || !std::isfinite(outcome.base.y) ||
      (outcome.sourceFlag != kWrittenByCad && outcome.sourceFlag != kWrittenByCam)) {
    into.RemoveAll();
    return Refused(pathName, "ends with a base point or a source that is not valid");
  }
  outcome.status = ReadStatus::kRead;
  return outcome;
}

ReadOutcome ReadClipboardFile(const fs::path& path, CVessaCurves& into) {
  into.RemoveAll();
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  // A missing file is no refusal: the default outcome carries no reason to show.
  if (ec || status.type() == fs::file_type::not_found) return ReadOutcome{};
  // symlink_status does not follow links, so a symbolic link is refused here even when it points
  // to a regular file.
  if (status.type() != fs::file_type::regular) return Refused(path.string(), "is not a regular file");
  std::string error;
  const auto bytes = platform::ReadRegularFile(path, platform::kMaxReadFileBytes, &error);
  if (!bytes) return Refused(path.string(), "cannot be read: " + error);
  return ReadClipboardBytes(*bytes, path.string().size(), path.string(), into);
}

}  // namespace commands::clipboard
