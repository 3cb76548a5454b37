// The airfoil preview: its six lines of figures, the outline's pixel mapping (margins, chord line
// at mid-height, truncation toward zero after adding 0.499, lower surface walked back), and the
// preview window offscreen on an archive airfoil and on a name the archive does not hold.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "../../app/AppTestSupport.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/Profilo.h"
#include "wingui/airfoils/AirfoilOutlineView.h"
#include "wingui/airfoils/AirfoilPreviewDialog.h"
#include "wingui/airfoils/AirfoilPreviewMath.h"

namespace {

using wingui::PuntoPixel;

// Checks the preview at three levels: the text rows made from an airfoil's figures, the pixel
// outline made from its points, and the window that shows both for a name looked up in an archive.
// Counted supplies an airfoil with a chosen number of points per surface, and its counts must be
// at least 2 because the spacing divides by the count less one. The window test computes the
// outline again with the same function and samples the grabbed picture at those pixels.
CProfilo Counted(int upper, int lower) {
  CProfilo p;
  p.name_ = "Counted";
  // The last upper point lies at 0.25 and the last lower one at -0.25, which gives the 0.5000 %
  // trailing edge expected in the figures.
  for (int i = 0; i < upper; ++i) p.upper_.AddXY(100.0 * i / (upper - 1), i == upper - 1 ? 0.25 : 5.0, 1);
  for (int i = 0; i < lower; ++i) p.lower_.AddXY(100.0 * i / (lower - 1), i == lower - 1 ? -0.25 : -3.0, 1);
  p.maxThickness_ = 12.3456;
  p.maxThicknessAt_ = 29.96;
  p.maxCamber_ = 1.999;
  p.maxCamberAt_ = 40.04;
  return p;
}

TEST(AirfoilPreview, SixLinesOfFigures) {
  const auto lines = wingui::AirfoilPreviewRows(Counted(60, 58));
  EXPECT_EQ(lines[0], "Max thickness 12.35% at 30.0% of the chord");
  EXPECT_EQ(lines[1], "Max camber 2.00% at 40.0% of the chord");
  // Only the start of this row is compared, since the radius is worked out from the points and is
  // not set by the helper.
  EXPECT_EQ(lines[2].rfind("Leading edge radius ", 0), 0u);
  EXPECT_EQ(lines[3], "Trailing edge thickness 0.5000%");
  EXPECT_EQ(lines[4], "60 coordinates on the upper surface");
  EXPECT_EQ(lines[5], "58 coordinates on the lower surface");
}

TEST(AirfoilPreview, OutlinePixels) {
  CProfilo p;
  // At 2 pixels per percent, x = 1.25 gives 2.5, plus 0.499 is 2.999, cut to 2 and drawn at 12.
  // The lower point at -4.75 gives -9.5, plus 0.499 is -9.001, cut to -9 and drawn at 59, since
  // pixel rows grow downwards.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.25, 2.0}, {50.0, 10.0}, {100.0, 0.0}}) p.upper_.AddXY(x, y, 1);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {50.0, -4.75}, {100.0, 0.0}}) p.lower_.AddXY(x, y, 1);
  // 220 pixels less 10 each side: 2 pixels per percent of chord; chord line at 50.
  const std::vector<PuntoPixel> dialog{{10, 50}, {12, 46}, {110, 30}, {210, 50}, {210, 50}, {110, 59}, {10, 50}};
  EXPECT_EQ(wingui::AirfoilOutlinePixel(p, 0, 0, 220, 100, 10), dialog)
      << "2.5 pixels truncate to 2, -9.5 toward zero to -9";
  // The archive list's area: a frame shrunk by 1 pixel and 5 pixels of margin; odd height.
  const auto shrunk = wingui::AirfoilOutlinePixel(p, 1, 3, 211, 100, 5);
  ASSERT_EQ(shrunk.size(), 7u);
  EXPECT_EQ(shrunk.front(), (PuntoPixel{6, 51}));
  EXPECT_EQ(shrunk[3], (PuntoPixel{206, 51}));
}

struct AirfoilPreviewDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"airfoil_preview_dialog"};
  CAirfoilArchive archive;
  void SetUp() override { ASSERT_TRUE(archive.Open(home.Root() / CAirfoilArchive::kFileName)); }
};

TEST_F(AirfoilPreviewDialog, ShowsTheArchiveAirfoilOrNothing) {
  CProfilo stored = Counted(60, 58);
  stored.name_ = "Wide one";
  stored.note_ = "a note";
  ASSERT_TRUE(archive.Store(stored, CAirfoilArchive::kUserLibrary, 0));

  wingui::CDialAnteprimaProfilo dialog("Wide one", &archive);
  EXPECT_EQ(dialog.AirfoilId(), stored.id_);
  EXPECT_EQ(dialog.EditNome()->text().toStdString(), "Wide one");
  EXPECT_EQ(dialog.EditNote()->text().toStdString(), "a note");
  EXPECT_EQ(dialog.Riga(4)->text().toStdString(), "60 coordinates on the upper surface");
  EXPECT_EQ(dialog.Riga(5)->text().toStdString(), "58 coordinates on the lower surface");
  ASSERT_TRUE(dialog.Disegno()->ShownAirfoil().has_value());
  const QImage drawn = dialog.Disegno()->grab().toImage();
  const auto outline =
      wingui::AirfoilOutlinePixel(*dialog.Disegno()->ShownAirfoil(), 0, 0, drawn.width(), drawn.height(), 10);
  EXPECT_EQ(outline.front().x, 10) << "10 pixels of margin";
  EXPECT_LT(outline.front().y, drawn.height() / 2) << "the first upper point lies over the chord line";
  EXPECT_EQ(drawn.pixelColor(outline.front().x, outline.front().y), QColor(Qt::black));
  // Points 0 to 59 are the upper surface. The lower one follows from the trailing edge back, so
  // point 70 is its eleventh from that end, lower_[47].
  EXPECT_EQ(drawn.pixelColor(outline[70].x, outline[70].y), QColor(Qt::black)) << "a lower-surface point";
  EXPECT_EQ(drawn.pixelColor(5, 5), QColor(Qt::white));

  // A name that is not found gives the id -1 and an empty window, with no error raised.
  wingui::CDialAnteprimaProfilo gone("No such airfoil", &archive);
  EXPECT_EQ(gone.AirfoilId(), -1);
  EXPECT_TRUE(gone.EditNome()->text().isEmpty());
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(gone.Riga(i)->text().isEmpty()) << i;
  EXPECT_FALSE(gone.Disegno()->ShownAirfoil().has_value());
  const QImage white = gone.Disegno()->grab().toImage();
  EXPECT_EQ(white.pixelColor(white.width() / 2, white.height() / 2), QColor(Qt::white));
}

}  // namespace
