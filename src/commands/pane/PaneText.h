// The text of a command-line pane, free of any window: prompts, typed input, the trimming to a
// length limit and the reading of the user's input from the last line. The Qt pane widget only
// mirrors this text; UTF-8 text with "\r\n" line ends (lengths and the caret count bytes).
#pragma once
#include <cstddef>
#include <string>

namespace commands {

// The limit every caller passes to the prompt operations.
inline constexpr std::size_t kPaneTextLimit = 1000;
// Trimming looks for a line break from this index on.
inline constexpr std::size_t kPaneTrimSearchStart = 50;

// Drops old lines from the front until text holds at most limit characters: each cut ends before
// the first "\r\n" at or after index 50. When no such line break remains the front is cut hard,
// so that exactly limit characters stay.
void TrimPaneText(std::string& text, std::size_t limit);

class PaneText {
 public:
  PaneText();

  // Replaces the whole text; the caret goes to the end.
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  // Appends "\r\n": the typed line is closed.
  void ChiudiRiga() { SetText(text_ + "\r\n"); }
  // The last line without its trailing "\r" and "\n".
  std::string GetCurrentLine() const;
  // The user's input after the last colon of the last line, trimmed (upper-cased with line input).
  std::string GetInput() const;
  void ShowPrompt(const std::string& prompt, bool addColon, std::size_t limit = kPaneTextLimit);
  void RipetiPrompt() { ShowPrompt(currentPrompt_, false, kPaneTextLimit); }
  void AppendInput(const std::string& text, std::size_t limit = kPaneTextLimit);
  void NuovaRigaPrompt();
  // The Backspace command with the caret (selection end) at caretPosition.
  void OnBackspace(std::size_t caretPosition);
  // A change the user made: undone while a mouse button is down, else the last character is
  // upper-cased (with line input) and the text kept.
  void OnEnUpdate(const std::string& changedText, bool mouseButtonDown);

  const std::string& CurrentPrompt() const { return currentPrompt_; }
  const std::string& DefaultPrompt() const { return defaultPrompt_; }
  void SetDefaultPrompt(const std::string& prompt) { defaultPrompt_ = prompt; }
  bool lineInput = true;
  std::size_t Caret() const { return caret_; }

 private:
  std::string text_;
  std::string currentPrompt_;
  std::string defaultPrompt_;
  std::string savedText_;
  std::size_t caret_ = 0;
};

// C-locale upper-casing of 8-bit text.
std::string UpperCase(std::string text);

}  // namespace commands
