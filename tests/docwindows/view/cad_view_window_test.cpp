// The program's drawing view of a CAD document (the one the CAD windows make): a new drawing's
// sheet fills it, it paints its background through the cached painter, the window's zoom
// commands change its canvas and world, and it leaves its document when it goes.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "../DocWindowsTestSupport.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/view/ViewCad.h"

namespace cad_view_window_test {

class CadViewWindowTest : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    doc_ = std::make_unique<CDocCad>();
    ASSERT_TRUE(doc_->OnNewDocument());
    link_ = dynamic_cast<docwindows::CadViewLink*>(docwindows::MakeCadView(*doc_, nullptr));
    ASSERT_NE(link_, nullptr);
    view_.reset(&link_->View());
    view_->resize(800, 600);
    view_->show();
    link_->OnInitialUpdate();
  }
  void TearDown() override {
    view_.reset();
    doc_.reset();
    DocumentFixture::TearDown();
  }

  std::unique_ptr<CDocCad> doc_;
  std::unique_ptr<CViewCad> view_;  // owns the link (its child)
  docwindows::CadViewLink* link_ = nullptr;
};

TEST_F(CadViewWindowTest, ANewDrawingsSheetFillsTheViewWhichPaintsItsBackground) {
  ASSERT_NE(view_->GetPainter(), nullptr);
  EXPECT_EQ(doc_->GetViewCount(), 1);
  // The A4 sheet of a new millimetre drawing, widened to the canvas.
  const docwindows::ViewState& s = view_->State();
  EXPECT_LE(s.worldRect.left, 0.0);
  EXPECT_GE(s.worldRect.right, 297.0);
  EXPECT_LE(s.worldRect.bottom, 0.0);
  EXPECT_GE(s.worldRect.top, 210.0);
  QImage picture(view_->viewport()->size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  view_->viewport()->render(&picture);
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));  // "CadBGColor"
}

TEST_F(CadViewWindowTest, TheWindowsZoomCommandsReachTheView) {
  link_->ZoomExtents();
  app::ScrollSize client, bars;
  view_->GetTrueClientSize(client, bars);
  EXPECT_EQ(view_->State().canvasWidth, client.cx - 5);
  EXPECT_EQ(view_->State().zoomExtentsDone, 1);
  const int before = view_->State().canvasWidth;
  link_->ZoomIn();
  EXPECT_EQ(view_->State().canvasWidth, static_cast<int>(before * docwindows::kMenuZoomIn));
  EXPECT_EQ(view_->State().zoomExtentsDone, 0);
  link_->ZoomExtents();
  const double width = view_->State().worldRect.Width();
  link_->ZoomOut();  // below the client: the world grows instead
  EXPECT_GT(view_->State().worldRect.Width(), width);
}

TEST_F(CadViewWindowTest, TheViewLeavesItsDocumentWhenItGoes) {
  const int openViews = CViewBase::OpenViewCount();
  view_.reset();
  EXPECT_EQ(doc_->GetViewCount(), 0);
  EXPECT_EQ(doc_->GetViewCad(), nullptr);
  EXPECT_EQ(CViewBase::OpenViewCount(), openViews - 1);
}

}  // namespace cad_view_window_test
