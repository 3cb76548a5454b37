// The CAM frame and its toolpath tree: the panes, the tree's rows and icons, a double click that
// switches a toolpath off as one undo step, items and toolpaths dragged into a new order with
// the mouse (a refused target changes nothing), the selection kept across a refill, the
// context menu's states and the sort and delete commands reporting on the command pane.
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "CamWindowTestSupport.h"
#include "cam/drawing/ToolpathDrawing.h"
#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/commands/CamViewMap.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/status/StatusDialogBarCam.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewCamTree.h"

namespace cam_frame_test {

using cam::TreeNode;
using camwintest::kLargeSquare;
using camwintest::kSmallSquare;

class CamFrame : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    doc_ = NewProject();
    frame_ = std::make_unique<CChildFrameCam>(*doc_, nullptr);
    ASSERT_TRUE(frame_->OnCreateClient());
    frame_->resize(900, 600);
    frame_->show();
    frame_->GetViewLink()->OnInitialUpdate();
    QApplication::processEvents();
  }
  void TearDown() override {
    frame_.reset();
    doc_.reset();
    camwintest::CamDocumentFixture::TearDown();
  }
  CViewCam_Tree& Tree() { return *frame_->GetTree(); }
  CToolpathList& List() { return *cam::ToolpathListOf(*doc_->GetDisegno()); }
  // The pane's last message: the line before its empty prompt.
  std::string PaneText() {
    const std::string text = frame_->GetPane()->GetText();
    const auto promptLine = text.rfind("\r\n");
    if (promptLine == std::string::npos) return {};
    const auto messageLine = text.rfind("\r\n", promptLine == 0 ? 0 : promptLine - 1);
    const std::size_t from = messageLine == std::string::npos ? 0 : messageLine + 2;
    return text.substr(from, promptLine - from);
  }
  int Steps() { return doc_->GetDisegno()->GetUndoStack().GetUndoCount(); }
  QPoint At(const TreeNode& node) { return Tree().visualRect(Tree().IndexOf(node)).center(); }
  // A drag with the left button from one node to another.
  void Drag(const TreeNode& from, const TreeNode& to) {
    QWidget* vp = Tree().viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, At(from));
    QTest::mouseMove(vp, At(from) + QPoint(0, 12));
    QTest::mouseMove(vp, At(to));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, At(to));
  }
  std::unique_ptr<CDocCam> doc_;
  std::unique_ptr<CChildFrameCam> frame_;
};

TEST_F(CamFrame, TreeBesideTheViewOverThePane) {
  QSplitter* outer = frame_->OuterSplitter();
  ASSERT_EQ(outer->count(), 2);
  EXPECT_EQ(outer->widget(0), frame_->GetTree());
  EXPECT_EQ(outer->widget(1), frame_->InnerSplitter());
  EXPECT_EQ(frame_->InnerSplitter()->widget(0), frame_->GetView());
  EXPECT_EQ(frame_->InnerSplitter()->widget(1), frame_->GetPane()->Widget());
  EXPECT_GT(frame_->GetView()->height(), frame_->GetPane()->Widget()->height());
}

TEST_F(CamFrame, TreeShowsToolpathsWithTheirItemsAndIcons) {
  const QModelIndex outline = Tree().IndexOf(TreeNode{0, -1});
  ASSERT_TRUE(outline.isValid());
  EXPECT_EQ(outline.data().toString().toStdString(), "Outline");
  EXPECT_EQ(Tree().ImageOf(outline), 3);
  EXPECT_EQ(Tree().ImageOf(Tree().IndexOf(TreeNode{1, -1})), 5);
  const QModelIndex item = Tree().IndexOf(TreeNode{0, kLargeSquare});
  EXPECT_EQ(item.data().toString().toStdString(), "#2 - Region Id=4");
  EXPECT_EQ(Tree().ImageOf(item), 1);
  EXPECT_TRUE(Tree().isExpanded(outline));
}

