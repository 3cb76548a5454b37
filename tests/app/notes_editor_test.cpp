// The notes editor: an RTF fixture loaded and saved byte-stable through the project's RTF
// writer, the caller's own text back unchanged after Cancel, the close question on a modified
// text, the toolbar's combos, and the stored text's count bounded by the bytes that remain.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "AppTestSupport.h"
#include "annotation/notes/RichTextStream.h"
#include "app/notes/DialTer.h"
#include "platform/messages/Message.h"
#include "render/RtfReader.h"
#include "render/RtfWriter.h"

namespace notes_editor_test {

std::string Fixture() { return testsupport::ReadFileBytes(testsupport::FixtureDir() / "fuzz/rtf/seed-hand.rtf"); }

// Triggers the menu bar's own action of that text (OK and Cancel sit on the bar itself).
void TriggerBarAction(CDialTer& dialog, const QString& text) {
  for (QAction* action : dialog.Menu().actions()) {
    if (action->text() == text) action->trigger();
  }
}

std::string RunAndTake(std::string buffer, const std::function<void(CDialTer&)>& during) {
  CDialTer dialog;
  dialog.SetBuffer(buffer);
  EXPECT_TRUE(buffer.empty());
  QTimer::singleShot(0, &dialog, [&] { during(dialog); });
  dialog.exec();
  dialog.TakeBuffer(buffer);
  return buffer;
}

class NotesEditor : public ::testing::Test {
 protected:
  NotesEditor() { apptest::EnsureApplication(); }
};

TEST_F(NotesEditor, OkSavesTheFixtureByteStableThroughTheWriter) {
  const std::string fixture = Fixture();
  ASSERT_FALSE(fixture.empty());
  QTextDocument reference;
  ASSERT_TRUE(render::ReadRtf(fixture, reference));
  const std::string written = render::WriteRtf(reference);
  const std::string once = RunAndTake(fixture, [](CDialTer& d) {
    EXPECT_TRUE(d.Editor().toPlainText().startsWith("Centred"));
    TriggerBarAction(d, "&OK");
  });
  // The editor hands back exactly what the writer makes of the text it loaded.
  EXPECT_EQ(once, written);
  // Its own output is stable from the second save on: the reader gives an empty last paragraph
  // the colour still active at its \par, so the first pass may add that colour once.
  const std::string twice = RunAndTake(once, [](CDialTer& d) { TriggerBarAction(d, "&OK"); });
  const std::string thrice = RunAndTake(twice, [](CDialTer& d) { TriggerBarAction(d, "&OK"); });
  EXPECT_EQ(thrice, twice);
  QTextDocument first, second;
  render::ReadRtf(once, first);
  render::ReadRtf(twice, second);
  EXPECT_EQ(second.toPlainText(), first.toPlainText());
}

TEST_F(NotesEditor, CancelGivesTheCallersOwnTextBack) {
  const std::string fixture = Fixture();
  const std::string back = RunAndTake(fixture, [](CDialTer& d) {
    d.Editor().insertPlainText("typed ");
    TriggerBarAction(d, "&Cancel");
  });
  EXPECT_EQ(back, fixture);
}

TEST_F(NotesEditor, EndOfFileTakesTheTextAsItStands) {
  const std::string back = RunAndTake(Fixture(), [](CDialTer& d) {
    d.Editor().moveCursor(QTextCursor::Start);
    d.Editor().insertPlainText("Kept ");
    for (QMenu* menu : d.Menu().findChildren<QMenu*>()) {
      for (QAction* action : menu->actions()) {
        if (action->text() == "E&nd of File") action->trigger();
      }
    }
    d.Editor().insertPlainText(" dropped");
    TriggerBarAction(d, "&Cancel");
  });
  QTextDocument doc;
  render::ReadRtf(back, doc);
  EXPECT_TRUE(doc.toPlainText().startsWith("Kept Centred"));
  EXPECT_FALSE(doc.toPlainText().contains("dropped"));
}

TEST_F(NotesEditor, ClosingAModifiedTextAsksAndYesKeepsTheEdits) {
  platform::ScopedRecordingSink sink;
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  const std::string back = RunAndTake(Fixture(), [](CDialTer& d) {
    d.Editor().moveCursor(QTextCursor::Start);
    d.Editor().insertPlainText("Typed ");
    d.reject();  // the close box
  });
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Do you confirm the modifications?");
  QTextDocument doc;
  render::ReadRtf(back, doc);
  EXPECT_TRUE(doc.toPlainText().startsWith("Typed Centred"));
  sink->Clear();
  // An unmodified text closes without asking.
  RunAndTake(Fixture(), [](CDialTer& d) { d.reject(); });
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(NotesEditor, ToolbarCombosHoldTheirRows) {
  CDialTer dialog;
  EXPECT_EQ(dialog.ZoomCombo().count(), 7);
  EXPECT_EQ(dialog.ZoomCombo().currentText(), "100%");
  EXPECT_EQ(dialog.SizeCombo().count(), 16);
  EXPECT_EQ(dialog.SizeCombo().currentIndex(), -1);
  EXPECT_EQ(dialog.SizeCombo().itemData(15).toInt(), 72);
}

TEST(NotesStream, CountIsBoundedByTheBytesThatRemain) {
  const std::string stored = notes::WriteTextStream("{\\rtf1 x}");
  const auto back = notes::ReadTextStream(stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->text, "{\\rtf1 x}");
  EXPECT_EQ(back->consumed, stored.size());
  const std::string cases[] = {
      std::string("\xFF\xFF\xFF\xFF", 4) + "abc",   // 0xFFFFFFFF: refused, nothing allocated
      std::string("\x05\x00\x00\x00", 4) + "abcd",  // one byte short
      std::string("\x01\x00", 2),                   // the count cut short
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(notes::ReadTextStream(bytes));
  EXPECT_EQ(notes::ReadTextStream(std::string(4, '\0'))->text, "");
}

}  // namespace notes_editor_test
