// The property panel's tree without windows: ids, deletion order and its notifications, the
// walk, focus moves over the visible rows, the notification gate and one change notice per edit.
#include <algorithm>

#include <gtest/gtest.h>

#include "PropertyPanelTestSupport.h"

using paneltest::AddRow;
using paneltest::Notice;
using paneltest::Recorder;

namespace {

// Walks one level only, along GetNext. A grandchild's id does not show up, which is why "b" with
// id 2 is checked on its own below.
std::vector<int> Ids(CPropertyItem* parent) {
  std::vector<int> ids;
  for (CPropertyItem* c = parent->GetChild(); c != nullptr; c = c->GetNext()) ids.push_back(c->GetId());
  return ids;
}

// Records the hooks the panel calls on a row.
class HookRow : public CPropertyItem {
 public:
  // The log is borrowed, not owned, and several rows may write to the same one, so its order shows
  // the order of the calls across rows.
  explicit HookRow(std::vector<std::string>* log) : log_(log) {}
  // Called while the row is being removed, also when the panel itself ends, so both the label and
  // the log must still be usable then.
  void OnDestroyEditor() override { log_->push_back("destroy " + GetLabel()); }
  void OnCommit() override { log_->push_back("commit " + GetLabel()); }
  void OnRefresh() override { log_->push_back("refresh " + GetLabel()); }
  void OnParentExpand(bool e) override { log_->push_back((e ? "shown " : "hidden ") + GetLabel()); }

 private:
  std::vector<std::string>* log_;
};

TEST(PropertyTree, IdsCountFromOneAndRestartAtTwoAfterDeletingEverything) {
  CPropertyPanel panel;
  CPropertyItem* a = AddRow(panel, "a");
  AddRow(panel, "b", a);
  AddRow(panel, "c");
  EXPECT_EQ(Ids(panel.GetRootItem()), (std::vector<int>{1, 3}));
  EXPECT_EQ(a->GetChild()->GetId(), 2);

  EXPECT_EQ(panel.InsertItem(nullptr), nullptr);  // takes no id
  panel.DeleteAllItems();
  EXPECT_EQ(panel.GetRootItem()->GetChild(), nullptr);
  AddRow(panel, "d");
  AddRow(panel, "e");
  // The numbering goes on from 2 and not from 1, so a first row with id 1 can be expected only in
  // a new panel.
  EXPECT_EQ(Ids(panel.GetRootItem()), (std::vector<int>{2, 3}));
}

TEST(PropertyTree, DeletionNotifiesParentFirstInTreeOrderThenDestroysEditors) {
  std::vector<std::string> log;  // outlives the panel, whose rows log their end
  CPropertyPanel panel;
  // The label is set before the insertion because the pointer is moved away. The log entries name
  // the row by it.
  auto row = [&](const char* label, CPropertyItem* parent) {
    auto item = std::make_unique<HookRow>(&log);
    item->SetLabel(label);
    return panel.InsertItem(std::move(item), parent);
  };
  CPropertyItem* keep = row("keep", nullptr);
  CPropertyItem* cat = row("cat", nullptr);
  CPropertyItem* first = row("first", cat);
  CPropertyItem* second = row("second", cat);
  CPropertyItem* last = row("last", nullptr);
  // Attached after the rows are in, so their insertion is not recorded.
  Recorder rec(panel);
  rec.notices.clear();

  panel.DeleteItem(cat);
  // The rows are deleted by now. Their pointers serve only as values to compare and must not be
  // followed.
  EXPECT_EQ(rec.notices,
            (std::vector<Notice>{{PPN_DELETEITEM, cat}, {PPN_DELETEITEM, first}, {PPN_DELETEITEM, second}}));
  // The editors go in the opposite order to the notices: both children first, then the category,
  // and the category's own entry comes last.
  EXPECT_EQ(log, (std::vector<std::string>{"destroy first", "destroy second", "destroy cat"}));
  // The middle category is unlinked: its neighbours are now adjacent.
  EXPECT_EQ(keep->GetNext(), last);

  rec.notices.clear();
  panel.DeleteAllItems();
  // One notice without a row announces that everything goes, then one follows for each of the two
  // rows left, keep and last.
  ASSERT_EQ(rec.notices.size(), 3u);
  EXPECT_EQ(rec.notices[0], (Notice{PPN_DELETEITEM, nullptr}));
  EXPECT_EQ(rec.notices[1].code, PPN_DELETEITEM);
  EXPECT_EQ(rec.notices[2].code, PPN_DELETEITEM);
}

TEST(PropertyTree, DeletingTheFocusedRowDropsTheFocusSilently) {
  CPropertyPanel panel;
  CPropertyItem* cat = AddRow(panel, "cat");
  CPropertyItem* row = AddRow(panel, "row", cat);
  Recorder rec(panel);
  // The row must be visible before it takes the focus, so that focusing it causes no expansion of
  // its own.
  panel.ExpandAll();
  panel.SetFocusedItem(row);
  rec.notices.clear();
  panel.DeleteItem(row);
  EXPECT_EQ(panel.GetFocusedItem(), nullptr);
  // A receiver that tracks the focus through PPN_SELCHANGED learns nothing here and has to watch
  // PPN_DELETEITEM too.
  EXPECT_EQ(rec.Count(PPN_SELCHANGED), 0);
  EXPECT_EQ(cat->GetChild(), nullptr);
}

TEST(PropertyTree, WalkSkipsTheRootAndPrunesOnlyTheRefusedSubtree) {
  CPropertyPanel panel;
  CPropertyItem* one = AddRow(panel, "one");
  AddRow(panel, "one.a", one);
  CPropertyItem* two = AddRow(panel, "two");
  AddRow(panel, "two.a", two);
  std::vector<std::string> seen;
  const bool all = panel.EnumItems(panel.GetRootItem(), [&](CPropertyPanel*, CPropertyItem* item) {
    seen.push_back(item->GetLabel());
    // Refusing "one" skips its child "one.a" but not its sibling "two", so the walk still reaches
    // "two.a". The refusal shows up only in the final result, which is false.
    return item != one;
  });
  EXPECT_FALSE(all);
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "two.a"}));
  // A null start or an empty callback also gives false, so the result alone does not tell a
  // refused row from a walk that could not begin.
  EXPECT_FALSE(panel.EnumItems(nullptr, [](CPropertyPanel*, CPropertyItem*) { return true; }));
  EXPECT_FALSE(panel.EnumItems(one, nullptr));
}

