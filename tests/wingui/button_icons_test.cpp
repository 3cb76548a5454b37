// Button icons: every built-in SVG icon renders (resource and SVG plugin in place), the Projects
// buttons, Set and Delete image and the picture dialog's tools show a drawn icon, standard ones
// from the theme by their freedesktop names, and the main toolbar's help button the theme's.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "app/controls/IconButtons.h"
#include "app/controls/Icons.h"
#include "app/frame/ToolbarIcons.h"
#include "platform/images/Image.h"
#include "projects/ProjectsDialogTestSupport.h"
#include "wingui/picture/PictureEditDialog.h"
#include "wingui/picture/PicturePage.h"
#include "wingui/picture/PicturePageLogic.h"

namespace wingtest {
namespace {

using namespace wingui;

constexpr int kProbeSize = 24;

// Drawn: the icon gives a picture with at least one pixel that is not transparent.
bool Drawn(const QIcon& icon) {
  if (icon.isNull()) return false;
  const QImage image = icon.pixmap(kProbeSize, kProbeSize).toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

TEST(ButtonIcons, EveryBuiltInIconRenders) {
  apptest::EnsureApplication();
  const QDir folder(
      QString::fromStdString((testsupport::FixtureDir().parent_path().parent_path() / "resources" / "icons").string()));
  const QStringList files = folder.entryList({QStringLiteral("*.svg")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty()) << folder.path().toStdString();
  for (const QString& file : files) {
    const QByteArray name = file.chopped(4).toUtf8();
    EXPECT_TRUE(Drawn(icons::Own(name.constData()))) << file.toStdString();
  }
}

TEST_F(ProjectsDialogTest, EveryProjectButtonHasAnIconAndStandardOnesComeFromTheTheme) {
  CDialProgetti& dialog = Open();
  struct Case {
    int id;
    const char* themeName;  // empty: the program's own icon
  };
  const Case cases[] = {{kIdNew, "document-new"},
                        {kIdEdit, "document-properties"},
                        {kIdDelete, "edit-delete"},
                        {kIdClone, "edit-copy"},
                        {kIdExport, ""},
                        {kIdImport, ""},
                        {kIdPlugMolds, ""},
                        {kIdStlTools, ""}};
  for (const Case& c : cases) {
    const QIcon icon = dialog.ButtonWithId(c.id)->icon();
    EXPECT_TRUE(Drawn(icon)) << c.id;
    EXPECT_EQ(icon.name().toStdString(), c.themeName) << c.id;
  }
}

TEST(ButtonIcons, SetAndDeleteImageHaveTheThemesIcons) {
  apptest::EnsureApplication();
  CProgettoPageImage page;
  for (auto [id, name] : {std::pair{kIdSetPicture, "insert-image"}, std::pair{kIdDeletePicture, "edit-delete"}}) {
    auto* button = page.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(Drawn(button->icon())) << id;
    EXPECT_EQ(button->icon().name().toStdString(), name) << id;
  }
}

TEST(ButtonIcons, EveryPictureToolShowsAnIconInItsTiles) {
  apptest::EnsureApplication();
  const fs::path folder = testsupport::FreshDir("picture_icons");
  ASSERT_TRUE(platform::SaveImage(platform::Image(40, 20, platform::Rgba{255, 255, 255, 255}), folder / "wing.gif"));
  CDialImmagine dialog(0, folder / "wing.gif", folder / "View.gif");
  // Crop, the three turns, the two flips, fine rotation, calibration and the three zooms.
  const int tools[] = {1015, 1010, 1011, 1012, 1013, 1014, 1019, 1009, 1016, 1017, 1018};
  for (int id : tools) {
    auto* button = dialog.findChild<CHoverButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(Drawn(button->icon())) << id;
    EXPECT_FALSE(button->accessibleName().isEmpty()) << id;
    // The tile painted is the icon's: its centre is not the plain tile colour.
    const QImage tile = button->grab().toImage();
    int marked = 0;
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) marked += tile.pixelColor(x, y) != QColor(235, 235, 235);
    EXPECT_GT(marked, tile.width() * 2 + tile.height() * 2) << id << ": more than the tile's border";
  }
}

TEST(ButtonIcons, TheMainToolbarsHelpButtonTakesTheThemesIcon) {
  apptest::EnsureApplication();
  const QIcon help = app::ToolbarIcon(57667, app::ToolbarKind::Main);
  EXPECT_TRUE(Drawn(help));
  EXPECT_EQ(help.name().toStdString(), "help-contents");
  EXPECT_TRUE(Drawn(app::ToolbarIcon(32771, app::ToolbarKind::Main))) << "the Projects glyph drawn by the program";
}

}  // namespace
}  // namespace wingtest
