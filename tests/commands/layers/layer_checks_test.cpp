// The layer checks of the commands: a selection on a locked or missing layer stops the commands
// that change it, pasting stops at a layer closed to new objects, and the lock message of grip
// drags shows once per command.
#include <gtest/gtest.h>

#include "../interpreter/CommandDriver.h"
#include "commands/layers/LayerChecks.h"
#include "commands/states/CommandTexts.h"
#include "platform/messages/Message.h"

namespace layer_checks_test {

using command_driver::Driver;
namespace c = commands;

// The order of the three switches matters in these constants. kMissing differs from kAddOff in the
// first switch alone, so where MOVE refuses one and accepts the other, that first switch decides
// the result.
constexpr c::ElementLayerSwitches kLocked{true, true, true};
constexpr c::ElementLayerSwitches kAddOff{true, false, false};
constexpr c::ElementLayerSwitches kMissing{false, false, false};

// Counts matches of a substring, not whole lines. The search resumes one character after each hit,
// so overlapping matches count too: "aa" is found twice in "aaa".
std::size_t CountLines(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

TEST(LayerChecks, MoveOfASelectionWithOneLockedElementIsCancelled) {
  platform::ScopedRecordingSink sink;
  Driver d;
  d.host.selected = 3;
  // The locked layer comes second, after an open one, so a check that looked at the first layer
  // alone would let the move through.
  d.host.selectedLayers = {command_driver::FakeHost::kOpenLayer, kLocked};
  d.Type("move");
  // ASSERT leaves the test here when the count is wrong, because the next lines read
  // Messages()[0], which must not be touched in an empty list.
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, c::text::kLayerLocked);
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Information);
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.session.runningCommand, c::running::kNone);
  EXPECT_EQ(d.host.selected, 0) << "nothing stays selected";
  EXPECT_EQ(d.pane.GetText().find(c::text::kMovePrompt), std::string::npos) << "the base point is never asked";
  EXPECT_EQ(CountLines(d.pane.GetText(), c::text::kActionCancelled), 1u);
}

TEST(LayerChecks, WhichCommandsRefuseWhichLayers) {
  // Each row is a keyword, the layer of the selection and whether the command must refuse it. The
  // accepted rows matter as much as the refused ones: COPY and MIRROR pass on a locked layer, and
  // a switched-off Add stops neither MOVE nor ERASE.
  const struct {
    const char* keyword;
    c::ElementLayerSwitches layer;
    bool refused;
  } cases[] = {
      {"MOVE", kLocked, true},  {"ROTATE", kLocked, true},  {"SCALE", kLocked, true},  {"ERASE", kLocked, true},
      {"MOVE", kMissing, true}, {"ERASE", kMissing, true},  {"ERASE", kAddOff, false}, {"MOVE", kAddOff, false},
      {"COPY", kLocked, false}, {"MIRROR", kLocked, false}, {"ID", kLocked, false},    {"ZOOM", kLocked, false},
  };
  for (const auto& t : cases) {
    platform::ScopedRecordingSink sink;
    // A new driver and sink for each row keep a command left waiting by an accepted row, and its
    // messages, out of the next one.
    Driver d;
    d.host.selected = 2;
    d.host.selectedLayers = {t.layer};
    d.Type(t.keyword);
    EXPECT_EQ(sink->Messages().size(), t.refused ? 1u : 0u) << t.keyword;
    // Refused means idle, no running command and no erase carried out. The last term separates a
    // refused ERASE from one that ran and has already gone back to idle. The comparison works both
    // ways, so an accepted command that ended idle without doing anything fails as well.
    EXPECT_EQ(d.session.stateCode == c::Idle && d.session.runningCommand == c::running::kNone &&
                  !d.host.Called("RunAction ERASE"),
              t.refused)
        << t.keyword;
  }
}

TEST(LayerChecks, PastingStopsAtALayerClosedToNewObjects) {
  platform::ScopedRecordingSink sink;
  Driver d;
  d.host.selected = 1;
  // The same layer lets MOVE and ERASE through in the table above; here it must stop the paste,
  // which adds objects.
  d.host.selectedLayers = {kAddOff};
  // The running command is set before the prompt starts, because the refusal is already complete
  // when AvviaStatoPrompt returns: message shown, state idle.
  d.session.runningCommand = c::running::kPaste;
  d.session.AvviaStatoPrompt(c::PasteInsertionPoint, "Specify insertion point");
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, c::text::kLayerNotEditable);
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(CountLines(d.pane.GetText(), c::text::kActionCancelled), 1u);
}

TEST(LayerChecks, NoCurrentLayerCancelsWithoutAMessageBox) {
  platform::ScopedRecordingSink sink;
  Driver d;
  // ID accepts even a locked layer, so the cancellation here comes from the absent current layer
  // and not from the selection.
  d.host.hasCurrentLayer = false;
  d.Type("id");
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_EQ(d.session.stateCode, c::Idle);
  // The cancelled command must leave a fresh prompt, ready for the next one; the cancel text in
  // the pane is what tells the user.
  EXPECT_EQ(d.LastLine(), "Command: ");
  EXPECT_EQ(CountLines(d.pane.GetText(), c::text::kActionCancelled), 1u);
}

TEST(LayerChecks, LockMessageOfGripDragsShowsOncePerCommand) {
  platform::ScopedRecordingSink sink;
  Driver d;
  // Keys are element ids. Id 99 is left out on purpose and is asked for below.
  d.host.elementLayers = {{1, kLocked}, {2, kLocked}, {3, command_driver::FakeHost::kOpenLayer}, {4, kAddOff}};
  d.Type("id");
  // The elements that are not locked are asked first, while the sink is still empty, so a message
  // caused by either of them would show up before the locked ones add theirs.
  EXPECT_EQ(c::ElementoSuLayerBloccato(d.session, 3), 0);
  EXPECT_EQ(c::ElementoSuLayerBloccato(d.session, 4), 0) << "an Add switch off does not lock";
  EXPECT_TRUE(sink->Messages().empty());
  // The answer stays 1 for each locked element although the message comes once: silence after the
  // first message must not be read as "not locked".
  EXPECT_EQ(c::ElementoSuLayerBloccato(d.session, 1), 1);
  EXPECT_EQ(c::ElementoSuLayerBloccato(d.session, 2), 1);
  EXPECT_EQ(c::ElementoSuLayerBloccato(d.session, 99), 1) << "a missing element counts as locked";
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, c::text::kLayerLocked);

  d.Esc();  // the next command shows it again
  d.Type("id");
  EXPECT_EQ(c::ElementoSuLayerBloccato(d.session, 1), 1);
  // The sink keeps the messages of both commands, so 2 means one from each.
  EXPECT_EQ(sink->Messages().size(), 2u);
}

TEST(LayerChecks, RefusedPickTellsTheCommandLineAndResetsTheCombos) {
  Driver d;
  // Called directly with no command typed, so the text and the combo refresh can come from this
  // call alone.
  c::AnnullaPerLayerBloccato(d.session, 3, 1);
  EXPECT_NE(d.pane.GetText().find(c::text::kLayerNotAddable), std::string::npos);
  EXPECT_TRUE(d.host.Called("RefreshCombosFromSelection"));
}

}  // namespace layer_checks_test
