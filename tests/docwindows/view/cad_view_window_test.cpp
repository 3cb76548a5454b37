// The real drawing view in the CAD windows of the main frame: a new drawing's sheet fills the view,
// which paints its background, the window's zoom commands change its canvas and world, and the
// view goes with its window.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QPainter>

#include "../DocWindowsTestSupport.h"
#include "app/frame/MainFrame.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/Disegno.h"

namespace cad_view_window_test {

namespace fs = std::filesystem;

class CadViewWindowTest : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    savedInstall_ = g_strCartellaInstallazione;
    savedAppData_ = g_strCartellaAppData;
    g_strCartellaInstallazione = testsupport::FreshDir("cad_view_install");
    g_strCartellaAppData = platform::AppDataProgramFolder();
    frame_ = std::make_unique<CMainFrame>(QSize(1280, 1024));
    frame_->resize(1200, 900);
    frame_->show();
    windows_ = std::make_unique<docwindows::CadWindows>(*frame_, &docwindows::MakeCadView);
  }
  void TearDown() override {
    windows_.reset();
    frame_.reset();
    g_strCartellaInstallazione = savedInstall_;
    g_strCartellaAppData = savedAppData_;
    DocumentFixture::TearDown();
  }
  CViewCad* ActiveView() const {
    CChildFrameCad* frame = windows_->ActiveFrame();
    auto* link = frame != nullptr ? dynamic_cast<docwindows::CadViewLink*>(frame->GetView()) : nullptr;
    return link != nullptr ? &link->View() : nullptr;
  }

  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<docwindows::CadWindows> windows_;
  fs::path savedInstall_, savedAppData_;
};

TEST_F(CadViewWindowTest, ANewDrawingShowsItsSheetInTheDrawingView) {
  CDocCad* doc = windows_->NewDocument();
  ASSERT_NE(doc, nullptr);
  CViewCad* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetPainter(), nullptr);
  // The A4 sheet of a new millimetre drawing, widened to the canvas.
  const docwindows::ViewState& s = view->State();
  EXPECT_LE(s.worldRect.left, 0.0);
  EXPECT_GE(s.worldRect.right, 297.0);
  EXPECT_LE(s.worldRect.bottom, 0.0);
  EXPECT_GE(s.worldRect.top, 210.0);
  EXPECT_GT(s.canvasWidth, 0);
  EXPECT_GT(s.canvasHeight, 0);
  // The view paints onto an image of its client.
  QImage picture(view->viewport()->size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  view->viewport()->render(&picture);
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));  // "CadBGColor"
}

TEST_F(CadViewWindowTest, TheWindowsZoomCommandsReachTheView) {
  CDocCad* doc = windows_->NewDocument();
  ASSERT_NE(doc, nullptr);
  CViewCad* view = ActiveView();
  ASSERT_NE(view, nullptr);
  CChildFrameCad* frame = windows_->ActiveFrame();
  const int before = view->State().canvasWidth;
  frame->GetView()->ZoomIn();
  EXPECT_EQ(view->State().canvasWidth, static_cast<int>(before * docwindows::kMenuZoomIn));
  frame->GetView()->ZoomExtents();
  EXPECT_EQ(view->State().zoomExtentsDone, 1);
  ScrollSize client, bars;
  view->GetTrueClientSize(client, bars);
  EXPECT_EQ(view->State().canvasWidth, client.cx - 5);
  const double width = view->State().worldRect.Width();
  frame->GetView()->ZoomOut();  // below the client: the world grows instead
  EXPECT_GT(view->State().worldRect.Width(), width);
}

TEST_F(CadViewWindowTest, ClosingTheWindowTakesTheViewOffItsDocument) {
  CDocCad* doc = windows_->NewDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(ActiveView(), nullptr);
  const int openViews = CViewBase::OpenViewCount();
  ASSERT_TRUE(windows_->CloseActive());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(windows_->Frames().empty());
  EXPECT_EQ(CViewBase::OpenViewCount(), openViews - 1);
}

}  // namespace cad_view_window_test
