// The mail sender against a fake mail program written by the test, which records the arguments it
// receives: every part arrives as one argument, nothing reaches a shell, and a missing or failing
// mail program leaves the attachments saved with a message that says where.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "TestSupport.h"
#include "drawing/services/MailSender.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace mail_sender_test {

namespace fs = std::filesystem;

// A fake mail program: writes each argument followed by a NUL byte to <dir>/args and exits with
// exitCode. Installed as the mail program, with its own fallback folder, for the life of the fixture.
class MailSenderTest : public ::testing::Test {
 protected:
  // The fallback folder is only named here, not created: one test creates it itself, and another
  // checks that it still does not exist after a failed send.
  void SetUp() override {
    dir_ = testsupport::FreshDir("mail");
    fallback_ = dir_ / "saved";
    SetMailFallbackFolder(fallback_);
  }
  // The mail program and the fallback folder are settings outside the fixture object, so both are
  // emptied after each test. Otherwise the next test would start with this one's directory.
  void TearDown() override {
    SetMailProgram("");
    SetMailFallbackFolder({});
  }
  void InstallFakeProgram(int exitCode) {
    const fs::path script = dir_ / "fake-mail";
    // A NUL is the one byte that an argument cannot contain, so newlines, quotes and spaces inside
    // an argument stay distinguishable: arguments a and b give the four bytes a, NUL, b, NUL. The
    // output path sits in single quotes and so must hold none itself.
    testsupport::WriteFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" +
                                            (dir_ / "args").string() + "'\nexit " + std::to_string(exitCode) + "\n");
    ::chmod(script.c_str(), 0755);
    SetMailProgram(script.string());
  }
  std::vector<std::string> RecordedArguments() const {
    const std::string bytes = testsupport::ReadFileBytes(dir_ / "args");
    std::vector<std::string> args;
    std::size_t start = 0;
    // Each NUL closes one argument and the search resumes just behind it. Two NULs in a row give
    // an empty argument, so one that arrived empty is still counted; bytes after the last NUL are
    // dropped.
    for (std::size_t zero; (zero = bytes.find('\0', start)) != std::string::npos; start = zero + 1)
      args.push_back(bytes.substr(start, zero - start));
    return args;
  }

  fs::path dir_, fallback_;
};

TEST_F(MailSenderTest, HostilePathsAndTextsArriveAsSingleArgumentsAndNothingRuns) {
  InstallFakeProgram(0);
  // A shell parsing this name would end it at the quotes or semicolons and run the touch commands,
  // leaving the canary files looked for below.
  const fs::path hostile = dir_ / "trace log \"it's\" ;rm -rf ~; touch canary $(touch canary2).txt";
  testsupport::WriteFileBytes(hostile, "log");
  platform::ScopedRecordingSink sink;
  CMapiMail mail;
  // The empty part between the semicolons is dropped. The second recipient starts with a dash, so
  // only the "--" ahead of the recipients keeps it from reading as an option.
  ASSERT_TRUE(mail.AddRecipients("support@example.com;;-x@example.com"));
  mail.SetSubject("Crash \"report\" `id`");
  mail.SetBody("line 1\nline 2 $HOME");
  ASSERT_TRUE(mail.AddAttachment(hostile.string(), "trace.log"));
  EXPECT_TRUE(mail.Send());
  EXPECT_EQ(mail.TakeError(), 0);
  const std::vector<std::string> expected = {
      "--utf8",         "--subject", "Crash \"report\" `id`", "--body",        "line 1\nline 2 $HOME", "--attach",
      hostile.string(), "--",        "support@example.com",   "-x@example.com"};
  EXPECT_EQ(RecordedArguments(), expected);
  EXPECT_FALSE(fs::exists(dir_ / "canary"));
  // A relative touch lands in the working directory of the process, so that place is checked as
  // well as the test's own directory.
  EXPECT_FALSE(fs::exists("canary"));
  EXPECT_FALSE(fs::exists("canary2"));
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_EQ(mail.Body(), "line 1\nline 2 $HOME") << "the body is not changed";
}

TEST_F(MailSenderTest, RecipientListsSplitAtSemicolonsSkippingEmptyParts) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"a@x;b@y;;c@z", {"a@x", "b@y", "c@z"}},
      {";a@x;", {"a@x"}},
      {"", {}},
      {"only@x", {"only@x"}},
  };
  for (const auto& [list, expected] : cases) {
    CMapiMail mail;
    EXPECT_TRUE(mail.AddRecipients(list));
    EXPECT_EQ(mail.Recipients(), expected) << list;
  }
}

TEST_F(MailSenderTest, MissingMailProgramSavesTheAttachmentAndSaysWhere) {
  // Nothing is ever written under this name, so the program cannot be started.
  SetMailProgram((dir_ / "no-such-mailer").string());
  const fs::path log = dir_ / "Trace.log";
  testsupport::WriteFileBytes(log, "the trace");
  platform::ScopedRecordingSink sink;
  CMapiMail mail;
  mail.AddAttachment(log.string());
  EXPECT_FALSE(mail.Send());
  EXPECT_EQ(mail.TakeError(), CMapiMail::kNoMailSystem);
  EXPECT_EQ(mail.TakeError(), 0) << "taking the error resets it";
  EXPECT_EQ(testsupport::ReadFileBytes(fallback_ / "Trace.log"), "the trace");
  ASSERT_EQ(sink->Messages().size(), 1u);
  const std::string text = sink->Messages()[0].text;
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // message begins with string 61842.
  EXPECT_EQ(text.rfind(platform::LoadString(61842), 0), 0u) << text;
  EXPECT_NE(text.find(fallback_.string()), std::string::npos) << text;
}

TEST_F(MailSenderTest, FailingMailProgramSavesUnderAFreeNameWithoutOverwriting) {
  InstallFakeProgram(3);
  const fs::path log = dir_ / "Trace.log";
  testsupport::WriteFileBytes(log, "second");
  fs::create_directories(fallback_);
  // This name is taken before the send, so the attachment shown as crash.log has to move on to
  // crash_1.log.
  testsupport::WriteFileBytes(fallback_ / "crash.log", "first");
  platform::ScopedRecordingSink sink;
  CMapiMail mail;
  mail.AddAttachment(log.string(), "../crash.log");  // a shown name never leaves the folder
  mail.AddAttachment(log.string(), "crash.log");
  EXPECT_FALSE(mail.Send());
  EXPECT_EQ(testsupport::ReadFileBytes(fallback_ / "crash.log"), "first");
  // The shown name with a parent step is not used; that attachment is saved under its file's own
  // name.
  EXPECT_EQ(testsupport::ReadFileBytes(fallback_ / "Trace.log"), "second");
  EXPECT_EQ(testsupport::ReadFileBytes(fallback_ / "crash_1.log"), "second");
  EXPECT_FALSE(fs::exists(dir_ / "crash.log"));
  EXPECT_EQ(sink->Messages().size(), 1u);
}

TEST_F(MailSenderTest, FailedMailWithoutAttachmentsOnlyReportsTheFailure) {
  InstallFakeProgram(4);
  platform::ScopedRecordingSink sink;
  CMapiMail mail;
  mail.SetBody("text");
  EXPECT_FALSE(mail.Send());
  ASSERT_EQ(sink->Messages().size(), 1u);
  // With nothing saved there is no folder to mention, so the text equals the string exactly
  // instead of only starting with it.
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(61842));
  EXPECT_EQ(mail.Body(), "text");
  EXPECT_FALSE(fs::exists(fallback_));
}

}  // namespace mail_sender_test
