// The error report's flow: throttle, log, message, drawing save, consent with the report shown,
// the log file and the mail; and what the start does with a crash record.
#include "app/errors/CrashReport.h"

#include <sys/sysinfo.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <thread>
#include <utility>

#include "app/errors/TraceLog.h"
#include "app/frame/SplitterState.h"
#include "app/shell/AppGlobals.h"
#include "drawing/services/MailSender.h"
#include "platform/files/Folders.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "settings/files/SettingsIni.h"
#include "settings/startup/StartupNames.h"

using namespace app;

namespace fs = std::filesystem;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Turns a caught exception, or the crash record of an earlier run, into log lines, message boxes
// and, if the user agrees, a mail with the log attached. ReportException passes the throttle
// first, then logs, offers to save the drawings and calls SendReport. OfferCrashRecord reaches the
// same SendReport without the throttle when the record has a signal, and ends with the backups.
// Both routes write to g_TraceLog. The callbacks live in the one reporter GetCrashReporter
// returns, so they have to be set before the first report that needs them.
constexpr long long kBytesPerKiB = 1024;
constexpr long long kBytesPerMiB = 1024 * 1024;
constexpr long long kPercent = 100;
constexpr const char* kTempFolderName = "Temp";

std::int64_t SystemSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// No is the default answer, so sending takes a deliberate Yes; the whole report stands below the
// question.
bool DefaultConsent(const std::string& question, const std::string& report) {
  return platform::ShowMessage(question + "\n\n" + report, MessageButtons::YesNo, MessageAnswer::No,
                               MessageIcon::Question) == MessageAnswer::Yes;
}

// The question after a run that ended without a fault its handler saw (kill -9, a power cut).
constexpr const char* kRecoverSessionBackups =
    "Halvane Mold did not close normally the last time it ran. Backups of the drawings and CAM projects that were "
    "open then were found:\n%s\n\nWill you open them now?";

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// Read again for each mail, so a changed setting counts from the next report; an empty value is
// treated like a missing one.
std::string SupportAddress() {
  CSettingsIni registry(ProgramRegistryPath());
  const std::string address = registry.GetString(kRegistryInstallSection, kSupportAddressKey, "");
  return address.empty() ? kDefaultSupportAddress : address;
}

}  // namespace

ReportFacts app::CollectMachineFacts() {
  ReportFacts facts;
  struct sysinfo info {};
  // The test on totalram keeps the percentage below from dividing by zero; when the call fails,
  // the memory values stay 0.
  if (::sysinfo(&info) == 0 && info.totalram > 0) {
    // sysinfo counts memory in blocks of mem_unit bytes, so both amounts are scaled to bytes
    // before they are converted.
    const long long unit = info.mem_unit;
    const long long available = static_cast<long long>(info.freeram + info.bufferram) * unit;
    const long long total = static_cast<long long>(info.totalram) * unit;
    facts.availableKiB = available / kBytesPerKiB;
    facts.totalMiB = total / kBytesPerMiB;
    // Integer division rounds the free share down, so the load rounds up: 2999 free of 8000 gives
    // 100 - 37 = 63.
    facts.memoryLoadPercent = static_cast<int>(kPercent - available * kPercent / total);
  }
  // The library may answer 0 here when it cannot tell the number of processors.
  facts.cpuCount = static_cast<int>(std::thread::hardware_concurrency());
  facts.version = GetSystemVersion();
  return facts;
}

