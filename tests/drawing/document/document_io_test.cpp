// Saving and loading CAD drawings: both forms give back the same stream, the ZIP form is what an
// ordinary unzip sees, saves that cannot be written fail without harming the old file or the
// changed state, failed loads leave the drawing alone, ZIP forms are one entry one level deep,
// compressed drawings that would inflate without bound, nesting lists, extents read from files
// and the DXF import without its library.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../DocumentTestSupport.h"
#include "BoundedRun.h"
#include "drawing/document/files/DocumentIo.h"
#include "platform/strings/StringTable.h"
#include "platform/zip/Zip.h"

using namespace dtest;
namespace fs = std::filesystem;

namespace {

std::string ZipOf(std::string_view name, const std::string& bytes) { return *platform::ZipOneEntry(name, bytes); }

}  // namespace

class SaveForms : public ::testing::TestWithParam<bool> {};

TEST_P(SaveForms, SavedDrawingLoadsBackToTheSameStream) {
  const bool zipped = GetParam();
  auto d = SampleDrawing(4);
  d->GetContainer()->SetUnits("inch", "in", 25.4);
  d->GetParams().basePoint.x = 12.5;
  const fs::path path = testsupport::FreshDir("save") / "a.kw1";
  ASSERT_TRUE(d->Save(path.string(), zipped));
  EXPECT_EQ(d->GetChanges(), 0);
  const std::string bytes = testsupport::ReadFileBytes(path);
  EXPECT_EQ(docio::IsZipData(bytes), zipped);

  CDisegno back;
  ASSERT_EQ(back.Load(path.string(), true, false), 1);
  EXPECT_EQ(back.GetPathName(), path.string());
  EXPECT_EQ(back.GetChanges(), 0);
  EXPECT_EQ(back.GetUndoStack().GetUndoCount(), 1);
  EXPECT_EQ(StreamOf(back), StreamOf(*d));
}

INSTANTIATE_TEST_SUITE_P(PlainAndZip, SaveForms, ::testing::Values(false, true));

TEST(DocumentIo, ZipFormIsThePlainStreamInEntryADat) {
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  auto d = SampleDrawing(3);
  const fs::path dir = testsupport::FreshDir("unzip");
  ASSERT_TRUE(d->Save((dir / "z.kw1").string(), true));
  ASSERT_TRUE(d->Save((dir / "p.kw1").string(), false));
  const std::string command = "unzip -p '" + (dir / "z.kw1").string() + "' a.dat > '" + (dir / "out").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "out"), testsupport::ReadFileBytes(dir / "p.kw1"));
}

TEST(DocumentIo, OlderStreamVersionLoadsFromAFile) {
  auto d = SampleDrawing(2);
  std::string s = StreamOf(*d);
  CMioMemFile history;
  d->GetFileHistory().Write(history);
  s.replace(3, 5, "V0.02");
  s.erase(41, static_cast<std::size_t>(history.GetLength()));
  const fs::path path = testsupport::FreshDir("old") / "old.kw1";
  testsupport::WriteFileBytes(path, s);
  CDisegno back;
  ASSERT_EQ(back.Load(path.string(), true, false), 1);
  EXPECT_EQ(back.GetContainer()->CountLive(), 2);
}

TEST(DocumentIo, WrongMagicIsAnUnknownFileFormat) {
  const fs::path path = testsupport::FreshDir("magic") / "x.kw1";
  testsupport::WriteFileBytes(path, std::string("kw9V0.03\0", 9) + std::string(100, '\0'));
  CDisegno d;
  platform::ScopedRecordingSink sink;
  EXPECT_EQ(d.Load(path.string(), true, false), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "The file '" + path.string() +
                                          "' cannot be opened: it does not begin with the header of a '.kw1' file.\n" +
                                          platform::LoadString(62981));
}

// A save that cannot be written fails, keeps the old file whole and the drawing marked changed.
struct SaveFailure {
  const char* name;
  bool zipped;
  const char* faultStep;  // safe-write step made to fail, or "" for a path problem below
  bool intoMissingFolder;
  bool overADirectory;
};

