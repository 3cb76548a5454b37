// Every project wizard page, every mold wizard page and every dialog of the wing design shown on
// the screen it runs on (gui label: under xvfb-run at 1280 x 800 and at 1920 x 1080), photographed
// into the folder HALVANEMOLD_LAYOUT_SHOTS names, and checked that no text is clipped or elided
// and no control lies outside its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "GlTestSupport.h"
#include "LayoutCheckTestSupport.h"
#include "MoldRoadTestSupport.h"
#include "app/controls/EditControls.h"
#include "app/settings/UnitsDialog.h"
#include "preview3d/stlpreview/DialStlPreview.h"
#include "preview3d/stlpreview/DialStlPreviewSettings.h"
#include "projects/ProjectsDialogTestSupport.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/airfoils/AirfoilFilterDialog.h"
#include "wingui/airfoils/AirfoilLibrary.h"
#include "wingui/airfoils/AirfoilModifyDialog.h"
#include "wingui/airfoils/AirfoilPreviewDialog.h"
#include "wingui/curveeditors/DihedralEditorDialog.h"
#include "wingui/curveeditors/OutlineEditorDialog.h"
#include "wingui/elliptic/EllipticDihedralDialog.h"
#include "wingui/elliptic/EllipticPlanformDialog.h"
#include "wingui/mold/MoldPage3.h"
#include "wingui/mold/MoldWizardLaunch.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/mold/TrailingEdgeDialog.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/picture/PictureEditDialog.h"
#include "wingui/projects/DialProgetti.h"
#include "wingui/projects/PlugMoldsDialog.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/viewer/PreviewDialog.h"
#include "wingui/wingplan/PanelSettingsDialogs.h"
#include "wingui/wingplan/SweepWizardDialog.h"
#include "wingui/wingplan/WingPlanLogic.h"
#include "wingui/wizard/GeneralPage.h"
#include "wingui/wizard/GeneralPageLogic.h"
#include "wingui/wizard/WizardPage.h"
#include "wingui/wizard/WizardSheet.h"

