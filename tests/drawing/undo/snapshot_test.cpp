// Compressed snapshots: the 1000-byte threshold, the one-entry "a.dat" archive, reading back the
// same bytes (once expanded, twice read), release, the ZIP file on disk, and a compression on the
// worker thread racing with reads (run this file under ThreadSanitizer to check the worker).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "drawing/undo/SnapshotCompresso.h"
#include "platform/zip/Zip.h"

namespace {

std::vector<std::uint8_t> Pattern(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>((i * 7) % 13 + (i / 100) % 5);
  return v;
}

void Fill(CSnapshotCompresso& s, const std::vector<std::uint8_t>& bytes) {
  CMioMemFile* f = s.Create(256);
  ASSERT_NE(f, nullptr);
  f->Write(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> ReadAll(CSnapshotCompresso& s) {
  CMioMemFile* f = s.GetForRead();
  if (!f) return {};
  EXPECT_EQ(f->GetPosition(), 0u);
  return {f->Data(), f->Data() + f->GetLength()};
}

// Holds the compression worker at its numbered stops until the test lets it go on, so the test
// looks at the lock and the busy flag while the worker stands inside its critical section.
class WorkerGate {
 public:
  // How long the test waits for a stop before calling the worker lost (it never sleeps).
  static constexpr std::chrono::seconds kPatience{30};

  // Worker side.
  void Stop(int stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    reached_ = stop;
    signal_.notify_all();
    signal_.wait(lock, [&] { return released_ >= stop; });
  }
  // Test side: true once the worker stands at the stop.
  bool AwaitStop(int stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    return signal_.wait_for(lock, kPatience, [&] { return reached_ >= stop; });
  }
  int Reached() {
    std::lock_guard<std::mutex> lock(mutex_);
    return reached_;
  }
  void Release(int stop) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = stop;
    }
    signal_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable signal_;
  int reached_ = 0;
  int released_ = 0;
};

struct ThresholdCase {
  std::size_t size;
  bool compressed;
};

class SnapshotThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(SnapshotThreshold, OnlySnapshotsAboveOneThousandBytesAreCompressed) {
  const auto bytes = Pattern(GetParam().size);
  CSnapshotCompresso s;
  Fill(s, bytes);
  s.Compress();
  EXPECT_EQ(s.IsCompressed(), GetParam().compressed);
  EXPECT_EQ(s.GetState(), GetParam().compressed ? CSnapshotCompresso::kCompressed : CSnapshotCompresso::kCreated);
  EXPECT_FALSE(s.IsBusy());
  EXPECT_EQ(ReadAll(s), bytes);
  EXPECT_EQ(s.GetState(), CSnapshotCompresso::kReading);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SnapshotThreshold,
                         ::testing::Values(ThresholdCase{10, false}, ThresholdCase{1000, false},
                                           ThresholdCase{1001, true}, ThresholdCase{200000, true}));

TEST(Snapshot, CompressedFormIsAOneEntryZipNamedADat) {
  const auto bytes = Pattern(50000);
  CSnapshotCompresso s;
  Fill(s, bytes);
  s.Compress();
  ASSERT_TRUE(s.IsCompressed());
  EXPECT_LT(s.GetCompressedSize(), 50000u);
  EXPECT_EQ(s.GetUncompressedSize(), 50000u);
  // The archive itself, written out by the compressed copy, unpacks as the entry "a.dat".
  const auto path = testsupport::FreshDir("snap") / "copy.zip";
  ASSERT_TRUE(s.WriteZipFile(path, nullptr));
  const auto content = platform::UnzipOneEntryFromFile(path, "a.dat", 1 << 20);
  ASSERT_TRUE(content);
  EXPECT_EQ(std::vector<std::uint8_t>(content->begin(), content->end()), bytes);
}

TEST(Snapshot, SecondReadReturnsTheSameExpandedFileAtItsStart) {
  const auto bytes = Pattern(5000);
  CSnapshotCompresso s;
  Fill(s, bytes);
  s.Compress();
  CMioMemFile* first = s.GetForRead();
  ASSERT_NE(first, nullptr);
  first->Seek(100, CFile::SeekFrom::Begin);
  CMioMemFile* second = s.GetForRead();
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->GetPosition(), 0u);
  EXPECT_EQ(std::vector<std::uint8_t>(second->Data(), second->Data() + second->GetLength()), bytes);
  // The compressed copy is kept alongside the expanded file.
  EXPECT_TRUE(s.IsCompressed());
}

TEST(Snapshot, ReleaseAfterReadingFreesBothForms) {
  CSnapshotCompresso s;
  Fill(s, Pattern(5000));
  s.Compress();
  ASSERT_NE(s.GetForRead(), nullptr);
  s.Release();
  EXPECT_FALSE(s.HasData());
  EXPECT_FALSE(s.IsCompressed());
  EXPECT_EQ(s.GetCompressedSize(), 0u);
  EXPECT_EQ(s.GetState(), CSnapshotCompresso::kEmpty);
  EXPECT_EQ(s.GetForRead(), nullptr);
}

TEST(Snapshot, WriteZipFileLeavesTheSnapshotReadable) {
  const auto bytes = Pattern(3000);
  CSnapshotCompresso s;
  Fill(s, bytes);
  const auto path = testsupport::FreshDir("snapzip") / "doc.kw1";
  ASSERT_TRUE(s.WriteZipFile(path, nullptr));
  EXPECT_EQ(ReadAll(s), bytes);
  const auto content = platform::UnzipOneEntryFromFile(path, "a.dat", 1 << 20);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->size(), bytes.size());
}