class SaveFailures : public ::testing::TestWithParam<SaveFailure> {};

TEST_P(SaveFailures, LeaveTheOldFileAndTheChangedState) {
  const SaveFailure& c = GetParam();
  const fs::path dir = testsupport::FreshDir("savefail");
  fs::path path = dir / "keep.kw1";
  const std::string old = "the old file";
  testsupport::WriteFileBytes(path, old);
  if (c.intoMissingFolder) path = dir / "missing" / "keep.kw1";
  if (c.overADirectory) {
    path = dir / "folder.kw1";
    fs::create_directories(path / "inside");
  }
  auto d = SampleDrawing(2);
  d->SetModified();
  const int changes = d->GetChanges();
  std::string step = c.faultStep;
  FaultHookScope hook([step](std::string_view s) { return step.empty() || s != step; });
  platform::ScopedRecordingSink sink;
  EXPECT_FALSE(d->Save(path.string(), c.zipped));
  EXPECT_EQ(d->GetChanges(), changes);
  EXPECT_FALSE(sink->Messages().empty());
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "keep.kw1"), old);
  if (c.overADirectory) {
    EXPECT_TRUE(fs::is_directory(path / "inside"));
  }
  // No temporary file is left beside the target.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, c.overADirectory ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFailures,
                         ::testing::Values(SaveFailure{"PlainOpen", false, "open", false, false},
                                           SaveFailure{"PlainWrite", false, "write", false, false},
                                           SaveFailure{"PlainFlush", false, "flush", false, false},
                                           SaveFailure{"PlainRename", false, "rename", false, false},
                                           SaveFailure{"ZipWrite", true, "write", false, false},
                                           SaveFailure{"ZipRename", true, "rename", false, false},
                                           SaveFailure{"PlainMissingFolder", false, "", true, false},
                                           SaveFailure{"ZipMissingFolder", true, "", true, false},
                                           SaveFailure{"PlainOverDirectory", false, "", false, true},
                                           SaveFailure{"ZipOverDirectory", true, "", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentIo, FailedLoadLeavesTheDrawingItsPathAndItsChanges) {
  auto good = SampleDrawing(6);
  const fs::path dir = testsupport::FreshDir("failload");
  const std::string s = StreamOf(*good);
  // Cut inside the element records: the container cannot be read.
  const std::string cut = s.substr(0, s.find("qvxV0.03") + 300);
  testsupport::WriteFileBytes(dir / "cut.kw1", cut);
  testsupport::WriteFileBytes(dir / "cutzip.kw1", ZipOf("a.dat", cut));

  for (const char* name : {"cut.kw1", "cutzip.kw1", "absent.kw1"}) {
    auto d = SampleDrawing(2);
    d->SetPathName("/work/mine.kw1");
    d->SetModified();
    const int changes = d->GetChanges();
    const std::string before = StreamOf(*d);
    platform::ScopedRecordingSink sink;
    EXPECT_EQ(d->Load((dir / name).string(), true, false), 0) << name;
    EXPECT_EQ(d->GetChanges(), changes) << name;
    EXPECT_EQ(d->GetPathName(), "/work/mine.kw1") << name;
    EXPECT_EQ(StreamOf(*d), before) << name;
  }
}

TEST(DocumentIo, ZipFormIsOneEntryADatOneLevelDeep) {
  auto d = SampleDrawing(2);
  const std::string s = StreamOf(*d);
  const fs::path dir = testsupport::FreshDir("zipforms");
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"nested.kw1", ZipOf("a.dat", ZipOf("a.dat", s))},
      {"othername.kw1", ZipOf("b.dat", s)},
      {"escape.kw1", ZipOf("../a.dat", s)},
      {"garbage.kw1", "PK\x03\x04 not an archive at all"},
  };
  {
    platform::ZipWriter two;
    two.Add("a.dat", s);
    two.Add("b.dat", s);
    testsupport::WriteFileBytes(dir / "two.kw1", *two.Finish());
  }
  for (const auto& c : cases) testsupport::WriteFileBytes(dir / c.file, c.bytes);
  for (const char* file : {"nested.kw1", "othername.kw1", "escape.kw1", "garbage.kw1", "two.kw1"}) {
    CDisegno back;
    platform::ScopedRecordingSink sink;
    EXPECT_EQ(back.Load((dir / file).string(), true, false), 0) << file;
    ASSERT_EQ(sink->Messages().size(), 1u) << file;
    EXPECT_EQ(sink->Messages()[0].text.rfind(
                  "The file '" + (dir / file).string() + "' cannot be opened: its ZIP archive holds ", 0),
              0u)
        << sink->Messages()[0].text;
  }
  // Nothing was extracted beside the archives or into the Temp folder.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "a.dat"));
}

