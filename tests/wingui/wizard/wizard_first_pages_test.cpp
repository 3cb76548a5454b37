// The wizard's general-settings and picture pages offscreen in the sheet: a new project is filled
// in and taken forward (its typed numbers make the default panels), Back leaves only the name, the
// description and the distance editable, and the picture page sets a picture through the edit
// dialog, shows it in the viewer, goes forward and deletes it again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <QTest>

#include "../../app/AppTestSupport.h"
#include "../HelpTestSupport.h"
#include "platform/images/Image.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wingui/picture/PicturePage.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wizard/GeneralPage.h"
#include "wingui/wizard/WizardSheet.h"

namespace fs = std::filesystem;

namespace {

using namespace wingui;

// The cast gives null when the control with this id is not a line edit, and the tests use the
// result unchecked, so pass only ids of line edits.
QLineEdit* Edit(CProgettoPageGen& page, int id) { return qobject_cast<QLineEdit*>(page.Control(id)); }

// The sheet of a new project with the two real first pages (the others are the plain base page).
struct Wizard {
  // Members are built in the order they stand and destroyed in reverse, so the home folder and the
  // message sink exist before the sheet creates its project and outlast it.
  apptest::ScopedHome home{"wizard_first_pages"};
  platform::ScopedRecordingSink sink;
  CProgettoPageGen* gen = new CProgettoPageGen;
  CProgettoPageImage* image = new CProgettoPageImage;
  // An empty name with 1 makes a new, unnamed project, which is what leaves the first page's
  // numbers open for typing.
  CProjectSheet sheet{std::make_unique<CProgetto>("", 1)};

