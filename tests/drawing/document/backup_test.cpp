// Automatic backups: names, when nothing is written, the counter that only a backup in place
// clears, failures that keep the old backup and the counter, and a backup taken while the
// drawing keeps being edited, which must hold the drawing of one moment (run under TSan too).
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "../DocumentTestSupport.h"
#include "platform/files/Folders.h"

using namespace dtest;
namespace fs = std::filesystem;

TEST(Backup, NamesCutAtTheLastDotOfTheFileName) {
  using N = docio::BackupState;
  auto n = N::NamesFor("/w/wing.v2/part.kw1", "unnamed.kw1", ".bck1");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->final, fs::path("/w/wing.v2/part.bck1"));
  EXPECT_EQ(n->temp, fs::path("/w/wing.v2/part.bck1.temp"));
  EXPECT_FALSE(N::NamesFor("/w/wing.v2/part", "unnamed.kw1", ".bck1"));
  auto unnamed = N::NamesFor("", "unnamed.kw2", ".bck2");
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(unnamed->final, platform::DataFolderPath() / "unnamed.bck2");
}

TEST(Backup, WritesTheStreamAndClearsTheCounter) {
  auto d = SampleDrawing(3);
  const fs::path dir = testsupport::FreshDir("backup");
  d->SetPathName((dir / "part.kw1").string());
  ASSERT_GT(d->GetBackupChanges(), 0);
  d->Backup();
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "part.bck1"), StreamOf(*d));
  EXPECT_FALSE(fs::exists(dir / "part.bck1.temp"));
  EXPECT_EQ(d->GetBackupChanges(), 0);
  EXPECT_FALSE(d->IsBackupRunning());
  // A backup loads like a drawing.
  CDisegno back;
  EXPECT_EQ(back.Load((dir / "part.bck1").string(), true, false), 1);
}

TEST(Backup, NothingIsWrittenWithoutChangesOrWithoutADot) {
  const fs::path dir = testsupport::FreshDir("nobackup");
  CDisegno unchanged;
  unchanged.Initialize((dir / "a.kw1").string(), nullptr);
  unchanged.Backup();
  EXPECT_FALSE(fs::exists(dir / "a.bck1"));

  auto noDot = SampleDrawing(1);
  noDot->SetPathName((dir / "nodot").string());
  std::int64_t now = 1000;
  noDot->SetBackupClock([&now] { return now; });
  const auto before = noDot->GetLastBackupTime();
  ++now;  // a second later
  noDot->Backup();
  EXPECT_GT(noDot->GetLastBackupTime(), before);
  EXPECT_EQ(noDot->GetLastBackupTime(), now) << "the backup time comes from the drawing's clock";
  EXPECT_GT(noDot->GetBackupChanges(), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
}

TEST(Backup, UnnamedDrawingGoesToTheDataFolder) {
  auto d = SampleDrawing(1);
  d->Backup();
  const fs::path file = platform::DataFolderPath() / "unnamed.bck1";
  EXPECT_EQ(testsupport::ReadFileBytes(file), StreamOf(*d));
  fs::remove(file);
}

TEST(Backup, AFailedWriteOrRenameKeepsTheOldBackupAndTheCounter) {
  const fs::path dir = testsupport::FreshDir("backupfail");
  auto d = SampleDrawing(2);
  d->SetPathName((dir / "part.kw1").string());
  testsupport::WriteFileBytes(dir / "part.bck1", "old backup");
  const int changes = d->GetBackupChanges();
  {
    FaultHookScope hook([](std::string_view step) { return step != "write"; });
    d->Backup();
  }
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "part.bck1"), "old backup");
  EXPECT_EQ(d->GetBackupChanges(), changes);
  EXPECT_FALSE(d->IsBackupRunning());

  // The final name is taken by a folder: the rename fails.
  auto e = SampleDrawing(2);
  e->SetPathName((dir / "held.kw1").string());
  fs::create_directories(dir / "held.bck1" / "x");
  e->Backup();
  EXPECT_GT(e->GetBackupChanges(), 0);
  EXPECT_TRUE(fs::is_directory(dir / "held.bck1" / "x"));
  EXPECT_FALSE(fs::exists(dir / "held.bck1.temp"));
}

