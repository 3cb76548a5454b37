// The shell pieces in the running frame: the program's tab bar over the MDI area (hidden with one
// child window, shown with two, following titles), the customisable toolbars with their layout
// kept in the settings file across frames and their combos hidden on a side dock, and the
// options sheets applying to every registered document of their kind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "MainFrameTestSupport.h"
#include "app/frame/FrameToolbars.h"
#include "app/mdi/TabMDI.h"
#include "app/optionsheets/OptionsDocuments.h"
#include "app/toolbars/ToolBarEx.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/undo/UndoDisegno.h"
#include "settings/files/SettingsIni.h"

namespace frame_shell_test {

using frametest::FrameFixture;

// Runs a whole CMainFrame and watches its tab bar, toolbars and options sheets react to real
// windows, docking and modal dialogs. AddChild gives the frame's MDI area a titled child window,
// CountingDocument stands in for an open document and counts its restyling, and EndNextModal
// closes a sheet from inside its own event loop. Many checks need the event queue to be processed
// first, because Qt delivers part of the layout and window changes later.
QMdiSubWindow* AddChild(CMainFrame& frame, const QString& title) {
  auto* inner = new QWidget;
  inner->setWindowTitle(title);
  // The MDI area wraps the widget in a subwindow, which takes over its title, and owns both from
  // here on, so callers need not delete them.
  QMdiSubWindow* child = frame.MdiArea().addSubWindow(inner);
  child->show();
  QApplication::processEvents();
  return child;
}

TEST_F(FrameFixture, TheTabBarShowsFromTwoChildWindowsOnAndFollowsTheirTitles) {
  CMainFrame frame(QSize(1280, 900));
  frame.show();
  QMdiSubWindow* first = AddChild(frame, QStringLiteral("Wing.kw1"));
  EXPECT_FALSE(frame.TabBar().isVisible()) << "one child: no tabs";
  QMdiSubWindow* second = AddChild(frame, QStringLiteral("Fuselage.kw1"));
  ASSERT_TRUE(frame.TabBar().isVisible());
  ASSERT_EQ(frame.TabBar().count(), 2);
  // Renames the subwindow after its tab exists, so the new text can only arrive by the tab bar
  // following the change.
  second->setWindowTitle(QStringLiteral("Tail.kw1"));
  QApplication::processEvents();
  QStringList texts;
  for (int i = 0; i < frame.TabBar().count(); ++i) texts << frame.TabBar().tabText(i);
  EXPECT_TRUE(texts.contains(QStringLiteral("Tail.kw1"))) << texts.join(", ").toStdString();
  // The tab is looked up by its text, so the test does not depend on the order of the tabs. The
  // window shown last was the other one, which makes this a real switch.
  frame.TabBar().setCurrentIndex(static_cast<int>(texts.indexOf(QStringLiteral("Wing.kw1"))));
  EXPECT_EQ(frame.MdiArea().activeSubWindow(), first) << "a tab click activates its window";
  // Deleting the subwindow directly takes it out of the MDI area, and the tab bar has to notice
  // that by itself.
  delete second;
  QApplication::processEvents();
  EXPECT_FALSE(frame.TabBar().isVisible()) << "back to one child";
}

TEST_F(FrameFixture, AToolbarLayoutComesBackInTheNextFrameAndADamagedOneIsIgnored) {
  toolbars::ToolbarLayout saved;
  {
    CMainFrame frame(QSize(1280, 900));
    CToolBarEx* bar = frame.ToolbarEx(kToolbarMain);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ValueName(), "ToolBarEx1") << "the frame's toolbars are numbered 1 to 10";
    saved = bar->Layout();
    // Swapping the first and last command changes nothing with fewer than two, and the layout must
    // differ from the default to prove that it was stored.
    ASSERT_GE(saved.commands.size(), 2u);
    std::swap(saved.commands.front(), saved.commands.back());
    saved.textOption = toolbars::kTextRight;
    bar->ApplyLayout(saved);
    // The test never saves explicitly, so applying the layout and closing the frame have to be
    // enough to store it. The block then destroys this frame before the next one is built.
    frame.close();
  }
  {
    CMainFrame frame(QSize(1280, 900));
    // Compared right after construction: the stored layout has to be read while the frame is being
    // built.
    EXPECT_EQ(frame.ToolbarEx(kToolbarMain)->Layout(), saved);
    EXPECT_EQ(frame.ToolbarEx(kToolbarMain)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  }
  CSettingsIni settings;
  // Overwrites the complete state stored by the first frame. That one held kTextRight, so reading
  // kNoText below shows that neither the old nor the damaged value was used.
  settings.WriteString(toolbars::kStateSection, "ToolBarEx1", "0100");
  // Must come before the third frame is built, since its constructor reads the value.
  settings.Flush();
  CMainFrame frame(QSize(1280, 900));
  EXPECT_EQ(frame.ToolbarEx(kToolbarMain)->TextOptions(), toolbars::kNoText) << "a cut-short state is not read";
}

TEST_F(FrameFixture, FormatCombosHideWhileTheirToolbarIsDockedAtTheSide) {
  CMainFrame frame(QSize(1280, 900));
  frame.show();
  ASSERT_NE(frame.m_pComboLayerCad, nullptr);
  // The toolbar is reached through the combo's parent, so the test does not have to know its id.
  auto* bar = qobject_cast<CToolBarEx*>(frame.m_pComboLayerCad->parentWidget());
  ASSERT_NE(bar, nullptr);
  bar->show();
  QApplication::processEvents();
  EXPECT_TRUE(frame.m_pComboLayerCad->isVisible());
  // For a toolbar that the window already has, addToolBar moves it to the given area, here making
  // it vertical.
  frame.addToolBar(Qt::LeftToolBarArea, bar);
  bar->show();
  QApplication::processEvents();
  EXPECT_TRUE(bar->ControlsHiddenNow());
  EXPECT_FALSE(frame.m_pComboLayerCad->isVisible());
  frame.addToolBar(Qt::TopToolBarArea, bar);
  bar->show();
  QApplication::processEvents();
  // Docking at the top again must bring the combo back, so hiding is tied to the present dock side
  // and is not permanent.
  EXPECT_TRUE(frame.m_pComboLayerCad->isVisible());
}

// Enters the registry on construction and leaves it on destruction. The registry calls back into
// this very object, so it must stay at its address and leave before its members are destroyed,
// which the destructor body ensures.
class CountingDocument : public optionsheets::OptionsDocument {
 public:
  CountingDocument(optionsheets::SheetKind kind) { optionsheets::RegisterDocument(kind, *this); }
  ~CountingDocument() override { optionsheets::UnregisterDocument(*this); }
  // Points into the document itself, so it is valid no longer than the document.
  CPilaUndo* UndoStack() override { return &undo; }
  CVessaCurves* Container() override { return &container; }
  void RestyleAndRedrawViews(const COpzioniGlobali&) override { ++restyled; }

