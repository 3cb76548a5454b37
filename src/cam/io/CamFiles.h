// How the CAM records read and write their own files (".too" tool databases, ".pt1" and ".pt3"
// toolpath parameter files): the outcome of a record read, the message that names the file and
// the byte where its data stops making sense, and whole-file loads and safe saves.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/document/records/MioMemFile.h"

namespace cam {

enum class ReadOutcome {
  kRead,
  kRefused,  // a newer version: the record showed the version message itself
  kDamaged,  // cut short, or a count or length the bytes left cannot hold
  kTooDeep,  // tool groups nested beyond kMaxToolGroupDepth
};

// The version gate of every CAM record: kRead, kRefused after the version message (the file's
// path in it) or kDamaged when no version text can be read.
ReadOutcome ReadVersionText(CFile& f, std::string_view own, std::string& stored);

// A list record after its version gate: a 32-bit count that the bytes left must hold at
// smallestItemBytes an item, then the items, each read by readItem (Item&, CFile&) -> ReadOutcome.
// The items land in out only when every one was read.
template <typename Item, typename ReadItem>
ReadOutcome ReadCountedList(CFile& f, std::size_t smallestItemBytes, std::vector<std::unique_ptr<Item>>& out,
                            ReadItem readItem) {
  std::string version;
  if (const ReadOutcome v = ReadVersionText(f, VersioneRecord(), version); v != ReadOutcome::kRead) return v;
  std::int32_t count = 0;
  if (!ReadCount(f, count, smallestItemBytes)) return ReadOutcome::kDamaged;
  std::vector<std::unique_ptr<Item>> read;
  read.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<Item>();
    if (const ReadOutcome r = readItem(*item, f); r != ReadOutcome::kRead) return r;
    read.push_back(std::move(item));
  }
  out = std::move(read);
  return ReadOutcome::kRead;
}

// The message for a read that failed at byte `at` of the file at path (kDamaged, kTooDeep; a
// refusal has shown its own). The error icon.
void ReportReadFailure(ReadOutcome outcome, const std::string& path, std::uint64_t at);

// The whole file, or nullopt after the file-error message (missing, unreadable, not a regular
// file, too large).
std::optional<std::string> LoadWholeFile(const std::filesystem::path& path);

// Writes what write puts into a memory file to path through a temporary file renamed over it, so
// a failure leaves the old file whole. False after the file-error message.
bool SaveThroughMemory(const std::filesystem::path& path, const std::function<void(CFile& f)>& write);

}  // namespace cam
