// The mouse in a CAD window of the started program under a display: synthetic presses, moves and
// releases on the view select by a window dragged left to right (inside only) and right to left
// (crossing), and a screenshot shows the selection with its grips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "../../app/AppTestSupport.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "app/frame/MainFrame.h"
#include "commandviews/views/CadCommandLine.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/Disegno.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ContainerPicking.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace cad_mouse_gui_test {

namespace fs = std::filesystem;
using Ids = std::set<std::int32_t>;

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

Ids SelectedIds(const CVessaCurves& drawing, bool withGrips) {
  Ids out;
  for (int i = 0; i < drawing.GetSize(); ++i) {
    const CCadElement* e = drawing.GetAt(i);
    if (withGrips ? e->IsSelectedActive() : e->IsSelected()) out.insert(e->GetId());
  }
  return out;
}

// A click of the left button at a world point: a move there, a press and a release.
void ClickAt(CViewCad& view, const CPunto2D& world) {
  const app::ScrollPoint p = view.WorldToClient(world.x, world.y);
  const QPoint at(p.x, p.y);
  QTest::mouseMove(view.viewport(), at);
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

// The count of pixels that differ between two pictures of the same size.
int DifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

TEST(CadMouseGui, WindowsDraggedEitherWaySelectInsideOrCrossingAndShowGrips) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::ApplicationFirst app;
  apptest::ScopedHome home("commands_mouse_gui");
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
  ASSERT_NE(commands::FindCadCommandLine(view), nullptr);
  CVessaCurves& drawing = *frame->GetDocument().GetDisegno()->GetContainer();
  auto addLine = [&](CPunto2D a, CPunto2D b) {
    CCadElement* e = drawing.NewElement();
    SetLine(*e, a, b, kTypeLine);
    return e->GetId();
  };
  const std::int32_t inside = addLine(At(20, 20), At(40, 20));
  const std::int32_t crossing = addLine(At(30, 40), At(90, 40));
  addLine(At(80, 80), At(95, 85));  // outside both windows
  drawing.RecomputeExtents(false);
  view.ZoomFinestra(CRettangolo().Set(0, 0, 100, 100), true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wiring->Frame()));
  QTest::qWait(200);
  const QImage unselected = view.viewport()->grab().toImage();

  // Left to right: only what lies wholly inside.
  ClickAt(view, At(10, 50));
  ClickAt(view, At(60, 10));
  EXPECT_EQ(SelectedIds(drawing, false), Ids{inside});
  EXPECT_EQ(SelectedIds(drawing, true), Ids{inside}) << "a pick in the idle state shows the grips";

  // Right to left: what it crosses as well.
  ::SelectAll(drawing, false, kSelectPlain);
  ClickAt(view, At(60, 50));
  ClickAt(view, At(10, 10));
  EXPECT_EQ(SelectedIds(drawing, false), (Ids{inside, crossing}));
  EXPECT_EQ(SelectedIds(drawing, true), (Ids{inside, crossing}));

  view.Ridisegna(true);
  QTest::qWait(200);
  const QImage selected = view.viewport()->grab().toImage();
  EXPECT_GT(DifferentPixels(unselected, selected), 50) << "the selection and its grips are not drawn";
  const fs::path shots = fs::current_path() / "mouse_screenshots";
  fs::create_directories(shots);
  EXPECT_TRUE(frame->grab().toImage().save(QString::fromStdString((shots / "cad_selection_grips.png").string())));

  wiring->CadWindows()->CloseAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_FontRatioCache.Save();
}

}  // namespace cad_mouse_gui_test
