// The wing plan handed to "the CAD program" in the started program: the wing plan page's viewer,
// right-clicked, offers "Open image in korvel"; choosing it in the menu opens the plan in one of
// the program's own CAD document windows, element for element at the same coordinates, as a new
// unnamed drawing: the file that carried it is gone, and File > Save asks for a name in the
// documents folder instead of writing into the temporary folder. A screenshot of the main window
// with the drawing is kept beside the test program.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "../../commandviews/views/StartedProgram.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/frame/MainFrame.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wingplan/WingPlanPage.h"
#include "wingui/wizard/WizardSheet.h"

namespace wing_plan_cad_handoff_gui_test {

using namespace wingui;

// Clicks the item of that text in the popup menu that opens next.
void ChooseInNextMenu(QObject& owner, const QString& text, bool& chosen) {
  QTimer::singleShot(0, &owner, [&owner, text, &chosen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return ChooseInNextMenu(owner, text, chosen);
    for (QAction* action : menu->actions())
      if (action->text() == text) {
        chosen = true;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        return;
      }
    menu->close();
  });
}

// The drawn elements of a container, type and extents (not the print area a CAD document window
// gives an opened drawing).
struct Shown {
  int type;
  CRettangolo extents;
};
std::vector<Shown> Elements(CVessaCurves& container) {
  std::vector<Shown> out;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e->IsErased() || e->GetType() == kTypePrintArea) continue;
    out.push_back({e->GetType(), e->GetExtents()});
  }
  return out;
}

TEST(WingPlanCadHandoffGui, TheWingPlanOpensInACadDocumentWindow) {
  if (const std::string why = started_program::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  started_program::StartedProgram program("wing_plan_cad_handoff");
  ASSERT_TRUE(program.Started());
  CProjectSheet sheet{[] {
    auto p = std::make_unique<CProgetto>("", 1);
    p->Nome = "Plan";
    wingtest::BuildPanels(*p, {{200, 10, 190}, {200, 20, 180}}, 200);
    p->PaginaAttiva = wing::kPlanformPage;
    return p;
  }()};
  sheet.AddPage(new CProgettoPageBase(wing::kGeneralPage));
  sheet.AddPage(new CProgettoPageBase(wing::kPicturePage));
  auto* page = new CProgettoPageWingPlan;
  sheet.AddPage(page);
  sheet.Start();
  sheet.resize(1000, 700);
  sheet.show();
  QApplication::processEvents();
  CChildCadViewer& viewer = *page->Viewer();
  ASSERT_NE(viewer.drawing_, nullptr);
  const std::vector<Shown> plan = Elements(*viewer.drawing_->GetContainer());
  ASSERT_GE(plan.size(), 4u) << "the plan shows its panels";

  // A right click in the viewer and the hand-off item of its menu.
  bool chosen = false;
  ChooseInNextMenu(viewer, QStringLiteral("Open image in korvel"), chosen);
  const QPoint at = viewer.viewport()->rect().center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewer.viewport()->mapToGlobal(at));
  QApplication::sendEvent(viewer.viewport(), &click);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_TRUE(chosen) << "the menu offers the hand-off";

  CChildFrameCad* frame = program.Wiring().CadWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr) << "no CAD document window opened; messages: " << program.Messages().Messages().size();
  EXPECT_TRUE(program.Messages().Messages().empty()) << program.Messages().Messages().front().text;
  CVessaCurves& opened = *frame->GetDocument().GetDisegno()->GetContainer();
  const std::vector<Shown> shown = Elements(opened);
  ASSERT_EQ(shown.size(), plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(shown[i].type, plan[i].type) << i;
    for (const auto& [a, b] : {std::pair{shown[i].extents.left, plan[i].extents.left},
                               {shown[i].extents.right, plan[i].extents.right},
                               {shown[i].extents.bottom, plan[i].extents.bottom},
                               {shown[i].extents.top, plan[i].extents.top}})
      EXPECT_NEAR(a, b, 1e-9) << "element " << i;
  }

  program.Wiring().Frame()->grab().save(QCoreApplication::applicationDirPath() + "/wing_plan_cad_handoff.png");

  // A new drawing, not the carrier file: no path, a new drawing's title, unsaved changes, and
  // nothing left in the temporary folder.
  CDocCad& document = frame->GetDocument();
  EXPECT_EQ(document.GetPathName(), "");
  EXPECT_EQ(frame->windowTitle().toStdString(), "Untitled*");
  EXPECT_GT(document.GetDisegno()->GetChanges(), 0);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(g_strCartellaTemp, ec))
    ADD_FAILURE() << "left in the temporary folder: " << entry.path();

  // File > Save shows the Save file dialog in the documents folder with the title's name.
  QString shownFolder, shownFile;
  bool asked = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    asked = true;
    shownFolder = dialog->directory().absolutePath();
    shownFile = dialog->selectedFiles().value(0);
    dialog->reject();
  });
  poll.start();
  QTimer::singleShot(5000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();  // never hang the run
  });
  program.Wiring().Frame()->findChild<QAction*>(QStringLiteral("command%1").arg(kFileSaveCommand))->trigger();
  poll.stop();
  ASSERT_TRUE(asked) << "File > Save wrote " << document.GetPathName() << " without asking for a name";
  EXPECT_EQ(shownFolder, QDir(QString::fromStdString(g_strCartellaDocumenti.string())).absolutePath());
  EXPECT_EQ(QFileInfo(shownFile).fileName(), QStringLiteral("Untitled.kw1"));
  EXPECT_EQ(document.GetPathName(), "") << "a cancelled Save names nothing";
  EXPECT_GT(document.GetDisegno()->GetChanges(), 0);

  // Closing asks to save the unnamed drawing; No lets it go.
  program.Messages().Clear();
  program.Messages().QueueAnswer(platform::MessageAnswer::No);
  EXPECT_TRUE(program.Wiring().CadWindows()->CloseAll());
  const auto asks = program.Messages().Messages();
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_NE(asks[0].text.find("Untitled"), std::string::npos) << asks[0].text;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace wing_plan_cad_handoff_gui_test