  Wizard() {
    // The pages go in by step, general settings before picture, and both must be in place before
    // Start.
    sheet.AddPage(gen);
    sheet.AddPage(image);
    sheet.Start();
    sheet.resize(900, 700);
    sheet.show();
  }
  CProgetto& Project() { return sheet.Progetto(); }
};

// The application object has to exist before the Wizard, because its members are widgets.
TEST(WizardFirstPages, ANewProjectIsFilledInGoesForwardAndComesBackReadOnly) {
  apptest::EnsureApplication();
  Wizard w;
  CProgettoPageGen& page = *w.gen;
  EXPECT_EQ(Edit(page, kIdLength)->text(), "1000.00");
  EXPECT_EQ(Edit(page, kIdRootChord)->text(), "250.00");
  EXPECT_EQ(Edit(page, kIdPanelCount)->text(), "1");
  EXPECT_EQ(Edit(page, kIdWingTipLength)->text(), "50.00");
  for (int id : {kIdLength, kIdRootChord, kIdPanelCount, kIdApplyWingTip, kIdWingTipLength})
    EXPECT_TRUE(page.Control(id)->isEnabled()) << id;

  Edit(page, kIdProjectName)->setText("Glider");
  Edit(page, kIdLength)->setText("800");
  // A count below one is taken as one panel, so 0 must come out as NumPannelli 1 after Next.
  Edit(page, kIdPanelCount)->setText("0");
  // The box starts ticked on a new project, so this click clears it and its length field goes
  // grey.
  qobject_cast<QCheckBox*>(page.Control(kIdApplyWingTip))->click();
  EXPECT_FALSE(page.Control(kIdWingTipLength)->isEnabled());
  // Next takes the typed values into the project and builds the panels from them, so the project
  // is checked only after this click.
  w.sheet.NextButton()->click();
  ASSERT_EQ(w.Project().PaginaAttiva, wing::kPicturePage);
  EXPECT_TRUE(w.sink->Messages().empty());
  EXPECT_EQ(w.Project().Nome, "Glider");
  EXPECT_EQ(w.Project().NumPannelli, 1);
  ASSERT_EQ(w.Project().Pannelli.GetSize(), 1);  // one real panel, no wing tip
  // With the wing tip off the single panel takes the whole typed length of 800 mm; with it on,
  // part of the length would go to a second panel.
  EXPECT_DOUBLE_EQ(w.Project().Pannelli[0]->LunghezzaMM, 800.0);

  // Going Back sets the direction that locks the numbers, although the project is still new and
  // unsaved.
  w.sheet.BackButton()->click();
  ASSERT_EQ(w.Project().PaginaAttiva, wing::kGeneralPage);
  for (int id : {kIdLength, kIdRootChord, kIdPanelCount, kIdApplyWingTip, kIdWingTipLength})
    EXPECT_FALSE(page.Control(id)->isEnabled()) << id;
  for (int id : {kIdProjectName, kIdDescription, kIdHalfWingDistance}) EXPECT_TRUE(page.Control(id)->isEnabled()) << id;

  // The name asks for a save but recomputes nothing; the distance does both.
  w.Project().Modificato = 0;
  // Setting the text is enough to update the project, with no Next needed; the line break is
  // stored as a carriage return and line feed.
  qobject_cast<QPlainTextEdit*>(page.Control(kIdDescription))->setPlainText("two\nlines");
  EXPECT_EQ(w.Project().Modificato, 1);
  // Modificato belongs to the whole project, while pageModified_ has one entry per page; a
  // description edit must raise only the first.
  EXPECT_EQ(w.Project().pageModified_[wing::kGeneralPage], 0);
  EXPECT_EQ(w.Project().Descrizione, "two\r\nlines");
  // The page shows millimetres here, so 30 is stored as 30.0 without conversion.
  Edit(page, kIdHalfWingDistance)->setText("30");
  EXPECT_EQ(w.Project().pageModified_[wing::kGeneralPage], 1);
  EXPECT_DOUBLE_EQ(w.Project().DistanzaFraSemialiMM, 30.0);
}

TEST(WizardFirstPages, APictureIsSetShownAndDeletedOnThePicturePage) {
  apptest::EnsureApplication();
  Wizard w;
  const fs::path source = testsupport::FreshDir("wizard_picture") / "plan.gif";
  ASSERT_TRUE(platform::SaveImage(platform::Image(40, 20, {90, 120, 150, 255}), source));
  Edit(*w.gen, kIdProjectName)->setText("Pictured");
  w.sheet.NextButton()->click();
  ASSERT_EQ(w.Project().PaginaAttiva, wing::kPicturePage);
  CProgettoPageImage& page = *w.image;
  EXPECT_FALSE(page.Control(kIdDeletePicture)->isEnabled());
  EXPECT_TRUE(page.Control(kIdInformation)->isVisible());
  EXPECT_FALSE(page.Control(kIdTransparency)->isVisible());
  EXPECT_FALSE(page.Viewer()->isVisible());

  // A file that is not there: the message with the quoted path, and nothing else.
  const fs::path missing = source.parent_path() / "gone.gif";
  int edits = 0;
  // Replaces the file dialog, so the click below gets this path at once.
  page.chooseFile = [&] { return missing; };
  // Stands in for the edit dialog: it copies the chosen picture to the place the page asks for and
  // reports two marked points, and the counter shows whether the page got this far.
  page.editor = [&](int, const fs::path& from, const fs::path& to) {
    ++edits;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return PictureEditorOutcome{true, {4, 15}, {36, 15}, {40, 20}};
  };
  qobject_cast<QPushButton*>(page.Control(kIdSetPicture))->click();
  ASSERT_EQ(w.sink->Messages().size(), 1u);
  EXPECT_EQ(w.sink->Messages()[0].text,
            platform::LoadString(platform::kStrImpossibleToOpen) + " '" + missing.string() + "'");
  // The missing file is noticed before the editor is called, so the counter stays at 0.
  EXPECT_EQ(edits, 0);
  EXPECT_FALSE(page.Viewer()->isVisible());

  page.chooseFile = [&] { return source; };
  qobject_cast<QPushButton*>(page.Control(kIdSetPicture))->click();
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(w.Project().EsisteImmagine, 1);
  // The marked points (4,15) and (36,15) lie 32 pixels apart and stand for the default length of
  // 1000 mm, which gives 31.25 mm per pixel.
  EXPECT_DOUBLE_EQ(w.Project().ScalaImmagine(), 1000.0 / 32.0);
  EXPECT_TRUE(page.Control(kIdDeletePicture)->isEnabled());
  EXPECT_FALSE(page.Control(kIdInformation)->isVisible());
  EXPECT_TRUE(page.Control(kIdTransparency)->isVisible());
  ASSERT_TRUE(page.Viewer()->isVisible());
  // Comparing pointers proves that the viewer draws the project's own drawing and not a copy.
  EXPECT_EQ(page.Viewer()->drawing_, w.Project().Disegno.get());
  EXPECT_EQ(page.Viewer()->geometry(), page.Control(kIdCornice)->geometry());
  auto* slider = qobject_cast<QSlider*>(page.Control(kIdTransparency));
  EXPECT_EQ(page.Viewer()->RasterLevel(), kInitialTransparency);
  slider->setValue(40);
  // setValue does not emit sliderReleased, so the test emits it by hand to act out the end of a
  // drag.
  emit slider->sliderReleased();
  EXPECT_EQ(page.Viewer()->RasterLevel(), 40);

  w.sheet.NextButton()->click();
  EXPECT_EQ(w.Project().PaginaAttiva, wing::kPlanformPage);
  w.sheet.BackButton()->click();
  ASSERT_EQ(w.Project().PaginaAttiva, wing::kPicturePage);
  EXPECT_TRUE(page.Viewer()->isVisible());

  qobject_cast<QPushButton*>(page.Control(kIdDeletePicture))->click();
  EXPECT_EQ(w.Project().EsisteImmagine, 0);
  EXPECT_FALSE(fs::exists(w.Project().FileImmagine(1)));
  EXPECT_FALSE(page.Viewer()->isVisible());
  EXPECT_FALSE(page.Control(kIdTransparency)->isVisible());
  EXPECT_TRUE(page.Control(kIdInformation)->isVisible());
  // The one message is still that of the missing file; setting, showing and deleting the picture
  // added none.
  EXPECT_EQ(w.sink->Messages().size(), 1u);
}

}  // namespace

namespace {

// F1 on a control of the wizard and its Help button open the active page's own manual page.
TEST(WizardFirstPages, F1AndHelpOpenTheActivePagesManualPage) {
  apptest::EnsureApplication();
  const wingtest::HelpPageRecorder help;
  Wizard w;
  QLineEdit* name = Edit(*w.gen, kIdProjectName);
  name->setFocus();
  QTest::keyClick(name, Qt::Key_F1);
  // Comparing the whole list also proves that one key press opens one page, not two.
  EXPECT_EQ(help.Opened(), std::vector<std::string>{"AUG.70.010.01.htm"});
  ASSERT_NE(w.sheet.HelpButton(), nullptr);
  EXPECT_TRUE(w.sheet.HelpButton()->isVisible());
  QTest::mouseClick(w.sheet.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(help.Opened().back(), "AUG.70.010.01.htm");
  name->setText(QStringLiteral("Helped"));
  QTest::mouseClick(w.sheet.NextButton(), Qt::LeftButton);
  ASSERT_EQ(w.Project().PaginaAttiva, wing::kPicturePage);
  // The key goes to the sheet itself this time, and the page that opens has changed with the
  // active step.
  QTest::keyClick(&w.sheet, Qt::Key_F1);
  EXPECT_EQ(help.Opened().back(), "AUG.70.010.02.htm");
}

}  // namespace
