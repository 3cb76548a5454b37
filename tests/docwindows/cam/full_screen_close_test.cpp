// Closing a CAD or a CAM window while the main frame is in full-screen mode: the mode is left
// before the save question (the question already finds the caption, the saved toolbars and the
// maximised frame back), and it stays left when the question is answered Cancel.
#include <QApplication>
#include <QPointer>
#include <QToolBar>

#include "CamWindowTestSupport.h"
#include "app/frame/MainFrame.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"

namespace full_screen_close_test {

using platform::MessageAnswer;

// What the frame looked like when the save question came, and the answer given.
struct FrameAtQuestion {
  // The defaults are the failing values (not asked, still full screen, no caption, not maximised),
  // so no check can pass on a frame that was never looked at.
  bool asked = false;
  bool fullScreen = true;
  bool caption = false;
  bool maximised = false;
  std::vector<int> visibleToolbars;
};

// Show() runs inside window->close(), so the frame is sampled at the moment the question is put,
// before the answer can change anything. The frame is held by reference and has to outlive the
// sink.
class WitnessSink : public platform::MessageSink {
 public:
  WitnessSink(const CMainFrame& frame, MessageAnswer answer, std::vector<int> ids)
      : frame_(frame), answer_(answer), ids_(std::move(ids)) {}
  MessageAnswer Show(const std::string&, platform::MessageButtons, MessageAnswer, platform::MessageIcon) override {
    seen.asked = true;
    seen.fullScreen = frame_.IsFullScreen();
    seen.caption = !frame_.windowFlags().testFlag(Qt::FramelessWindowHint);
    seen.maximised = frame_.isMaximized();
    // Same ids, order and isHidden() test as Shown(), so the two lists compare directly.
    // isHidden() is the toolbar's own state, whether or not its parents are on screen.
    for (int id : ids_)
      if (frame_.Toolbar(id) != nullptr && !frame_.Toolbar(id)->isHidden()) seen.visibleToolbars.push_back(id);
    return answer_;
  }
  FrameAtQuestion seen;

 private:
  const CMainFrame& frame_;
  MessageAnswer answer_;
  std::vector<int> ids_;
};

// Shown() and the witness both walk this list in this order; a toolbar whose id is absent here
// goes unnoticed by these tests.
inline constexpr int kAllToolbars[] = {128, 278, 294, 295, 325, 469, 131, 130, 134, 135};

class FullScreenClose : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    frame_ = std::make_unique<CMainFrame>(QSize(1280, 1024));
    frame_->show();
    // The CAD windows are given the frame, and the CAM windows the frame and the CAD windows,
    // which fixes the order of construction.
    cad_ = std::make_unique<docwindows::CadWindows>(*frame_, &docwintest::MakeStandInView);
    cam_ = std::make_unique<docwindows::CamWindows>(*frame_, *cad_);
  }
  // Reverse order of SetUp(), and ahead of the base TearDown(): left to the member destructors,
  // the windows and the frame would go only after the base class had cleaned up.
  void TearDown() override {
    cam_.reset();
    cad_.reset();
    frame_.reset();
    camwintest::CamDocumentFixture::TearDown();
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int id : kAllToolbars)
      if (frame_->Toolbar(id) != nullptr && !frame_->Toolbar(id)->isHidden()) out.push_back(id);
    return out;
  }
  // A modified document in a new window of the kind; its window.
  QMdiSubWindow* OpenModified(bool cam) {
    if (cam) {
      CDocCam* doc = cam_->NewProject();
      if (doc == nullptr) return nullptr;
      // The modified mark gives close() its reason to ask.
      doc->GetDisegno()->SetModified();
      return cam_->ActiveFrame();
    }
    CDocCad* doc = cad_->NewDocument();
    if (doc == nullptr) return nullptr;
    doc->GetDisegno()->SetModified();
    return cad_->ActiveFrame();
  }
  std::size_t Windows() const { return cad_->Frames().size() + cam_->Frames().size(); }

  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<docwindows::CadWindows> cad_;
  std::unique_ptr<docwindows::CamWindows> cam_;
};

TEST_F(FullScreenClose, ModeIsLeftBeforeTheSaveQuestionAndStaysLeftOnCancel) {
  struct Case {
    bool cam;
    MessageAnswer answer;
  };
  // The four cases share one frame, so each must end with no window open; otherwise the counts of
  // the next case would be off by one.
  for (const Case c : {Case{false, MessageAnswer::Cancel}, Case{false, MessageAnswer::No},
                       Case{true, MessageAnswer::Cancel}, Case{true, MessageAnswer::No}}) {
    SCOPED_TRACE(testing::Message() << (c.cam ? "CAM" : "CAD")
                                    << (c.answer == MessageAnswer::No ? ", No" : ", Cancel"));
    // A QPointer turns null when the window is deleted, where a plain pointer would dangle.
    QPointer<QMdiSubWindow> window = OpenModified(c.cam);
    ASSERT_NE(window, nullptr);
    // The mode began with the document window's toolbars showing; they went with the caption.
    const std::vector<int> saved = Shown();
    ASSERT_FALSE(saved.empty());
    // Out of the maximised state first, so that a maximised frame later on can only come from
    // leaving the mode.
    frame_->showNormal();
    frame_->SetFullScreenState(saved);
    ASSERT_FALSE(frame_->isMaximized());
    ASSERT_TRUE(Shown().empty());

    auto witness = std::make_shared<WitnessSink>(*frame_, c.answer,
                                                 std::vector<int>(std::begin(kAllToolbars), std::end(kAllToolbars)));
    // The witness is installed for this one close; the earlier sink is back before the Cancel
    // branch queues its answer on sink_.
    const std::shared_ptr<platform::MessageSink> previous = platform::SetMessageSink(witness);
    window->close();
    platform::SetMessageSink(previous);
    // No event loop runs here, so deletions posted with deleteLater() are delivered by hand before
    // the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const FrameAtQuestion& seen = witness->seen;
    ASSERT_TRUE(seen.asked) << "no save question";
    EXPECT_FALSE(seen.fullScreen);
    EXPECT_TRUE(seen.caption);
    EXPECT_TRUE(seen.maximised);
    EXPECT_EQ(seen.visibleToolbars, saved);
    EXPECT_FALSE(frame_->IsFullScreen());
    // The list handed to SetFullScreenState() has been used up, so a later close has no toolbars
    // to bring back.
    EXPECT_TRUE(frame_->SavedToolbars().empty());
    EXPECT_TRUE(frame_->isMaximized());
    if (c.answer == MessageAnswer::Cancel) {
      EXPECT_EQ(Windows(), 1u) << "Cancel keeps the window";
      EXPECT_EQ(Shown(), saved) << "the toolbars stay back";
      // Nothing is left to undo on the next close.
      sink_->QueueAnswer(MessageAnswer::No);
      window->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reached by both answers: No removed the window at the first close, Cancel at the second.
    EXPECT_EQ(Windows(), 0u);
  }
}

TEST_F(FullScreenClose, ClosingOutsideTheModeLeavesTheFrameAsItIs) {
  QPointer<QMdiSubWindow> window = OpenModified(false);
  ASSERT_NE(window, nullptr);
  // A frame that was already maximised could not show whether the close had maximised it.
  frame_->showNormal();
  sink_->QueueAnswer(MessageAnswer::Cancel);
  window->close();
  EXPECT_FALSE(frame_->isMaximized()) << "only leaving the mode maximises the frame";
  EXPECT_FALSE(frame_->IsFullScreen());
}

}  // namespace full_screen_close_test
