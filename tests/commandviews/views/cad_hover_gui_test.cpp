// The hover highlight in a CAD window of the started program under a display: a slow move onto
// a line makes it the view's marked element, and timer 2 flashes it red, then green, over the
// view's picture; a screenshot shows the flash. Lines added and removed afterwards are the ones a
// click selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "../../app/AppTestSupport.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "app/frame/MainFrame.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/Disegno.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace cad_hover_gui_test {

namespace fs = std::filesystem;

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

// Pixels of the picture that are plainly red (0x0000FF) or plainly green (0x00FF00): a thin
// line is blended with the background, so its hue counts, not its full strength.
constexpr int kHueMargin = 60;
struct FlashPixels {
  int red = 0, green = 0;
};
FlashPixels CountFlash(const QImage& image) {
  FlashPixels out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) - std::max(qGreen(p), qBlue(p)) > kHueMargin) ++out.red;
      if (qGreen(p) - std::max(qRed(p), qBlue(p)) > kHueMargin) ++out.green;
    }
  }
  return out;
}

TEST(CadHoverGui, ALineUnderTheRestingCursorFlashesRedThenGreen) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::ApplicationFirst app;
  apptest::ScopedHome home("commands_hover_gui");
  app::GetShellHooks() = app::ShellHooks{};
  startup::ProgramOptions options;
  options.messages = std::make_shared<platform::RecordingMessageSink>();
  options.openWindows = false;
  auto wiring = std::make_unique<startup::ProgramWiring>(std::move(options));
  CHalvaneMoldApp program(fs::path(source) / "resources" / "install");
  ASSERT_TRUE(program.InitInstance());
  wiring->Frame()->resize(1280, 960);
  wiring->Frame()->show();

  ASSERT_NE(wiring->CadWindows()->NewDocument(), nullptr);
  CChildFrameCad* frame = wiring->CadWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
  ASSERT_NE(link, nullptr);
  CViewCad& view = link->View();
  CVessaCurves& drawing = *frame->GetDocument().GetDisegno()->GetContainer();
  auto addLine = [&](CPunto2D a, CPunto2D b) {
    CCadElement* e = drawing.NewElement();
    SetLine(*e, a, b, kTypeLine);
    return e->GetId();
  };
  addLine(At(5, 95), At(10, 95));  // the first element, which the pick under the cursor passes over
  const std::int32_t line = addLine(At(20, 50), At(80, 50));
  // A field of short lines in a corner, so the picks go through a grid of many cells.
  const std::int32_t field = addLine(At(82, 20), At(82.4, 20));
  for (int i = 1; i < 400; ++i)
    addLine(At(82 + (i % 20) * 0.8, 2 + (i / 20) * 0.8), At(82.4 + (i % 20) * 0.8, 2 + (i / 20) * 0.8));
  drawing.RecomputeExtents(false);
  view.ZoomFinestra(CRettangolo().Set(0, 0, 100, 100), true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wiring->Frame()));
  QTest::qWait(200);
  const FlashPixels before = CountFlash(view.viewport()->grab().toImage());

  // Onto the line, then one pixel along it: the second move is slow enough to pick.
  const app::ScrollPoint p = view.WorldToClient(40, 50);
  QTest::mouseMove(view.viewport(), QPoint(p.x, p.y));
  QTest::mouseMove(view.viewport(), QPoint(p.x + 1, p.y));
  QApplication::processEvents();
  ASSERT_NE(view.markedElement_->GetCurve(), nullptr) << "the line under the cursor is not marked";
  EXPECT_EQ(view.markedElement_->GetId(), line);
  EXPECT_NE(view.markedElement_->GetFlags() & kElemSelectedMode2, 0);
  EXPECT_FALSE(drawing.FindById(line)->IsSelected());

  // Two flashes of timer 2, each looked at before any other tick can run.
  FlashPixels flashes[2];
  for (int i = 0; i < 2; ++i) {
    view.flashCount_ = i;
    view.OnTimer(2);
    flashes[i] = CountFlash(view.viewport()->grab().toImage());
  }
  EXPECT_GT(flashes[0].red - before.red, 40) << "the even flash is not red";
  EXPECT_LE(flashes[0].green, before.green);
  EXPECT_GT(flashes[1].green - before.green, 40) << "the odd flash is not green";
  EXPECT_LE(flashes[1].red, before.red);
  const fs::path shots = fs::current_path() / "mouse_screenshots";
  fs::create_directories(shots);
  EXPECT_TRUE(frame->grab().toImage().save(QString::fromStdString((shots / "cad_hover_flash.png").string())));

  // A fast move away empties the marked element, and the flash shows no more.
  const app::ScrollPoint away = view.WorldToClient(60, 80);
  QTest::mouseMove(view.viewport(), QPoint(away.x, away.y));
  QApplication::processEvents();
  EXPECT_EQ(view.markedElement_->GetCurve(), nullptr);
  view.OnTimer(2);
  const FlashPixels after = CountFlash(view.viewport()->grab().toImage());
  EXPECT_LE(after.red, before.red);
  EXPECT_LE(after.green, before.green);

  // Lines added and removed after the first picks: a click selects exactly the ones there now.
  const auto clickAt = [&](double x, double y) {
    for (int i = 0; i < drawing.GetSize(); ++i) drawing.GetAt(i)->Select(false, 0);
    const app::ScrollPoint at = view.WorldToClient(x, y);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    QApplication::processEvents();
    std::vector<std::int32_t> selected;
    for (int i = 0; i < drawing.GetSize(); ++i)
      if (drawing.GetAt(i)->IsSelected()) selected.push_back(drawing.GetAt(i)->GetId());
    return selected;
  };
  using Ids = std::vector<std::int32_t>;
  const std::int32_t added = addLine(At(30, 70), At(50, 70));
  view.Ridisegna(true);
  QTest::qWait(100);
  EXPECT_EQ(clickAt(40, 70), Ids{added}) << "the line added after the first picks";
  EXPECT_EQ(clickAt(40, 50), Ids{line});
  drawing.RemoveById(added);
  drawing.RemoveById(field);  // the elements after it move up the array
  const std::int32_t later = addLine(At(60, 20), At(80, 20));
  view.Ridisegna(true);
  QTest::qWait(100);
  EXPECT_EQ(clickAt(70, 20), Ids{later});
  EXPECT_EQ(clickAt(40, 50), Ids{line});
  // Last: a click on empty paper opens a selection window, which Escape closes.
  EXPECT_EQ(clickAt(40, 70), Ids{}) << "the removed line is still picked";
  QTest::keyClick(view.viewport(), Qt::Key_Escape);

  wiring->CadWindows()->CloseAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_FontRatioCache.Save();
}

}  // namespace cad_hover_gui_test
