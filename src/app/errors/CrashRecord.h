// The crash record a fatal signal leaves for the next start. The handler may use only signal-safe
// calls: the path, the trace's last lines and the backups are prepared in fixed buffers and written
// with open/write/close, and the signal then ends the process. While the handler is installed and
// documents are open, the same file holds a session record (the header and the backups, no
// signal), so that a run no handler could see end (kill -9, a power cut) still leaves the backups
// for the next start; a normal end removes it.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crashrecord {

inline constexpr const char* kRecordFileName = "CrashRecord.txt";
inline constexpr const char* kRecordHeader = "HalvaneMold crash record 1";
inline constexpr const char* kSignalPrefix = "Signal: ";
inline constexpr const char* kExceptionPrefix = "EXCEPTION code: ";
inline constexpr const char* kBackupPrefix = "Backup: ";
inline constexpr const char* kTracePrefix = "Trace: ";
// A trace line longer than this is cut in the record (the log itself keeps it whole).
inline constexpr std::size_t kMaxRecordLineBytes = 255;
// Room for the backup lines of the open drawings; the paths that do not fit are left out.
inline constexpr std::size_t kBackupBufferBytes = 16384;
// No record this program writes comes near it: a larger file is not read.
inline constexpr std::size_t kMaxRecordFileBytes = 1 << 20;

// The name the unhandled-exception filter gives a fault ("EXCEPTION_ACCESS_VIOLATION" for a
// segmentation fault, the arithmetic names by the signal's code, ...); "UNKNOWN_EXCEPTION" for a
// signal without one.
const char* ExceptionNameOf(int signal, int code);

// The record's path: the application-data program folder (the single-instance lock's) +
// kRecordFileName.
std::filesystem::path DefaultRecordPath();

// Installs the handler for the fatal signals (on an alternate stack, so a stack overflow is
// caught too), writing the record to recordPath. False when the path is too long or a handler
// could not be installed.
bool InstallFatalSignalHandlers(const std::filesystem::path& recordPath);
// Restores the default actions.
void UninstallFatalSignalHandlers();

// Keeps a copy of a trace line for the record (the trace log calls it for every line it gets).
void MirrorTraceLine(std::string_view line);
// The backup files of the drawings open now (replaces the previous list). Once the session has
// begun, the session record is rewritten with them (removed when there are none).
void SetRecoveryBackups(const std::vector<std::filesystem::path>& backups);
// After the last run's record was read (and offered): from now on the record path holds this
// run's session record, beginning with the backups listed now. Needs the installed handler.
void BeginSession();
// The normal end of a run: removes the session record (a crash record with a signal stays), then
// uninstalls the handler.
void EndSession();

// Writes the record for the signal now, from the prepared buffers only (async-signal-safe).
void WriteRecord(int signal, int code);

struct CrashRecord {
  int signal = 0;  // 0: a session record, the run ended without a handler seeing it
  std::string exceptionName;
  std::vector<std::string> backups;
  std::vector<std::string> trace;
};

// The record at path; nullopt when there is none, it is too large, or it does not begin with
// kRecordHeader. Lines of kinds it does not know are skipped.
std::optional<CrashRecord> ReadRecord(const std::filesystem::path& path);

}  // namespace crashrecord
