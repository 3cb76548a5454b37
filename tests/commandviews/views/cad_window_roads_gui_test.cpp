// A CAD window of the started program driven as its user drives it, under a display: a left drag
// in empty space selects by a window without panning and lets the drawing show through the
// crossing window; a click on overlapping elements asks which one; the polygon selection keeps
// to the type filter and SHIFT; ZOOM refuses an option it does not offer and takes E as extents;
// AREA takes typed vertices until Enter; Zoom Dynamic is enabled; the window keys of the
// accelerator table reach their commands in CAD and CAM windows; a CAD window activated after a
// CAM window keeps its strip, tolerance and palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWhatsThis>

#include "StartedProgram.h"
#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateCodes.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "commandviews/views/CadCommandLine.h"
#include "commandviews/views/CamCommandLine.h"
#include "docwindows/dialogs/PickObjectDialog.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/status/StatusDialogBarCad.h"
#include "docwindows/view/ViewCad.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/document/Disegno.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ContainerPicking.h"
#include "settings/options/OpzioniGlobali.h"
#include "wing/project/WingOptions.h"

namespace cad_window_roads_gui_test {

using Ids = std::set<std::int32_t>;

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

// Answers the next "Select single object" dialog with the row from the top, or Cancel for -1.
class PickAnswer {
 public:
  // shot: where a picture of the dialog goes, none when empty.
  explicit PickAnswer(int row, std::filesystem::path shot = {}) : row_(row), shot_(std::move(shot)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
    poll_.start(20);
  }
  bool seen = false;
  int rows = -1;

 private:
  void Answer() {
    auto* dialog = dynamic_cast<CDialSelezionaOggetto*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll_.stop();
    seen = true;
    rows = dialog->List().topLevelItemCount();
    if (!shot_.empty()) {
      EXPECT_TRUE(dialog->grab().save(QString::fromStdString(shot_.string())));
    }
    if (row_ < 0) {
      dialog->reject();
      return;
    }
    dialog->List().setCurrentItem(dialog->List().topLevelItem(row_));
    dialog->accept();
  }
  int row_;
  std::filesystem::path shot_;
  QTimer poll_;
};

// Closes every modal dialog that opens while it lives, keeping the class names of what it closed.
class ModalCloser {
 public:
  ModalCloser() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        closed.push_back(dialog->metaObject()->className());
        dialog->reject();
      }
    });
    poll_.start(20);
  }
  std::vector<std::string> closed;

 private:
  QTimer poll_;
};

