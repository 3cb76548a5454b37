// The open request's shared-memory objects: owner-only creation, the objects kept until 5 seconds
// after the last one (time from a test clock), a name someone else holds left alone, the frame's
// reading of them, and an outside program started by absolute path with an argument vector.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "../AppTestSupport.h"
#include "BoundedRun.h"
#include "TestSupport.h"
#include "app/frame/FrameState.h"
#include "app/frame/MainFrame.h"
#include "app/shell/SiblingHandoff.h"
#include "platform/files/Spawn.h"

namespace fs = std::filesystem;
using std::chrono::seconds;
using TimePoint = std::chrono::steady_clock::time_point;

namespace {

struct TestClock {
  TimePoint now{};
  app::MappingKeeper::Clock Get() {
    return [this] { return now; };
  }
};

std::string TestName(const char* what) { return app::SharedMemoryName(std::string("halvane_test_") + what, geteuid()); }

// The whole content of an object, or none when it does not exist.
std::optional<std::string> ReadObject(const std::string& name, mode_t* mode = nullptr) {
  const int fd = shm_open(name.c_str(), O_RDONLY, 0);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  fstat(fd, &st);
  if (mode) *mode = st.st_mode & 0777;
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  if (!bytes.empty()) {
    EXPECT_EQ(pread(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  }
  close(fd);
  return bytes;
}

}  // namespace

TEST(SiblingHandoff, NamesCarryTheUser) {
  EXPECT_EQ(app::SharedMemoryName("NomeFileDaAprire", 1000), "/NomeFileDaAprire.1000");
  EXPECT_NE(app::SharedMemoryName("X", 1000), app::SharedMemoryName("X", 1001));
}

TEST(SiblingHandoff, SecondRequestWithinTheDelayReplacesTheFirstAndRestartsTheCountdown) {
  TestClock clock;
  const std::string name = TestName("second");
  shm_unlink(name.c_str());
  {
    app::MappingKeeper keeper(clock.Get());
    std::vector<std::chrono::milliseconds> countdowns;
    keeper.onCountdown = [&countdowns](std::chrono::milliseconds delay) { countdowns.push_back(delay); };
    ASSERT_TRUE(app::WriteOpenRequest(keeper, name, "/a.kw1"));
    mode_t mode = 0;
    EXPECT_EQ(ReadObject(name, &mode), std::string("/a.kw1\0", 7));
    EXPECT_EQ(mode, 0600u);
    EXPECT_EQ(keeper.Deadline(), clock.now + kKeepMappingFor);
    clock.now += seconds(3);
    EXPECT_FALSE(keeper.CloseIfDue());
    ASSERT_TRUE(app::WriteOpenRequest(keeper, name, "/bb.kw1"));
    EXPECT_EQ(ReadObject(name), std::string("/bb.kw1\0", 8)) << "the second request, not a name clash";
    EXPECT_EQ(keeper.Kept(), std::vector<std::string>{name});
    clock.now += seconds(4);  // 7 s after the first, 4 s after the second
    EXPECT_FALSE(keeper.CloseIfDue());
    EXPECT_TRUE(ReadObject(name).has_value());
    clock.now += seconds(1);
    EXPECT_TRUE(keeper.CloseIfDue());
    EXPECT_FALSE(ReadObject(name).has_value());
    EXPECT_FALSE(keeper.Deadline().has_value());
    EXPECT_FALSE(keeper.CloseIfDue()) << "nothing left to close";
    EXPECT_EQ(countdowns, (std::vector<std::chrono::milliseconds>{kKeepMappingFor, kKeepMappingFor}));

    ASSERT_TRUE(app::WriteOpenRequest(keeper, name, "/c.kw1"));
  }
  EXPECT_FALSE(ReadObject(name).has_value()) << "the exit closes what is kept";
}

TEST(SiblingHandoff, NameHeldBySomeoneElseIsNeitherWrittenNorRemoved) {
  TestClock clock;
  app::MappingKeeper keeper(clock.Get());
  const std::string name = TestName("held");
  shm_unlink(name.c_str());
  const int fd = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "theirs", 6), 6);
  close(fd);

  EXPECT_FALSE(app::WriteOpenRequest(keeper, name, "/tmp/a.kw1"));
  EXPECT_TRUE(keeper.Kept().empty());
  keeper.CloseAll();
  EXPECT_EQ(ReadObject(name), "theirs");
  shm_unlink(name.c_str());
}

