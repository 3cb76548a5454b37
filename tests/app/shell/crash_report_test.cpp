// The trace log, the crash record a fatal signal leaves (written in a forked child that really
// dies of the signal) and the error report: its one-a-minute throttle on a fake clock, the
// consent that shows what is sent, the report file, and the next start's offer.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "../AppTestSupport.h"
#include "BoundedRun.h"
#include "app/errors/CrashReport.h"
#include "app/errors/GuardedApplication.h"
#include "app/errors/TraceLog.h"
#include "drawing/services/MailSender.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace {

// Upper limit for one child's run, so a handler that hangs cannot hold up the whole test run.
constexpr double kChildSeconds = 30;

// Looks for a part of the text, because messages may carry more than the part a test cares about.
bool Contains(const std::vector<platform::RecordingMessageSink::Entry>& messages, const std::string& text) {
  for (const auto& m : messages) {
    if (m.text.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(TraceLog, KeepsTheLast200LinesButTheReportsOwnLinesAreNotTrimmed) {
  CTraceLog log;
  for (int i = 0; i <= 200; ++i) log.AddLine("line " + std::to_string(i));
  ASSERT_EQ(log.GetCount(), kTraceLogMaxLines);
  EXPECT_EQ(log.Lines().front(), "line 1");
  EXPECT_EQ(log.Lines().back(), "line 200");
  log.AddLineUntrimmed("error text");
  EXPECT_EQ(log.GetCount(), kTraceLogMaxLines + 1);
  log.AddLine("next");  // the next trimming append takes the log back to 200
  EXPECT_EQ(log.GetCount(), kTraceLogMaxLines);
  EXPECT_EQ(log.Lines().front(), "line 3");
}

TEST(TraceLog, APointIsWrittenWithSevenDecimalsAndAPointWhateverTheLocale) {
  apptest::ScopedGermanLocale german;
  const std::size_t before = g_TraceLog.GetCount();
  AddTracePoint(1.5, -0.25);
  // The log is shared by the whole process and may already be full from earlier tests. Then the
  // count stays at the limit instead of growing by one.
  ASSERT_GE(g_TraceLog.GetCount(), std::min(before + 1, kTraceLogMaxLines));
  // With a German decimal comma the numbers would run into the comma that separates them.
  EXPECT_EQ(g_TraceLog.Lines().back(), "1.5000000, -0.2500000");
}

TEST(ExceptionText, IsWhatOrUnknown) {
  EXPECT_EQ(app::ExceptionErrorText(std::make_exception_ptr(std::runtime_error("bad rib index"))), "bad rib index");
  // An int has no what(), so the fixed text stands in. The null pointer on the next line needs its
  // own handling, because rethrowing a null exception_ptr is undefined.
  EXPECT_EQ(app::ExceptionErrorText(std::make_exception_ptr(42)), "Unknown exception.");
  EXPECT_EQ(app::ExceptionErrorText(nullptr), "Unknown exception.");
}

// The faults a child dies of, and the name the record must give each.
struct Fault {
  const char* label;
  int signal;
  const char* name;
  // Runs in the child only and must not return; if it does, DieOf's child exits with 3.
  std::function<void()> commit;
};

void WriteThroughBadPointer() {
  volatile std::uintptr_t address = 8;  // read at run time: the compiler cannot see the fault coming
  *reinterpret_cast<volatile int*>(address) = 1;
}

void DivideByZero() {
  // Both operands unknown to the compiler: 1 / x is otherwise computed without a division.
  volatile int numerator = 7;
  volatile int zero = 0;
  // The volatile result keeps the division from being dropped as unused. On x86 an integer
  // division by zero raises SIGFPE.
  volatile int result = numerator / zero;
  (void)result;
}

// Each test makes a child die and then reads, in the parent, the record file the child's handler
// left. The file is the only thing that carries the child's trace and backups across, since memory
// changed after the fork is not shared.
class CrashRecordTest : public ::testing::Test {
 protected:
  // Runs the fault in a child that installed the handler first; the child must die of signal.
  void DieOf(const Fault& fault, const std::vector<fs::path>& backups, int traceLines) {
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          // Installed first, so that the trace lines and the backup list are set up with the
          // handler already in place. Exit code 2 tells a failed installation from a fault that
          // did not end the child.
          if (!crashrecord::InstallFatalSignalHandlers(record_)) return 2;
          for (int i = 0; i < traceLines; ++i) AddTraceLine("step " + std::to_string(i));
          // A line break inside a trace line would split the record, so the tests expect it back
          // as "two lines".
          AddTraceLine("two\nlines");
          crashrecord::SetRecoveryBackups(backups);
          fault.commit();
          return 3;  // the fault did not end the child
        },
        kChildSeconds);
    // The child must not return at all. The signal's name is then compared, so a death from some
    // other signal does not pass.
    EXPECT_FALSE(r.finished) << fault.label << " exit " << r.exitCode;
    EXPECT_EQ(r.signalName, strsignal(fault.signal)) << fault.label;
  }
  apptest::ScopedHome home_{"crash"};
  // Its initializer uses home_, so it must stay declared after it.
  fs::path record_ = home_.Root() / crashrecord::kRecordFileName;
};

TEST_F(CrashRecordTest, EachFatalSignalLeavesARecordNamingItsFault) {
  // An access violation is tried both raised by hand and by a real bad write, and both must get
  // the same name. SIGABRT has no name of its own and is recorded as UNKNOWN_EXCEPTION.
  const Fault faults[] = {
      {"raised SIGSEGV", SIGSEGV, "EXCEPTION_ACCESS_VIOLATION", [] { std::raise(SIGSEGV); }},
      {"bad pointer", SIGSEGV, "EXCEPTION_ACCESS_VIOLATION", WriteThroughBadPointer},
      {"integer division", SIGFPE, "EXCEPTION_INT_DIVIDE_BY_ZERO", DivideByZero},
      {"abort", SIGABRT, "UNKNOWN_EXCEPTION", [] { std::abort(); }},
  };
  for (const Fault& fault : faults) {
    // The undefined-behaviour sanitizer stops a division by zero before the processor traps it.
    if (fault.signal == SIGFPE && testsupport::UnderSanitizer()) continue;
    // Without this, a child that wrote no record would pass on the one left by the previous fault.
    fs::remove(record_);
    DieOf(fault, {}, 3);
    const auto record = crashrecord::ReadRecord(record_);
    ASSERT_TRUE(record) << fault.label;
    EXPECT_EQ(record->signal, fault.signal) << fault.label;
    EXPECT_EQ(record->exceptionName, fault.name) << fault.label;
    ASSERT_FALSE(record->trace.empty()) << fault.label;
    EXPECT_EQ(record->trace.back(), "two lines") << fault.label;  // one record line per trace line
  }
}

TEST_F(CrashRecordTest, TheRecordHoldsTheLast200TraceLinesAndTheBackups) {
  // The space in the name checks that a backup path comes back whole and is not split at blanks.
  const fs::path backup = home_.Root() / "wing plan.bck1";
  // DieOf does not look at the name, so it is left empty here.
  DieOf({"raised SIGSEGV", SIGSEGV, "", [] { std::raise(SIGSEGV); }}, {backup, home_.Root() / "b.bck2"}, 250);
  const auto record = crashrecord::ReadRecord(record_);
  ASSERT_TRUE(record);
  ASSERT_EQ(record->trace.size(), kTraceLogMaxLines);
  // 251 lines were traced (250 steps and the two-line text): the first 51 fell out.
  EXPECT_EQ(record->trace.front(), "step 51");
  EXPECT_EQ(record->backups, (std::vector<std::string>{backup.string(), (home_.Root() / "b.bck2").string()}));
}

TEST_F(CrashRecordTest, TheNextStartFindsTheRecordOnceAndOffersReportAndBackups) {
  const fs::path backup = home_.Root() / "wing.bck1";
  // Only this backup exists on disk; the second path given to DieOf never does, so it must be
  // filtered out before the offer.
  testsupport::WriteFileBytes(backup, "kw1");
  DieOf({"raised SIGSEGV", SIGSEGV, "", [] { std::raise(SIGSEGV); }}, {backup, home_.Root() / "gone.bck1"}, 2);
  ASSERT_TRUE(fs::exists(record_));

  CCrashReporter reporter;
  std::string shown;
  // Keeps the report text for the checks below and refuses to send it. The record must still be
  // removed and the backups still offered.
  reporter.SetConsentAsker([&shown](const std::string&, const std::string& report) {
    shown = report;
    return false;
  });
  std::vector<fs::path> opened;
  reporter.SetBackupOpener([&opened](const fs::path& p) {
    opened.push_back(p);
    return true;
  });
  platform::ScopedRecordingSink sink;
  // Answers are used in the order the questions come: Ok for the notice of the crash, then Yes for
  // the backups.
  sink->QueueAnswer(platform::MessageAnswer::Ok);
  sink->QueueAnswer(platform::MessageAnswer::Yes);  // open the backups
  ASSERT_TRUE(reporter.OfferCrashRecord(record_));
  EXPECT_FALSE(fs::exists(record_));
  EXPECT_TRUE(Contains(sink->Messages(), "ended unexpectedly the last time it ran (EXCEPTION_ACCESS_VIOLATION)"));
  // The report the user is asked about holds the dead run's trace and the fault.
  EXPECT_NE(shown.find("step 1\n"), std::string::npos);
  EXPECT_NE(shown.find("EXCEPTION code: EXCEPTION_ACCESS_VIOLATION\n"), std::string::npos);
  EXPECT_EQ(opened, std::vector<fs::path>{backup});  // the missing backup is not offered
  EXPECT_FALSE(reporter.OfferCrashRecord(record_));  // gone: not offered twice
}

TEST_F(CrashRecordTest, AFileThatIsNotARecordIsNeitherReadNorRemoved) {
  // The text looks like part of a record but lacks the header line. Such a file may belong to
  // something else, so it must stay in place and no message may appear.
  testsupport::WriteFileBytes(record_, "EXCEPTION code: EXCEPTION_ACCESS_VIOLATION\n");
  EXPECT_FALSE(crashrecord::ReadRecord(record_));
  CCrashReporter reporter;
  platform::ScopedRecordingSink sink;
  EXPECT_FALSE(reporter.OfferCrashRecord(record_));
  EXPECT_TRUE(fs::exists(record_));
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_FALSE(crashrecord::ReadRecord(home_.Root() / "missing.txt"));
  // Larger than any record the handler writes: not read at all.
  std::string huge = std::string(crashrecord::kRecordHeader) + "\n";
  while (huge.size() <= crashrecord::kMaxRecordFileBytes) huge += "Trace: filler line of a damaged record\n";
  // The header is correct here, so only the size can be the reason for turning the file down.
  testsupport::WriteFileBytes(record_, huge);
  EXPECT_FALSE(crashrecord::ReadRecord(record_));
  testsupport::WriteFileBytes(record_, huge.substr(0, 200));
  EXPECT_TRUE(crashrecord::ReadRecord(record_));  // the same text within the limit is a record
}

class ReportTest : public ::testing::Test {
 protected:
  // Replaces what the reporter would otherwise take from outside: the time, the user's answer and
  // the mail program. The lambdas read the members when called, so a test can change now_ or
  // consent_ at any point in its body.
  ReportTest() {
    reporter_.SetClock([this] { return now_; });
    reporter_.SetConsentAsker([this](const std::string&, const std::string& report) {
      ++asked_;
      shown_ = report;
      return consent_;
    });
    // The standard commands "true" and "false" only succeed or fail, so nothing is mailed. mailOk_
    // is read here alone, before the test body runs.
    SetMailProgram(mailOk_ ? "true" : "false");
  }
  // The mail program is set through a free function and outlives reporter_, so it is cleared for
  // later tests.
  ~ReportTest() override { SetMailProgram(""); }
  apptest::ScopedHome home_{"report"};
  CCrashReporter reporter_;
  std::int64_t now_ = 0;
  int asked_ = 0;
  bool consent_ = false;
  bool mailOk_ = true;
  std::string shown_;
};

TEST_F(ReportTest, OneReportAMinute) {
  platform::ScopedRecordingSink sink;
  // The first report passes even though the clock stands at 0, and it counts as reported although
  // consent is refused.
  EXPECT_TRUE(reporter_.ReportException("CMainFrame::OnTimer", "first"));
  const std::size_t messages = sink->Messages().size();
  EXPECT_TRUE(Contains(sink->Messages(), "The application reported an execution problem."));
  EXPECT_EQ(asked_, 1);
  const std::deque<std::string> log = g_TraceLog.Lines();
  EXPECT_EQ(log.back(), "first");

  now_ = 59;
  EXPECT_FALSE(reporter_.ReportException("CMainFrame::OnTimer", "second"));
  EXPECT_EQ(sink->Messages().size(), messages);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(g_TraceLog.Lines(), log);  // dropped silently: not even logged

  // Exactly 60 seconds after the first report is enough. The attempt at 59 did not restart the
  // interval; otherwise this one would be dropped too.
  now_ = 60;
  EXPECT_TRUE(reporter_.ReportException("CMainFrame::OnTimer", "third"));
  EXPECT_EQ(asked_, 2);
}

TEST_F(ReportTest, WithoutConsentNothingIsWrittenOrSent) {
  platform::ScopedRecordingSink sink;
  // Clears any earlier report, so that the later check on the file speaks only for this call.
  fs::remove(CCrashReporter::ReportFilePath());
  EXPECT_FALSE(reporter_.SendReport());
  EXPECT_EQ(asked_, 1);
  EXPECT_FALSE(fs::exists(CCrashReporter::ReportFilePath()));
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(ReportTest, TheSentFileIsWhatTheUserWasShownDescriptionFirst) {
  for (int i = 0; i < 210; ++i) AddTraceLine("trace " + std::to_string(i));
  consent_ = true;
  platform::ScopedRecordingSink sink;
  ASSERT_TRUE(reporter_.SendReport());
  EXPECT_TRUE(Contains(sink->Messages(), "Thank you for your cooperation!"));
  const std::string file = testsupport::ReadFileBytes(CCrashReporter::ReportFilePath());
  EXPECT_EQ(file, shown_);
  // rfind with position 0 tests whether the text starts with this string.
  EXPECT_EQ(file.rfind("Halvane Mold v1 - 1.02a\nSystem: ", 0), 0u) << file.substr(0, 200);
  const std::size_t cpus = file.find("Number of CPU(s): ");
  const std::size_t memory = file.find("Installed RAM: ");
  const std::size_t error = file.find("Error: ");
  const std::size_t trace = file.find("trace 10\n");
  EXPECT_TRUE(cpus < memory && memory < error && error < trace) << file.substr(0, 400);
  EXPECT_EQ(file.find("trace 9\n"), std::string::npos);  // trimmed to the last 200
  // "trace 209" and its line end are exactly 10 characters, so the newest trace line closes the
  // file.
  EXPECT_EQ(file.substr(file.size() - 10), "trace 209\n");
}

// This is the order in which the lines are added. The sent report shows them the other way round:
// there the version comes first, and the CPU count stands before the RAM and the error.
TEST(ReportDescription, LinesInTheOrderTheyAreAdded) {
  app::ReportFacts facts;
  // On Linux error number 2 is ENOENT, whose system text is the first expected line.
  facts.errorCode = 2;
  facts.display = app::ReportFacts::Display{32, 1920, 1080, 60};
  facts.screenWidth = 1920;
  facts.screenHeight = 1080;
  facts.availableKiB = 2048;
  facts.memoryLoadPercent = 37;
  facts.totalMiB = 8192;
  facts.cpuCount = 8;
  const std::vector<std::string> expected = {
      "Error: No such file or directory",
      "Color depth: 32 Bits per pixel.",
      "Pixel Width: 1920",
      "Pixel Height: 1080",
      "Refresh frequency: 60 Hz",
      "Screen resolution: 1920x1080\nWidth: 1920 pixels\nHeight: 1080 pixels",
      "Memory Available: 2048KB",
      "Percent of used RAM: %37",
      "Installed RAM: 8192MB",
      "Number of CPU(s): 8",
      "Halvane Mold v1 - 1.02a",
  };
  EXPECT_EQ(app::SystemDescriptionLines(facts), expected);
}

TEST(EventBoundary, AThrowingHandlerIsReportedAndTheEventCountsAsUnhandled) {
  apptest::ScopedHome home("boundary");
  // This reporter is shared by the whole process, so an earlier report could still hold back the
  // one expected here.
  app::GetCrashReporter().SetClock([] {
    static std::int64_t seconds = 0;
    return seconds += 1000;  // every call 1000 s after the last: never throttled
  });
  app::GetCrashReporter().SetConsentAsker([](const std::string&, const std::string&) { return false; });
  platform::ScopedRecordingSink sink;
  // A handler that does not throw has its own result passed through, with no message shown.
  EXPECT_TRUE(app::RunGuarded("CMainFrame::event", [] { return true; }));
  EXPECT_TRUE(sink->Messages().empty());
  // The exception must not leave RunGuarded, since Qt does not support exceptions passing through
  // its event loop; false tells the caller that the event was not handled.
  EXPECT_FALSE(app::RunGuarded("CMainFrame::event", []() -> bool { throw std::out_of_range("rib 12 of 11"); }));
  EXPECT_TRUE(Contains(sink->Messages(), "The application reported an execution problem."));
  const auto& log = g_TraceLog.Lines();
  ASSERT_GE(log.size(), 2u);
  // Each report logs two lines, the place first and the error text last.
  EXPECT_EQ(log[log.size() - 2], "CMainFrame::event");
  EXPECT_EQ(log.back(), "rib 12 of 11");
  // Takes the test's clock and asker out of the shared reporter, so that later tests do not
  // inherit them.
  app::GetCrashReporter().SetClock(nullptr);
  app::GetCrashReporter().SetConsentAsker(nullptr);
}

}  // namespace
