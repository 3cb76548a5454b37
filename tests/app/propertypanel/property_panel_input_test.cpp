// The property panel's list pane without windows: hit testing, the divider drag and its bounds,
// clicks on categories and read-only rows, collapsing away the focus, the arrow keys with and
// without a veto, the wheel step, Tab and Enter, and the row that fills the free height.
#include <gtest/gtest.h>

#include "PropertyPanelTestSupport.h"

using paneltest::AddRow;
using paneltest::Notice;
using paneltest::Recorder;

namespace {

// Counts the OnActivate calls, so a test can tell a row that was really activated from one that
// only took the focus.
class ActivationRow : public CPropertyItem {
 public:
  void OnActivate() override { ++activations; }
  int activations = 0;
};

constexpr int kWidth = 300;
constexpr int kHeight = 200;
// Rows are 21 px high here (row 15 starts at 315 px), so the four visible rows end at 84 px and
// leave most of the 200 px pane empty.
constexpr int kRow = kPanelRowHeight;

// cat (expanded) with rows "one" (editable), "two" (read only); "other" collapsed with "three".
struct Fixture {
  // The rows are inserted through the panel, which keeps them, and the fixture holds plain
  // pointers. The three ActivationRow rows get no label here, so a test that compares labels has
  // to set them first.
  Fixture() : rec(panel, kWidth, kHeight) {
    cat = AddRow(panel, "cat");
    one = panel.Insert(std::make_unique<ActivationRow>(), cat);
    two = panel.Insert(std::make_unique<ActivationRow>(), cat);
    two->SetReadOnly(true);
    other = AddRow(panel, "other");
    three = panel.Insert(std::make_unique<ActivationRow>(), other);
    cat->Expand(true);
    panel.RefreshList();
    // Building the tree sends notices of its own. Clearing them last lets each test compare the
    // whole list with just what its own input caused.
    rec.notices.clear();
  }
  // A point in the middle of the row drawn at that index.
  static app::PanelPoint Row(int index, int x) { return app::PanelPoint{x, index * kRow + kRow / 2}; }