std::vector<std::string> app::SystemDescriptionLines(const ReportFacts& f) {
  using platform::FormatInt;
  std::vector<std::string> lines;
  lines.push_back("Error: " + std::generic_category().message(f.errorCode));
  if (f.display) {
    lines.push_back("Color depth: " + FormatInt(f.display->bitsPerPixel) + " Bits per pixel.");
    lines.push_back("Pixel Width: " + FormatInt(f.display->width));
    lines.push_back("Pixel Height: " + FormatInt(f.display->height));
    lines.push_back("Refresh frequency: " + FormatInt(f.display->refreshHz) + " Hz");
  }
  // One entry holding three lines: SendReport's preview walks the entries backwards, and these
  // three still read in order.
  lines.push_back("Screen resolution: " + FormatInt(f.screenWidth) + "x" + FormatInt(f.screenHeight) +
                  "\nWidth: " + FormatInt(f.screenWidth) + " pixels\nHeight: " + FormatInt(f.screenHeight) + " pixels");
  lines.push_back("Memory Available: " + FormatInt(f.availableKiB) + "KB");
  lines.push_back("Percent of used RAM: %" + FormatInt(f.memoryLoadPercent));
  lines.push_back("Installed RAM: " + FormatInt(f.totalMiB) + "MB");
  lines.push_back("Number of CPU(s): " + FormatInt(f.cpuCount));
  if (f.version) lines.push_back("System: " + DescribeSystem(*f.version));
  std::string programLine = kReportProgramLine;
  programLine += kVersionNumber;
  lines.push_back(std::move(programLine));
  return lines;
}

// Rethrowing is the only way to look inside an exception_ptr. A null pointer must not be rethrown,
// so it skips to the fallback text, as does anything not derived from std::exception.
std::string app::ExceptionErrorText(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {}
  return kUnknownExceptionText;
}

// These two callbacks always hold a function, here and after their setters, so they are called
// untested. The other callbacks may be empty and are tested before use.
CCrashReporter::CCrashReporter() : clock_(SystemSeconds), askConsent_(DefaultConsent) {}

void CCrashReporter::SetClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(SystemSeconds); }

void CCrashReporter::SetConsentAsker(ConsentAsker asker) {
  askConsent_ = asker ? std::move(asker) : ConsentAsker(DefaultConsent);
}

fs::path CCrashReporter::ReportFilePath() {
  const fs::path folder = g_strCartellaTemp.empty() ? platform::DataFolderPath() / kTempFolderName : g_strCartellaTemp;
  return folder / kReportFileName;
}

// The time is stored only when a report is allowed, so dropped exceptions do not prolong the
// pause: after a report at 100, one at 159 is refused and one at 160 passes. The first call passes
// because lastReport_ is still empty.
bool CCrashReporter::ThrottleAllows() {
  const std::int64_t now = clock_();
  if (lastReport_ && now - *lastReport_ < kReportIntervalSeconds) return false;
  lastReport_ = now;
  return true;
}

bool CCrashReporter::ReportException(const std::string& where, const std::string& errorText,
                                     std::vector<std::string>* names) {
  // Has to come before the message boxes: they can run an event loop, and an exception thrown from
  // there within the minute is dropped instead of stacking a second report.
  if (!ThrottleAllows()) return false;
  g_TraceLog.AddLine(where);
  g_TraceLog.AddLineUntrimmed(errorText);
  platform::ShowMessage(platform::kStrExecutionProblem);
  OfferDrawingSave(names);
  SendReport();
  return true;
}

// Asks nothing unless both callbacks are set and a drawing is modified. The paths are appended, so
// what names already held stays; on No it is not touched.
void CCrashReporter::OfferDrawingSave(std::vector<std::string>* names) {
  if (!saveDrawings_.countModified || !saveDrawings_.saveModified || saveDrawings_.countModified() == 0) return;
  if (platform::ShowMessage(platform::kStrSaveModifiedFiles, MessageButtons::YesNo, MessageAnswer::Yes,
                            MessageIcon::Question) != MessageAnswer::Yes)
    return;
  const std::vector<std::string> paths = saveDrawings_.saveModified();
  if (names != nullptr) names->insert(names->end(), paths.begin(), paths.end());
}