TEST_F(CamFrame, DoubleClickSwitchesAToolpathOffAsOneStep) {
  const int before = Steps();
  QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, At(TreeNode{0, -1}));
  EXPECT_EQ(List().GetAt(0)->enabled, 0);
  EXPECT_EQ(Tree().ImageOf(Tree().IndexOf(TreeNode{0, -1})), 2);
  EXPECT_EQ(Tree().ImageOf(Tree().IndexOf(TreeNode{0, kSmallSquare})), 0);
  EXPECT_EQ(Tree().ImageOf(Tree().IndexOf(TreeNode{0, kLargeSquare})), 0);
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(PaneText(), "Toggle Enable/Disable Toolpath 'Outline'");
  // An item does nothing.
  QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, At(TreeNode{0, kSmallSquare}));
  EXPECT_EQ(Steps(), before + 1);
}

TEST_F(CamFrame, DraggingReordersItemsAndToolpaths) {
  Drag(TreeNode{0, kSmallSquare}, TreeNode{0, kLargeSquare});
  EXPECT_EQ(List().GetAt(0)->elementIds, (std::vector<std::int32_t>{kLargeSquare, kSmallSquare}));
  EXPECT_EQ(PaneText(), "Modified Toolpath order");
  Drag(TreeNode{1, -1}, TreeNode{0, -1});
  EXPECT_EQ(List().GetAt(0)->name, "Pocket");
  EXPECT_EQ(Tree().IndexOf(TreeNode{0, -1}).data().toString().toStdString(), "Pocket");
}

TEST_F(CamFrame, RefusedDropChangesNothing) {
  const int before = Steps();
  Drag(TreeNode{0, kLargeSquare}, TreeNode{1, kLargeSquare});  // an item onto an item of another toolpath
  Drag(TreeNode{0, -1}, TreeNode{1, kLargeSquare});            // a toolpath onto an item
  EXPECT_EQ(List().GetAt(0)->elementIds, (std::vector<std::int32_t>{kSmallSquare, kLargeSquare}));
  EXPECT_EQ(List().GetAt(0)->name, "Outline");
  EXPECT_EQ(Steps(), before);
}

TEST_F(CamFrame, RefillKeepsTheSelectedItem) {
  Tree().setCurrentIndex(Tree().IndexOf(TreeNode{0, kLargeSquare}));
  Tree().FillTree(-1);
  EXPECT_EQ(Tree().GetSelectedItem(), kLargeSquare);
  EXPECT_EQ(Tree().GetSelectedToolpath(1), 0);
  EXPECT_EQ(Tree().GetSelectedToolpath(0), -1);
  Tree().FillTree(1);
  EXPECT_EQ(Tree().GetSelectedToolpath(0), 1);
}

TEST_F(CamFrame, ContextMenuStatesFollowTheSelection) {
  const auto enabled = [this](int command) {
    QMenu menu;
    frame_->Commands()->FillToolpathMenu(menu);
    QAction* a = menu.findChild<QAction*>(QStringLiteral("Command%1").arg(command));
    EXPECT_NE(a, nullptr) << command;
    return a != nullptr && a->isEnabled();
  };
  Tree().setCurrentIndex(QModelIndex());
  EXPECT_FALSE(enabled(docwindows::kCamCmdDeleteToolpath));
  EXPECT_FALSE(enabled(docwindows::kCamCmdSortById));
  EXPECT_TRUE(enabled(docwindows::kCamCmdNewProfiling));  // the block and two squares are regions
  Tree().setCurrentIndex(Tree().IndexOf(TreeNode{1, -1}));
  EXPECT_TRUE(enabled(docwindows::kCamCmdDeleteToolpath));
  EXPECT_TRUE(enabled(docwindows::kCamCmdSortInnerFirst));            // area clearance
  Tree().setCurrentIndex(Tree().IndexOf(TreeNode{1, kLargeSquare}));  // an item: no toolpath node
  EXPECT_FALSE(enabled(docwindows::kCamCmdSortInnerFirst));
}

