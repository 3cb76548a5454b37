// The open request another process leaves in shared memory: taken only when this user wrote it
// (and no one else can write it), when the path ends inside the object, and when it exists; the
// frame hands such a path on and comes to the front for a second, and ignores a missing request.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "../AppTestSupport.h"
#include "app/frame/FrameState.h"
#include "app/frame/MainFrame.h"

namespace fs = std::filesystem;

namespace {

// A shared-memory object of the given bytes and mode for the life of the object.
class ScopedShm {
 public:
  ScopedShm(std::string name, const std::string& bytes, mode_t mode = 0600) : name_(std::move(name)) {
    shm_unlink(name_.c_str());
    const int fd = shm_open(name_.c_str(), O_CREAT | O_RDWR | O_EXCL, mode);
    EXPECT_GE(fd, 0);
    if (fd < 0) return;
    fchmod(fd, mode);  // the umask must not hide a group-writable object from the test
    EXPECT_EQ(ftruncate(fd, static_cast<off_t>(bytes.size())), 0);
    if (!bytes.empty()) {
      EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    close(fd);
  }
  ~ScopedShm() { shm_unlink(name_.c_str()); }
  ScopedShm(const ScopedShm&) = delete;
  ScopedShm& operator=(const ScopedShm&) = delete;

 private:
  std::string name_;
};

std::string TestShmName() { return "/halvane_open_request_test_" + std::to_string(getpid()); }

}  // namespace

TEST(OpenRequest, TakenOnlyFromThisUserForAnExistingPathThatEndsInside) {
  const fs::path file = testsupport::FreshDir("open_request") / "wing.kw1";
  testsupport::WriteFileBytes(file, "x");
  const std::string name = TestShmName();
  const std::string path = file.string();
  struct Case {
    const char* what;
    std::string bytes;
    mode_t mode;
    uid_t owner;
    app::OpenRequestStatus status;
  };
  const Case cases[] = {
      {"an existing path", path + '\0' + "junk after", 0600, geteuid(), app::OpenRequestStatus::Ready},
      {"a path that does not exist", path + ".gone" + '\0', 0600, geteuid(), app::OpenRequestStatus::PathMissing},
      {"another user's request", path + '\0', 0600, geteuid() + 1, app::OpenRequestStatus::ForeignOwner},
      {"writable by others", path + '\0', 0622, geteuid(), app::OpenRequestStatus::ForeignOwner},
      {"no terminator inside", path, 0600, geteuid(), app::OpenRequestStatus::Malformed},
      {"empty path", std::string(1, '\0'), 0600, geteuid(), app::OpenRequestStatus::Malformed},
      {"empty object", "", 0600, geteuid(), app::OpenRequestStatus::Malformed},
      {"too large", std::string(kMaxOpenRequestBytes + 1, 'a'), 0600, geteuid(), app::OpenRequestStatus::Malformed},
  };
  for (const Case& c : cases) {
    ScopedShm shm(name, c.bytes, c.mode);
    const app::OpenRequest request = app::ReadOpenRequest(name, c.owner);
    EXPECT_EQ(request.status, c.status) << c.what;
    if (c.status == app::OpenRequestStatus::Ready) {
      EXPECT_EQ(request.path, file);
    }
  }
  EXPECT_EQ(app::ReadOpenRequest(name, geteuid()).status, app::OpenRequestStatus::NoRequest);
}

TEST(OpenRequest, FrameHandsOnExistingPathsAndComesToTheFrontEitherWay) {
  apptest::ScopedHome home("open_request_frame");
  apptest::EnsureApplication();
  const fs::path file = testsupport::FreshDir("open_request_frame") / "wing.kw1";
  testsupport::WriteFileBytes(file, "x");
  CMainFrame frame(QSize(1280, 900));
  std::vector<fs::path> handed;
  frame.SetDocumentOpener([&handed](const fs::path& p) { handed.push_back(p); });

  const std::string requestName = app::OpenRequestObjectName(geteuid());
  shm_unlink(requestName.c_str());
  EXPECT_EQ(frame.OnOpenRequest(), app::OpenRequestStatus::NoRequest);
  EXPECT_FALSE(frame.OpenRequestTimerActive()) << "no request changes nothing";
  {
    ScopedShm shm(requestName, file.string() + ".gone" + '\0');
    EXPECT_EQ(frame.OnOpenRequest(), app::OpenRequestStatus::PathMissing);
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(frame.OpenRequestTimerActive());
  }
  {
    ScopedShm shm(requestName, file.string() + '\0');
    EXPECT_EQ(frame.OnOpenRequest(), app::OpenRequestStatus::Ready);
    EXPECT_EQ(handed, std::vector<fs::path>{file});
    EXPECT_TRUE(frame.OpenRequestTimerActive());
  }
}
