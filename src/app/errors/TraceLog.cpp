// The trace log's list operations and the program's one log.
#include "app/errors/TraceLog.h"

#include "app/errors/CrashRecord.h"
#include "platform/strings/Text.h"

namespace {
// Both coordinates share this count, so 1.5 and 2 become "1.5000000, 2.0000000".
constexpr int kTracePointDecimals = 7;
}  // namespace

CTraceLog g_TraceLog(true);

void CTraceLog::AddLineUntrimmed(const std::string& text) {
  lines_.push_back(text);
  // Copied at the append, before AddLine trims, so the crash record also receives lines the list
  // drops later.
  if (mirror_) crashrecord::MirrorTraceLine(text);
}

void CTraceLog::AddLine(const std::string& text) {
  AddLineUntrimmed(text);
  while (lines_.size() > kTraceLogMaxLines) lines_.pop_front();
}

// Neither mirrored nor trimmed. Trimming starts at the front, so an AddLine on a full list would
// drop this line first.
void CTraceLog::AddHead(const std::string& text) { lines_.push_front(text); }

std::string CTraceLog::Text() const {
  std::string out;
  for (const std::string& line : lines_) {
    out += line;
    out += '\n';
  }
  return out;
}

void AddTraceLine(const std::string& text) { g_TraceLog.AddLine(text); }

void AddTracePoint(double x, double y) {
  g_TraceLog.AddLine(platform::FormatFixed(x, kTracePointDecimals) + ", " +
                     platform::FormatFixed(y, kTracePointDecimals));
}
