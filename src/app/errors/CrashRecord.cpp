// The fatal-signal handler and the crash record's reader. Nothing in the handler allocates, locks
// or formats: it copies prepared bytes to the file with write(2) and re-raises the signal.
#include "app/errors/CrashRecord.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "app/errors/TraceLog.h"
#include "platform/files/Folders.h"
#include "platform/files/SafeFile.h"
#include "platform/strings/Text.h"

namespace crashrecord {
namespace {

constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kAltStackBytes = 64 * 1024;
constexpr mode_t kRecordMode = 0600;  // the trace may hold the user's paths

char g_recordPath[kPathBytes];
std::atomic<bool> g_installed{false};
bool g_sessionBegun = false;  // the user-interface thread's only
alignas(16) char g_altStack[kAltStackBytes];

// The last kTraceLogMaxLines trace lines, each cut and terminated; g_traceCount counts every
// line ever mirrored, so the oldest slot is g_traceCount % size once the ring is full.
char g_trace[kTraceLogMaxLines][kMaxRecordLineBytes + 1];
std::atomic<std::uint64_t> g_traceCount{0};

// Two prepared texts of backup lines; the handler reads the one g_backupActive names, so a list
// being replaced never shows half-written.
char g_backups[2][kBackupBufferBytes];
std::size_t g_backupBytes[2];
std::atomic<int> g_backupActive{0};

std::size_t Length(const char* s) {
  std::size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

void Put(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n <= 0) return;  // a full disk: the record stays short
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

void PutText(int fd, const char* text) { Put(fd, text, Length(text)); }

void PutInt(int fd, int value) {
  char digits[16];
  std::size_t at = sizeof digits;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--at] = '-';
  Put(fd, digits + at, sizeof digits - at);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
  WriteRecord(signal, info != nullptr ? info->si_code : 0);
  // The default action ends the process once the handler returns: at once for a raised signal,
  // and by the faulting instruction running again for a hardware fault.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

const char* FpeName(int code) {
  switch (code) {
    case FPE_INTDIV:
      return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case FPE_INTOVF:
      return "EXCEPTION_INT_OVERFLOW";
    case FPE_FLTDIV:
      return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
    case FPE_FLTOVF:
      return "EXCEPTION_FLT_OVERFLOW";
    case FPE_FLTUND:
      return "EXCEPTION_FLT_UNDERFLOW";
    case FPE_FLTRES:
      return "EXCEPTION_FLT_INEXACT_RESULT";
    case FPE_FLTINV:
      return "EXCEPTION_FLT_INVALID_OPERATION";
    case FPE_FLTSUB:
      return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    default:
      return "EXCEPTION_INT_DIVIDE_BY_ZERO";
  }
}

// The session record: the header and the backup lines, written whole over the previous one (a
// kill in the middle leaves the old record); no backups, no record.
void WriteSessionRecord(std::string_view backupLines) {
  const std::filesystem::path path(g_recordPath);
  std::error_code ec;
  if (backupLines.empty()) {
    std::filesystem::remove(path, ec);
    return;
  }
  std::string text = std::string(kRecordHeader) + "\n";
  text += backupLines;
  std::filesystem::create_directories(path.parent_path(), ec);
  // A record that cannot be written costs only the offer at the next start.
  (void)platform::SafeWriteFile(path, text);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
}

}  // namespace

const char* ExceptionNameOf(int signal, int code) {
  switch (signal) {
    case SIGSEGV:
      return "EXCEPTION_ACCESS_VIOLATION";
    case SIGBUS:
      return code == BUS_ADRALN ? "EXCEPTION_DATATYPE_MISALIGNMENT" : "EXCEPTION_IN_PAGE_ERROR";
    case SIGFPE:
      return FpeName(code);
    // The filter's list has no name for an illegal instruction, only for a privileged one.
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? "EXCEPTION_PRIV_INSTRUCTION" : "UNKNOWN_EXCEPTION";
    default:
      return "UNKNOWN_EXCEPTION";
  }
}

std::filesystem::path DefaultRecordPath() { return platform::AppDataProgramFolder() / kRecordFileName; }

bool InstallFatalSignalHandlers(const std::filesystem::path& recordPath) {
  const std::string path = recordPath.string();
  if (path.empty() || path.size() >= kPathBytes) return false;
  g_sessionBegun = false;  // a new path holds no session record yet
  std::memcpy(g_recordPath, path.c_str(), path.size() + 1);
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof g_altStack;
  if (::sigaltstack(&stack, nullptr) != 0) return false;
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kFatalSignals) {
    if (::sigaction(signal, &action, nullptr) != 0) return false;
  }
  g_installed = true;
  return true;
}

void UninstallFatalSignalHandlers() {
  g_sessionBegun = false;  // the record path is no longer this run's
  if (!g_installed.exchange(false)) return;
  for (int signal : kFatalSignals) ::signal(signal, SIG_DFL);
}

void MirrorTraceLine(std::string_view line) {
  const std::uint64_t n = g_traceCount.load(std::memory_order_relaxed);
  char* slot = g_trace[n % kTraceLogMaxLines];
  std::size_t size = 0;
  for (char c : line) {
    if (size == kMaxRecordLineBytes) break;
    slot[size++] = (c == '\n' || c == '\r') ? ' ' : c;  // one record line per trace line
  }
  slot[size] = '\0';
  g_traceCount.store(n + 1, std::memory_order_release);
}

void SetRecoveryBackups(const std::vector<std::filesystem::path>& backups) {
  const int next = 1 - g_backupActive.load();
  char* out = g_backups[next];
  std::size_t used = 0;
  const std::size_t prefix = Length(kBackupPrefix);
  for (const std::filesystem::path& backup : backups) {
    const std::string path = backup.string();
    if (path.find('\n') != std::string::npos) continue;  // cannot be told apart in the record
    if (used + prefix + path.size() + 1 > kBackupBufferBytes) break;
    std::memcpy(out + used, kBackupPrefix, prefix);
    std::memcpy(out + used + prefix, path.data(), path.size());
    used += prefix + path.size();
    out[used++] = '\n';
  }
  g_backupBytes[next] = used;
  g_backupActive.store(next);
  if (g_installed && g_sessionBegun) WriteSessionRecord(std::string_view(out, used));
}

void BeginSession() {
  if (!g_installed) return;
  g_sessionBegun = true;
  const int active = g_backupActive.load();
  WriteSessionRecord(std::string_view(g_backups[active], g_backupBytes[active]));
}

void EndSession() {
  if (g_installed && g_sessionBegun) {
    const std::filesystem::path path(g_recordPath);
    const auto record = ReadRecord(path);
    std::error_code ec;
    if (record && record->signal == 0) std::filesystem::remove(path, ec);
  }
  g_sessionBegun = false;
  UninstallFatalSignalHandlers();
}

void WriteRecord(int signal, int code) {
  const int fd = ::open(g_recordPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kRecordMode);
  if (fd < 0) return;
  PutText(fd, kRecordHeader);
  PutText(fd, "\n");
  PutText(fd, kSignalPrefix);
  PutInt(fd, signal);
  PutText(fd, "\n");
  PutText(fd, kExceptionPrefix);
  PutText(fd, ExceptionNameOf(signal, code));
  PutText(fd, "\n");
  const int active = g_backupActive.load();
  Put(fd, g_backups[active], g_backupBytes[active]);
  const std::uint64_t count = g_traceCount.load(std::memory_order_acquire);
  const std::uint64_t first = count > kTraceLogMaxLines ? count - kTraceLogMaxLines : 0;
  for (std::uint64_t i = first; i < count; ++i) {
    PutText(fd, kTracePrefix);
    PutText(fd, g_trace[i % kTraceLogMaxLines]);
    PutText(fd, "\n");
  }
  ::close(fd);
}

std::optional<CrashRecord> ReadRecord(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  if (std::filesystem::file_size(path, ec) > kMaxRecordFileBytes || ec) return std::nullopt;
  bool ok = false;
  const std::string text = platform::ReadWholeFile(path, &ok);
  if (!ok) return std::nullopt;
  std::string_view rest(text);
  auto nextLine = [&rest]() {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
  };
  if (nextLine() != kRecordHeader) return std::nullopt;
  CrashRecord record;
  while (!rest.empty()) {
    const std::string_view line = nextLine();
    if (line.starts_with(kSignalPrefix)) {
      record.signal = static_cast<int>(platform::ParseInt(line.substr(Length(kSignalPrefix))).value_or(0));
    } else if (line.starts_with(kExceptionPrefix)) {
      record.exceptionName = std::string(line.substr(Length(kExceptionPrefix)));
    } else if (line.starts_with(kBackupPrefix)) {
      record.backups.emplace_back(line.substr(Length(kBackupPrefix)));
    } else if (line.starts_with(kTracePrefix)) {
      record.trace.emplace_back(line.substr(Length(kTracePrefix)));
    }
  }
  return record;
}

}  // namespace crashrecord
