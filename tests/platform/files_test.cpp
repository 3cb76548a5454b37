// Safe writing, per-user folders, the string table and the message sink.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "platform/files/Folders.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {
// Its destructor clears the fault hook, so a test that returns early from a failed ASSERT cannot
// leave simulated failures switched on for the tests that run after it.
struct FaultHookGuard {
  ~FaultHookGuard() { SetSafeWriteFaultHook(nullptr); }
};
}  // namespace

TEST(SafeWrite, ReplacesTheFileAndLeavesNoTemporary) {
  fs::path dir = testsupport::FreshDir("safe");
  fs::path target = dir / "drawing.kw1";
  testsupport::WriteFileBytes(target, "old");
  ASSERT_TRUE(SafeWriteFile(target, std::string("new content")));
  EXPECT_EQ(testsupport::ReadFileBytes(target), "new content");
  // Counts the entries of the fresh folder. The target alone gives 1, so a temporary file left
  // beside it would give 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(SafeWrite, AFailureAtAnyStepLeavesTheOldFileWhole) {
  FaultHookGuard guard;
  // These are the step names the writer hands to the hook. Returning true lets a step go ahead and
  // returning false makes it fail, so each round breaks one step and lets the others through.
  for (const char* failing : {"open", "write", "flush", "rename"}) {
    fs::path dir = testsupport::FreshDir("safefail");
    fs::path target = dir / "a.kw1";
    testsupport::WriteFileBytes(target, "previous good file");
    SetSafeWriteFaultHook([&](std::string_view step) { return step != failing; });
    WriteResult r = SafeWriteFile(target, std::string(100000, 'x'));
    EXPECT_FALSE(r) << failing;
    EXPECT_FALSE(r.error.empty()) << failing;
    EXPECT_EQ(testsupport::ReadFileBytes(target), "previous good file") << failing;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << failing;
    // The lambda holds a reference to this round's loop variable, so the hook is cleared before
    // that variable goes out of scope.
    SetSafeWriteFaultHook(nullptr);
  }
}