// Compressed drawings that inflate far beyond any drawing: zeros where the header should be are
// refused at the first bytes; a good header over zeros, past the cap the archive's size allows,
// is refused by its declared size. Each within the time and memory hostile files must meet.
TEST(DocumentIo, ZipBombsAreRefusedBeforeTheyAreInflated) {
  constexpr long kRefusedPeakMegabytes = 64;
  const fs::path dir = testsupport::FreshDir("zipbombs");
  // Made in a child of its own, so this process never holds the 300 MiB the checks measure.
  const testsupport::BoundedResult made = testsupport::RunBounded(
      [&] {
        std::string body(std::size_t{300} << 20, '\0');
        testsupport::WriteFileBytes(dir / "zeros.kw1", ZipOf("a.dat", body));
        std::memcpy(body.data(), "kw1V0.03", 8);
        testsupport::WriteFileBytes(dir / "header-then-zeros.kw1", ZipOf("a.dat", body));
        return 0;
      },
      120.0);
  ASSERT_EQ(made.exitCode, 0);
  EXPECT_EQ(docio::ZipStreamCap(1000), docio::kMinZipStreamCapBytes);
  EXPECT_EQ(docio::ZipStreamCap(std::uint64_t{100} << 20), docio::kMaxZipStreamBytes);
  for (const char* file : {"zeros.kw1", "header-then-zeros.kw1"}) {
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          CDisegno back;
          platform::ScopedRecordingSink sink;
          const bool refused = back.Load((dir / file).string(), true, false) == 0;
          return refused && sink->Messages().size() == 1 &&
                         sink->Messages()[0].text.find("' cannot be opened: its ZIP archive") != std::string::npos
                     ? 0
                     : 1;
        },
        testsupport::UnderSanitizer() ? 30.0 : 2.0, 256);
    ASSERT_TRUE(r.finished) << file << ": " << (r.timedOut ? "timed out" : r.signalName);
    EXPECT_EQ(r.exitCode, 0) << file << " was not refused with the unknown-format message";
    // Refused before inflating: a fraction of what the entry would take (or the cap refuse).
    if (!testsupport::UnderSanitizer()) {
      EXPECT_LT(r.peakMegabytes, kRefusedPeakMegabytes)
          << file << " peaked at " << r.peakMegabytes << " MB after " << r.seconds << " s";
    }
  }
}

TEST(DocumentIo, ReadExtentsFromFileReadsBothForms) {
  auto d = SampleDrawing(3);  // lines from (0,0) to (12,7)
  const fs::path dir = testsupport::FreshDir("extents");
  for (const bool zipped : {false, true}) {
    const fs::path path = dir / (zipped ? "z.kw1" : "p.kw1");
    ASSERT_TRUE(d->Save(path.string(), zipped));
    CDisegno known;
    CRettangolo r;
    ASSERT_EQ(known.ReadExtentsFromFile(path.string(), r), 1);
    EXPECT_DOUBLE_EQ(r.right, 12.0);
    EXPECT_DOUBLE_EQ(r.top, 7.0);
    // A drawing known by its file alone answers with the file's extents.
    known.SetPathName(path.string());
    EXPECT_TRUE(known.HasExtents());
    EXPECT_DOUBLE_EQ(known.GetExtents().right, 12.0);
  }
  CDisegno none;
  CRettangolo r;
  EXPECT_EQ(none.ReadExtentsFromFile("", r), 0);
}

