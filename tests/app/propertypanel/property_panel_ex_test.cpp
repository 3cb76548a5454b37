// The keyed property panel: numeric and text keys are one, a key taken again names the new row,
// deleting everything forgets every key, categories get the program's colours, and no key
// survives the row it names.
#include <gtest/gtest.h>

#include "PropertyPanelTestSupport.h"
#include "app/propertypanel/PropertyPanelEx.h"

namespace {

// Checks the keyed panel as a plain object, with no window attached. Each test builds its own
// panel, hands it fresh rows that the panel then owns, and looks them up in both directions, from
// key to row and from row to key. The pointers returned by an insertion are good only while the
// row is in the panel, so after a deletion the tests ask by key and leave the old pointers alone.
std::unique_ptr<CPropertyItem> Row() { return std::make_unique<CPropertyItem>(); }

TEST(PropertyPanelEx, NumericKeysAreTheirDecimalText) {
  CPropertyPanelEx panel;
  CPropertyItem* cat = panel.AddRootItem("Geometry");
  CPropertyItem* row = panel.InsertItemNumKey(Row(), cat, 7, "Span", "Half span, mm");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(panel.FindItem("7"), row);
  EXPECT_EQ(panel.FindItemNumKey(7), row);
  EXPECT_EQ(panel.GetItemKey(row), "7");
  EXPECT_EQ(panel.GetItemNumKey(row), 7);
  EXPECT_EQ(row->GetLabel(), "Span");
  EXPECT_EQ(row->GetInfo(), "Half span, mm");
  EXPECT_EQ(panel.FindItemNumKey(8), nullptr);
  // The category was added without a key, and -1 is the numeric answer for that.
  EXPECT_EQ(panel.GetItemNumKey(cat), -1);
}

TEST(PropertyPanelEx, KeyTakenAgainNamesTheNewRow) {
  CPropertyPanelEx panel;
  CPropertyItem* cat = panel.AddRootItem("c");
  CPropertyItem* first = panel.InsertItem(Row(), cat, "k", "first", nullptr);
  panel.InsertItem(Row(), cat, "first-only", nullptr, nullptr);
  CPropertyItem* second = panel.InsertItem(Row(), cat, "k", "second", nullptr);
  // A duplicate key is not refused: the lookup moves to the newer row, and the older one stays in
  // the panel without a key.
  EXPECT_EQ(panel.FindItem("k"), second);
  EXPECT_EQ(panel.GetItemKey(second), "k");
  EXPECT_EQ(panel.GetItemKey(first), "");                           // "k" moved on; its other key was on another row
  // A text key that does not start with a number reads as 0, which differs from the -1 of a row
  // with no key.
  EXPECT_EQ(panel.GetItemNumKey(panel.FindItem("first-only")), 0);  // no leading digits
}

TEST(PropertyPanelEx, NullTextsAndFailedInsertionsLeaveNothing) {
  CPropertyPanelEx panel;
  CPropertyItem* cat = panel.AddRootItem("c");
  // With no row to insert the result is null, and the key must not be recorded either, or it would
  // lead to nothing.
  EXPECT_EQ(panel.InsertItem(nullptr, cat, "lost", "x", "y"), nullptr);
  EXPECT_EQ(panel.FindItem("lost"), nullptr);
  CPropertyItem* bare = panel.InsertItem(Row(), cat, nullptr, nullptr, nullptr);
  EXPECT_EQ(bare->GetLabel(), "");
  EXPECT_EQ(panel.GetItemNumKey(bare), -1);
  // Zeros for both texts leave the label empty, but key 12 is still registered.
  CPropertyItem* byId = panel.InsertItemByIdNumKey(Row(), cat, 12, 0, 0);
  EXPECT_EQ(byId->GetLabel(), "");
  EXPECT_EQ(panel.FindItemNumKey(12), byId);
}

TEST(PropertyPanelEx, DeletingEverythingForgetsEveryKey) {
  CPropertyPanelEx panel;
  CPropertyItem* cat = panel.AddRootItem("c");
  for (int key = 1; key <= 3; ++key) panel.InsertItemNumKey(Row(), cat, key, "r", nullptr);
  panel.DeleteAllItems();
  for (int key = 1; key <= 3; ++key) EXPECT_EQ(panel.FindItemNumKey(key), nullptr) << key;
  // The new row may be allocated at the address of a deleted one; a leftover entry for that
  // address would show up here as a key.
  CPropertyItem* fresh = panel.InsertItem(Row(), nullptr);
  EXPECT_EQ(panel.GetItemNumKey(fresh), -1);
  // Numbering starts over as well: the category and three rows added earlier would otherwise have
  // pushed the id beyond 2.
  EXPECT_EQ(fresh->GetId(), 2);
}

TEST(PropertyPanelEx, DeletingOneRowForgetsTheKeysOfItsBranch) {
  CPropertyPanelEx panel;
  CPropertyItem* cat = panel.AddRootItem("c");
  CPropertyItem* group = panel.InsertItemNumKey(Row(), cat, 1, "group", nullptr);
  panel.InsertItemNumKey(Row(), group, 2, "inner", nullptr);
  CPropertyItem* kept = panel.InsertItemNumKey(Row(), cat, 3, "kept", nullptr);
  // Destroys the inner row too, so both keys must go while key 3 keeps naming its row.
  panel.DeleteItem(group);
  EXPECT_EQ(panel.FindItemNumKey(1), nullptr);
  EXPECT_EQ(panel.FindItemNumKey(2), nullptr);
  EXPECT_EQ(panel.FindItemNumKey(3), kept);
  // With the group gone, its next sibling has moved up to be the category's first child.
  EXPECT_EQ(cat->GetChild(), kept);
}

TEST(PropertyPanelEx, CategoriesGetTheProgramsColours) {
  CPropertyPanelEx panel;
  CPropertyItem* cat = panel.AddRootItem("Layer");
  // No colour was set by the test; AddRootItem alone supplies both.
  EXPECT_EQ(cat->GetCategoryColour(), app::PanelRgb(0, 90, 132));
  EXPECT_EQ(cat->GetCategoryTextColour(), app::PanelRgb(255, 255, 255));
  EXPECT_EQ(cat->GetLabel(), "Layer");
  EXPECT_TRUE(cat->IsRootLevel());
}

}  // namespace
