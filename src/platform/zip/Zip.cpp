// The one-entry archives of the program: the "a.dat" entry of a compressed drawing or undo
// snapshot, in memory or on disk, refused unless it is exactly the one expected entry.
#include "platform/zip/Zip.h"

#include <cctype>

namespace platform {
namespace {

// Packs bytes into an archive of one named entry and reads such an archive back, in memory or on
// disk. The packing functions add the entry to a ZipWriter and then finish it to bytes or to a
// file. The unpacking functions open a ZipReader and leave the rest to ReadOnlyEntry, which checks
// the entry count and then the name before it reads content. The first failure ends the work, and
// its text goes to the caller's error string or into the returned ZipStatus.
std::optional<std::string> ReadOnlyEntry(ZipReader& reader, std::string_view expectedName, std::uint64_t sizeCap,
                                         std::string* error, const ZipHeadCheck& head = {}) {
  auto fail = [&](std::string text) -> std::optional<std::string> {
    if (error) *error = std::move(text);
    return std::nullopt;
  };
  std::string label = reader.Label();  // "the archive ...", here opening a sentence
  // Works on a copy, so the reader's own label keeps its small letter. toupper is undefined for
  // negative values, hence the unsigned cast.
  if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  const auto& entries = reader.Entries();
  if (entries.empty()) return fail(label + " holds no entry.");
  if (entries.size() > 1)
    return fail(label + " holds " + std::to_string(entries.size()) + " entries; exactly one was expected.");
  if (entries[0].name != expectedName)
    return fail(label + " holds '" + entries[0].name + "' instead of '" + std::string(expectedName) + "'.");
  return reader.Read(0, sizeCap, error, head);
}

}  // namespace

std::optional<std::string> ZipOneEntry(std::string_view name, std::string_view bytes, IProgress* progress,
                                       std::string* error) {
  ZipWriter writer;
  ZipStatus added = writer.Add(name, bytes, progress);
  if (!added) {
    if (error) *error = added.error;
    return std::nullopt;
  }
  return writer.Finish(error);
}

std::optional<std::string> UnzipOneEntry(std::string_view archive, std::string_view expectedName, std::uint64_t sizeCap,
                                         std::string* error, const ZipHeadCheck& head) {
  // The reader uses the caller's bytes in place, so archive must stay alive for the whole call;
  // the returned content is a string of its own.
  ZipReader reader;
  if (ZipStatus opened = reader.OpenBytes(archive); !opened) {
    if (error) *error = opened.error;
    return std::nullopt;
  }
  return ReadOnlyEntry(reader, expectedName, sizeCap, error, head);
}

ZipStatus ZipOneEntryToFile(const std::filesystem::path& archivePath, std::string_view name, std::string_view bytes,
                            IProgress* progress) {
  ZipWriter writer;
  // A failed or cancelled Add returns before FinishToFile, so archivePath is not touched.
  if (ZipStatus added = writer.Add(name, bytes, progress); !added) return added;
  return writer.FinishToFile(archivePath);
}

std::optional<std::string> UnzipOneEntryFromFile(const std::filesystem::path& archivePath,
                                                 std::string_view expectedName, std::uint64_t sizeCap,
                                                 std::string* error) {
  ZipReader reader;
  if (ZipStatus opened = reader.OpenFile(archivePath); !opened) {
    if (error) *error = opened.error;
    return std::nullopt;
  }
  return ReadOnlyEntry(reader, expectedName, sizeCap, error);
}

}  // namespace platform