TEST(PropertyTree, OneChangeNoticePerActivation) {
  std::vector<std::string> log;  // outlives the panel, whose rows log their end
  CPropertyPanel panel;
  CPropertyItem* cat = AddRow(panel, "cat");
  auto* row = panel.Insert(std::make_unique<HookRow>(&log), cat);
  Recorder rec(panel);
  rec.notices.clear();

  row->Activate();
  EXPECT_TRUE(row->IsActive());
  // The commit ends the active state, and that is what makes the second call do nothing: one
  // notice and one OnCommit for the two calls.
  row->CommitChanges();  // e.g. Enter
  row->CommitChanges();  // then the focus moving away
  EXPECT_EQ(rec.Count(PPN_ITEMCHANGED), 1);
  EXPECT_FALSE(row->IsActive());
  // This row has no label, so its entry is "commit " with the trailing blank.
  EXPECT_EQ(std::count(log.begin(), log.end(), "commit "), 1);

  // A new activation arms the row again, and the next commit sends a second notice.
  row->Activate();
  row->CommitChanges();
  EXPECT_EQ(rec.Count(PPN_ITEMCHANGED), 2);

  // A row outside any panel commits nothing.
  HookRow loose(&log);
  loose.Activate();
  loose.CommitChanges();
  // Still active, because without a panel the commit returns before it ends the active state.
  EXPECT_TRUE(loose.IsActive());
}

TEST(PropertyTree, NotificationsNeedTheFlagAWindowAndAReceiver) {
  struct Case {
    int enable;
    bool window;
    bool receiver;
    size_t expected;
  };
  // Only an enable value of exactly 1 switches notices on; 2 counts as off, like 0. The last two
  // cases keep the flag but take away the window or the receiver.
  const Case cases[] = {
      {1, true, true, 1}, {2, true, true, 0}, {0, true, true, 0}, {1, false, true, 0}, {1, true, false, 0}};
  for (const Case& c : cases) {
    paneltest::FakeHost host;  // outlives the panel, which asks it about its window until the end
    CPropertyPanel panel;
    host.exists = c.window;
    panel.AttachHost(&host, Recorder::kPanelId);
    std::vector<int> codes;
    app::PropertyNotifySink sink;
    // Without a receiver the sink stays empty and is handed over like that.
    if (c.receiver)
      sink = [&codes](const NMPROPERTYPANEL& n) {
        EXPECT_EQ(n.idFrom, Recorder::kPanelId);
        codes.push_back(n.code);
        return 0L;
      };
    panel.SetNotify(c.enable, sink);
    // Inserting one row sends one notice when the gate is open, which gives the expected count of
    // 1.
    AddRow(panel, "x");
    EXPECT_EQ(codes.size(), c.expected) << c.enable << c.window << c.receiver;
    // The flag follows the enable value alone. It is set in the cases without a window or a
    // receiver too, although nothing gets through.
    EXPECT_EQ((panel.GetFlags() & PPF_NOTIFY) != 0, c.enable == 1);
  }
}

TEST(PropertyTree, OnlyTheListedCodesPassTheGate) {
  CPropertyPanel panel;
  Recorder rec(panel);
  const int refused[] = {-1100, -1104, -1111, 0, 5};
  for (int code : refused) EXPECT_EQ(panel.SendNotify(code, nullptr), 0) << code;
  // The result 0 proves little by itself, since a receiver may answer 0 as well. The empty list
  // shows that it was not asked.
  EXPECT_TRUE(rec.notices.empty());
}

struct MoveCase {
  const char* name;
  const char* start;  // label of the focused row, "" for none
  // A pointer to the member function lets one table drive all four moves.
  CPropertyItem* (CPropertyPanel::*move)();
  const char* expected;
  bool notified;
};

