// The command-line pane's text: prompts and their colons, typed input, Backspace, the trimming
// to the limit (also without a line break to cut at) and the reading of the input.
#include <gtest/gtest.h>

#include "commands/pane/PaneText.h"

namespace pane_text_test {

using commands::PaneText;

// Types text key by key as the edit control announces it.
void TypeKeys(PaneText& pane, const std::string& text) {
  // Each call passes the whole text plus one key, as an edit control reports it. The text is read
  // back from the pane every time, so the upper-casing of earlier keys is kept.
  for (char c : text) pane.OnEnUpdate(pane.GetText() + c, false);
}

TEST(PaneText, FreshPaneShowsTheDefaultPromptAndNoInput) {
  PaneText pane;
  EXPECT_EQ(pane.GetText(), "Command: ");
  EXPECT_EQ(pane.GetInput(), "");
}

TEST(PaneText, InputIsWhatFollowsTheLastColonOfTheLastLine) {
  struct Case {
    std::string text;
    std::string input;
  };
  // In A:B the colon after A counts, not the prompt's. A colon at the very start gives no input,
  // just like a line without one, and a closing line break does not turn the input into an empty
  // last line.
  const Case cases[] = {
      {"Command: A:B", "B"},
      {"Command: \r\nA:B", "B"},
      {"Command:   move  ", "MOVE"},
      {"no colon here", ""},
      {":starts with a colon", ""},
      {"Command: ZOOM\r\n", "ZOOM"},
      {"", ""},
  };
  for (const Case& c : cases) {
    PaneText pane;
    pane.SetText(c.text);
    EXPECT_EQ(pane.GetInput(), c.input) << c.text;
  }
}

TEST(PaneText, TypedKeysAreUpperCasedAsTheyArrive) {
  PaneText pane;
  TypeKeys(pane, "move");
  EXPECT_EQ(pane.GetText(), "Command: MOVE");
  // Closing the line must not lose the input: GetInput still finds it after the line break.
  pane.ChiudiRiga();
  EXPECT_EQ(pane.GetInput(), "MOVE");
}

TEST(PaneText, OnlyTheLastCharacterOfTheTextIsUpperCased) {
  PaneText pane;
  pane.OnEnUpdate("Command: ab", false);  // pasted text keeps its case but its last character
  EXPECT_EQ(pane.GetText(), "Command: aB");
  pane.OnEnUpdate("Command: axB", false);  // typed in the middle: the caret jumps to the end
  EXPECT_EQ(pane.GetText(), "Command: axB");
  EXPECT_EQ(pane.Caret(), pane.GetText().size());
  // The text keeps its small x, but GetInput returns the input in upper case, so commands match
  // however the text was entered.
  pane.ChiudiRiga();
  EXPECT_EQ(pane.GetInput(), "AXB");
}

TEST(PaneText, PromptGetsOneColonOnANewLine) {
  PaneText pane;
  pane.ShowPrompt("Specify point", true);
  EXPECT_EQ(pane.GetText(), "Command: \r\nSpecify point: ");
  EXPECT_EQ(pane.CurrentPrompt(), "Specify point: ");
  // This prompt brings its own colon, so no second one is added and its spacing stays as given.
  pane.ShowPrompt("Specify base point : ", true);
  EXPECT_EQ(pane.GetCurrentLine(), "Specify base point : ");
}

TEST(PaneText, EmptyPromptAddsTheDefaultPromptOnlyAfterAnotherLine) {
  PaneText pane;
  pane.ShowPrompt("", false);
  EXPECT_EQ(pane.GetText(), "Command: ");
  // This message moves the default prompt off the last line. Before it the pane already ended in
  // the default prompt, so the empty prompt added nothing.
  pane.ShowPrompt("Selected 3 objects", false);
  pane.ShowPrompt("", false);
  EXPECT_EQ(pane.GetText(), "Command: \r\nSelected 3 objects\r\nCommand: ");
}

TEST(PaneText, TypedInTextFollowsTheDefaultPromptAndBecomesTheCurrentPrompt) {
  PaneText pane;
  pane.ChiudiRiga();
  pane.AppendInput("ZOOM");
  EXPECT_EQ(pane.GetCurrentLine(), "Command: ZOOM");
  EXPECT_EQ(pane.CurrentPrompt(), "ZOOM");
}

TEST(PaneText, BackspaceComparesLengthsOnlyAfterAShortPrompt) {
  PaneText pane;
  // The line "Id: ABCDEF" has 10 characters against the 9 of "Command: ", so the first Backspace
  // removes one. At 9 the lengths are equal and the second Backspace leaves the line alone,
  // although typed characters remain.
  pane.ShowPrompt("Id", true);  // "Id: " is shorter than "Command: "
  TypeKeys(pane, "abcdef");
  pane.OnBackspace(pane.GetText().size());
  EXPECT_EQ(pane.GetCurrentLine(), "Id: ABCDE");
  pane.OnBackspace(pane.GetText().size());
  EXPECT_EQ(pane.GetCurrentLine(), "Id: ABCDE");
}

TEST(PaneText, BackspaceRemovesTypedCharactersButNotThePrompt) {
  PaneText pane;
  TypeKeys(pane, "ab");
  pane.OnBackspace(pane.GetText().size());
  EXPECT_EQ(pane.GetText(), "Command: A");
  pane.OnBackspace(pane.GetText().size());
  // One Backspace more than there are typed characters: it must find the bare prompt and leave it
  // whole.
  pane.OnBackspace(pane.GetText().size());
  EXPECT_EQ(pane.GetText(), "Command: ");
}

// The text is UTF-8: a character of two bytes goes as one, and a hard cut never splits one.
TEST(PaneText, BackspaceAndTrimmingKeepUtf8CharactersWhole) {
  PaneText pane;
  pane.OnEnUpdate("Command: 45\xC2\xB0", false);
  pane.OnBackspace(pane.GetText().size());
  EXPECT_EQ(pane.GetText(), "Command: 45");

  std::string text = "Command: \r\n" + std::string(1, 'A');
  for (int i = 0; i < 700; ++i) text += "\xC2\xB0";
  // The text has 9 + 2 + 1 + 1400 = 1412 bytes. Keeping exactly the last 1001 would start on the
  // second byte of a degree sign, since the signs fill an even number of bytes at the end. The cut
  // therefore drops one byte more and leaves 1000.
  commands::TrimPaneText(text, 1001);
  EXPECT_EQ(text.size(), 1000u);
  EXPECT_EQ(text.substr(0, 2), "\xC2\xB0");
}

TEST(PaneText, BackspaceAwayFromTheEndOnlyMovesTheCaret) {
  PaneText pane;
  TypeKeys(pane, "abc");
  // The caret stands at 3, inside the prompt, so nothing may be deleted.
  pane.OnBackspace(3);
  EXPECT_EQ(pane.GetText(), "Command: ABC");
  EXPECT_EQ(pane.Caret(), pane.GetText().size());
}

TEST(PaneText, ChangeWithAMouseButtonDownIsUndone) {
  PaneText pane;
  TypeKeys(pane, "x");
  // The second argument says that a mouse button is down, as when text is dropped into the pane.
  // The pane then puts its own last text back instead of taking the new one.
  pane.OnEnUpdate("Command: Xdropped", true);
  EXPECT_EQ(pane.GetText(), "Command: X");
}

TEST(PaneText, LongTextIsCutFromTheFrontAtLineBreaks) {
  // The loop ends at 92 lines of 12 bytes, 1104 in all, so the trim must remove at least 104. The
  // lower bound of 940 checks that it does not take much more than needed, and the expected start
  // shows that the break it cuts at stays in the text.
  std::string text;
  while (text.size() < 1100) text += "0123456789\r\n";
  commands::TrimPaneText(text, 1000);
  EXPECT_LE(text.size(), 1000u);
  EXPECT_GT(text.size(), 1000u - 60u);
  EXPECT_EQ(text.substr(0, 2), "\r\n");
}

TEST(PaneText, TrimmingEndsWithoutALineBreakAfterIndex50) {
  // The sole line break is at index 9, too early to serve as a cut. The trim must then fall back
  // to keeping the last 1000 bytes rather than search forever.
  std::string text = "Command: \r\n" + std::string(1500, 'A');
  commands::TrimPaneText(text, 1000);
  EXPECT_EQ(text.size(), 1000u);
  EXPECT_EQ(text, std::string(1000, 'A'));

  PaneText pane;
  pane.SetText(std::string(1200, 'B'));
  // Appending trims as well, from the front, so the new input survives at the end: 1000 - 4 = 996
  // is where it starts.
  pane.AppendInput("ZOOM");
  EXPECT_EQ(pane.GetText().size(), 1000u);
  EXPECT_EQ(pane.GetText().substr(996), "ZOOM");
}

}  // namespace pane_text_test