bool CCrashReporter::SendReport() {
  ReportFacts facts = CollectMachineFacts();
  facts.errorCode = errno;
  // Without this callback the screen size stays 0x0 and the display lines are left out.
  if (screenFacts_) screenFacts_(facts);
  const std::vector<std::string> description = SystemDescriptionLines(facts);
  // What the mail would carry, exactly as the file will hold it: the description (the line
  // added last comes first) and then the log.
  std::string preview;
  // Must match the AddHead loop below: entries A, B, C put at the head one by one end up as C, B,
  // A, which is the order built here.
  for (auto it = description.rbegin(); it != description.rend(); ++it) preview += *it + "\n";
  preview += g_TraceLog.Text();
  if (!askConsent_(platform::LoadString(platform::kStrSendReportQuestion), preview)) return false;
  // Done only after the consent, so a refusal leaves the log as it was.
  for (const std::string& line : description) g_TraceLog.AddHead(line);
  const fs::path file = ReportFilePath();
  std::error_code ec;
  // The error code is not looked at, because a folder that could not be made shows up as a failed
  // write on the next step.
  fs::create_directories(file.parent_path(), ec);
  if (!platform::SafeWriteFile(file, g_TraceLog.Text())) return false;
  CMapiMail mail;
  mail.AddRecipients(SupportAddress());
  mail.SetSubject(platform::LoadString(platform::kStrErrorReportSubject));
  mail.SetBody(platform::LoadString(platform::kStrErrorReportBody));
  mail.AddAttachment(file.string());
  if (!mail.Send()) return false;  // the mail class has told the user and kept the file
  platform::ShowMessage(platform::kStrReportThanks);
  return true;
}

bool CCrashReporter::OfferCrashRecord(const fs::path& recordPath) {
  const std::optional<crashrecord::CrashRecord> record = crashrecord::ReadRecord(recordPath);
  if (!record) return false;
  // The record goes before any message box opens, so a fault during the offer cannot bring the
  // same record back at the next start.
  std::error_code ec;
  fs::remove(recordPath, ec);  // offered once, whatever the user answers
  if (record->signal == 0) {
    OfferBackups(record->backups, kRecoverSessionBackups);
    return true;
  }
  // The old run's trace has to be in the log before SendReport, which builds both the preview and
  // the attachment from it.
  for (const std::string& line : record->trace) g_TraceLog.AddLine(line);
  const std::string name = record->exceptionName.empty() ? "UNKNOWN_EXCEPTION" : record->exceptionName;
  g_TraceLog.AddLineUntrimmed(crashrecord::kExceptionPrefix + name);
  platform::ShowMessage(platform::FormatString(platform::kStrEndedUnexpectedly, {name}), MessageButtons::Ok,
                        MessageAnswer::Ok, MessageIcon::Warning);
  // The result is ignored on purpose of the flow: the backups are offered whether or not the
  // report went out.
  SendReport();
  OfferBackups(record->backups, platform::LoadString(platform::kStrRecoverBackups));
  return true;
}

// Narrows the list twice: first to the files that still exist, then to those that could not be
// opened. With three listed, one deleted and one failing to open, the question names two and the
// closing message one.
void CCrashReporter::OfferBackups(const std::vector<std::string>& backups, const std::string& question) {
  std::vector<std::string> found;
  for (const std::string& backup : backups) {
    std::error_code ec;
    // With the error code given, a missing or unreadable path answers false instead of throwing.
    if (fs::is_regular_file(backup, ec)) found.push_back(backup);
  }
  if (found.empty()) return;
  if (platform::ShowMessage(platform::FormatPrintf(question, {Lines(found)}), MessageButtons::YesNo, MessageAnswer::Yes,
                            MessageIcon::Question) != MessageAnswer::Yes)
    return;
  std::vector<std::string> kept;
  for (const std::string& backup : found) {
    // With no opener set, every backup counts as not opened and its path is shown to the user.
    if (!openBackup_ || !openBackup_(backup)) kept.push_back(backup);
  }
  if (!kept.empty())
    platform::ShowMessage(platform::FormatString(platform::kStrBackupsKeptIn, {Lines(kept)}), MessageButtons::Ok,
                          MessageAnswer::Ok, MessageIcon::Information);
}

// Built at the first call and shared from then on, so the throttle time and the callbacks hold for
// the whole program.
CCrashReporter& app::GetCrashReporter() {
  static CCrashReporter reporter;
  return reporter;
}

// False means the throttle dropped the exception, not that the user declined to send.
bool ReportException(const std::string& where, const std::exception_ptr& error, std::vector<std::string>* names) {
  return GetCrashReporter().ReportException(where, ExceptionErrorText(error), names);
}
