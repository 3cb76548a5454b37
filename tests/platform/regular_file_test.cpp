// The bounded reader of files named by drawings and settings: regular files are read whole or in
// part, anything else (pipe, device, folder, missing file, a file past the cap) is refused with a
// reason and without waiting.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "BoundedRun.h"
#include "TestSupport.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SafeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLimitSeconds = 2.0;
constexpr long kMemoryCapMegabytes = 256;

}  // namespace

TEST(RegularFile, ReadsWholeAndHeadUpToTheCap) {
  const fs::path file = testsupport::FreshDir("regular") / "data.bin";
  const std::string content(100, 'x');
  testsupport::WriteFileBytes(file, content);
  std::string error;
  EXPECT_EQ(platform::ReadRegularFile(file, 100, &error), content);
  EXPECT_EQ(platform::ReadRegularFile(file, 99, &error), std::nullopt);
  EXPECT_NE(error.find("larger than 99 bytes"), std::string::npos) << error;
  EXPECT_EQ(platform::ReadRegularFileHead(file, 9, &error), std::string(9, 'x'));
  EXPECT_EQ(platform::ReadRegularFileHead(file, 1000, &error), content);
  testsupport::WriteFileBytes(file, "");
  EXPECT_EQ(platform::ReadRegularFile(file, 100, &error), std::string());
}

TEST(RegularFile, AnythingButARegularFileIsRefusedWithoutWaiting) {
  const fs::path dir = testsupport::FreshDir("not-regular");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "pipe", "pipe"}, {"/dev/zero", "device"},           {"/dev/urandom", "device"},
      {dir, "folder"},        {dir / "missing", "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    for (const bool whole : {true, false}) {
      // In a child: a reader that waits on the pipe or reads the device without end fails here.
      const testsupport::BoundedResult r = testsupport::RunBounded(
          [&] {
            std::string error;
            const auto bytes = whole ? platform::ReadRegularFile(c.path, platform::kMaxReadFileBytes, &error)
                                     : platform::ReadRegularFileHead(c.path, 9, &error);
            if (bytes) return 1;
            return error.find(c.reason) != std::string::npos ? 0 : 2;
          },
          testsupport::UnderSanitizer() ? 10 * kLimitSeconds : kLimitSeconds, kMemoryCapMegabytes);
      ASSERT_TRUE(r.finished) << (r.timedOut ? "hung" : r.signalName);
      EXPECT_EQ(r.exitCode, 0) << "1: read as a file; 2: refused without the reason";
    }
  }
}

TEST(RegularFile, WholeFileReadsOfDevicesFail) {
  const testsupport::BoundedResult r = testsupport::RunBounded(
      [] {
        bool ok = true;
        const std::string bytes = platform::ReadWholeFile("/dev/zero", &ok);
        return !ok && bytes.empty() ? 0 : 1;
      },
      testsupport::UnderSanitizer() ? 10 * kLimitSeconds : kLimitSeconds, kMemoryCapMegabytes);
  ASSERT_TRUE(r.finished) << (r.timedOut ? "hung" : r.signalName);
  EXPECT_EQ(r.exitCode, 0);
}
