// The check-box tree: a box click, double click or the space bar reaches every item below and is
// told to the owner once per change; a label click only selects. The bold tree's switch leaves
// selection and expansion alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "../AppTestSupport.h"
#include "app/lists/TreeCtrlCheck.h"
#include "app/lists/TreeCtrlEx.h"

namespace {

// Drives a real check-box tree with synthetic Qt mouse and key events and reads the outcome back
// as check states plus a count of change signals. The fixture fills, expands, sizes and shows the
// tree first, because the helpers that find a box or a label ask the laid-out widget for pixel
// positions. Mouse events go to the viewport, whose coordinates those positions use, and keys go
// to the tree itself. sendEvent delivers synchronously, so a test can assert right after each
// gesture. The bold and delete tests change items through the API and need no events.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
  // Qt's held-button set no longer contains the button whose release is being reported, so a
  // release carries none and a press or double click carries the left one.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A root with three levels below it (root > child > grandchild > great-grandchild) and a second
// root beside it, all unchecked.
struct CheckTreeFixture : public ::testing::Test, apptest::ApplicationFirst {
  // The application base is constructed before this member; a QWidget cannot be made without a
  // QApplication.
  CTreeCtrlCheck tree;
  QTreeWidgetItem *root, *child, *grandchild, *greatGrandchild, *other;
  int notifications = 0;

  CheckTreeFixture() {
    root = tree.InsertCheckItem("Solids", -1, 0, false);
    child = tree.InsertCheckItem("Wing", -1, 1, false, root);
    grandchild = tree.InsertCheckItem("Skin", -1, 2, false, child);
    greatGrandchild = tree.InsertCheckItem("Tip", -1, 3, false, grandchild);
    other = tree.InsertCheckItem("Images", -1, 4, false);
    // Rows under a collapsed parent have no visual rectangle, so Box and Label would find nothing
    // for the lower levels.
    tree.expandAll();
    tree.resize(300, 200);
    tree.show();
    QObject::connect(&tree, &CTreeCtrlCheck::CheckCambiato, [this] { ++notifications; });
  }