TEST(Snapshot, WriteZipFileReportsAFailedWrite) {
  CSnapshotCompresso s;
  Fill(s, Pattern(3000));
  std::string error;
  EXPECT_FALSE(s.WriteZipFile(testsupport::FreshDir("snapbad") / "missing" / "doc.kw1", nullptr, &error));
  EXPECT_FALSE(error.empty());
  CSnapshotCompresso empty;
  EXPECT_FALSE(empty.WriteZipFile(testsupport::FreshDir("snapempty") / "e.kw1", nullptr));
}

TEST(Snapshot, CreateOnAUsedSnapshotStartsAfresh) {
  CSnapshotCompresso s;
  Fill(s, Pattern(4000));
  s.Compress();
  CMioMemFile* f = s.Create(64);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetLength(), 0u);
  EXPECT_EQ(f->m_bDocumento, 0);
  EXPECT_FALSE(s.IsCompressed());
  EXPECT_EQ(s.GetState(), CSnapshotCompresso::kCreated);
}

// The worker holds the owner's lock for the whole compression: the owner taking the lock sees
// either no compression yet or a finished one, and a read right after the start waits for it.
TEST(Snapshot, WorkerHoldsTheOwnersLockAndReadsWaitForIt) {
  const auto bytes = Pattern(300000);
  std::mutex ownerLock;
  CSnapshotCompresso s;
  s.SetLock(&ownerLock);
  WorkerGate gate;
  s.SetWorkerProbe([&gate](bool compressed) { gate.Stop(compressed ? 2 : 1); });
  Fill(s, bytes);
  {
    std::lock_guard<std::mutex> hold(ownerLock);
    s.StartCompression();
    EXPECT_TRUE(s.IsBusy());  // the worker cannot have started compressing: we hold its lock
    EXPECT_EQ(gate.Reached(), 0);
    EXPECT_TRUE(s.IsBusy());
  }
  // Stop 1 is before the compression, stop 2 after it: at both the owner's lock must be taken.
  for (int stop : {1, 2}) {
    EXPECT_TRUE(gate.AwaitStop(stop)) << "the worker never reached stop " << stop;
    const bool lockWasFree = ownerLock.try_lock();
    if (lockWasFree) ownerLock.unlock();
    EXPECT_FALSE(lockWasFree) << "the owner's lock is free at stop " << stop;
    EXPECT_TRUE(s.IsBusy());
    gate.Release(stop);
  }
  EXPECT_EQ(ReadAll(s), bytes);
  EXPECT_TRUE(s.IsCompressed());
  EXPECT_FALSE(s.IsBusy());
}

// Many snapshots sharing one owner lock, compressed on workers while the owning thread reads them
// back: every read waits for its worker and sees the bytes written (clean under ThreadSanitizer).
TEST(Snapshot, ConcurrentCompressionAndReadsAreRaceFree) {
  std::mutex ownerLock;
  std::vector<std::unique_ptr<CSnapshotCompresso>> snaps;
  std::vector<std::vector<std::uint8_t>> contents;
  for (int i = 0; i < 8; ++i) {
    auto s = std::make_unique<CSnapshotCompresso>();
    s->SetLock(&ownerLock);
    contents.push_back(Pattern(2000 + 7000 * static_cast<std::size_t>(i)));
    Fill(*s, contents.back());
    snaps.push_back(std::move(s));
  }
  for (int round = 0; round < 3; ++round) {
    for (auto& s : snaps) s->StartCompression();
    for (std::size_t i = 0; i < snaps.size(); ++i) EXPECT_EQ(ReadAll(*snaps[i]), contents[i]) << i;
    for (std::size_t i = 0; i < snaps.size(); ++i) Fill(*snaps[i], contents[i]);
  }
  // Destroying snapshots with workers still running waits for them.
  for (auto& s : snaps) s->StartCompression();
  snaps.clear();
}

std::atomic<int> g_pumps{0};
bool QuitAtOnce() {
  ++g_pumps;
  return false;
}

TEST(Snapshot, QuitWhileWaitingGivesNoFile) {
  std::mutex ownerLock;
  CSnapshotCompresso s;
  s.SetLock(&ownerLock);
  Fill(s, Pattern(100000));
  CSnapshotCompresso::SetWaitHook(&QuitAtOnce);
  {
    std::lock_guard<std::mutex> hold(ownerLock);  // keeps the worker waiting
    s.StartCompression();
    EXPECT_EQ(s.GetForRead(), nullptr);
  }
  CSnapshotCompresso::SetWaitHook(nullptr);
  EXPECT_GT(g_pumps.load(), 0);
  EXPECT_EQ(ReadAll(s).size(), 100000u);
}

}  // namespace