TEST(PropertyTree, FocusMovesWalkTheVisibleRows) {
  // B is expanded and A is not, so the visible rows are A, B and B.1. With no focus, next starts
  // at the first of them and prev at the last.
  const MoveCase cases[] = {
      {"next from nothing", "", &CPropertyPanel::FocusNext, "A", true},
      {"prev from nothing", "", &CPropertyPanel::FocusPrev, "B.1", true},
      {"next skips a collapsed branch", "A", &CPropertyPanel::FocusNext, "B", true},
      {"next into an expanded branch", "B", &CPropertyPanel::FocusNext, "B.1", true},
      {"next at the end stays", "B.1", &CPropertyPanel::FocusNext, "B.1", false},
      {"prev at the start stays", "A", &CPropertyPanel::FocusPrev, "A", false},
      {"last", "A", &CPropertyPanel::FocusLast, "B.1", true},
      {"first", "B.1", &CPropertyPanel::FocusFirst, "A", true},
  };
  for (const MoveCase& c : cases) {
    CPropertyPanel panel;
    CPropertyItem* a = AddRow(panel, "A");
    AddRow(panel, "A.1", a);
    CPropertyItem* b = AddRow(panel, "B");
    AddRow(panel, "B.1", b);
    Recorder rec(panel);
    b->Expand(true);
    panel.RefreshList();
    // Stays null for the label "", which no row has, and focusing null means starting with no
    // focus.
    CPropertyItem* start = nullptr;
    panel.EnumItems(panel.GetRootItem(), [&](CPropertyPanel*, CPropertyItem* item) {
      if (item->GetLabel() == c.start) start = item;
      // The hidden row A.1 is selected too, so clearing only the visible rows would not be enough.
      item->Select(true);  // every stale selection must go
      return true;
    });
    panel.SetFocusedItem(start);
    rec.notices.clear();
    CPropertyItem* moved = (panel.*c.move)();
    // At either end the move returns the row it stayed on and not null.
    ASSERT_NE(moved, nullptr) << c.name;
    EXPECT_EQ(moved->GetLabel(), c.expected) << c.name;
    EXPECT_EQ(panel.GetFocusedItem(), moved) << c.name;
    int selected = 0;
    panel.EnumItems(panel.GetRootItem(), [&](CPropertyPanel*, CPropertyItem* item) {
      selected += item->IsSelected() ? 1 : 0;
      return true;
    });
    // This holds for the two cases that stay in place as well: the stale selections go even when
    // the focus does not move.
    EXPECT_EQ(selected, 1) << c.name;
    EXPECT_TRUE(moved->IsSelected()) << c.name;
    const std::vector<Notice> expected =
        c.notified ? std::vector<Notice>{{PPN_SELCHANGED, moved}} : std::vector<Notice>{};
    EXPECT_EQ(rec.notices, expected) << c.name;
  }
}

TEST(PropertyTree, ExpandAllMarksLeavesWithoutChangingHeights) {
  std::vector<std::string> log;  // outlives the panel, whose rows log their end
  CPropertyPanel panel;
  CPropertyItem* cat = AddRow(panel, "cat");
  CPropertyItem* leaf = panel.Insert(std::make_unique<HookRow>(&log), cat);
  // Set before ExpandAll, so that the entries counted below read "shown leaf".
  leaf->SetLabel("leaf");
  Recorder rec(panel);
  // A collapsed category counts only its own row. Expanded it counts the leaf too, which doubles
  // the height below.
  EXPECT_EQ(cat->GetTotalHeight(), kPanelRowHeight);
  panel.ExpandAll();
  EXPECT_TRUE(cat->IsExpanded());
  EXPECT_TRUE(leaf->IsExpanded());
  EXPECT_EQ(leaf->GetTotalHeight(), kPanelRowHeight);
  EXPECT_EQ(cat->GetTotalHeight(), 2 * kPanelRowHeight);
  // Expanding the category told the leaf too.
  EXPECT_EQ(std::count(log.begin(), log.end(), "shown leaf"), 2);

  CPropertyItem loose;
  loose.Expand(true);  // no panel: nothing
  EXPECT_FALSE(loose.IsExpanded());
}

TEST(PropertyTree, FocusingAHiddenRowExpandsItsAncestors) {
  CPropertyPanel panel;
  CPropertyItem* cat = AddRow(panel, "cat");
  CPropertyItem* group = AddRow(panel, "group", cat);
  CPropertyItem* row = AddRow(panel, "row", group);
  Recorder rec(panel);
  // Both ancestors are collapsed at this point, and each has to open for the row to be drawn.
  panel.SetFocusedItem(row);
  EXPECT_TRUE(cat->IsExpanded());
  EXPECT_TRUE(group->IsExpanded());
  EXPECT_EQ(panel.PaintedRows(), (std::vector<CPropertyItem*>{cat, group, row}));
  // SetFocusedItem sends no selection notice by itself, whereas FocusNext and the other moves do.
  EXPECT_EQ(rec.Count(PPN_SELCHANGED), 0);
}

}  // namespace