// The started program with one new CAD window zoomed on the square (0, 0) to (100, 100).
class CadWindowRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = started_program::SkipReason(); !why.empty()) GTEST_SKIP() << why;
    program_ = std::make_unique<started_program::StartedProgram>("cad_window_roads");
    ASSERT_TRUE(program_->Started());
    ASSERT_NE(Wiring().CadWindows()->NewDocument(), nullptr);
    frame_ = Wiring().CadWindows()->ActiveFrame();
    ASSERT_NE(frame_, nullptr);
    auto* link = dynamic_cast<docwindows::CadViewLink*>(frame_->GetView());
    ASSERT_NE(link, nullptr);
    view_ = &link->View();
    pane_ = dynamic_cast<commands::CommandPaneWidget*>(frame_->GetPaneWidget());
    ASSERT_NE(pane_, nullptr);
    ASSERT_NE(commands::FindCadCommandLine(*view_), nullptr);
    Wiring().Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Wiring().Frame()));
  }
  void TearDown() override {
    if (program_ == nullptr) return;
    docwindows::ResetDocumentPrompts();
    CDocCam::SetNewProjectPrompt(nullptr);
    for (int i = 0; i < 8; ++i) program_->Messages().QueueAnswer(platform::MessageAnswer::No);
    if (Wiring().CamWindows() != nullptr) Wiring().CamWindows()->CloseAll();
    Wiring().CadWindows()->CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_FontRatioCache.Save();  // while the test home exists, not at the process's exit
  }

  startup::ProgramWiring& Wiring() const { return program_->Wiring(); }
  CVessaCurves& Drawing() const { return *frame_->GetDocument().GetDisegno()->GetContainer(); }
  commands::CommandSession& Session() const { return commands::FindCadCommandLine(*view_)->Session(); }

  std::int32_t AddLine(CPunto2D a, CPunto2D b) {
    CCadElement* e = Drawing().NewElement();
    SetLine(*e, a, b, kTypeLine);
    return e->GetId();
  }
  std::int32_t AddCircle(CPunto2D centre, double radius) {
    CCadElement* e = Drawing().NewElement();
    e->SetCircleCurve(VessaPoint{centre.x, centre.y}, radius);
    return e->GetId();
  }
  void ShowSquare() {
    Drawing().RecomputeExtents(false);
    view_->ZoomFinestra(CRettangolo().Set(0, 0, 100, 100), true);
    QTest::qWait(100);
  }
  Ids Selected() const {
    Ids out;
    for (int i = 0; i < Drawing().GetSize(); ++i)
      if (Drawing().GetAt(i)->IsSelected()) out.insert(Drawing().GetAt(i)->GetId());
    return out;
  }
  QPoint Pixel(const CPunto2D& world) const {
    const app::ScrollPoint p = view_->WorldToClient(world.x, world.y);
    return {p.x, p.y};
  }
  // An action of the menus by its object name.
  QAction* MenuAction(const QString& name) const {
    for (QAction* top : Wiring().Frame()->menuBar()->actions()) {
      if (QMenu* menu = top->menu()) {
        for (QAction* a : menu->actions())
          if (a->objectName() == name) return a;
      }
    }
    return nullptr;
  }
  // The pointer goes there too: the window system's own move events then agree with the test's.
  void MoveTo(const CPunto2D& world) {
    QWidget* port = view_->viewport();
    QCursor::setPos(port->mapToGlobal(Pixel(world)));
    QTest::mouseMove(port, Pixel(world));
  }
  void Click(const CPunto2D& world, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QWidget* port = view_->viewport();
    MoveTo(world);
    QTest::mousePress(port, Qt::LeftButton, keys, Pixel(world));
    QTest::mouseRelease(port, Qt::LeftButton, keys, Pixel(world));
    QApplication::processEvents();
  }
  // Press at from, move there in steps with the button held, then call during() and release.
  void Drag(const CPunto2D& from, const CPunto2D& to, const std::function<void()>& during = {}) {
    QWidget* port = view_->viewport();
    MoveTo(from);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, Pixel(from));
    for (int step = 1; step <= 8; ++step) {
      const double t = step / 8.0;
      MoveTo(At(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)));
    }
    QApplication::processEvents();
    if (during) during();
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, Pixel(to));
    QApplication::processEvents();
  }
  void Type(const QString& line) {
    pane_->setFocus();
    QTest::keyClicks(pane_, line);
    QTest::keyClick(pane_, Qt::Key_Return);
    QApplication::processEvents();
  }
  QString PaneText() const { return pane_->toPlainText(); }

  std::unique_ptr<started_program::StartedProgram> program_;
  CChildFrameCad* frame_ = nullptr;
  CViewCad* view_ = nullptr;
  commands::CommandPaneWidget* pane_ = nullptr;
};

// How a window drawn over a picture changed the pixels inside it (its border left out): the share
// of pixels changed at all (the window shows) and of those changed by more than 100 in a channel
// (the window hides what lies under it).
struct WindowLook {
  double tinted = 0, covered = 0;
};
WindowLook LookOf(const QImage& before, const QImage& after, QRect r) {
  r = r.normalized().adjusted(4, 4, -4, -4);
  int tinted = 0, covered = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
      const int change =
          std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
      tinted += change > 10 ? 1 : 0;
      covered += change > 100 ? 1 : 0;
    }
  const double pixels = std::max(1, r.width() * r.height());
  return {tinted / pixels, covered / pixels};
}

