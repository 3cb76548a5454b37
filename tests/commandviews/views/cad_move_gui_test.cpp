// MOVE in a CAD window of the started program under a display, driven by synthetic clicks: after
// the base point the rubber band and the dragged copies follow the mouse (a screenshot keeps
// them), and the second click moves the selection as the typed MOVE with the same points does. A
// typed MOVE beyond the largest coordinate moves nothing and says which element stayed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

namespace cad_move_gui_test {

namespace fs = std::filesystem;

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

QPoint Pixel(CViewCad& view, const CPunto2D& world) {
  const app::ScrollPoint p = view.WorldToClient(world.x, world.y);
  return QPoint(p.x, p.y);
}

void ClickAt(CViewCad& view, const CPunto2D& world) {
  const QPoint at = Pixel(view, world);
  QTest::mouseMove(view.viewport(), at);
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

// The lines' end points, x0 y0 x1 y1 of each (a new drawing holds its print area besides).
std::vector<double> Ends(CVessaCurves& c) {
  std::vector<double> out;
  for (int i = 0; i < c.GetSize(); ++i) {
    if (c.GetAt(i)->GetType() != kTypeLine) continue;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    c.GetAt(i)->GetEndPointXY(0, x0, y0);
    c.GetAt(i)->GetEndPointXY(1, x1, y1);
    out.insert(out.end(), {x0, y0, x1, y1});
  }
  return out;
}

// Equal within tolerance, value by value.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

double Width(const CRettangolo& r) { return r.right - r.left; }

struct Window {
  CChildFrameCad* frame = nullptr;
  CViewCad* view = nullptr;
  CVessaCurves* drawing = nullptr;
  commands::CadCommandLine* line = nullptr;
};

// A new drawing with two selected lines, shown from (0, 0) to (100, 100).
Window NewWindowWithTwoLines(startup::ProgramWiring& wiring) {
  Window w;
  EXPECT_NE(wiring.CadWindows()->NewDocument(), nullptr);
  w.frame = wiring.CadWindows()->ActiveFrame();
  auto* link = dynamic_cast<docwindows::CadViewLink*>(w.frame->GetView());
  w.view = &link->View();
  w.line = commands::FindCadCommandLine(*w.view);
  w.drawing = w.frame->GetDocument().GetDisegno()->GetContainer();
  SetLine(*w.drawing->NewElement(), At(20, 20), At(40, 20), kTypeLine);
  SetLine(*w.drawing->NewElement(), At(20, 30), At(20, 50), kTypeLine);
  w.drawing->RecomputeExtents(false);
  ::SelectAll(*w.drawing, true, kSelectPlain);
  w.view->ZoomFinestra(CRettangolo().Set(0, 0, 100, 100), true);
  QApplication::processEvents();
  return w;
}

TEST(CadMoveGui, ClickedMoveShowsItsPreviewAndMatchesTheTypedMove) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::ApplicationFirst app;
  apptest::ScopedHome home("commands_move_gui");
  app::GetShellHooks() = app::ShellHooks{};
  startup::ProgramOptions options;
  auto messages = std::make_shared<platform::RecordingMessageSink>();
  options.messages = messages;
  options.openWindows = false;
  auto wiring = std::make_unique<startup::ProgramWiring>(std::move(options));
  CHalvaneMoldApp program(fs::path(source) / "resources" / "install");
  ASSERT_TRUE(program.InitInstance());
  wiring->Frame()->resize(1280, 960);
  wiring->Frame()->show();

  // The typed MOVE first, in a window of its own.
  Window typed = NewWindowWithTwoLines(*wiring);
  ASSERT_NE(typed.line, nullptr);
  typed.line->Interpreter().EseguiComando("MOVE");
  typed.line->Interpreter().EseguiComando("20,20");
  typed.line->Interpreter().EseguiComando("30,35");
  const std::vector<double> expected = Ends(*typed.drawing);
  ExpectNear(expected, {30, 35, 50, 35, 30, 45, 30, 65}, 1e-9);

  Window clicked = NewWindowWithTwoLines(*wiring);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wiring->Frame()));
  QTest::qWait(200);
  EXPECT_EQ(clicked.line->ParseCommand("MOVE", true), 1);
  ClickAt(*clicked.view, At(20, 20));
  ASSERT_EQ(clicked.line->Session().stateCode, commands::MoveSecondPoint);
  clicked.view->Ridisegna(true);
  QTest::qWait(100);
  const QImage before = clicked.view->viewport()->grab().toImage();
  QTest::mouseMove(clicked.view->viewport(), Pixel(*clicked.view, At(60, 70)));
  QApplication::processEvents();
  clicked.view->Ridisegna(true);
  QTest::qWait(200);
  const QImage dragging = clicked.view->viewport()->grab().toImage();
  EXPECT_GT(DifferentPixels(before, dragging), 100) << "no rubber band or dragged copies follow the mouse";
  ExpectNear(Ends(*clicked.drawing), {20, 20, 40, 20, 20, 30, 20, 50}, 1e-9);  // the preview moves copies only
  const fs::path shots = fs::current_path() / "move_screenshots";
  fs::create_directories(shots);
  EXPECT_TRUE(clicked.frame->grab().toImage().save(QString::fromStdString((shots / "cad_move_drag.png").string())));

  ClickAt(*clicked.view, At(30, 35));
  EXPECT_EQ(clicked.line->Session().stateCode, commands::Idle);
  // A click lands on a pixel: the points differ from the typed ones by less than a pixel each.
  const double pixel = Width(clicked.view->GetAreaVisibile()) / clicked.view->viewport()->width();
  ExpectNear(Ends(*clicked.drawing), expected, 2 * pixel);
  EXPECT_EQ(clicked.frame->GetDocument().GetDisegno()->GetUndoStack().GetUndoName(), "Moving 2 objects");

  // A typed MOVE the coordinates cannot hold: the line stays whole where it was, the message names
  // it, and undoing the step moves nothing back that never moved.
  Window far = NewWindowWithTwoLines(*wiring);
  far.drawing->GetAt(far.drawing->GetSize() - 1)->Select(false, kSelectPlain);
  CCadElement& farLine = *far.drawing->GetAt(far.drawing->GetSize() - 2);
  SetLine(farLine, At(1e308, 0), At(1.5e308, 0), kTypeLine);
  farLine.Select(true, kSelectPlain);
  messages->Clear();
  far.line->Interpreter().EseguiComando("MOVE");
  far.line->Interpreter().EseguiComando("0,0");
  far.line->Interpreter().EseguiComando("10^308,0");
  EXPECT_EQ(far.line->Session().stateCode, commands::Idle);
  ExpectNear(Ends(*far.drawing), {1e308, 0, 1.5e308, 0, 20, 30, 20, 50}, 1e292);
  bool named = false;
  for (const auto& m : messages->Messages())
    named = named || (m.text.find("line " + std::to_string(farLine.GetId())) != std::string::npos &&
                      m.text.find("not moved") != std::string::npos);
  EXPECT_TRUE(named) << "no message names the line that stayed";
  far.frame->GetDocument().GetDisegno()->Undo();
  ExpectNear(Ends(*far.drawing), {1e308, 0, 1.5e308, 0, 20, 30, 20, 50}, 1e292);

  // The drawings changed: their windows close without saving.
  messages->QueueAnswer(platform::MessageAnswer::No);
  messages->QueueAnswer(platform::MessageAnswer::No);
  messages->QueueAnswer(platform::MessageAnswer::No);
  wiring->CadWindows()->CloseAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_FontRatioCache.Save();
}

}  // namespace cad_move_gui_test
