// The trace log: a bounded list of text lines the program appends to as it works (method names,
// values, clicked points). It becomes the attachment of the error report, and every line is also
// kept in the crash record's buffer so that a fatal signal can still write it out.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

inline constexpr std::size_t kTraceLogMaxLines = 200;

class CTraceLog {
 public:
  // mirrorToCrashRecord: also copy each appended line into the crash record's buffer (the
  // program's one log does; a log a test makes for itself does not).
  explicit CTraceLog(bool mirrorToCrashRecord = false) : mirror_(mirrorToCrashRecord) {}

  // Appends the line, then drops the oldest lines down to kTraceLogMaxLines.
  void AddLine(const std::string& text);
  // Appends without trimming (the report's own lines), so the list may briefly hold more.
  void AddLineUntrimmed(const std::string& text);
  // Puts the line before all others (the report's system description).
  void AddHead(const std::string& text);

  const std::deque<std::string>& Lines() const { return lines_; }
  std::size_t GetCount() const { return lines_.size(); }
  // Every line followed by a line break, head to tail (the report file's content).
  std::string Text() const;

 private:
  std::deque<std::string> lines_;
  bool mirror_ = false;
};

// The program's trace log (lives for the whole run, never cleared).
extern CTraceLog g_TraceLog;

// Appends the text to g_TraceLog and trims it to kTraceLogMaxLines.
void AddTraceLine(const std::string& text);
// Appends "%.7lf, %.7lf" of x and y (always with a decimal point) and trims.
void AddTracePoint(double x, double y);