  CVessaCurves container;
  CPilaUndo undo{CPilaUndo::kDefaultMaxNumUndo};
  int restyled = 0;
};

// Ends the next modal dialog with OK or Cancel.
void EndNextModal(bool ok) {
  QTimer::singleShot(0, [ok] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return EndNextModal(ok);
    if (ok)
      dialog->accept();
    else
      dialog->reject();
  });
}

TEST_F(FrameFixture, TheOptionsSheetsApplyToEveryRegisteredDocumentOfTheirKind) {
  CMainFrame frame(QSize(1280, 900));
  // Registered after the frame is built and, being locals, unregistered before it is destroyed.
  // The extra document in the inner block is already gone when the sheets open and must not be
  // called.
  CountingDocument cadA(optionsheets::SheetKind::Cad), cadB(optionsheets::SheetKind::Cad);
  CountingDocument cam(optionsheets::SheetKind::Cam);
  { CountingDocument closed(optionsheets::SheetKind::Cad); }
  // Has to be set up before OnOptions, which blocks until the sheet closes. The zero timer fires
  // inside the sheet's own event loop and tries again until a modal dialog is active.
  EndNextModal(true);
  EXPECT_EQ(frame.OnOptions(optionsheets::SheetKind::Cad), QDialog::Accepted);
  EXPECT_EQ(cadA.restyled, 1);
  EXPECT_EQ(cadB.restyled, 1);
  EXPECT_EQ(cam.restyled, 0);
  EndNextModal(false);
  EXPECT_EQ(frame.OnOptions(optionsheets::SheetKind::Cam), QDialog::Rejected);
  EXPECT_EQ(cam.restyled, 0) << "Cancel applies nothing";
  EndNextModal(true);
  frame.OnOptions(optionsheets::SheetKind::Cam);
  EXPECT_EQ(cam.restyled, 1);
  // Still 1 from the first sheet: accepting the Cam sheet must not restyle Cad documents.
  EXPECT_EQ(cadA.restyled, 1);
}

}  // namespace frame_shell_test
