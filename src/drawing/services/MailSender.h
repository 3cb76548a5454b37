// CMapiMail: one e-mail with recipients, subject, body and attachments, handed to the desktop's
// mail program (xdg-email) as an argument vector, never through a shell. When the mail program is
// missing or fails, the attachments (the crash reporter's trace log) are saved and the user is told where.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

class CMapiMail {
 public:
  // Error codes of TakeError.
  enum Error { kNone = 0, kNoMailSystem = 1, kNoRecipientMemory = 3, kNoAttachmentMemory = 5 };

  CMapiMail() = default;

  // The error code, reset to 0: 1 after a Send that could not start the mail program or that the
  // mail program refused.
  int TakeError();
  // Splits list at ';' and adds one recipient per non-empty part (empty parts are skipped).
  bool AddRecipients(const std::string& list);
  void SetSubject(const std::string& subject) { subject_ = subject; }
  // The message text.
  void SetBody(const std::string& body) { body_ = body; }
  const std::string& Body() const { return body_; }
  // An attachment: its path and, when given, the name the mail should show (used when the file is
  // saved instead of sent).
  bool AddAttachment(const std::string& path, const std::string& fileName = {});
  // Runs the mail program (GetMailProgram) with --utf8, --subject, --body, one --attach per
  // attachment and the recipients, and waits for it. True when it ran and exited with 0. Otherwise
  // every attachment is copied into GetMailFallbackFolder() under a free name, message 61842 with
  // the folder is shown, error 1 is set, and the result is false. The body is not changed.
  bool Send(unsigned flags = 0);

  const std::vector<std::string>& Recipients() const { return recipients_; }
  const std::string& Subject() const { return subject_; }
  // The argument vector Send hands to the mail program (without the program itself).
  std::vector<std::string> MailProgramArguments() const;

 private:
  struct Attachment {
    std::string path;
    std::string fileName;
  };
  bool SaveAttachments(std::string& folder) const;

  std::vector<std::string> recipients_;
  std::vector<Attachment> attachments_;
  std::string subject_;
  std::string body_;
  int error_ = kNone;
};

// The mail program Send runs: "xdg-email" (looked up in PATH) unless set. Tests point it at a
// script of their own; an empty text restores the default.
void SetMailProgram(const std::string& program);
std::string GetMailProgram();
// Where Send saves the attachments when the mail cannot be handed over: the program's data folder
// unless set (tests). An empty path restores the default.
void SetMailFallbackFolder(const std::filesystem::path& folder);
std::filesystem::path GetMailFallbackFolder();