TEST(SafeWrite, PiecesReplaceTheFileOnlyAtCommit) {
  fs::path dir = testsupport::FreshDir("safepieces");
  fs::path target = dir / "drawing.dxf";
  testsupport::WriteFileBytes(target, "old");
  {
    // This writer goes out of scope without Commit. Its destructor has to discard the piece and
    // remove the temporary, which the checks after the block confirm.
    SafeFileWriter dropped(target);
    EXPECT_TRUE(dropped.Write("never"));
    EXPECT_EQ(testsupport::ReadFileBytes(target), "old");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a temporary file stayed";
  EXPECT_EQ(testsupport::ReadFileBytes(target), "old");
  SafeFileWriter writer(target);
  // The empty piece must count as a success and add nothing to the joined text.
  for (const char* piece : {"one ", "", "two ", "three"}) EXPECT_TRUE(writer.Write(piece));
  EXPECT_EQ(testsupport::ReadFileBytes(target), "old");
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(testsupport::ReadFileBytes(target), "one two three");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_FALSE(writer.Write("more")) << "a committed file takes nothing more";
}

TEST(SafeWrite, APieceWrittenAgainAtItsOffsetReplacesOnlyThoseBytes) {
  FaultHookGuard guard;
  fs::path dir = testsupport::FreshDir("safeat");
  fs::path target = dir / "a.stl";
  testsupport::WriteFileBytes(target, "old");
  {
    SafeFileWriter writer(target);
    EXPECT_TRUE(writer.Write("count=0000 facets"));
    // Offset 6 is the first digit after "count=", so four bytes overwrite the four zeros. The next
    // Write must still append at byte 17, the end of the text, and not at byte 10 where this
    // rewrite stopped.
    EXPECT_TRUE(writer.WriteAt(6, "0042"));
    EXPECT_TRUE(writer.Write(" end"));
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(testsupport::ReadFileBytes(target), "count=0042 facets end");
  // A failed rewrite fails the commit like any failed piece.
  SetSafeWriteFaultHook([&](std::string_view step) { return step != "write"; });
  SafeFileWriter failing(target);
  // WriteAt passes through the same "write" step as Write, so the hook set above stops it too.
  EXPECT_FALSE(failing.WriteAt(0, "x"));
  EXPECT_FALSE(failing.Commit());
  EXPECT_EQ(testsupport::ReadFileBytes(target), "count=0042 facets end");
  // The failing writer is still alive here, so the temporary must already be gone after the failed
  // Commit, without waiting for the destructor.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(SafeWrite, AFailedPieceFailsTheCommitAndKeepsTheOldFile) {
  FaultHookGuard guard;
  fs::path dir = testsupport::FreshDir("safepiecefail");
  fs::path target = dir / "a.dxf";
  testsupport::WriteFileBytes(target, "previous good file");
  int writes = 0;
  // The short circuit counts "write" steps only. The first makes the counter 1 and passes, the
  // second makes it 2 and fails, and a third would make it 3 and pass again.
  SetSafeWriteFaultHook([&](std::string_view step) { return step != "write" || ++writes != 2; });
  SafeFileWriter writer(target);
  EXPECT_TRUE(writer.Write("first"));
  EXPECT_FALSE(writer.Write("second"));
  // The hook would let this piece through, so the refusal has to come from the writer remembering
  // its earlier failure. Otherwise a file with a gap in the middle could be committed.
  EXPECT_FALSE(writer.Write("third"));
  const WriteResult r = writer.Commit();
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("Cannot write"), std::string::npos) << r.error;
  // A count still at 2 shows that neither the third piece nor Commit reached the "write" step
  // after the failure.
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(testsupport::ReadFileBytes(target), "previous good file");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(SafeWrite, RefusesMissingFoldersAndDirectories) {
  fs::path dir = testsupport::FreshDir("safebad");
  EXPECT_FALSE(SafeWriteFile(dir / "missing" / "x.kw1", std::string("x")));
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(SafeWriteFile(dir / "folder", std::string("x")));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(SafeWrite, AProducerThatFailsWritesNothing) {
  fs::path dir = testsupport::FreshDir("safeprod");
  fs::path target = dir / "x.txt";
  testsupport::WriteFileBytes(target, "keep");
  // The producer has already filled part of the buffer when it reports failure, and that half must
  // not reach the target.
  EXPECT_FALSE(SafeWriteFile(target, [](std::string& out) {
    out = "half";
    return false;
  }));
  // An exception from the producer must come back as a failed result and not escape to the caller.
  // The explicit bool return type is needed because the body has no return statement to deduce it
  // from.
  EXPECT_FALSE(SafeWriteFile(target, [](std::string&) -> bool { throw std::runtime_error("boom"); }));
  EXPECT_EQ(testsupport::ReadFileBytes(target), "keep");
}

TEST(Folders, EverythingMovesUnderTheTestHome) {
  // The variable must be set before this test runs, since a path cannot be built from a null
  // pointer.
  fs::path home = std::getenv("HALVANEMOLD_HOME");
  EXPECT_EQ(DataFolderPath(), home / "Documents" / "HalvaneMold");
  EXPECT_EQ(AppDataProgramFolder(), home / ".local" / "share" / "HalvaneMold");
  EXPECT_EQ(SharedAppDataFolder(), home / ".local" / "share" / "KorvelShared");
  EXPECT_TRUE(fs::exists(InstallFolder() / "strings" / "strings.txt"));
}

TEST(StringTable, KnownIdsAndArguments) {
  EXPECT_EQ(LoadString(kStrUnknownFileFormat), "Unknown file format");
  EXPECT_EQ(FormatString(kStrNewerFormatVersion, {std::string("/tmp/a.kw1")}),
            "The file '/tmp/a.kw1' has an invalid format version, you need to get a newer version of korvel to "
            "open it.");
  EXPECT_FALSE(HasString(1));
  // An id that is not in the table loads as empty text, so HasString is the way to tell a missing
  // entry from an empty one.
  EXPECT_EQ(LoadString(1), "");
}

TEST(MessageSink, RecordsMessagesAndAnswersFromTheQueue) {
  ScopedRecordingSink sink;
  // The queued No differs from the Yes passed as the third argument below, so getting No proves
  // the answer came from the queue.
  sink->QueueAnswer(MessageAnswer::No);
  EXPECT_EQ(ShowMessage("Save changes?", MessageButtons::YesNo, MessageAnswer::Yes), MessageAnswer::No);
  // The queue is used up by now, so the call gives back the answer passed to it. The text is given
  // by id here, and the sink must record the loaded string.
  EXPECT_EQ(ShowMessage(kStrUnknownFileFormat, MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Error),
            MessageAnswer::Ok);
  auto m = sink->Messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].text, "Unknown file format");
  EXPECT_EQ(m[1].icon, MessageIcon::Error);
}
