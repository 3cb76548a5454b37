// The mold wizard's last page over a real GL context (gui label, under xvfb-run): after the walk
// through the four pages the render window shows both holed halves, cyan A and green B. The
// picture is kept as the test's artefact where HALVANEMOLD_MOLD_SCREENSHOT says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "../MoldRoadTestSupport.h"
#include "GlTestSupport.h"
#include "preview3d/window/Vista3DWnd.h"
#include "wingui/mold/MoldPage1.h"
#include "wingui/mold/MoldPage4.h"
#include "wingui/mold/MoldWizardLaunch.h"

namespace moldroad {
namespace {

using namespace wingui;

bool ConGl() { return QGuiApplication::platformName() != QLatin1String("offscreen") && testsupport::ContestoGl33(); }

// Lit faces keep their hue: cyan has green and blue well above red, green has green well above both.
struct Tints {
  int cyan = 0, green = 0;
};
Tints CountTints(const QImage& picture) {
  constexpr int kMargin = 40;
  Tints t;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      const int r = qRed(p), g = qGreen(p), b = qBlue(p);
      if (g > r + kMargin && b > r + kMargin)
        ++t.cyan;
      else if (g > r + kMargin && g > b + kMargin)
        ++t.green;
    }
  return t;
}

using MoldWizardGl = MoldRoadTest;

// The first page shows the cyan wing as soon as the wizard opens, before any preview button.
TEST_F(MoldWizardGl, TheFirstPageShowsTheWingAtOnce) {
  if (!ConGl()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  Preview3D on(true);
  auto sheet = CreateMoldWizard(project_.get(), nullptr);
  sheet->show();
  QApplication::processEvents();
  ASSERT_EQ(sheet->PaginaAttiva(), 0);
  auto* first = sheet->FindPage<CWizardMoldPage1>();
  ASSERT_TRUE(first->HasPreview()) << "the render window did not start";
  const QImage picture = first->Window()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(CountTints(picture).cyan, 200);
  sheet->done(QDialog::Rejected);
}

TEST_F(MoldWizardGl, TheLastPageShowsTheCyanAndTheGreenHalf) {
  if (!ConGl()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  Preview3D on(true);
  auto sheet = CreateMoldWizard(project_.get(), nullptr);
  sheet->show();
  QApplication::processEvents();
  ASSERT_EQ(sheet->PaginaAttiva(), 0);
  for (int page = 1; page <= 3; ++page) {
    sheet->Next();
    ASSERT_EQ(sheet->PaginaAttiva(), page) << UltimoMessaggio();
  }
  auto* last = sheet->FindPage<CWizardMoldPage4>();
  ASSERT_TRUE(last->HasPreview()) << "the render window did not start";
  QApplication::processEvents();
  const QImage picture = last->Window()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  if (const char* shot = std::getenv("HALVANEMOLD_MOLD_SCREENSHOT")) {
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(shot)));
  }
  const Tints t = CountTints(picture);
  EXPECT_GT(t.cyan, 200);
  EXPECT_GT(t.green, 200);
  sheet->done(QDialog::Rejected);
}

}  // namespace
}  // namespace moldroad