TEST(NestingLists, CircularAndDeepLoadsAreRefused) {
  docio::NestingLists lists;
  platform::ScopedRecordingSink sink;
  EXPECT_EQ(lists.Begin("/d/A.kw1"), docio::NestingLists::Enter::kEntered);
  EXPECT_EQ(lists.Begin("/d/B.kw1"), docio::NestingLists::Enter::kEntered);
  // Paths are compared exactly: on Linux another case is another file.
  EXPECT_EQ(lists.Begin("/D/a.KW1"), docio::NestingLists::Enter::kEntered);
  lists.Leave("/D/a.KW1");
  EXPECT_EQ(lists.Begin("/d/A.kw1"), docio::NestingLists::Enter::kCircular);
  EXPECT_EQ(lists.Begin("/d/A.kw1"), docio::NestingLists::Enter::kCircular);
  ASSERT_EQ(sink->Messages().size(), 1u);  // once per path until cleared
  EXPECT_EQ(sink->Messages()[0].text, platform::FormatString(63824, {"/d/A.kw1"}));
  lists.Leave("/d/B.kw1");
  lists.Leave("/d/A.kw1");
  // Reported paths stay refused, silently; another case of the name is not reported.
  EXPECT_EQ(lists.Begin("/d/A.kw1"), docio::NestingLists::Enter::kReported);
  EXPECT_EQ(lists.Begin("/d/a.kw1"), docio::NestingLists::Enter::kEntered);
  lists.Leave("/d/a.kw1");
  lists.Clear();
  for (int i = 1; i <= 50; ++i)
    ASSERT_EQ(lists.Begin("/d/" + std::to_string(i)), docio::NestingLists::Enter::kEntered) << i;
  EXPECT_EQ(lists.Begin("/d/51"), docio::NestingLists::Enter::kTooDeep);
  EXPECT_EQ(lists.LoadingCount(), 50u);
  EXPECT_EQ(sink->Messages().size(), 1u);
}

TEST(DocumentIo, DxfImportWithoutTheDxfLibraryFailsClearly) {
  auto d = SampleDrawing(2);
  const std::string before = StreamOf(*d);
  std::string path = "/data/part.dxf";
  platform::ScopedRecordingSink sink;
  EXPECT_EQ(d->ImportDxf(path, false), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(docio::kStrDxfReaderMissing));
  EXPECT_EQ(path, "/data/part.dxf");
  EXPECT_EQ(StreamOf(*d), before);
}

namespace {

int FakeDxf(CDisegno& d, const std::string& path, bool) {
  if (path.find("bad") != std::string::npos) {
    ctest::AddLine(*d.GetContainer(), 0, 0, 1, 1);  // a partial read
    return 0;
  }
  ctest::AddLine(*d.GetContainer(), 0, 0, 40, 20);
  d.WorkRect().Set(0, 0, 40, 20);
  return 1;
}

struct DxfHookScope {
  DxfHookScope() { SetReadDxfHook(&FakeDxf); }
  ~DxfHookScope() { SetReadDxfHook(nullptr); }
};

}  // namespace

TEST(DocumentIo, DxfImportNamesTheDrawingAfterTheDxf) {
  DxfHookScope hook;
  auto d = SampleDrawing(2);
  d->GetContainer()->SetUnits("inch", "in", 25.4);
  std::string path = "/data/wing part.dxf";
  ASSERT_EQ(d->ImportDxf(path, true), 1);
  EXPECT_EQ(path, "/data/wing part.kw1");
  EXPECT_EQ(d->GetPathName(), path);
  EXPECT_EQ(d->GetContainer()->CountLive(), 1);
  EXPECT_EQ(d->GetContainer()->GetUnitsAbbreviation(), "in");
  EXPECT_EQ(d->GetChanges(), 0);

  std::string bad = "/data/bad.dxf";
  const std::string before = StreamOf(*d);
  EXPECT_EQ(d->ImportDxf(bad, false), 0);
  EXPECT_EQ(StreamOf(*d), before);
}
