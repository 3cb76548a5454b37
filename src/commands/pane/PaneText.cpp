// The command-line pane's text rules (see PaneText.h).
#include "commands/pane/PaneText.h"

#include <algorithm>

#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace commands {
namespace {

// Keeps the pane's whole content as one string and derives the current line and the user's input
// from it on demand. Prompts and appended input are built on a copy, trimmed to the limit and
// stored through SetText, which keeps the text, the saved text and the caret in step. OnBackspace
// and OnEnUpdate apply the user's edits to the same string.
bool EndsInLineFeed(const std::string& text) { return !text.empty() && text.back() == '\n'; }

std::string TrimBlanks(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The text is UTF-8: a character's continuation bytes are 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The length of text without its last character (all its bytes).
std::size_t WithoutLastCharacter(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && IsContinuationByte(text[end - 1])) --end;
  // The loop has stepped back over the continuation bytes, and the extra 1 removes the lead byte:
  // "a" plus a two-byte character goes from 3 bytes to 1.
  return end > 0 ? end - 1 : 0;
}

}  // namespace

std::string UpperCase(std::string text) {
  for (char& c : text) c = UpperChar(c);
  return text;
}

void TrimPaneText(std::string& text, std::size_t limit) {
  while (text.size() > limit) {
    // The cut leaves the found "\r\n" at the front. Searching from index 50 passes over it next
    // time, so each round removes at least 50 bytes and the loop ends.
    const auto lineBreak = text.find("\r\n", kPaneTrimSearchStart);
    if (lineBreak == std::string::npos) {
      // No line break to cut at: a hard cut, on a character's first byte.
      std::size_t cut = text.size() - limit;
      while (cut < text.size() && IsContinuationByte(text[cut])) ++cut;
      text.erase(0, cut);
      return;
    }
    text.erase(0, lineBreak);
  }
}

PaneText::PaneText() : defaultPrompt_(platform::LoadString(platform::kStrCommandPrompt)) { SetText(defaultPrompt_); }

void PaneText::SetText(const std::string& text) {
  text_ = text;
  savedText_ = text;
  caret_ = text_.size();
}

std::string PaneText::GetCurrentLine() const {
  std::string trimmed = text_;
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
  const auto lastFeed = trimmed.rfind('\n');
  if (lastFeed == std::string::npos || lastFeed == 0) return trimmed;
  return trimmed.substr(lastFeed + 1);
}

std::string PaneText::GetInput() const {
  const std::string line = GetCurrentLine();
  // The last colon counts, so "Height: 12 " gives "12", and a colon inside the typed text moves
  // the start of the input.
  const auto colon = line.rfind(':');
  if (line.empty() || colon == std::string::npos || colon == 0) return {};
  std::string input = TrimBlanks(line.substr(colon + 1));
  if (lineInput) input = UpperCase(input);
  return input.find('\r') == std::string::npos ? input : std::string{};
}

void PaneText::ShowPrompt(const std::string& prompt, bool addColon, std::size_t limit) {
  // Keeps repeated empty prompts from stacking up; the test compares lengths only.
  if (prompt.empty() && GetCurrentLine().size() == defaultPrompt_.size()) return;
  currentPrompt_ = prompt;
  std::string text = text_;
  if (!EndsInLineFeed(text)) text += "\r\n";
  text += prompt.empty() ? defaultPrompt_ : prompt;
  if (addColon) {
    const auto colon = text.rfind(':');
    // Nothing is added if the text ends in a colon with at most one character after it: "Name: "
    // has its colon at 4 and size 6, and 6 < 6 fails.
    if (colon == std::string::npos || colon + 2 < text.size()) {
      text += ": ";
      // The stored prompt gets the same ending, because RipetiPrompt shows it again without asking
      // for a colon.
      if (!currentPrompt_.empty()) currentPrompt_ += ": ";
    }
  }
  TrimPaneText(text, limit);
  SetText(text);
}

void PaneText::AppendInput(const std::string& typed, std::size_t limit) {
  if (!typed.empty()) currentPrompt_ = typed;
  std::string text = text_;
  if (EndsInLineFeed(text)) text += defaultPrompt_;
  text += typed;
  TrimPaneText(text, limit);
  SetText(text);
}

void PaneText::NuovaRigaPrompt() {
  if (EndsInLineFeed(text_)) AppendInput("", kPaneTextLimit);
}

void PaneText::OnBackspace(std::size_t caretPosition) {
  // With the caret before the end, Backspace deletes nothing and only sends the caret to the end.
  if (caretPosition < text_.size()) {
    caret_ = text_.size();
    return;
  }
  // The longer prompt sets the protected length: at 9, a line of 9 bytes stays and one of 10 loses
  // its last character.
  const std::size_t protectedLength = std::max(currentPrompt_.size(), defaultPrompt_.size());
  if (GetCurrentLine().size() > protectedLength) SetText(text_.substr(0, WithoutLastCharacter(text_)));
}

void PaneText::OnEnUpdate(const std::string& changedText, bool mouseButtonDown) {
  if (mouseButtonDown) {
    SetText(savedText_);
    return;
  }
  if (changedText.empty()) {
    // savedText_ is left alone, so a later change with the mouse button down brings back the text
    // from before the clearing.
    text_ = changedText;
    return;
  }
  std::string text = changedText;
  // Only the last character is converted here; GetInput upper-cases the whole input when it is
  // read.
  if (lineInput) text.back() = UpperChar(text.back());
  SetText(text);
}

}  // namespace commands
