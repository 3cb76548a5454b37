// The advanced airfoil filter window offscreen, run modally as the archive window runs it: the
// stored values on screen, the libraries of the open archive, a value between -1 and 0 that
// filters but shows empty, "Erase filtering" then OK, and Cancel leaving values and file alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "app/controls/EditControls.h"
#include "settings/files/SettingsIni.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wingui/airfoils/AirfoilFilterDialog.h"

namespace {

using wingui::AdvancedFilterValues;
using wingui::CDialFiltraggioAvanzato;

// Members are built in this order: Qt needs its application object before any widget, and the
// archive file lies under the home directory. Destruction runs in reverse, so the archive goes
// before the directory that holds its file.
struct AirfoilFilterDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"airfoil_filter_dialog"};
  CAirfoilArchive archive;

  void SetUp() override {
    ASSERT_TRUE(archive.Open(home.Root() / CAirfoilArchive::kFileName));
    // Codes 1 and 3 leave a gap at 2, so a library's place in the combo and its code cannot be
    // confused. OR IGNORE lets the insert pass over a row that already exists.
    ASSERT_EQ(
        sqlite3_exec(archive.Handle(),
                     "INSERT OR IGNORE INTO [Librerie] ([Codice], [Nome]) VALUES (0, 'base'), (1, 'one'), (3, 'three')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
  }
  // Has to run before the dialog is constructed, because the dialog's values are read from this
  // file. The directories are created first, since a fresh home may not have them.
  void WriteSettings(const std::string& text) {
    std::filesystem::create_directories(app::UserSettingsPath().parent_path());
    testsupport::WriteFileBytes(app::UserSettingsPath(), text);
  }
  // Runs the window modally; `inside` works on it and must close it.
  static int Run(CDialFiltraggioAvanzato& dialog, CAirfoilArchive* archive, const std::function<void()>& inside) {
    // A zero timer fires only once an event loop runs, so the callback starts inside RunDialog's
    // modal loop, when the window is already set up.
    QTimer::singleShot(0, &dialog, inside);
    return dialog.RunDialog(archive);
  }
  static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
};

TEST_F(AirfoilFilterDialog, ShowsStoredValuesAndTheArchiveLibraries) {
  WriteSettings(
      "[FiltraggioAvanzato]\r\nLibreria=4\r\nTesto=O'Neil 50%\r\nTipoNome=1\r\nMaxWidth=12.5\r\nMaxWidthPM=0.25\r\n"
      "MaxCamberCorda=40\r\n");
  CDialFiltraggioAvanzato dialog;
  const int result = Run(dialog, &archive, [&] {
    QComboBox* library = dialog.LibraryCombo();
    // Three fixed choices plus the libraries with codes 1 and 3 make five; the base library, code
    // 0, gets no entry of its own.
    ASSERT_EQ(library->count(), 5) << "three fixed choices and the libraries above the base one";
    EXPECT_EQ(library->itemText(0).toStdString(), "all airfoils");
    EXPECT_EQ(library->itemText(3).toStdString(), "the airfoils of the library N.1");
    EXPECT_EQ(library->itemText(4).toStdString(), "the airfoils of the library N.3");
    EXPECT_EQ(library->currentIndex(), 4);
    EXPECT_EQ(dialog.NameKindCombo()->currentIndex(), AdvancedFilterValues::kNameContains);
    EXPECT_EQ(Text(dialog.EditText()), "O'Neil 50%");
    // Even positions are the values and odd ones their tolerances. Keys absent from the file fall
    // back to -1, shown as an empty edit, and to 0.1, shown as 0.10.
    const char* shown[] = {"12.50", "0.25", "", "0.10", "", "0.10", "40.00", "0.10"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(dialog.EditNumber(i)), shown[i]) << i;
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  // Combo index 4 is the second library after the three fixed entries, code 3. The archive filter
  // counts a library as 2 plus its code, which gives 5.
  EXPECT_EQ(dialog.Filtro(&archive).libraryChoice, 5) << "the library N.3 listed fifth filters on code 3";

  // Without an open archive only the fixed choices are offered; a stored library beyond them
  // shows (and, after OK, filters) every airfoil.
  CDialFiltraggioAvanzato closed;
  // The file still holds Libreria=4, beyond the last index 2 of this shorter combo, so index 0 is
  // shown. Accepting then takes 0 over as the value.
  Run(closed, nullptr, [&] {
    EXPECT_EQ(closed.LibraryCombo()->count(), 3);
    EXPECT_EQ(closed.LibraryCombo()->currentIndex(), 0);
    closed.accept();
  });
  EXPECT_EQ(closed.values_.library, 0);
}

TEST_F(AirfoilFilterDialog, NegativeValueAboveMinusOneFiltersButShowsEmptyNextTime) {
  CDialFiltraggioAvanzato dialog;
  const int result = Run(dialog, &archive, [&] {
    dialog.EditNumber(0)->setText("-0.5");
    // A decimal comma is accepted: "0,75" is read as 0.75.
    dialog.EditNumber(1)->setText("0,75");
    dialog.EditNumber(4)->setText("");
    dialog.LibraryCombo()->setCurrentIndex(1);
    dialog.EditText()->setText("a_b");
    dialog.accept();
  });
  ASSERT_EQ(result, QDialog::Accepted);
  const wing::ArchiveFilter f = dialog.values_.ToArchiveFilter();
  EXPECT_EQ(f.thickness, -0.5) << "above -1: a condition";
  EXPECT_EQ(f.thicknessHalfWidth, 0.75);
  // The emptied edit becomes -1, which sets no condition. The -0.5 lies above that limit and still
  // filters.
  EXPECT_LE(f.camber, wing::ArchiveFilter::kNoCentre);
  EXPECT_EQ(f.libraryChoice, 1) << "the user's own airfoils";
  EXPECT_EQ(f.nameText, "a_b");
  // Opened only after OK, so it reads what the dialog has written to the file.
  CSettingsIni ini;
  EXPECT_EQ(ini.GetDouble("FiltraggioAvanzato", "MaxWidth", 0.0), -0.5);
  EXPECT_EQ(ini.GetInt("FiltraggioAvanzato", "Libreria", 0), 1);
  EXPECT_EQ(ini.GetString("FiltraggioAvanzato", "Testo", ""), "a_b");

  CDialFiltraggioAvanzato next;
  Run(next, &archive, [&] {
    EXPECT_EQ(Text(next.EditNumber(0)), "");
    EXPECT_EQ(Text(next.EditNumber(1)), "0.75");
    // Rejected so that the empty edit is not read back. Accepting would turn it into -1 and lose
    // the stored -0.5.
    next.reject();
  });
  EXPECT_EQ(next.values_.bands[AdvancedFilterValues::kThicknessBand].nominal, -0.5) << "read from the settings";
}

TEST_F(AirfoilFilterDialog, EraseThenOkShowsEmptyValuesAndTolerancesOfOne) {
  WriteSettings("[FiltraggioAvanzato]\r\nMaxWidth=12\r\nMaxCamber=2\r\nTesto=Clark\r\nLibreria=2\r\n");
  CDialFiltraggioAvanzato dialog;
  Run(dialog, &archive, [&] {
    // Erasing changes only what is on screen; the file still holds "Clark" until OK.
    dialog.ResetButton()->click();
    EXPECT_EQ(Text(dialog.EditText()), "");
    EXPECT_EQ(dialog.LibraryCombo()->currentIndex(), 0);
    EXPECT_EQ(CSettingsIni().GetString("FiltraggioAvanzato", "Testo", ""), "Clark") << "nothing stored before OK";
    dialog.accept();
  });
  CDialFiltraggioAvanzato again;
  Run(again, &archive, [&] {
    // Band b has its value at edit 2b and its tolerance at 2b + 1. The 1.00 shows that the erased
    // state was stored, since a missing tolerance would show as 0.10.
    for (int b = 0; b < AdvancedFilterValues::kBandCount; ++b) {
      EXPECT_EQ(Text(again.EditNumber(2 * b)), "") << b;
      EXPECT_EQ(Text(again.EditNumber(2 * b + 1)), "1.00") << b;
    }
    again.reject();
  });
}

TEST_F(AirfoilFilterDialog, CancelLeavesValuesAndSettingsFileAsTheyWere) {
  WriteSettings("[FiltraggioAvanzato]\r\nMaxWidth=12\r\nTesto=Clark\r\n");
  const std::string before = testsupport::ReadFileBytes(app::UserSettingsPath());
  CDialFiltraggioAvanzato dialog;
  // Copied before the window runs, so the values after Cancel can be compared with those read from
  // the file.
  const AdvancedFilterValues opened = dialog.values_;
  const int result = Run(dialog, &archive, [&] {
    dialog.EditNumber(0)->setText("20");
    dialog.EditText()->setText("other");
    // Erasing on top of the typed changes checks that Cancel drops both.
    dialog.ResetButton()->click();
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(dialog.values_.testo, opened.testo);
  EXPECT_EQ(dialog.values_.bands[0].nominal, 12.0);
  // The file has no tolerance key, so this is the default. If the erase had reached the values it
  // would be 1.
  EXPECT_EQ(dialog.values_.bands[0].tolerance, 0.1);
  EXPECT_EQ(testsupport::ReadFileBytes(app::UserSettingsPath()), before);
}

}  // namespace