TEST_F(CadWindowRoads, DragInEmptySpaceSelectsByAWindowWithoutPanningAndShowsWhatItCrosses) {
  const std::int32_t inside = AddLine(At(20, 20), At(40, 20));
  const std::int32_t crossing = AddLine(At(30, 40), At(90, 40));
  AddLine(At(80, 80), At(95, 85));
  ShowSquare();
  const CRettangolo shown = view_->GetAreaVisibile();
  const app::ScrollPoint scroll = view_->ScrollPosition();

  // Left to right: wholly inside only.
  Drag(At(10, 50), At(60, 10));
  EXPECT_EQ(Selected(), Ids{inside});
  EXPECT_EQ(Session().runningCommand, commands::running::kNone);
  EXPECT_EQ(Session().stateCode, commands::Idle);
  EXPECT_EQ(view_->ScrollPosition().x, scroll.x) << "the drag panned the view";
  EXPECT_EQ(view_->ScrollPosition().y, scroll.y);
  EXPECT_NEAR(view_->GetAreaVisibile().left, shown.left, 1e-9);

  // Right to left: what it crosses too; the window shows, tinted, with the drawing under it.
  ::SelectAll(Drawing(), false, kSelectPlain);
  view_->Ridisegna(true);
  QTest::qWait(100);
  const QImage before = view_->viewport()->grab().toImage();
  const QRect window(Pixel(At(60, 50)), Pixel(At(10, 10)));
  ASSERT_GT(window.normalized().width() * window.normalized().height(), 10000);
  WindowLook dragged;
  Drag(At(60, 50), At(10, 10), [&] {
    EXPECT_EQ(Session().stateCode, commands::SelectionWindowCorner) << "the drag draws no window";
    const QImage during = view_->viewport()->grab().toImage();
    dragged = LookOf(before, during, window);
    // The screenshot stays beside the test program.
    const std::filesystem::path shots = std::filesystem::current_path() / "mouse_screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(frame_->grab().save(QString::fromStdString((shots / "cad_crossing_window_drag.png").string())));
  });
  EXPECT_GT(dragged.tinted, 0.9) << "the crossing window does not show";
  EXPECT_LT(dragged.covered, 0.1) << "the crossing window covers what it crosses";
  EXPECT_EQ(Selected(), (Ids{inside, crossing}));
  EXPECT_EQ(view_->ScrollPosition().x, scroll.x);

  // The window of a click, a move and a click looks and selects the same.
  ::SelectAll(Drawing(), false, kSelectPlain);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  Click(At(60, 50));
  MoveTo(At(30, 30));
  MoveTo(At(10, 10));
  QApplication::processEvents();
  const WindowLook clicked = LookOf(before, view_->viewport()->grab().toImage(), window);
  EXPECT_GT(clicked.tinted, 0.9);
  EXPECT_LT(clicked.covered, 0.1) << "the crossing window covers what it crosses";
  Click(At(10, 10));
  EXPECT_EQ(Selected(), (Ids{inside, crossing}));
}

