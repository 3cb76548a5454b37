// The in-memory ZIP reader's memory follows the data, not the claim: an entry that declares a
// gigabyte over a few bytes of data is found truncated without the gigabyte being reserved, and
// an entry whose first bytes are refused is not inflated further.
#include <gtest/gtest.h>

#include <string>

#include "BoundedRun.h"
#include "platform/zip/Zip.h"

namespace platform {
namespace {

constexpr std::uint32_t kDeclaredBytes = 1u << 30;
constexpr long kCapMegabytes = 64;  // far below the declared size
constexpr std::size_t kLocalSizeField = 22, kCentralSizeField = 24;

// Declares `size` uncompressed bytes in the local header and the central directory alike, so
// only the data can tell.
std::string WithDeclaredSize(std::string archive, std::uint32_t size) {
  auto put = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i) archive[at + i] = static_cast<char>(size >> (8 * i));
  };
  const std::size_t central = archive.find("PK\x01\x02");
  if (central == std::string::npos) return {};
  put(kLocalSizeField);
  put(central + kCentralSizeField);
  return archive;
}

// Exit codes of the child.
enum : int { kTruncated = 0, kUnpacked = 1, kOutOfMemory = 2, kOtherFailure = 3 };

TEST(ZipMemory, ForgedDeclaredSizeReservesNothingBeforeTheDataArrives) {
  const std::string archive = WithDeclaredSize(*ZipOneEntry("a.dat", std::string(1000, 'q')), kDeclaredBytes);
  ASSERT_FALSE(archive.empty());
  const testsupport::BoundedResult r = testsupport::RunBounded(
      [&] {
        std::string error;
        if (UnzipOneEntry(archive, "a.dat", kDeclaredBytes, &error)) return int(kUnpacked);
        if (error.find("Not enough memory") != std::string::npos) return int(kOutOfMemory);
        return error.find("truncated") != std::string::npos ? int(kTruncated) : int(kOtherFailure);
      },
      testsupport::UnderSanitizer() ? 30.0 : 5.0, kCapMegabytes);
  ASSERT_TRUE(r.finished) << (r.timedOut ? "timed out" : r.signalName);
  EXPECT_EQ(r.exitCode, kTruncated) << "1 unpacked, 2 ran out of memory, 3 another failure";
}

TEST(ZipMemory, EntriesLargerThanOneReadChunkStillComeBackWhole) {
  // Several 64 KiB chunks and a partial last one: the growing buffer keeps every byte in order.
  std::string content;
  for (int i = 0; i < 300000; ++i) content += static_cast<char>((i * 131) ^ (i >> 7));
  const std::optional<std::string> back = UnzipOneEntry(*ZipOneEntry("a.dat", content), "a.dat", content.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, content);
}

// The head check sees the first bytes once they are unpacked and stops the inflation there: 512
// MiB of zeros from a half-megabyte archive are refused within a small memory cap.
TEST(ZipMemory, RefusedHeadStopsTheUnpackingAtTheFirstBytes) {
  const std::optional<std::string> bomb = ZipOneEntry("a.dat", std::string(std::size_t{512} << 20, '\0'));
  ASSERT_TRUE(bomb);
  const testsupport::BoundedResult r = testsupport::RunBounded(
      [&] {
        std::string error, seen;
        const ZipHeadCheck head{9, [&](std::string_view h) {
                                  seen = h;
                                  return h.substr(0, 3) == "kw1";
                                }};
        if (UnzipOneEntry(*bomb, "a.dat", std::uint64_t{1} << 30, &error, head)) return int(kUnpacked);
        const bool sawHead = seen == std::string(9, '\0');
        return sawHead && error.find("does not begin as expected") != std::string::npos ? int(kTruncated)
                                                                                        : int(kOtherFailure);
      },
      testsupport::UnderSanitizer() ? 30.0 : 2.0, kCapMegabytes);
  ASSERT_TRUE(r.finished) << (r.timedOut ? "timed out" : r.signalName);
  EXPECT_EQ(r.exitCode, kTruncated) << "1 unpacked, 3 another failure";
}

// An entry shorter than the head is judged whole, once; an accepted head changes nothing.
TEST(ZipMemory, HeadCheckJudgesShortEntriesWholeAndPassesGoodOnes) {
  for (const std::string& content : {std::string("kw"), std::string("kw1V0.03") + std::string(200000, 'x')}) {
    int calls = 0;
    std::string seen;
    const ZipHeadCheck head{9, [&](std::string_view h) {
                              ++calls;
                              seen = h;
                              return true;
                            }};
    const std::optional<std::string> back =
        UnzipOneEntry(*ZipOneEntry("a.dat", content), "a.dat", content.size(), nullptr, head);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, content);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, content.substr(0, 9));
  }
}

}  // namespace
}  // namespace platform