TEST(SiblingHandoff, OpenRequestWrittenHereIsReadBackOnlyWhole) {
  TestClock clock;
  app::MappingKeeper keeper(clock.Get());
  const fs::path file = testsupport::FreshDir("handoff_request") / "wing 1.kw1";
  testsupport::WriteFileBytes(file, "x");
  const std::string name = TestName("request");
  shm_unlink(name.c_str());
  ASSERT_TRUE(app::WriteOpenRequest(keeper, name, file.string()));
  EXPECT_EQ(ReadObject(name), file.string() + '\0');
  const app::OpenRequest request = app::ReadOpenRequest(name, geteuid());
  EXPECT_EQ(request.status, app::OpenRequestStatus::Ready);
  EXPECT_EQ(request.path, file);
  EXPECT_EQ(app::ReadOpenRequest(name, geteuid() + 1).status, app::OpenRequestStatus::ForeignOwner);
  keeper.CloseAll();
}

// The frame reads the request this user's programs write, and hands on none that another user
// could have written or whose path does not end inside the object.
TEST(SiblingHandoff, FrameIgnoresForeignAndUnterminatedOpenRequests) {
  apptest::ScopedHome home("handoff_frame");
  apptest::EnsureApplication();
  const std::string name = app::OpenRequestObjectName(geteuid());
  EXPECT_EQ(name, app::SharedMemoryName("NomeFileDaAprire", geteuid()));
  const fs::path file = testsupport::FreshDir("handoff_frame_file") / "wing.kw1";
  testsupport::WriteFileBytes(file, "x");
  CMainFrame frame(QSize(1280, 900));
  std::vector<fs::path> handed;
  frame.SetDocumentOpener([&handed](const fs::path& p) { handed.push_back(p); });
  struct Case {
    const char* what;
    std::string bytes;
    mode_t mode;
    app::OpenRequestStatus status;
  };
  const Case cases[] = {
      {"writable by others", file.string() + '\0', 0622, app::OpenRequestStatus::ForeignOwner},
      {"unterminated", file.string(), 0600, app::OpenRequestStatus::Malformed},
  };
  for (const Case& c : cases) {
    shm_unlink(name.c_str());
    const int fd = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, c.mode);
    ASSERT_GE(fd, 0);
    fchmod(fd, c.mode);  // past the umask
    ASSERT_EQ(write(fd, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
    close(fd);
    EXPECT_EQ(frame.OnOpenRequest(), c.status) << c.what;
    EXPECT_TRUE(handed.empty()) << c.what;
  }
  shm_unlink(name.c_str());
  TestClock clock;
  app::MappingKeeper keeper(clock.Get());
  ASSERT_TRUE(app::WriteOpenRequest(keeper, name, file.string()));
  EXPECT_EQ(frame.OnOpenRequest(), app::OpenRequestStatus::Ready);
  EXPECT_EQ(handed, std::vector<fs::path>{file});
}

// An outside program (the toolpath simulator the settings name) in a folder with spaces starts
// with its argument whole, and sees none of this
// program's descriptors: it reports both through a FIFO the test reads (a blocking read, bounded
// by a forked child's time limit).
TEST(SiblingHandoff, OutsideProgramWithSpacesInItsPathStartsWithItsArgumentAndNoInheritedDescriptor) {
  const fs::path dir = testsupport::FreshDir("handoff_spaces") / "Program Files" / "Toolpath Simulator";
  fs::create_directories(dir);
  const fs::path fifo = dir / "report fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int privateFd = open(dir.c_str(), O_RDONLY);  // not close-on-exec
  ASSERT_GE(privateFd, 0);
  constexpr int kHighFd = 200;  // away from the descriptors the shell opens for itself
  ASSERT_EQ(dup2(privateFd, kHighFd), kHighFd);
  close(privateFd);
  const fs::path script = dir / "simulator.sh";
  testsupport::WriteFileBytes(script,
                              "#!/bin/sh\n"
                              "if [ -e /proc/$$/fd/200 ]; then fd=inherited; else fd=closed; fi\n"
                              "printf '%s|%s|%s\\n' \"$#\" \"$1\" \"$fd\" > \"$(dirname \"$0\")/report fifo\"\n");
  fs::permissions(script, fs::perms::owner_all);
  const fs::path file = dir / "my wing; $(rm -rf x).kw1";

  ASSERT_TRUE(platform::SpawnDetached(script, {file.string()}).started);
  close(kHighFd);
  const std::string expected = "1|" + file.string() + "|closed\n";
  const testsupport::BoundedResult result = testsupport::RunBounded(
      [&] {
        const std::string got = testsupport::ReadFileBytes(fifo);  // blocks until the program writes
        return got == expected ? 0 : 1;
      },
      testsupport::UnderSanitizer() ? 60.0 : 20.0);
  EXPECT_TRUE(result.finished) << "the program never reported";
  EXPECT_EQ(result.exitCode, 0) << "expected " << expected;
}