  // Declared before rec because members are built in this order and rec's constructor takes the
  // panel. Destruction runs in reverse, so the panel outlives the recorder.
  CPropertyPanel panel;
  Recorder rec;
  CPropertyItem* cat;
  ActivationRow* one;
  ActivationRow* two;
  CPropertyItem* other;
  ActivationRow* three;
};

TEST(PropertyPanelInput, HitTestZones) {
  Fixture f;
  const int d = f.panel.GetColumn();
  struct Case {
    app::PanelPoint p;
    int expected;
  };
  // The divider zone includes its outer pixel: d + kDividerHitZone still grabs the divider, one
  // pixel further is the value, and one pixel beyond the zone on the left is the label. The same x
  // of 6 is the expand button on a category but plain label on a leaf. Index 4 is the first one
  // past the visible rows cat, one, two and other.
  const Case cases[] = {
      {Fixture::Row(1, d), PPHT_DIVIDER},
      {Fixture::Row(1, d + kDividerHitZone), PPHT_DIVIDER},
      {Fixture::Row(1, d + kDividerHitZone + 1), PPHT_VALUE},
      {Fixture::Row(1, d - kDividerHitZone - 1), PPHT_LABEL},
      {Fixture::Row(0, d), PPHT_LABEL},  // a category has no divider
      {Fixture::Row(0, d + kValueGap + 1), PPHT_VALUE},
      {Fixture::Row(0, 6), PPHT_EXPAND},
      {Fixture::Row(1, 6), PPHT_LABEL},
      {Fixture::Row(4, 60), PPHT_NOWHERE},
  };
  for (const Case& c : cases) EXPECT_EQ(f.panel.HitTest(c.p), c.expected) << c.p.x << "," << c.p.y;
}

TEST(PropertyPanelInput, DraggedDividerLandsWithinItsBounds) {
  struct Case {
    int release;
    int expected;
  };
  // A release at 30 is too far left and lands on kDividerDropMin, 120 lies within the bounds and
  // is kept, and 290 is pulled back to the right margin.
  const Case cases[] = {{30, kDividerDropMin}, {120, 120}, {kWidth - 10, kWidth - kDividerRightMargin}};
  for (const Case& c : cases) {
    Fixture f;
    f.panel.OnLButtonDown(Fixture::Row(1, f.panel.GetColumn()));
    ASSERT_TRUE(f.panel.IsDragging());
    EXPECT_TRUE(f.rec.host.captured);
    // The whole list is compared: grabbing the divider sends this one notice, without a row, and
    // no selection change, although the press was made on row 1.
    EXPECT_EQ(f.rec.notices, (std::vector<Notice>{{PPN_DIVIDERDRAG, nullptr}}));
    f.panel.OnMouseMove(c.release);
    // The bounds do not apply while the mouse moves. DragX follows it to 30 or 290 unchanged, and
    // only the release turns that into a bounded column.
    EXPECT_EQ(f.panel.DragX(), c.release);
    f.panel.OnLButtonUp(c.release);
    EXPECT_FALSE(f.panel.IsDragging());
    EXPECT_EQ(f.panel.GetColumn(), c.expected) << c.release;
  }
  Fixture f;
  // SetColumn has wider bounds than a drag: it stops at kPanelGutter from either edge, not at the
  // drop limits used above.
  f.panel.SetColumn(3);
  EXPECT_EQ(f.panel.GetColumn(), kPanelGutter);
  f.panel.SetColumn(kWidth);
  EXPECT_EQ(f.panel.GetColumn(), kWidth - kPanelGutter);
}

TEST(PropertyPanelInput, VetoedDragDoesNotStart) {
  Fixture f;
  // The veto must also keep the mouse from being captured, since no drag would be there to release
  // it.
  f.rec.vetoes[PPN_DIVIDERDRAG] = 1;
  f.panel.OnLButtonDown(Fixture::Row(1, f.panel.GetColumn()));
  EXPECT_FALSE(f.panel.IsDragging());
  EXPECT_FALSE(f.rec.host.captured);
}

TEST(PropertyPanelInput, ClicksFocusButActivateOnlyEditableValueAreas) {
  struct Case {
    const char* name;
    int row;
    bool valueArea;
    bool vetoValueClick;
    int oneActivations;
    int twoActivations;
  };
  // Activation needs three things together: the value area, an editable row and no veto on
  // PPN_VALUECLICK. Each case after the first leaves out one of them or clicks the category, and
  // expects the focus to move all the same.
  const Case cases[] = {
      {"value of an editable row", 1, true, false, 1, 0}, {"label of an editable row", 1, false, false, 0, 0},
      {"value click vetoed", 1, true, true, 0, 0},        {"value of a read-only row", 2, true, false, 0, 0},
      {"value of a category", 0, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    if (c.vetoValueClick) f.rec.vetoes[PPN_VALUECLICK] = 1;
    // With no scrolling in this fixture, x = 40 lies on the label, past the expand button, and 40
    // px right of the column lies clear of the divider zone.
    const int x = c.valueArea ? f.panel.GetColumn() + 40 : 40;
    f.panel.OnLButtonDown(Fixture::Row(c.row, x));
    // Indexed by the drawn row, so c.row serves both as the click position and as the row expected
    // to take the focus.
    CPropertyItem* rows[] = {f.cat, f.one, f.two};
    EXPECT_EQ(f.panel.GetFocusedItem(), rows[c.row]) << c.name;
    EXPECT_TRUE(rows[c.row]->IsSelected()) << c.name;
    // Only the first notice is compared, because a click in a value area can send PPN_VALUECLICK
    // after the selection change.
    EXPECT_EQ(f.rec.notices.front(), (Notice{PPN_SELCHANGED, rows[c.row]})) << c.name;
    EXPECT_EQ(f.one->activations, c.oneActivations) << c.name;
    EXPECT_EQ(f.two->activations, c.twoActivations) << c.name;
    EXPECT_EQ(f.rec.host.listFocusCount, 1) << c.name;  // the list took the keyboard first
  }
}

TEST(PropertyPanelInput, ClickBelowTheRowsClearsTheFocus) {
  Fixture f;
  f.panel.SetFocusedItem(f.one);
  // Selected by hand so that the click has both a focus and a selection to clear.
  f.one->Select(true);
  f.rec.notices.clear();
  // Index 6 gives y = 136, well below the last row, which ends at 84.
  f.panel.OnLButtonDown(Fixture::Row(6, 40));
  EXPECT_EQ(f.panel.GetFocusedItem(), nullptr);
  EXPECT_FALSE(f.one->IsSelected());
  EXPECT_EQ(f.rec.notices, (std::vector<Notice>{{PPN_SELCHANGED, nullptr}}));
}

TEST(PropertyPanelInput, CollapsingTheFocusedRowsCategoryDropsTheFocus) {
  Fixture f;
  // A click on the label focuses and selects the row without activating it, so no editor is
  // involved in the collapse that follows.
  f.panel.OnLButtonDown(Fixture::Row(1, 40));
  f.rec.notices.clear();
  f.panel.OnLButtonDown(Fixture::Row(0, 6));  // the category's expand button
  EXPECT_FALSE(f.cat->IsExpanded());
  EXPECT_EQ(f.panel.GetFocusedItem(), nullptr);
  EXPECT_FALSE(f.one->IsSelected());
  // PPN_ITEMEXPANDING is sent for a collapse too, and before the focus goes. The lost focus is
  // reported with a null row, unlike a deletion, which drops it silently.
  EXPECT_EQ(f.rec.notices, (std::vector<Notice>{{PPN_ITEMEXPANDING, f.cat}, {PPN_SELCHANGED, nullptr}}));
}

TEST(PropertyPanelInput, ArrowKeysToggleOrMove) {
  struct Case {
    const char* name;
    const char* start;
    app::PanelKey key;
    bool veto;
    const char* focused;
    bool catExpanded;
    bool otherExpanded;
  };
  // Left and Right try to toggle the row first and move the focus when that does nothing, be it
  // through the row's state, a leaf or a veto. In the last case the vetoed Left would move up, but
  // cat is the first row, so the focus stays where it is.
  const Case cases[] = {
      {"left collapses an expanded row", "cat", app::PanelKey::Left, false, "cat", false, false},
      {"left on a collapsed row moves up", "other", app::PanelKey::Left, false, "two", true, false},
      {"left on a leaf moves up", "two", app::PanelKey::Left, false, "one", true, false},
      {"right expands a collapsed row", "other", app::PanelKey::Right, false, "other", true, true},
      {"right on an expanded row moves down", "cat", app::PanelKey::Right, false, "one", true, false},
      {"vetoed left moves up", "other", app::PanelKey::Left, true, "two", true, false},
      {"vetoed right moves down", "cat", app::PanelKey::Right, true, "one", true, false},
      {"vetoed left leaves the row", "cat", app::PanelKey::Left, true, "cat", true, false},
  };
  for (const Case& c : cases) {
    Fixture f;
    // The expected focus is compared by label, and these two rows have none from the fixture.
    f.one->SetLabel("one");
    f.two->SetLabel("two");
    if (c.veto) f.rec.vetoes[PPN_ITEMEXPANDING] = 1;
    CPropertyItem* start = std::string(c.start) == "cat" ? f.cat : std::string(c.start) == "other" ? f.other : f.two;
    f.panel.SetFocusedItem(start);
    f.rec.notices.clear();
    EXPECT_TRUE(f.panel.OnKeyDown(c.key, false)) << c.name;
    ASSERT_NE(f.panel.GetFocusedItem(), nullptr) << c.name;
    EXPECT_EQ(f.panel.GetFocusedItem()->GetLabel(), c.focused) << c.name;
    EXPECT_EQ(f.cat->IsExpanded(), c.catExpanded) << c.name;
    EXPECT_EQ(f.other->IsExpanded(), c.otherExpanded) << c.name;
    ASSERT_FALSE(f.rec.notices.empty()) << c.name;
    // The question goes out first in each case, even for the leaf "two" and for rows already in
    // the wanted state. A receiver must therefore not take this notice as proof that something
    // will expand or collapse.
    EXPECT_EQ(f.rec.notices.front(), (Notice{PPN_ITEMEXPANDING, start})) << c.name;
  }
}

TEST(PropertyPanelInput, TabMovesToTheNextRowAndActivatesIt) {
  Fixture f;
  f.panel.SetFocusedItem(f.cat);
  f.panel.OnKeyDown(app::PanelKey::Tab, false);  // on a category: no move, nothing to activate
  EXPECT_EQ(f.panel.GetFocusedItem(), f.cat);
  f.panel.SetFocusedItem(f.one);
  f.panel.OnKeyDown(app::PanelKey::Enter, false);
  EXPECT_EQ(f.one->activations, 1);
  f.panel.OnKeyDown(app::PanelKey::Tab, false);  // onto the read-only row: focused, not activated
  EXPECT_EQ(f.panel.GetFocusedItem(), f.two);
  EXPECT_EQ(f.two->activations, 0);
  // The second argument reverses Tab, so the focus goes back from two to one and that row is
  // activated on arrival.
  f.panel.OnKeyDown(app::PanelKey::Tab, true);
  EXPECT_EQ(f.panel.GetFocusedItem(), f.one);
  // One activation came from Enter and one from the reversed Tab.
  EXPECT_EQ(f.one->activations, 2);
}

TEST(PropertyPanelInput, WheelScrollsOneLineWhateverTheNotchOrNothingWhenAllFits) {
  Fixture f;
  f.panel.OnMouseWheel(-1200);
  EXPECT_EQ(f.panel.Origin(), 0);  // four rows fit
  // Twenty more rows under the expanded category make 24 rows, or 504 px in a 200 px pane, so
  // there is now something to scroll.
  for (int i = 0; i < 20; ++i) AddRow(f.panel, "filler", f.cat);
  f.panel.OnMouseWheel(-1);
  EXPECT_EQ(f.panel.Origin(), kScrollLine);
  // Only the sign of the delta counts: -1200 moves one line, just as -1 did, and 5000 moves one
  // line back.
  f.panel.OnMouseWheel(-1200);
  EXPECT_EQ(f.panel.Origin(), 2 * kScrollLine);
  f.panel.OnMouseWheel(5000);
  EXPECT_EQ(f.panel.Origin(), kScrollLine);
  // More steps than the list needs, to show that the origin stops where the last page is in view.
  for (int i = 0; i < 40; ++i) f.panel.OnMouseWheel(-1);
  EXPECT_EQ(f.panel.Origin(), f.panel.ScrollMax() - f.panel.ScrollPage());
}

TEST(PropertyPanelInput, FillRowTakesTheFreeHeightWithoutAScrollRange) {
  Fixture f;
  auto* list = f.panel.Insert(std::make_unique<ActivationRow>(), f.cat);
  // The height set here does not last: the five other rows take 105 of the 200 px, so the fill row
  // ends up at 95, smaller than its own 100.
  list->SetHeight(100);
  list->SetFillHeight(true);
  // This opens "other" as well, which is why "three" counts among the rows that share the height.
  f.panel.ExpandAll();
  EXPECT_LE(f.panel.ScrollMax(), f.panel.ListHeight());
  const int others = 5 * kRow;  // cat, one, two, other, three
  EXPECT_EQ(list->GetHeight(), kHeight - others);
  EXPECT_EQ(f.panel.Origin(), 0);
}

TEST(PropertyPanelInput, DisabledPanelIgnoresMouseAndKeys) {
  Fixture f;
  f.rec.host.enabled = false;
  // The same click activates the row in an enabled panel, so the zero activations below come from
  // the disabled host alone.
  f.panel.OnLButtonDown(Fixture::Row(1, f.panel.GetColumn() + 40));
  // False tells the caller that the key was not used.
  EXPECT_FALSE(f.panel.OnKeyDown(app::PanelKey::Down, false));
  EXPECT_EQ(f.panel.GetFocusedItem(), nullptr);
  EXPECT_EQ(f.one->activations, 0);
  EXPECT_TRUE(f.rec.notices.empty());
}

TEST(PropertyPanelInputFit, DoubleClickOnTheDividerFitsTheWidestVisibleLabel) {
  struct Case {
    int widestLabelRight;
    int expected;
  };
  // The column lands 5 px right of the widest label, 60 giving 65. A label as wide as the pane is
  // held at the right margin, as a drag would be.
  const Case cases[] = {{60, 65}, {kWidth, kWidth - kDividerRightMargin}};
  for (const Case& c : cases) {
    Fixture f;
    f.one->SetLabelRect(app::PanelRect{20, 0, c.widestLabelRight, 10});
    f.two->SetLabelRect(app::PanelRect{20, 0, 40, 10});
    // This label reaches furthest of the three, to 350, so counting hidden rows would push both
    // cases to the right margin.
    f.three->SetLabelRect(app::PanelRect{20, 0, kWidth + 50, 10});  // under a collapsed category
    f.panel.OnLButtonDblClk(Fixture::Row(1, f.panel.GetColumn()));
    EXPECT_EQ(f.panel.GetColumn(), c.expected) << c.widestLabelRight;
    EXPECT_FALSE(f.panel.IsDragging());
  }
}

TEST(PropertyPanelInputFit, DoubleClickOnALabelFocusesThenToggles) {
  Fixture f;
  // The focus moves before the toggle, so the receiver hears of the selection change first and of
  // the expansion second.
  f.panel.OnLButtonDblClk(Fixture::Row(3, 40));  // "other", collapsed
  EXPECT_EQ(f.panel.GetFocusedItem(), f.other);
  EXPECT_TRUE(f.other->IsExpanded());
  EXPECT_EQ(f.rec.notices, (std::vector<Notice>{{PPN_SELCHANGED, f.other}, {PPN_ITEMEXPANDING, f.other}}));
  f.rec.notices.clear();
  f.panel.OnLButtonDblClk(Fixture::Row(1, f.panel.GetColumn() + 40));  // value of a leaf: nothing
  EXPECT_EQ(f.panel.GetFocusedItem(), f.other);
  EXPECT_TRUE(f.rec.notices.empty());
}

TEST(PropertyPanelInputFit, FocusingARowBelowThePaneScrollsOneRowPastIt) {
  Fixture f;
  std::vector<CPropertyItem*> rows;
  for (int i = 0; i < 20; ++i) rows.push_back(AddRow(f.panel, "filler", f.cat));
  CPropertyItem* far = rows[12];  // row 15 of the pane, top at 315 px
  f.panel.SetFocusedItem(far);
  // With the row at 315 px this is 315 + 42 - 200 = 157. The pane then ends at 357, one full row
  // below the focused row's bottom edge at 336.
  EXPECT_EQ(f.panel.Origin(), far->GetLocation().y + 2 * kRow - kHeight);
  f.panel.SetFocusedItem(f.cat);
  EXPECT_EQ(f.panel.Origin(), 0);
}

TEST(PropertyPanelInputFit, DescriptionPaneTexts) {
  Fixture f;
  EXPECT_EQ(f.panel.InfoTexts(), (std::pair<std::string, std::string>{}));
  // Added to the flags already set, so that the notification flag and the others stay as they are.
  // Without the prompt flag and with no focus, both texts were empty.
  f.panel.SetFlags(f.panel.GetFlags() | PPF_INFOPROMPT);
  EXPECT_EQ(f.panel.InfoTexts().first, "No Item Selected");
  EXPECT_EQ(f.panel.InfoTexts().second, "Select an item to see its description.");
  f.one->SetLabel("Chord");
  f.one->SetInfo("Root chord, mm");
  f.panel.SetFocusedItem(f.one);
  EXPECT_EQ(f.panel.InfoTexts(), (std::pair<std::string, std::string>{"Chord", "Root chord, mm"}));
}

}  // namespace