TEST_F(CamFrame, SortAndDeleteReportOnThePane) {
  List().GetAt(0)->elementIds = {kLargeSquare, kSmallSquare};
  Tree().FillTree(0);
  docwindows::CamViewCommands& commands = *frame_->Commands();
  const int before = Steps();
  commands.Run(docwindows::kCamCmdSortById);
  EXPECT_EQ(PaneText(), "Sorted Toolpath 'Outline'");
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(Tree().IndexOf(TreeNode{0, kSmallSquare}).row(), 0);
  commands.Run(docwindows::kCamCmdSortById);
  EXPECT_EQ(PaneText(), "The Toolpath was already sorted....");
  EXPECT_EQ(Steps(), before + 1);
  docwindows::CamViewCommands::SetDialogPrompt([](QDialog&) { return false; });
  commands.Run(docwindows::kCamCmdSimulate);  // cancelled: the pane keeps its text
  docwindows::CamViewCommands::SetDialogPrompt(nullptr);
  EXPECT_EQ(PaneText(), "The Toolpath was already sorted....");
  commands.Run(docwindows::kCamCmdDeleteToolpath);
  EXPECT_EQ(PaneText(), "Deleted Toolpath 'Outline'");
  ASSERT_EQ(List().GetSize(), 1);
  EXPECT_EQ(Tree().GetSelectedToolpath(0), 0);  // the new first one
}

}  // namespace cam_frame_test

namespace cam_frame_test {

// The drawing aids of the CAM view: the strip's buttons follow the switches the map toggles, and
// the hover text names the element's CAM kind and id.
TEST_F(CamFrame, SnapSwitchesReachTheStripAndTheHoverNamesTheElement) {
  CViewCam& view = *frame_->GetView();
  CStatusDialogBarCam strip;
  strip.view_ = &view;
  strip.OnInitDialog();
  view.statusDialogBar_ = &strip;
  view.activeSnaps_.PolarSnap = 1;
  ASSERT_TRUE(docwindows::RunCamCommand(view, nullptr, 33210));  // Grid Snap on: Polar goes off
  EXPECT_EQ(view.activeSnaps_.GridSnap, 1);
  EXPECT_EQ(view.activeSnaps_.PolarSnap, 0);
  EXPECT_TRUE(strip.Button(1877)->isChecked());
  EXPECT_FALSE(strip.Button(1459)->isChecked());
  strip.Button(1458)->click();  // ORTHO: Grid Snap goes off
  EXPECT_EQ(view.activeSnaps_.OrthoSnap, 1);
  EXPECT_EQ(view.activeSnaps_.GridSnap, 0);
  EXPECT_FALSE(strip.Button(1877)->isChecked());
  view.statusDialogBar_ = nullptr;
  EXPECT_FALSE(docwindows::RunCamCommand(view, nullptr, 12345));
  EXPECT_EQ(docwindows::CamMenuKeyword(34095), "SHOW_BRIDGES");

  EXPECT_EQ(cam::HoverText(*doc_->GetDisegno()->GetContainer()->FindById(kLargeSquare)), "Region: Id=4");
}

}  // namespace cam_frame_test

namespace cam_frame_test {

// The tree's width is remembered with the splitter's pane sizes: the next CAM window opens with it.
TEST_F(CamFrame, NextWindowOpensWithTheTreeWidthLeftBehind) {
  frame_->OuterSplitter()->setSizes({260, 640});
  QApplication::processEvents();
  const int left = frame_->OuterSplitter()->sizes()[0];
  frame_.reset();
  CChildFrameCam next(*doc_, nullptr);
  ASSERT_TRUE(next.OnCreateClient());
  next.resize(900, 600);
  next.show();
  QApplication::processEvents();
  EXPECT_NEAR(next.OuterSplitter()->sizes()[0], left, 2);
}

}  // namespace cam_frame_test
