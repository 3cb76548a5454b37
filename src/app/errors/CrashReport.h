// The error report: an exception caught at the event boundary is logged and reported at most once
// a minute, with the offer to save the drawings and to mail the trace log (only after the user saw
// it and agreed); a crash record is offered the same way at the next start, with the backups.
#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/errors/CrashRecord.h"
#include "app/shell/SystemVersion.h"

inline constexpr std::int64_t kReportIntervalSeconds = 60;  // one report (and one filter run) a minute
inline constexpr const char* kReportFileName = "log.txt";
inline constexpr const char* kReportProgramLine = "Halvane Mold v1 - ";
inline constexpr const char* kDefaultSupportAddress = "support@halvanemold.example";
inline constexpr const char* kSupportAddressKey = "SupportMail";  // registry "Installazione"
inline constexpr const char* kUnknownExceptionText = "Unknown exception.";

namespace app {
// What the report's system description says; the GUI fills the screen values.
struct ReportFacts {
  int errorCode = 0;  // the last error (errno) when the report was asked for
  struct Display {
    int bitsPerPixel = 0, width = 0, height = 0, refreshHz = 0;
  };
  std::optional<Display> display;  // when the display settings could be read
  int screenWidth = 0, screenHeight = 0;
  long long availableKiB = 0, totalMiB = 0;
  int memoryLoadPercent = 0;
  int cpuCount = 0;
  std::optional<SystemVersionRecord> version;
};
}  // namespace app

namespace app {
// The memory, processor and system values of this machine (errorCode and the screen stay 0).
ReportFacts CollectMachineFacts();
// The description's lines in the order they are put at the head of the log (the last ends up
// first): the error, the display, the screen, the memory, the processors, the system, the program.
std::vector<std::string> SystemDescriptionLines(const ReportFacts& facts);
// The text of a caught exception: its what(), or "Unknown exception." for anything not derived
// from std::exception.
std::string ExceptionErrorText(const std::exception_ptr& error);
}  // namespace app

class CCrashReporter {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds
  // Asks whether to send: the question and the full report text the mail would carry.
  using ConsentAsker = std::function<bool(const std::string& question, const std::string& report)>;
  // The open drawings: how many are modified, and Save As on each modified one answering the
  // paths of all open drawings that have one.
  struct DrawingSaver {
    std::function<int()> countModified;
    std::function<std::vector<std::string>()> saveModified;
  };
  // Opens a recovered backup as a drawing; false when it could not be opened.
  using BackupOpener = std::function<bool(const std::filesystem::path& backup)>;

  CCrashReporter();

  // Null restores the defaults (the system clock; a Yes/No message through the message sink).
  void SetClock(Clock clock);
  void SetConsentAsker(ConsentAsker asker);
  void SetDrawingSaver(DrawingSaver saver) { saveDrawings_ = std::move(saver); }
  void SetBackupOpener(BackupOpener opener) { openBackup_ = std::move(opener); }
  // Fills the screen part of the facts (the GUI's); the machine part is collected per report.
  void SetScreenFacts(std::function<void(app::ReportFacts&)> fill) { screenFacts_ = std::move(fill); }

  // An exception caught at `where` ("CMainFrame::OnTimer"): within a minute of the last report it
  // is dropped silently; otherwise where and the error text go to the log, message 63916 is
  // shown, the drawings are offered for saving (their paths into names when given) and the report
  // is offered for sending. True when this call reported.
  bool ReportException(const std::string& where, const std::string& errorText,
                       std::vector<std::string>* names = nullptr);
  // Asks 63919 with the report shown; on Yes puts the system description at the head of the log,
  // writes the log to the Temp folder's log.txt and hands it to the mail program (63920 after a
  // send). True when the mail went out.
  bool SendReport();
  // What the start does with a crash record: the record's trace becomes the log, the fault is
  // named, the report is offered, then the backups that still exist are offered for recovery.
  // A session record (a run ended from outside, no fault to report) offers its backups alone.
  // The record is removed first, so it is offered once. False when there was none.
  bool OfferCrashRecord(const std::filesystem::path& recordPath);

  // The report file's path (the Temp folder, or the data folder's Temp before start-up set it).
  static std::filesystem::path ReportFilePath();

 private:
  bool ThrottleAllows();
  void OfferDrawingSave(std::vector<std::string>* names);
  // question is the format of the Yes/No question (the list of backups found fills its %s).
  void OfferBackups(const std::vector<std::string>& backups, const std::string& question);

  Clock clock_;
  ConsentAsker askConsent_;
  DrawingSaver saveDrawings_;
  BackupOpener openBackup_;
  std::function<void(app::ReportFacts&)> screenFacts_;
  std::optional<std::int64_t> lastReport_;
};

namespace app {
// The program's reporter.
CCrashReporter& GetCrashReporter();
}  // namespace app
// ReportException with the text of the exception held by error.
bool ReportException(const std::string& where, const std::exception_ptr& error,
                     std::vector<std::string>* names = nullptr);
