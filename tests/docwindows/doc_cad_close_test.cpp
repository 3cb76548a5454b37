// Closing a CAD document: the save question (Yes saves and must succeed, No discards, Cancel
// keeps it), no closing while a script runs (message 63135), and the backup step: a snapshot
// taken on the calling thread, at most one backup in flight, none while a script runs, and a
// close that returns only after the backup being written is in place.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "DocWindowsTestSupport.h"
#include "drawing/document/files/DocumentIo.h"
#include "platform/files/SafeFile.h"

namespace doc_cad_close_test {

namespace fs = std::filesystem;
using docwintest::DocumentFixture;
using platform::MessageAnswer;

class DocumentClose : public DocumentFixture {};

TEST_F(DocumentClose, SaveQuestionDecidesWhetherTheDocumentMayGo) {
  struct Case {
    const char* what;
    MessageAnswer answer;
    bool saveDialogAnswers;  // the Save file dialog is answered (else cancelled)
    bool mayClose;
    bool written;
  };
  for (const Case& c :
       {Case{"yes, saved", MessageAnswer::Yes, true, true, true},
        Case{"yes, dialog cancelled", MessageAnswer::Yes, false, false, false},
        Case{"no", MessageAnswer::No, true, true, false}, Case{"cancel", MessageAnswer::Cancel, true, false, false}}) {
    SCOPED_TRACE(c.what);
    const fs::path target = testsupport::FreshDir("close_question") / "q.kw1";
    auto doc = NewDrawingWithLine();
    savePath = c.saveDialogAnswers ? std::optional<std::string>(target.string()) : std::nullopt;
    sink_->Clear();
    sink_->QueueAnswer(c.answer);
    EXPECT_EQ(doc->SaveModified(), c.mayClose);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown()[0], "Save changes to Untitled?");
    EXPECT_EQ(fs::exists(target), c.written);
  }
}

TEST_F(DocumentClose, UnchangedDrawingClosesWithoutAQuestion) {
  CDocCad doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetModifiedFlag(true);  // the flag follows the drawing's change counter
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(DocumentClose, RunningScriptRefusesTheClose) {
  CDocCad doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.runningScripts = 1;
  EXPECT_FALSE(doc.OnCloseDocument());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0],
            "I cannot close this script document, a script is running.\n\nExit the running script and try again.");
  EXPECT_FALSE(doc.AvviaBackup()) << "a document running a script takes no backup";
  doc.runningScripts = 0;
  EXPECT_TRUE(doc.OnCloseDocument());
}

// Holds the backup worker inside its rename until released, without sleeping.
class HeldBackup {
 public:
  HeldBackup() {
    platform::SetSafeWriteFaultHook([this](std::string_view step) {
      if (step != "rename") return true;
      std::unique_lock<std::mutex> lock(mutex_);
      entered_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
      return true;
    });
  }
  ~HeldBackup() {
    Release();
    platform::SetSafeWriteFaultHook(nullptr);
  }
  void WaitUntilEntered() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return entered_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool released_ = false;
};

TEST_F(DocumentClose, AtMostOneBackupInFlightAndCloseWaitsForIt) {
  const fs::path folder = testsupport::FreshDir("close_backup");
  auto doc = NewDrawingWithLine();
  savePath = (folder / "b.kw1").string();
  ASSERT_TRUE(doc->SalvaConNome());
  doc->GetDisegno()->SetModified();
  const auto names = docio::BackupState::NamesFor(doc->GetPathName(), CDisegno::kUnnamedName, CDisegno::kBackupSuffix);
  ASSERT_TRUE(names);
  {
    HeldBackup held;
    ASSERT_TRUE(doc->AvviaBackup());
    held.WaitUntilEntered();
    EXPECT_TRUE(doc->GetDisegno()->IsBackupRunning());
    doc->GetDisegno()->SetModified();
    EXPECT_FALSE(doc->AvviaBackup()) << "a second backup started while one is written";
    std::thread releaser([&held] { held.Release(); });
    EXPECT_TRUE(doc->OnCloseDocument());
    // The close came back only after the worker had put the backup in place.
    EXPECT_FALSE(doc->GetDisegno()->IsBackupRunning());
    EXPECT_TRUE(fs::exists(names->final));
    releaser.join();
  }
}

}  // namespace doc_cad_close_test
