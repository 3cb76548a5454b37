// The program's clipboard file between views and drawings: copy and paste keep the real size
// across units, each kind of view takes only what it can use, the base point of COPYBASE carries
// over, a failed write is reported instead of the count, and a torn or planted file is refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "EditingDriver.h"
#include "TestSupport.h"
#include "cam/CamServices.h"
#include "commands/clipboard/ClipboardFile.h"
#include "commands/states/StateCodes.h"
#include "platform/files/SafeFile.h"

namespace clipboard_test {

using editing_driver::EditDriver;
using editing_driver::LiveEnds;
using Ends = std::vector<std::string>;
namespace c = commands;
namespace fs = std::filesystem;

// Passes elements between separate drawings that share nothing but the file at this path: one
// driver writes it with COPYCLIP, COPYBASE or CUTCLIP, another reads it with PASTEORIG or
// PASTECLIP. The file outlives the driver that wrote it, so each test makes its own copy before it
// pastes. The failure tests step in between, by making a write step fail, by changing the bytes of
// a good file or by putting a link in its place, and then check the pane, the drawing and the undo
// stack.
fs::path ClipboardPath() { return c::clipboard::ClipboardFilePath(); }

// One selected line from (0, 0) to (25.4, 0) in a millimetre drawing, copied to the clipboard.
void CopyOneLine(EditDriver& source) {
  // 25.4 mm is exactly one inch, so a paste into an inch drawing must give a length of 1.000000.
  editing_driver::AddLine(source.Container(), 0, 0, 25.4, 0);
  ::SelectAll(source.Container(), true, kSelectPlain);
  source.Run({"COPYCLIP"});
}

TEST(Clipboard, PasteFromMillimetresIntoInchesKeepsTheRealSize) {
  EditDriver mm;
  CopyOneLine(mm);
  EXPECT_TRUE(mm.PaneShows("Copied 1 objects"));
  EditDriver inch;
  // The units must be set before the paste, which converts by them: 25.4 / 25.4 = 1.
  inch.Container().SetUnits("inch", "in", 25.4);
  inch.Run({"PASTEORIG"});
  EXPECT_EQ(LiveEnds(inch.Container()), Ends{"0.000000,0.000000 1.000000,0.000000"});
  EXPECT_EQ(inch.host.drawing.GetUndoStack().GetUndoName(), "Pasting of 1 objects");
  EXPECT_TRUE(inch.PaneShows("Pasted 1 objects"));
  // The same drawing's units paste as they are.
  EditDriver same;
  same.Run({"PASTEORIG"});
  EXPECT_EQ(LiveEnds(same.Container()), Ends{"0.000000,0.000000 25.400000,0.000000"});
}

TEST(Clipboard, CamToCadStripsTheMachiningAttributes) {
  cam::InstallCamServices(nullptr);
  EditDriver camView(c::ViewKind::Cam);
  CCadElement* line = editing_driver::AddLine(camView.Container(), 0, 0, 10, 0);
  // Makes sure the source line has attributes; without this the null found in the CAD view would
  // prove nothing.
  ASSERT_NE(line->GetMachining(true), nullptr);
  ::SelectAll(camView.Container(), true, kSelectPlain);
  camView.Run({"COPYCLIP"});
  // Read back into a CAM view the attributes are there; the CAD view drops them.
  EditDriver camTarget(c::ViewKind::Cam);
  camTarget.Run({"PASTEORIG"});
  ASSERT_EQ(camTarget.Container().CountLive(), 1);
  EXPECT_NE(camTarget.Container().GetAt(0)->GetMachining(false), nullptr);
  EditDriver cad;
  // Pastes the same file a second time. Reading does not use it up, so the difference comes from
  // the target view alone.
  cad.Run({"PASTEORIG"});
  ASSERT_EQ(cad.Container().CountLive(), 1);
  EXPECT_EQ(cad.Container().GetAt(0)->GetMachining(false), nullptr);
  cam::UninstallCamServices();
}

TEST(Clipboard, CopyBaseAtTheTopRightMakesPastedCopiesHangBelowLeftOfTheClick) {
  EditDriver source;
  editing_driver::AddSelectedFan(source.host.drawing);  // extents (-10, 0) .. (10, 10)
  // The base point is the fan's top right corner. A click at 50,50 then shifts everything by
  // 40,40: the fan's centre 0,0 lands on 40,40 and its tip 10,0 on 50,40.
  source.Run({"COPYBASE", "10,10"});
  EXPECT_EQ(source.session.stateCode, c::Idle);
  EditDriver target;
  target.Run({"PASTECLIP"});
  // PASTECLIP waits for a point, while PASTEORIG inserts at once at the original coordinates.
  EXPECT_EQ(target.session.stateCode, c::PasteInsertionPoint);
  target.Run({"50,50"});
  EXPECT_EQ(LiveEnds(target.Container()),
            (Ends{"40.000000,40.000000 50.000000,40.000000", "40.000000,40.000000 40.000000,50.000000",
                  "40.000000,40.000000 30.000000,40.000000"}));
}

TEST(Clipboard, CutErasesWhatItCopiedAsOneUndoStep) {
  EditDriver source;
  editing_driver::AddSelectedFan(source.host.drawing);
  source.Run({"CUTCLIP"});
  EXPECT_EQ(source.Container().CountLive(), 0);
  EXPECT_EQ(source.host.drawing.GetUndoStack().GetUndoName(), "Cutting of 3 objects");
  EXPECT_TRUE(source.PaneShows("Cut 3 objects"));
  // Undo brings the elements back into the source but leaves the clipboard alone, so the paste
  // below still finds all three.
  source.host.drawing.Undo();
  EXPECT_EQ(source.Container().CountLive(), 3);
  EditDriver target;
  target.Run({"PASTEORIG"});
  EXPECT_EQ(target.Container().CountLive(), 3);
}

TEST(Clipboard, NothingCopiedPastesNothing) {
  EditDriver source;
  editing_driver::AddLine(source.Container(), 0, 0, 1, 1);
  source.Run({"COPYCLIP"});  // nothing selected: a file without elements
  EditDriver target;
  target.Run({"PASTEORIG"});
  // GetSize instead of CountLive: not even an erased element may have been added.
  EXPECT_EQ(target.Container().GetSize(), 0);
  EXPECT_TRUE(target.PaneShows("Action cannot be completed"));
  EXPECT_FALSE(target.host.drawing.GetUndoStack().CanUndo());
}

// A write that fails at any step is reported with the file's name instead of the count; the
// clipboard keeps what it held, and CUTCLIP erases nothing.
class FailedWrite : public ::testing::TestWithParam<const char*> {
 protected:
  // The hook is set outside the test object and would outlast it. Clearing it here also covers a
  // test that stops early, so later writes do not fail by mistake.
  void TearDown() override { platform::SetSafeWriteFaultHook(nullptr); }
};

TEST_P(FailedWrite, IsReportedAndLeavesTheClipboardAndTheDrawingAlone) {
  EditDriver first;
  CopyOneLine(first);
  // The first copy succeeds and gives known bytes, so the comparison at the end can show that
  // neither failed command touched the file.
  const std::string before = testsupport::ReadFileBytes(ClipboardPath());
  const std::string failing = GetParam();
  // The hook returns false at the one named step and true at the others. It holds its own copy of
  // the name.
  platform::SetSafeWriteFaultHook([failing](std::string_view step) { return step != failing; });
  EditDriver second;
  editing_driver::AddSelectedFan(second.host.drawing);
  second.Run({"COPYCLIP"});
  EXPECT_FALSE(second.PaneShows("Copied 3 objects")) << second.pane.GetText();
  EXPECT_TRUE(second.PaneShows(ClipboardPath().string())) << second.pane.GetText();
  second.Run({"CUTCLIP"});
  // CUTCLIP may erase only after its file is written; in the other order a failed write would lose
  // the elements.
  EXPECT_EQ(second.Container().CountLive(), 3);
  EXPECT_FALSE(second.PaneShows("Cut 3 objects"));
  platform::SetSafeWriteFaultHook(nullptr);
  EXPECT_EQ(testsupport::ReadFileBytes(ClipboardPath()), before);
}

// A name that the writer does not report would make no step fail; the copy would then succeed and
// the test would fail.
INSTANTIATE_TEST_SUITE_P(Steps, FailedWrite, ::testing::Values("open", "write", "flush", "rename"));

TEST(Clipboard, TwoCopiesInARowKeepTheSecondAndTheFolderPrivate) {
  EditDriver first;
  CopyOneLine(first);
  EditDriver second;
  editing_driver::AddSelectedFan(second.host.drawing);
  second.Run({"COPYCLIP"});
  EditDriver target;
  target.Run({"PASTEORIG"});
  // Three is the second copy alone: the first held one line, and an appended file would give four.
  EXPECT_EQ(target.Container().CountLive(), 3);
  const fs::perms mode = fs::status(ClipboardPath().parent_path()).permissions();
  // The mask drops special bits such as sticky. What is left must be 0700: full access for the
  // owner, none for group or others.
  EXPECT_EQ(mode & fs::perms::all, fs::perms::owner_all);
}

// A sound file changed in one way each: every one is refused with the file named, and the paste
// inserts nothing.
struct Tampering {
  const char* name;
  void (*change)(std::string& bytes);
};

void Truncate(std::string& b) { b.resize(b.size() / 2); }
void CutTail(std::string& b) { b.resize(b.size() - 3); }
void AppendGarbage(std::string& b) { b += "planted"; }
// The stream begins at offset 4, so bytes 0 to 3 are a field in front of it. Adding one to its
// first byte makes it disagree with what follows, while the file's size stays right.
void WrongPathLength(std::string& b) { b[0] = static_cast<char>(b[0] + 1); }
// Byte 3 is the highest of the little-endian field, so 0x80 sets the sign bit and the length reads
// as negative.
void NegativePathLength(std::string& b) { b[3] = static_cast<char>(0x80); }
// The file ends in 20 bytes: two doubles of the base point, then a four-byte flag. This changes
// the flag's first byte to a value that must be refused.
void BadSourceFlag(std::string& b) { b[b.size() - 4] = 7; }
void NanBase(std::string& b) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Overwrites the first of the two doubles. The size and the structure stay intact, so only a
  // check of the value itself can refuse the file. memcpy is used because the offset need not be
  // aligned for a double.
  std::memcpy(b.data() + b.size() - 20, &nan, sizeof nan);
}
void ForeignStream(std::string& b) {
  const std::size_t magic = b.find("qvxV0.03");
  // Stops before the replace, which would throw if the text were not found. Three characters
  // replace three, so no length changes and only the stream's kind is wrong.
  ASSERT_EQ(magic, 4u);
  b.replace(magic, 3, "kw1");
}