  std::vector<bool> Subtree() const {
    // States run from the top level down, so {false, false, true, true} means checked from the
    // grandchild on. The second root is left out and has to be checked apart.
    return {CTreeCtrlCheck::GetCheck(root), CTreeCtrlCheck::GetCheck(child), CTreeCtrlCheck::GetCheck(grandchild),
            CTreeCtrlCheck::GetCheck(greatGrandchild)};
  }
  QPoint Box(const QTreeWidgetItem* item) const {
    const QRect box = tree.CheckBoxRect(item);
    // An empty rectangle is reported here, not later as a click that mysteriously missed. ASSERT
    // is not possible in a function that returns a value.
    EXPECT_FALSE(box.isEmpty());
    return box.center();
  }
  QPoint Label(const QTreeWidgetItem* item) const {
    // Two pixels inside the row's right edge, at the end of the row away from the box.
    const QRect cell = tree.visualItemRect(item);
    return {cell.right() - 2, cell.center().y()};
  }
  void Click(QPoint at) {
    SendMouse(tree.viewport(), QEvent::MouseButtonPress, at);
    SendMouse(tree.viewport(), QEvent::MouseButtonRelease, at);
  }
  void Space() {
    // Sent straight to the tree, so the result does not depend on which widget has the keyboard
    // focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&tree, &press);
  }
};

const std::vector<bool> kAllOn{true, true, true, true};
const std::vector<bool> kAllOff{false, false, false, false};

TEST_F(CheckTreeFixture, ABoxClickReachesEveryLevelBelowAndNotifiesOnce) {
  Click(Box(root));
  EXPECT_EQ(Subtree(), kAllOn);
  EXPECT_EQ(notifications, 1);
  EXPECT_FALSE(CTreeCtrlCheck::GetCheck(other)) << "a sibling root is not below the clicked item";

  Click(Box(root));
  EXPECT_EQ(Subtree(), kAllOff);
  EXPECT_EQ(notifications, 2);
}

TEST_F(CheckTreeFixture, ABoxClickBelowTheRootLeavesTheItemsAboveAlone) {
  Click(Box(grandchild));
  EXPECT_EQ(Subtree(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(notifications, 1);
}

TEST_F(CheckTreeFixture, SpaceOnACheckedItemClearsItAndItsDescendantsWithOneNotification) {
  CTreeCtrlCheck::SetCheck(root, true);
  // Carries the root's new state down to the three levels below it, giving the all-checked start
  // the next line insists on.
  tree.PropagaCheck(root);
  ASSERT_EQ(Subtree(), kAllOn);
  ASSERT_EQ(notifications, 0) << "changes made in code are not the user's";
  // Space acts on the current item: the child and the two levels below it clear while the root
  // stays checked.
  tree.setCurrentItem(child);

  Space();
  EXPECT_EQ(Subtree(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(notifications, 1);
}

TEST_F(CheckTreeFixture, ADoubleClickOnABoxInvertsTwiceAndNotifiesTwice) {
  // The order a double click arrives in: press, release, double click, release.
  const QPoint at = Box(child);
  Click(at);
  SendMouse(tree.viewport(), QEvent::MouseButtonDblClick, at);
  SendMouse(tree.viewport(), QEvent::MouseButtonRelease, at);
  EXPECT_EQ(Subtree(), kAllOff);
  // The count is what proves the two inversions, off to on to off; the check states alone would
  // look the same had nothing happened.
  EXPECT_EQ(notifications, 2);
}

TEST_F(CheckTreeFixture, ALabelClickSelectsAndChangesNoCheck) {
  Click(Label(child));
  EXPECT_EQ(tree.currentItem(), child);
  EXPECT_TRUE(child->isSelected());
  EXPECT_EQ(Subtree(), kAllOff);
  EXPECT_EQ(notifications, 0);
}

TEST_F(CheckTreeFixture, AReleaseOnTheBoxAfterAPressOnTheLabelChangesNoCheck) {
  // The toolkit's own item toggle acts on such a release; it would skip the descendants.
  SendMouse(tree.viewport(), QEvent::MouseButtonPress, Label(child));
  SendMouse(tree.viewport(), QEvent::MouseButtonRelease, Box(child));
  EXPECT_EQ(Subtree(), kAllOff);
  EXPECT_EQ(notifications, 0);
}

struct BoldTreeFixture : public ::testing::Test, apptest::ApplicationFirst {
  CTreeCtrlEx tree;
};

TEST_F(BoldTreeFixture, BoldLeavesSelectionAndExpansionAsTheyWere) {
  auto* parent = new QTreeWidgetItem(&tree, QStringList{"Toolpaths"});
  auto* leaf = new QTreeWidgetItem(parent, QStringList{"Cut 1"});
  parent->setExpanded(true);
  tree.setCurrentItem(parent);
  ASSERT_TRUE(parent->isSelected());

  // On comes before off, so the second pass really has a bold item to switch back.
  for (const bool bold : {true, false}) {
    CTreeCtrlEx::SetItemBold(parent, bold);
    EXPECT_EQ(CTreeCtrlEx::GetItemBold(parent), bold);
    EXPECT_TRUE(parent->isSelected());
    EXPECT_TRUE(parent->isExpanded());
    // Bold stays with the one item and is not handed down to its child.
    EXPECT_FALSE(CTreeCtrlEx::GetItemBold(leaf));
  }
}

TEST_F(BoldTreeFixture, DeletingAnItemTakesItsChildren) {
  auto* parent = new QTreeWidgetItem(&tree, QStringList{"Group"});
  new QTreeWidgetItem(parent, QStringList{"Element"});
  new QTreeWidgetItem(&tree, QStringList{"Other"});
  tree.DeleteItem(parent);
  // Stops here on a wrong count, since topLevelItem(0) would be null in an empty tree and the next
  // line dereferences it.
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "Other");
  tree.DeleteAllItems();
  EXPECT_EQ(tree.topLevelItemCount(), 0);
}

}  // namespace
