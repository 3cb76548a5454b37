// The file information dialog: its time format without the locale, a new drawing's two lines
// alike, a saved drawing's modification line, a drawing opened from a file, and the File Info
// command running the dialog on the active view's document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "../DocWindowsTestSupport.h"
#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/dialogs/FileInfoDialog.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/files/FileHelpers.h"

namespace file_info_dialog_test {

// Local time is UTC for the length of a test.
class UtcZone {
 public:
  // Remembers whether TZ was set as well as its value, because an unset TZ and an empty one mean
  // different things to the C library.
  UtcZone() {
    const char* tz = std::getenv("TZ");
    // The text is copied before setenv runs, since the pointer from getenv may not survive a
    // change to the environment.
    if (tz != nullptr) saved_ = tz;
    had_ = tz != nullptr;
    setenv("TZ", "UTC", 1);
    // Makes the C library reread TZ; without it local time conversions could go on using the
    // former zone.
    tzset();
  }
  // Puts TZ back to its value, or removes it if there was none, and then has the zone reread.
  ~UtcZone() {
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(FileInfoTime, EnglishMonthTwoDigitDayAndTheTimeAfterADash) {
  UtcZone utc;
  EXPECT_EQ(docwindows::FileInfoTime(1709647629), "March 05, 2024  - 14:07:09");
  // Zero is formatted as a real time, the start of the epoch, and not treated as a missing one.
  EXPECT_EQ(docwindows::FileInfoTime(0), "January 01, 1970  - 00:00:00");
  // This is the last second of 2025, so a zone ahead of UTC would already show January 2026.
  EXPECT_EQ(docwindows::FileInfoTime(1767225599), "December 31, 2025  - 23:59:59");
}

class FileInfoDialogTest : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    // A fixed program text lets the tests compare whole lines of the dialog.
    provenance::SetProgramVersionText("Halvane Mold 1.02a");
  }
  void TearDown() override {
    provenance::SetProgramVersionText({});
    DocumentFixture::TearDown();
  }
  // Runs the dialog through exec() and returns the texts it showed.
  std::array<std::string, 3> Run(CDialFileInfo& dialog) {
    std::array<std::string, 3> shown;
    // The timer is queued before exec() and fires inside its event loop. The texts are copied
    // while the dialog is open, and accept() then ends the loop; capturing locals by reference
    // works because exec() does not return before that.
    QTimer::singleShot(0, &dialog, [&] {
      shown = {dialog.NameEdit().text().toStdString(), dialog.CreatedLine().text().toStdString(),
               dialog.ModifiedLine().text().toStdString()};
      dialog.accept();
    });
    dialog.exec();
    return shown;
  }
  // As a member it is built before SetUp and destroyed after TearDown, so UTC holds for the whole
  // of each test in this fixture.
  UtcZone utc_;
};

TEST_F(FileInfoDialogTest, ADrawingNeverSavedShowsTheSameTimeAndProgramOnBothLines) {
  CDisegno drawing;
  drawing.Provenance().created = drawing.Provenance().modified = 1709647629;
  CDialFileInfoCad dialog;
  dialog.fileName_ = "/home/me/a.kw1";
  dialog.SetDisegno(&drawing);
  const auto shown = Run(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cad file information:"));
  EXPECT_EQ(shown[0], "/home/me/a.kw1");
  EXPECT_EQ(shown[1], "Created on March 05, 2024  - 14:07:09 by Halvane Mold 1.02a");
  EXPECT_EQ(shown[2], "Last modified on March 05, 2024  - 14:07:09 by Halvane Mold 1.02a");
}

TEST_F(FileInfoDialogTest, WithoutADrawingTheLinesKeepTheirPlaceholders) {
  CDialFileInfoCam dialog;
  // The initialisation is called directly to see its result, which is false when no drawing has
  // been set.
  EXPECT_FALSE(dialog.OnInitDialog());
  const auto shown = Run(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cam file information:"));
  EXPECT_EQ(shown[1], "Cretated....");
  EXPECT_EQ(shown[2], "Last mod....");
}

TEST_F(FileInfoDialogTest, ASaveRenewsTheModificationAndAnOpenedFileShowsItsTimes) {
  auto doc = NewDrawingWithLine();
  CDisegno& drawing = *doc->GetDisegno();
  // 1000 seconds after the epoch is far in the past, so a save at the current time must raise the
  // modification time above it, while the creation time has to stay at exactly 1000.
  drawing.Provenance().created = drawing.Provenance().modified = 1000;
  const std::string path = (home_.Root() / "drawing.kw1").string();
  ASSERT_TRUE(doc->OnSaveDocument(path));
  EXPECT_EQ(drawing.GetProvenance().created, 1000);
  EXPECT_GT(drawing.GetProvenance().modified, 1000);
  EXPECT_EQ(drawing.GetProvenance().savedBy, "Halvane Mold 1.02a");
  CDocCad opened;
  std::string openPath = path;
  ASSERT_TRUE(opened.OnOpenDocument(openPath));
  // The opened drawing's modification time is expected to be that of the file on disk, so it is
  // read from there instead of being compared with the saving drawing.
  std::int64_t fileTime = 0;
  ASSERT_TRUE(GetFileModifiedTime(path, fileTime));
  EXPECT_EQ(opened.GetDisegno()->GetProvenance().modified, fileTime);
  // The creation time travels with the drawing's file history.
  EXPECT_EQ(opened.GetDisegno()->GetProvenance().created, drawing.GetFileHistory().creationTime);
}

TEST_F(FileInfoDialogTest, TheFileInfoCommandShowsTheViewsDocument) {
  auto doc = NewDrawingWithLine();
  const std::string path = (home_.Root() / "shown.kw1").string();
  ASSERT_TRUE(doc->OnSaveDocument(path));
  auto* link = dynamic_cast<docwindows::CadViewLink*>(docwindows::MakeCadView(*doc, nullptr));
  ASSERT_NE(link, nullptr);
  // The test owns the view from here on and has to destroy it.
  std::unique_ptr<CViewCad> view(&link->View());
  std::string name, created;
  // The command blocks in the dialog's modal loop, so the reading is queued beforehand. If another
  // kind of window, or none, is active, the strings stay empty and the comparisons below fail.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CDialFileInfo*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    name = dialog->NameEdit().text().toStdString();
    created = dialog->CreatedLine().text().toStdString();
    dialog->accept();
  });
  EXPECT_TRUE(docwindows::RunCadCommand(*view, docwindows::kCmdFileInfo));
  EXPECT_EQ(name, path);
  // A search from position 0 backwards can match only at the start, so this is a prefix test; the
  // rest of the line depends on the current time.
  EXPECT_EQ(created.rfind("Created on ", 0), 0u);
  // The view was made on the document, so it goes first.
  view.reset();
}

}  // namespace file_info_dialog_test