class TornFile : public ::testing::TestWithParam<Tampering> {};

TEST_P(TornFile, IsRefused) {
  EditDriver source;
  editing_driver::AddSelectedFan(source.host.drawing);
  source.Run({"COPYCLIP"});
  std::string bytes = testsupport::ReadFileBytes(ClipboardPath());
  GetParam().change(bytes);
  // The changed bytes start from a real copy, so the single change is the only reason for the
  // refusal.
  testsupport::WriteFileBytes(ClipboardPath(), bytes);
  EditDriver target;
  target.Run({"PASTEORIG"});
  EXPECT_EQ(target.Container().GetSize(), 0);
  EXPECT_TRUE(target.PaneShows("The clipboard file '" + ClipboardPath().string() + "'")) << target.pane.GetText();
  EXPECT_TRUE(target.PaneShows("Action cannot be completed"));
  // A refused file must not leave copies hanging on the cursor either.
  EXPECT_EQ(target.host.dragged.GetSize(), 0);
}

// The last argument makes each case's name part of the test's name, so names may hold only
// letters, digits and underscores and must differ.
INSTANTIATE_TEST_SUITE_P(Changes, TornFile,
                         ::testing::Values(Tampering{"truncated", Truncate}, Tampering{"tail_cut", CutTail},
                                           Tampering{"garbage_appended", AppendGarbage},
                                           Tampering{"path_length", WrongPathLength},
                                           Tampering{"negative_path_length", NegativePathLength},
                                           Tampering{"source_flag", BadSourceFlag}, Tampering{"nan_base", NanBase},
                                           Tampering{"foreign_stream", ForeignStream}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Clipboard, ALinkPlantedInPlaceOfTheFileIsRefused) {
  EditDriver source;
  editing_driver::AddSelectedFan(source.host.drawing);
  source.Run({"COPYCLIP"});
  const fs::path elsewhere = testsupport::FreshDir("planted") / "real";
  // The good file moves away first, because a link cannot be created where a file exists. The link
  // then leads to sound content, so the refusal can only come from the kind of file.
  fs::rename(ClipboardPath(), elsewhere);
  fs::create_symlink(elsewhere, ClipboardPath());
  EditDriver target;
  target.Run({"PASTEORIG"});
  EXPECT_EQ(target.Container().GetSize(), 0);
  EXPECT_TRUE(target.PaneShows("is not a regular file")) << target.pane.GetText();
  // Removes the link itself, not the file it leads to, so the next copy does not meet it.
  fs::remove(ClipboardPath());
}

}  // namespace clipboard_test
