// A CAD window of the program driven by real key and wheel events: SHIFT with the arrows zooms at
// the cursor, the arrows scroll a line, the wheel zooms by 1.5 and 0.7, SHIFT with the wheel
// scrolls (the typed keys are the command line's, tested with the started program). A screenshot shows the status strip
// and the combos (HALVANEMOLD_CAD_SCREENSHOT names the picture).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <cstdlib>

#include "../DocWindowsTestSupport.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "docwindows/commands/CadCommandMap.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/status/StatusDialogBarCad.h"
#include "docwindows/view/ViewCad.h"

namespace cad_window_gui_test {

class CadWindowGui : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    frame_ = std::make_unique<CMainFrame>(QSize(1280, 1024));
    frame_->resize(1280, 1000);
    frame_->show();
    windows_ = std::make_unique<docwindows::CadWindows>(*frame_, &docwindows::MakeCadView);
    map_ = std::make_unique<docwindows::CadCommandMap>(*frame_, *windows_);
    ASSERT_NE(windows_->NewDocument(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    view_ = map_->ActiveView();
    ASSERT_NE(view_, nullptr);
    view_->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    map_.reset();
    windows_.reset();
    frame_.reset();
    DocumentFixture::TearDown();
  }
  void Wheel(int delta, Qt::KeyboardModifiers mods) {
    const QPoint at = view_->viewport()->rect().center();
    QCursor::setPos(view_->viewport()->mapToGlobal(at));
    QWheelEvent e(QPointF(at), QPointF(view_->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_->viewport(), &e);
  }

  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<docwindows::CadWindows> windows_;
  std::unique_ptr<docwindows::CadCommandMap> map_;
  CViewCad* view_ = nullptr;
};

TEST_F(CadWindowGui, KeysAndTheWheelZoomAndScrollTheDrawingView) {
  const docwindows::ViewState& s = view_->State();
  const int canvas = s.canvasWidth;
  QTest::keyClick(view_, Qt::Key_Up, Qt::ShiftModifier);  // zoom by 1.1 at the cursor
  EXPECT_NEAR(s.canvasWidth, canvas * 1.1, 2.0);
  Wheel(120, Qt::NoModifier);  // towards the user: 1.5
  const int zoomed = s.canvasWidth;
  EXPECT_NEAR(zoomed, canvas * 1.1 * 1.5, 3.0);
  ASSERT_GT(view_->horizontalScrollBar()->maximum(), 0);
  const int x = view_->horizontalScrollBar()->value();
  view_->horizontalScrollBar()->setValue(0);
  QTest::keyClick(view_, Qt::Key_Right);  // one line right
  EXPECT_EQ(view_->horizontalScrollBar()->value(), view_->GetLineSize().cx);
  (void)x;
  const int y = view_->verticalScrollBar()->value();
  Wheel(-120, Qt::ShiftModifier);  // SHIFT: one line down instead of a zoom
  EXPECT_EQ(s.canvasWidth, zoomed);
  EXPECT_EQ(view_->verticalScrollBar()->value(),
            std::min(y + view_->GetLineSize().cy, view_->verticalScrollBar()->maximum()));
  Wheel(-120, Qt::NoModifier);  // away from the user: 0.7
  EXPECT_NEAR(s.canvasWidth, zoomed * 0.7, 2.0);
}

TEST_F(CadWindowGui, TheStatusStripAndTheFormatCombosShowForTheActiveWindow) {
  CStatusDialogBarCad* strip = map_->StatusStrip();
  ASSERT_NE(strip, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(strip->isVisible());
  EXPECT_GT(strip->width(), 0);
  EXPECT_EQ(strip->parentWidget(), &frame_->StatusBarPanes());
  ASSERT_NE(frame_->m_pComboLayerCad, nullptr);
  // The format bar on a row of its own, as a user places it on a screen this narrow.
  ASSERT_NE(frame_->Toolbar(kToolbarCadFormat), nullptr);
  EXPECT_TRUE(frame_->Toolbar(kToolbarCadFormat)->isVisible());
  frame_->insertToolBarBreak(frame_->Toolbar(kToolbarCadFormat));
  QApplication::processEvents();
  EXPECT_TRUE(frame_->m_pComboLayerCad->isVisible());
  EXPECT_GT(frame_->m_pComboLayerCad->count(), 0);
  EXPECT_GT(frame_->m_pComboColoreCad->count(), 2);
  EXPECT_EQ(frame_->m_pComboColoreCad->currentIndex(), 0);  // by layer for new elements
  EXPECT_EQ(frame_->m_pComboTrasparenza->currentText(), QStringLiteral("25%"));
  if (const char* shot = std::getenv("HALVANEMOLD_CAD_SCREENSHOT")) {
    EXPECT_TRUE(frame_->grab().save(QString::fromLocal8Bit(shot)));
  }
}

}  // namespace cad_window_gui_test