namespace layoutshots {
namespace {

using namespace wingui;
namespace fs = std::filesystem;

// Airfoil names and a library path as long as users give them, so the archive dialog shows
// whether it makes room for them.
const char* const kLongAirfoils[] = {"Eppler E387 (modified, 9.1% thick, sanded trailing edge)",
                                     "NACA 2412 root section with a 0.5 mm trailing edge", "Clark Y"};

// Qt's "offscreen" platform has no real display, so the tests are skipped there.
bool OnScreen() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// "1280x800": the screen the test runs on, as the screenshots' names begin.
std::string ScreenName() {
  const QSize s = QGuiApplication::primaryScreen()->size();
  return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// Takes the thickness in percent, so 12.0 reaches Naca() as 0.12; the name is set afterwards and
// is what the dialogs have to make room for.
CProfilo Section(const std::string& name, double thickness) {
  CProfilo p = wingtest::Naca(0.02, 0.4, thickness / 100.0, 31);
  p.name_ = name;
  return p;
}

class LayoutScreenshots : public moldroad::MoldRoadTest {
 protected:
  void SetUp() override {
    // A skip in SetUp() also keeps the test body from running, so no window is made.
    if (!OnScreen()) GTEST_SKIP() << "the layout screenshots run on a display (label gui, under xvfb-run)";
    // Without the variable shots_ stays empty and Shoot() still checks the layouts but writes no
    // pictures.
    if (const char* folder = std::getenv("HALVANEMOLD_LAYOUT_SHOTS")) {
      shots_ = fs::path(folder);
      fs::create_directories(shots_);
    }
  }

  // The window as the program shows it: photographed, then checked.
  void Shoot(QWidget& window, const std::string& name) {
    if (!window.isVisible()) window.show();
    // Handling one event can post others, such as a new layout after a resize, so several rounds
    // let the window settle before it is grabbed and measured.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    if (!shots_.empty()) {
      // The screen size leads the name, as in 1280x800_wizard1_general.png, so runs on two screens
      // can share a folder without overwriting each other.
      const fs::path file = shots_ / (ScreenName() + "_" + name + ".png");
      // A picture that cannot be saved fails the test but does not stop the layout check below.
      EXPECT_TRUE(window.grab().save(QString::fromStdString(file.string()))) << file;
    }
    const layoutcheck::Defects defects = layoutcheck::FindDefects(window);
    std::string text;
    for (const std::string& d : defects) text += "\n  " + d;
    EXPECT_TRUE(defects.empty()) << name << " at " << ScreenName() << ":" << text;
  }

  // An airfoil library of long names, made the one the archive dialog opens.
  fs::path LongNamedLibrary() {
    const fs::path library = testsupport::FreshDir("a_library_folder_with_a_name_as_long_as_users_give") /
                             "My airfoils collected over the years.sqlite";
    CAirfoilArchive archive;
    EXPECT_TRUE(archive.Open(library));
    double thickness = 8.0;
    for (const char* name : kLongAirfoils) {
      // The thickness grows before it is used, so the three airfoils get 10, 12 and 14 percent.
      CProfilo airfoil = Section(name, thickness += 2.0);
      EXPECT_TRUE(archive.Store(airfoil, CAirfoilArchive::kUserLibrary, 0));
    }
    // The settings folder may not exist yet in a new home, and the path must be flushed to the
    // file before a dialog reads it from there.
    fs::create_directories(app::UserSettingsPath().parent_path());
    CSettingsIni ini;
    ini.WriteString("ArchivioProfili", "LibreriaAttuale", library.string());
    EXPECT_TRUE(ini.Flush());
    return library;
  }

  // Empty means that no pictures are wanted.
  fs::path shots_;
};

TEST_F(LayoutScreenshots, ProjectWizardPages) {
  CProjectSheet& sheet = Apri(wizardend::AlaConNome("Layout", false), wing::kGeneralPage);
  sheet.SetExpertMode(1);
  // Indexed by page number, so the order of the names has to follow that of the pages.
  const char* const names[wing::kPageCount] = {"wizard1_general",        "wizard2_picture",     "wizard3_wing_plan",
                                               "wizard4_panels_setting", "wizard5_angled_tips", "wizard6_last"};
  for (int page = 0; page < wing::kPageCount; ++page) {
    // Go() returns the page it ended on; a refused move stops the test here, with the program's
    // last message, rather than photographing the wrong page under this name.
    ASSERT_EQ(sheet.Go(page), page) << UltimoMessaggio();
    // Comes before the size checks below because it also shows the sheet and lets its layout
    // settle.
    Shoot(sheet, names[page]);
    QWidget& shown = *sheet.Page(page);
    if (page == wing::kPanelsPage) {
      // The wing plan preview takes a good part of the page, large enough to read the panels'
      // names (drawn at the project's text height) in it.
      const CChildCadViewer& preview = *dynamic_cast<CProgettoPagePanelsSetting&>(shown).Viewer();
      // Shares of the page rather than fixed pixels, so the same limits hold on both screens: a
      // page 1000 wide needs a preview of more than 400.
      EXPECT_GT(preview.width(), shown.width() * 2 / 5) << ScreenName();
      EXPECT_GT(preview.height(), shown.height() / 3) << ScreenName();
      // The length on screen can come out negative, depending on the direction of the y axis,
      // hence the absolute value in the check.
      const int namePixels = preview.Mapping().WorldToScreenLengthY(sheet.Progetto().TextHeight());
      EXPECT_GE(std::abs(namePixels), 12) << "panel names " << namePixels << " pixels high at " << ScreenName();
    }
    // What follows concerns the general page alone, whose controls the other pages do not have to
    // offer.
    if (page != wing::kGeneralPage) continue;
    // The short number and the button keep their own widths however wide the screen is.
    auto& general = dynamic_cast<CProgettoPageGen&>(shown);
    QWidget* panels = general.Control(kIdPanelCount);
    EXPECT_EQ(panels->width(), general.Control(kIdLength)->width());
    QWidget* stl = general.Control(kIdStlSettings);
    EXPECT_EQ(stl->width(), stl->sizeHint().width());
    // The description box shows a few lines and leaves the page to the wing's sizes below it.
    QWidget* description = general.Control(kIdDescription);
    // Limits are counted in text lines so that they follow the font: at a spacing of 16 pixels the
    // box may be 48 to 128 high.
    const int line = description->fontMetrics().lineSpacing();
    EXPECT_GE(description->height(), 3 * line);
    EXPECT_LE(description->height(), 8 * line);
    EXPECT_LT(description->height(), shown.height() / 4) << ScreenName();
    // The wing's sizes follow at once, a row apart, not spread over the page.
    const QWidget* length = general.Control(kIdLength);
    // Both edges are mapped to the page first, as the two controls may sit in different containers
    // and their own y values could not be compared. The gap runs from the bottom of the
    // description to the top of the length edit.
    const int gap =
        length->mapTo(&shown, QPoint(0, 0)).y() - description->mapTo(&shown, QPoint(0, description->height())).y();
    EXPECT_LT(gap, 2 * line) << "the half-wing length lies " << gap << " pixels below the description at "
                             << ScreenName();
  }
}

TEST_F(LayoutScreenshots, MoldWizardPages) {
  moldroad::Preview3D preview(testsupport::ContestoGl33());
  auto sheet = CreateMoldWizard(project_.get(), nullptr);
  sheet->show();
  Shoot(*sheet, "mold1_plane_and_type");
  sheet->Next();
  // Each move is confirmed before the next picture, since a page that refuses to be left would
  // otherwise be photographed twice.
  ASSERT_EQ(sheet->PaginaAttiva(), 1) << UltimoMessaggio();
  Shoot(*sheet, "mold2_halves");
  sheet->Next();
  ASSERT_EQ(sheet->PaginaAttiva(), 2) << UltimoMessaggio();
  auto& holes = *sheet->FindPage<CWizardMoldPage3>();
  // The number must be set before the click, which lays out the holes from it, so the page is
  // photographed filled in.
  holes.EditNumber()->SetValue(4);
  holes.ButtonWithId(kIdAutomaticHoles)->click();
  Shoot(*sheet, "mold3_reference_holes");
  {
    // The block destroys this dialog before the sheet, its parent, moves on to the preview page.
    CDialTrailingEdge trailing(sheet.get());
    Shoot(trailing, "dialog_mold_trailing_edge");
  }
  sheet->Next();
  ASSERT_EQ(sheet->PaginaAttiva(), 3) << UltimoMessaggio();
  Shoot(*sheet, "mold4_preview");
  // Ends the wizard as a cancel.
  sheet->done(QDialog::Rejected);
}

TEST_F(LayoutScreenshots, ProjectsAndPlugDialogs) {
  // The projects are made before the dialog so that its list has rows to show: one with a long
  // name and a description, one with the description empty.
  wingtest::MakeProject(wing::ProjectsRoot(), "Glider with a long project name", "A two-panel glider wing", true);
  wingtest::MakeProject(wing::ProjectsRoot(), "Trainer", "", false);
  CDialProgetti projects(wing::ProjectStore(wing::ProjectsRoot()), DefaultServices());
  Shoot(projects, "dialog_projects");
  CDialPlugMolds plug(project_.get());
  Shoot(plug, "dialog_plug_or_molds");
  CDialStlPreviewSettings stlSettings(project_.get());
  Shoot(stlSettings, "dialog_stl_preview_settings");
  CDialStlPreview stlTool;
  Shoot(stlTool, "dialog_stl_preview");
  CUnitaMisura units;
  CUnitsDialog unitsDialog(units);
  Shoot(unitsDialog, "dialog_units");
}

TEST_F(LayoutScreenshots, WingPlanDialogs) {
  // A drawing is needed before the dialogs that work on the project, and the preview at the end
  // shows this very one.
  project_->NuovoDisegno();
  const fs::path folder = testsupport::FreshDir("layout_picture");
  // A copy in a fresh folder stands in as the source, so the editor never works on the fixture
  // itself.
  fs::copy_file(testsupport::FixtureDir() / "wingui" / "halfwing.png", folder / "source.png");
  {
    CDialImmagine picture(1, folder / "source.png", folder / "target.png");
    Shoot(picture, "dialog_picture_edit");
  }
  CDialPanelSettings panels;
  Shoot(panels, "dialog_panel_settings");
  CDialDxfOptimizations dxf;
  Shoot(dxf, "dialog_dxf_optimizations");
  {
    CDialWingplanOutlines outlines(*project_);
    Shoot(outlines, "dialog_outline_editor");
  }
  CDialEllipticWizard elliptic(*project_, 0, 0.0);
  Shoot(elliptic, "dialog_elliptic_planform");
  PlanformLogic plan(*project_, [] {});
  // The plan is activated and panel 0 selected before the sweep wizard opens on that same panel.
  plan.Attiva();
  plan.Seleziona(0);
  CDialSweepWizard sweep(*project_, plan, 0, QPoint(10, 10));
  Shoot(sweep, "dialog_sweep_wizard");
  CDialPreview viewer;
  // The viewer gets a plain pointer; the drawing belongs to the fixture's project, which outlives
  // this local dialog.
  viewer.SetDrawing(project_->Disegno.get(), false);
  Shoot(viewer, "dialog_drawing_preview");
}

TEST_F(LayoutScreenshots, PanelsSettingDialogs) {
  // Also records the library in the settings, so it has to run before the archive dialog opens.
  const fs::path library = LongNamedLibrary();
  {
    CDialArchivioProfili archive(true, nullptr);
    Shoot(archive, "dialog_airfoil_archive");
    // Closes the library that the dialog used before the next block opens the same file through an
    // archive of its own.
    CloseAirfoilLibrary();
  }
  CDialFiltraggioAvanzato filter;
  Shoot(filter, "dialog_airfoil_filter");
  {
    CAirfoilArchive archive;
    ASSERT_TRUE(archive.Open(library));
    // Declared after the archive it points to, so it is destroyed first.
    CDialAnteprimaProfilo preview(kLongAirfoils[0], &archive);
    Shoot(preview, "dialog_airfoil_preview");
  }
  CProfilo airfoil = Section(kLongAirfoils[1], 12.0);
  CDialModificaProfilo modify(airfoil, 250.0);
  Shoot(modify, "dialog_airfoil_modify");
  project_->NuovoDisegno();
  CDialDihedral dihedral(*project_);
  Shoot(dihedral, "dialog_dihedral_editor");
  CDialEllipticWizardDihedral ellipticDihedral(*project_, 0, 50.0);
  Shoot(ellipticDihedral, "dialog_elliptic_dihedral");
}

}  // namespace
}  // namespace layoutshots
