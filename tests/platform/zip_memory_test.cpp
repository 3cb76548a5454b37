// The in-memory ZIP reader's memory follows the data, not the claim: an entry that declares a
// gigabyte over a few bytes of data is found truncated without the gigabyte being reserved.
#include <gtest/gtest.h>

#include <string>

#include "BoundedRun.h"
#include "platform/Zip.h"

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
  const std::string archive = WithDeclaredSize(*ZipOneEntry("a.dat", std::string(1000, 'q')),
                                               kDeclaredBytes);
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
  const std::optional<std::string> back =
      UnzipOneEntry(*ZipOneEntry("a.dat", content), "a.dat", content.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, content);
}

}  // namespace
}  // namespace platform