TEST(Backup, ACommandUnderWayPostponesTheBackup) {
  const fs::path dir = testsupport::FreshDir("inuse");
  auto d = SampleDrawing(1);
  d->SetPathName((dir / "p.kw1").string());
  d->BeginUse();
  EXPECT_FALSE(d->StartBackup());
  d->EndUse();
  EXPECT_TRUE(d->StartBackup());
  d->WaitForBackup();
  EXPECT_TRUE(fs::exists(dir / "p.bck1"));
}

TEST(Backup, BackupWrittenWhileTheDrawingIsEditedHoldsOneMoment) {
  const fs::path dir = testsupport::FreshDir("live");
  auto d = SampleDrawing(2000);
  d->SetPathName((dir / "live.kw1").string());
  const std::string moment = StreamOf(*d);
  ASSERT_TRUE(d->StartBackup());
  // The owning thread goes on editing at once while the worker writes.
  for (int i = 0; i < 300; ++i) {
    d->BeginUse();
    ctest::AddLine(*d->GetContainer(), -i, 0, i, 3.0 * i);
    if (i % 3 == 0) d->EraseElementAt(i);
    d->PushUndo();
    d->EndUse();
  }
  d->WaitForBackup();
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "live.bck1"), moment);
  // The edits made after the moment still wait for the next backup.
  EXPECT_EQ(d->GetBackupChanges(), 300);
  d->Backup();
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "live.bck1"), StreamOf(*d));
  EXPECT_EQ(d->GetBackupChanges(), 0);
}

// A load while the worker writes a backup: the load clears the counter, and the backup landing
// afterwards must not take the changes it holds off again. A negative count would back up the
// unchanged drawing on the next timer. The worker is held inside its write until the load is done.
TEST(Backup, ALoadWhileABackupIsWrittenLeavesNothingToBackUp) {
  const fs::path dir = testsupport::FreshDir("loadduringbackup");
  const fs::path other = dir / "other.kw1";
  ASSERT_TRUE(SampleDrawing(1)->Save(other.string(), false));
  auto d = SampleDrawing(3);
  d->SetPathName((dir / "part.kw1").string());
  ASSERT_GT(d->GetBackupChanges(), 0);

  std::promise<void> inWrite, loaded;
  std::shared_future<void> mayFinish = loaded.get_future().share();
  bool held = false;
  {
    FaultHookScope hold([&](std::string_view step) {
      if (step == "write" && !held) {
        held = true;
        inWrite.set_value();
        mayFinish.wait();
      }
      return true;
    });
    ASSERT_TRUE(d->StartBackup());
    inWrite.get_future().wait();
    ASSERT_EQ(d->Load(other.string(), true, false), 1);
    EXPECT_EQ(d->GetBackupChanges(), 0);
    loaded.set_value();
    d->WaitForBackup();
  }
  EXPECT_TRUE(fs::exists(dir / "part.bck1"));
  EXPECT_EQ(d->GetBackupChanges(), 0);
  d->Backup();
  EXPECT_FALSE(fs::exists(dir / "other.bck1"));
  // Edits after the load count from zero again.
  ctest::AddLine(*d->GetContainer(), 0, 0, 1, 1);
  d->PushUndo();
  EXPECT_EQ(d->GetBackupChanges(), 1);
}

// Yields until done says so: the guards count their waiting threads, so no test needs to guess
// how long a thread takes to reach its wait.
template <class Done>
void SpinUntil(Done done) {
  while (!done()) std::this_thread::yield();
}

TEST(DrawingGuards, ExclusiveWaitsForUsersAndUsersWaitForExclusive) {
  docio::DrawingGuards g;
  g.BeginUse();
  std::atomic<bool> exclusive{false};
  std::thread backup([&] {
    g.BeginExclusive();
    exclusive = true;
  });
  // Until the thread waits (or, wrongly, got through).
  SpinUntil([&] { return g.Waiting() == 1 || exclusive.load(); });
  EXPECT_FALSE(exclusive.load());
  g.EndUse();
  backup.join();
  EXPECT_TRUE(exclusive.load());
  EXPECT_TRUE(g.IsExclusive());

  std::atomic<bool> used{false};
  std::thread command([&] {
    g.BeginUse();
    used = true;
    g.EndUse();
  });
  SpinUntil([&] { return g.Waiting() == 1 || used.load(); });
  EXPECT_FALSE(used.load());
  g.EndExclusive();
  command.join();
  EXPECT_TRUE(used.load());
  EXPECT_EQ(g.Users(), 0);
  EXPECT_EQ(g.Waiting(), 0);
}