TEST_F(CadWindowRoads, ClickOnOverlappingElementsAsksWhichOneIsMeant) {
  const std::int32_t first = AddLine(At(10, 50), At(90, 50));
  const std::int32_t second = AddLine(At(50, 10), At(50, 90));
  ShowSquare();
  struct Case {
    const char* name;
    int row;  // the row chosen, from the top; -1 cancels
    Ids selected;
  };
  // The rows show the candidates last first: the top row is the second line.
  const Case cases[] = {{"the top row", 0, {second}}, {"the bottom row", 1, {first}}, {"cancelled", -1, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ::SelectAll(Drawing(), false, kSelectPlain);
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // no double click with the last case
    const std::filesystem::path shots = std::filesystem::current_path() / "mouse_screenshots";
    std::filesystem::create_directories(shots);
    PickAnswer answer(k.row, k.row == 0 ? shots / "cad_select_single_object.png" : std::filesystem::path());
    Click(At(50, 50));
    EXPECT_TRUE(answer.seen) << "no Select single object dialog";
    EXPECT_EQ(answer.rows, 2);
    EXPECT_EQ(Selected(), k.selected);
  }
}

TEST_F(CadWindowRoads, PolygonSelectionKeepsToTheTypeFilterAndShiftFlipsIt) {
  const std::int32_t line = AddLine(At(30, 30), At(60, 30));
  const std::int32_t circle = AddCircle(At(50, 60), 10);
  const std::int32_t outside = AddCircle(At(95, 95), 2);
  ShowSquare();
  const auto polygon = [&](const QString& keyword, Qt::KeyboardModifiers keys) {
    Type(keyword);
    ASSERT_EQ(Session().stateCode, commands::PolygonVertices);
    for (const CPunto2D& p : {At(10, 10), At(80, 10), At(80, 80), At(10, 80)}) Click(p);
    pane_->setFocus();
    QTest::keyClick(pane_, Qt::Key_Return, keys);
    QApplication::processEvents();
  };
  polygon(QStringLiteral("wpolygon"), Qt::NoModifier);
  EXPECT_EQ(Selected(), (Ids{line, circle}));

  // Circles only: the line inside the polygon stays out.
  ::SelectAll(Drawing(), false, kSelectPlain);
  Drawing().SetTypeFilter(0x10u);
  polygon(QStringLiteral("cpolygon"), Qt::NoModifier);
  EXPECT_EQ(Selected(), Ids{circle});

  // SHIFT with the Enter that ends the polygon deselects what is selected and selects the rest.
  Drawing().SetTypeFilter(0xFFFFFFFFu);
  Drawing().FindById(outside)->Select(true, kSelectPlain);
  polygon(QStringLiteral("wpolygon"), Qt::ShiftModifier);
  EXPECT_EQ(Selected(), (Ids{line, outside}));
}

TEST_F(CadWindowRoads, ZoomRefusesAnOptionItDoesNotOfferAndTakesEAsTheExtents) {
  AddLine(At(0, 0), At(400, 300));
  ShowSquare();
  const CRettangolo before = view_->GetAreaVisibile();
  Type(QStringLiteral("zoom"));
  Type(QStringLiteral("q"));
  EXPECT_TRUE(PaneText().contains(QStringLiteral("ZOOM has no option \"Q\""))) << PaneText().toStdString();
  EXPECT_TRUE(PaneText().endsWith(QStringLiteral("[All/Center/Dynamic/Previous]: "))) << PaneText().toStdString();
  EXPECT_EQ(Session().stateCode, commands::ZoomOptions);
  EXPECT_NEAR(view_->GetAreaVisibile().right, before.right, 1e-9) << "a refused option zoomed";

  Type(QStringLiteral("e"));
  const CRettangolo fitted = view_->GetAreaVisibile();
  EXPECT_EQ(Session().stateCode, commands::Idle);
  EXPECT_LE(fitted.left, 1.0);
  EXPECT_GE(fitted.right, 399.0);
  EXPECT_GE(fitted.top, 299.0);
  EXPECT_TRUE(PaneText().endsWith(QStringLiteral("Command: "))) << PaneText().toStdString();
}

TEST_F(CadWindowRoads, AreaTakesTypedVerticesUntilEnter) {
  ShowSquare();
  Type(QStringLiteral("area"));
  for (const char* vertex : {"0,0", "40,0", "40,30"}) {
    Type(QString::fromLatin1(vertex));
    EXPECT_EQ(Session().stateCode, commands::AreaNextVertex) << vertex;
  }
  EXPECT_FALSE(PaneText().contains(QStringLiteral("Invalid area"))) << PaneText().toStdString();
  Type(QString());
  EXPECT_TRUE(PaneText().contains(QStringLiteral("Area = 600.000    Perimeter = 120.000"))) << PaneText().toStdString();
  EXPECT_EQ(Session().stateCode, commands::Idle);
}

TEST_F(CadWindowRoads, ZoomDynamicIsEnabledInTheViewMenusAndStartsTheDynamicZoom) {
  QApplication::processEvents();
  QAction* dynamic = MenuAction(QStringLiteral("command33794"));
  ASSERT_NE(dynamic, nullptr);
  EXPECT_TRUE(dynamic->isEnabled());

  CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(cam::NewCamProjectValues{}); });
  QAction* newProject = Wiring().Frame()->findChild<QAction*>(QStringLiteral("command34090"));
  ASSERT_NE(newProject, nullptr);
  newProject->trigger();
  QApplication::processEvents();
  CChildFrameCam* cam = Wiring().CamWindows()->ActiveFrame();
  ASSERT_NE(cam, nullptr);
  QAction* camDynamic = MenuAction(QStringLiteral("Command33794"));
  ASSERT_NE(camDynamic, nullptr);
  EXPECT_TRUE(camDynamic->isEnabled());
  camDynamic->trigger();
  QApplication::processEvents();
  auto* line = dynamic_cast<commands::CamCommandLine*>(cam->GetPane());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Session().stateCode, commands::ZoomDynamic);
  EXPECT_EQ(line->Session().runningCommand, commands::running::kZoom);
}

// Ctrl+A (Open), Ctrl+P (Print), F6 and Shift+F6 (panes), Shift+F1 (context help) typed in a window.
TEST_F(CadWindowRoads, WindowKeysReachTheirCommandsInCadAndCamWindows) {
  int opens = 0;
  docwindows::GetDocumentPrompts().askOpenPath = [&opens](const std::string&) -> std::optional<std::string> {
    ++opens;
    return std::nullopt;
  };
  QWidget* cadPane = pane_;
  const auto keys = [&](QWidget* viewWidget, QWidget* paneWidget, const QString& printName) {
    QAction* print = MenuAction(printName);
    ASSERT_NE(print, nullptr) << printName.toStdString();
    QSignalSpy printed(print, &QAction::triggered);
    Wiring().Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Wiring().Frame()));
    viewWidget->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(viewWidget->hasFocus());
    QTest::keyClick(viewWidget, Qt::Key_F6);
    EXPECT_TRUE(paneWidget->hasFocus() || paneWidget->isAncestorOf(QApplication::focusWidget()))
        << "F6 did not reach the next pane";
    if (QApplication::focusWidget() != nullptr)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(viewWidget->hasFocus()) << "Shift+F6 did not come back to the view";
    QTest::keyClick(viewWidget, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode()) << "Shift+F1 started no context help";
    QWhatsThis::leaveWhatsThisMode();
    const int openedBefore = opens;
    QTest::keyClick(viewWidget, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(opens, openedBefore + 1) << "Ctrl+A opened no file dialog";
    ModalCloser closer;
    QTest::keyClick(viewWidget, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed.count(), 1) << "Ctrl+P did not run Print";
    EXPECT_EQ(closer.closed, std::vector<std::string>{"QPrintDialog"}) << "Ctrl+P showed no print dialog";
  };
  {
    SCOPED_TRACE("CAD");
    keys(view_, cadPane, QStringLiteral("command57607"));
  }
  CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(cam::NewCamProjectValues{}); });
  QAction* newProject = Wiring().Frame()->findChild<QAction*>(QStringLiteral("command34090"));
  ASSERT_NE(newProject, nullptr);
  newProject->trigger();
  QApplication::processEvents();
  CChildFrameCam* cam = Wiring().CamWindows()->ActiveFrame();
  ASSERT_NE(cam, nullptr);
  {
    SCOPED_TRACE("CAM");
    keys(cam->GetView(), cam->GetPane()->Widget(), QStringLiteral("Command57607"));
  }
}

TEST_F(CadWindowRoads, ActivatedAfterACamWindowTheCadWindowKeepsItsStripToleranceAndPalette) {
  CDisegno& drawing = *frame_->GetDocument().GetDisegno();
  drawing.GetParams().geometricZero = 0.005;
  drawing.Content().palette[1] = 0x123456;
  ASSERT_NE(wing::GetWingOptions().TollMM, 0.005);
  CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(cam::NewCamProjectValues{}); });
  QAction* newProject = Wiring().Frame()->findChild<QAction*>(QStringLiteral("command34090"));
  ASSERT_NE(newProject, nullptr);
  newProject->trigger();
  QApplication::processEvents();
  ASSERT_NE(Wiring().CamWindows()->ActiveFrame(), nullptr);

  Wiring().Frame()->MdiArea().setActiveSubWindow(frame_);
  QApplication::processEvents();
  ASSERT_EQ(Wiring().CadWindows()->ActiveFrame(), frame_);
  CStatusBarPanes& bar = Wiring().Frame()->StatusBarPanes();
  EXPECT_GE(bar.CommandToIndex(docwindows::kTemplateStatusDialogBarCad), 0) << "the CAD status strip is gone";
  auto* strip = dynamic_cast<CStatusDialogBarCad*>(view_->statusDialogBar_.data());
  ASSERT_NE(strip, nullptr) << "the CAD view has no status strip";
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->view_.data(), view_);
  EXPECT_DOUBLE_EQ(g_GlobalOptions.TollUnits, 0.005);
  EXPECT_EQ(annotation::GetCurrentPalette(), drawing.Content().palette);
}

}  // namespace cad_window_roads_gui_test
