// The resource combos: row records made on first use and dropped with their rows, column counts
// and widths, where the columns go, and the layer combo's strip click, in plain logic and offscreen
// on a combo filled from a layer table with a deleted slot.
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include "../AppTestSupport.h"
#include "app/controls/ComboBoxSuper.h"
#include "drawing/container/Layer.h"

namespace {

// Three rows get values 10, 11 and 12, then row 1 goes and a new row comes in at the top. The
// second argument of both row calls is a count, so the row holding 12 moves from 2 to 1 and back
// to 2.
TEST(ComboSuperLogic, RecordsFollowTheirRows) {
  app::ComboSuperLogic rows;
  rows.RowsInserted(0, 3);
  // Row 3 lies past the end and still reads as 0, so a value of 0 does not prove that the row
  // exists.
  EXPECT_EQ(rows.GetItemValue(3), 0);
  EXPECT_EQ(rows.GetItemRecord(-1), nullptr);
  EXPECT_EQ(rows.PeekRecord(1), nullptr);  // no record until one is asked for
  rows.SetItemValue(0, 10);
  rows.SetItemValue(1, 11);
  rows.SetItemValue(2, 12);
  rows.SetItemIcon(2, 4);
  const app::ComboRowRecord* made = rows.PeekRecord(2);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->textColour, 0u);
  EXPECT_FALSE(made->bold);
  rows.RowsRemoved(1, 1);
  EXPECT_EQ(rows.GetItemValue(1), 12);
  EXPECT_EQ(rows.GetItemRecord(1)->icon, 4);
  rows.RowsInserted(0, 1);
  // The inserted row starts without a record; it does not inherit the one that stood at index 0
  // before.
  EXPECT_EQ(rows.PeekRecord(0), nullptr);
  EXPECT_EQ(rows.FindValue(12), 2);
  EXPECT_EQ(rows.FindValue(99), -1);
}

// Colour 0 doubles as "not set": on a selected row it gives way to the highlight text, while any
// real colour such as red stays in both states.
TEST(ComboSuperLogic, RowTextColours) {
  app::ComboRowRecord black;
  app::ComboRowRecord red;
  red.textColour = 0x0000FF;
  EXPECT_EQ(app::RowTextColour(nullptr, false), std::nullopt);
  EXPECT_EQ(app::RowTextColour(&black, false), 0u);
  EXPECT_EQ(app::RowTextColour(&black, true), std::nullopt);  // keeps the highlight text
  EXPECT_EQ(app::RowTextColour(&red, false), 0x0000FFu);
  EXPECT_EQ(app::RowTextColour(&red, true), 0x0000FFu);
}

TEST(ComboSuperLogic, ColumnCountKeepsWidths) {
  app::ComboSuperLogic rows;
  EXPECT_EQ(rows.ColumnWidths().size(), 100u);
  rows.SetColumnCount(3);
  EXPECT_EQ(rows.ColumnWidths(), (std::vector<int>{50, 50, 50}));
  rows.SetColumnWidth(1, 30);
  rows.SetColumnWidth(3, 99);  // outside: ignored
  // Growing keeps the 30 already set, and the new fourth column starts at 50, which also shows
  // that the 99 above was not stored for later.
  rows.SetColumnCount(4);
  EXPECT_EQ(rows.ColumnWidths(), (std::vector<int>{50, 30, 50, 50}));
  // The corners are inclusive, so the area runs from x 10 to 209. Separators fall at 10+50=60,
  // 60+30=90 and 90+50=140, with none after the last column. Each text starts one pixel right of
  // its separator, and the last one takes the rest up to 209 instead of ending at 190.
  const app::ComboSuperLogic::ColumnPlan plan = rows.PlanColumns(QRect(QPoint(10, 0), QPoint(209, 19)));
  EXPECT_EQ(plan.separatorXs, (std::vector<int>{60, 90, 140}));
  ASSERT_EQ(plan.textRects.size(), 4u);
  EXPECT_EQ(plan.textRects[0], QRect(QPoint(11, 0), QPoint(60, 19)));
  EXPECT_EQ(plan.textRects[3], QRect(QPoint(141, 0), QPoint(209, 19)));
  rows.SetColumnCount(1);
  EXPECT_TRUE(rows.PlanColumns(QRect(0, 0, 100, 20)).separatorXs.empty());
}

struct ClickCase {
  int x;
  app::LayerClick result;
};

// The strip has eight cells of 20 pixels, so x 45 falls in the third (40 to 59), and x 160 is the
// first position beyond the strip.
TEST(ComboSuperLogic, StripCellsToggleTheSelectedLayer) {
  const std::vector<ClickCase> cases = {
      {5, app::LayerClick::Toggled},      {25, app::LayerClick::Toggled},      {45, app::LayerClick::Toggled},
      {65, app::LayerClick::Toggled},     {85, app::LayerClick::Toggled},      {105, app::LayerClick::Toggled},
      {125, app::LayerClick::PickColour}, {145, app::LayerClick::MakeCurrent}, {160, app::LayerClick::OpenList},
      {165, app::LayerClick::OpenList},
  };
  for (const ClickCase& c : cases) {
    // A fresh table for each position keeps one toggle from influencing the next case.
    CLayerTable layers;
    const int index = layers.Add(CLayer("Ribs"), false);
    EXPECT_EQ(app::ClickLayerCombo(layers, true, index, c.x), c.result) << c.x;
  }
  CLayerTable layers;
  const int index = layers.Add(CLayer("Ribs"), false);
  CLayer& layer = *layers.GetAt(index);
  app::ClickLayerCombo(layers, true, index, 45);
  EXPECT_EQ(layer.Lock, 1);
  app::ClickLayerCombo(layers, true, index, 5);  // Off
  EXPECT_EQ(layer.On, 0);
  app::ClickLayerCombo(layers, true, index, 65);  // Select off
  EXPECT_EQ(layer.Select, 0);
  // On was switched off by the click at x 5, so its return to 1 can only come from this click.
  app::ClickLayerCombo(layers, true, index, 65);  // Select on turns On on too
  EXPECT_EQ(layer.Select, 1);
  EXPECT_EQ(layer.On, 1);
  app::ClickLayerCombo(layers, true, index, 145);
  EXPECT_EQ(layers.GetCurrentIndex(), index);
  // No view yet, no selection or a row naming no layer: the list opens and nothing changes.
  EXPECT_EQ(app::ClickLayerCombo(layers, false, index, 45), app::LayerClick::OpenList);
  EXPECT_EQ(app::ClickLayerCombo(layers, true, std::nullopt, 45), app::LayerClick::OpenList);
  EXPECT_EQ(app::ClickLayerCombo(layers, true, -1, 45), app::LayerClick::OpenList);
  // The three clicks above all aim at the Lock cell; had one of them reached the layer, Lock would
  // have dropped to 0.
  EXPECT_EQ(layer.Lock, 1);
}

// The application member is built with the fixture, before a test body creates its first widget.
class LayerComboWidget : public ::testing::Test {
 protected:
  apptest::ApplicationFirst app_;
};

// Sends a left press at widget position x; delivery is synchronous, so the caller can check the
// outcome on the next line.
void Press(QWidget& w, int x) {
  const QPointF at(x, 10);
  QMouseEvent e(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

TEST_F(LayerComboWidget, FillSkipsDeletedSlotsAndClicksToggle) {
  CLayerTable layers;
  const int gone = layers.Add(CLayer("Old"), false);
  const int ribs = layers.Add(CLayer("Ribs"), false);
  // Deleting leaves the slot in place, so the index in ribs stays valid while the combo's row
  // numbers close the gap.
  ASSERT_TRUE(layers.Delete(gone));
  layers.SetCurrent(ribs);
  CComboBoxLayer combo;
  combo.resize(250, 24);
  combo.Fill(layers, std::vector<std::uint32_t>(256, 0x0000FF));
  ASSERT_EQ(combo.count(), 3);  // "0", "Ribs", the manager row
  EXPECT_EQ(combo.itemText(1), "  Ribs");
  EXPECT_EQ(combo.Rows().GetItemValue(1), ribs);
  EXPECT_EQ(combo.Rows().GetItemValue(2), -1);
  EXPECT_EQ(combo.Icons().size(), 2u);
  EXPECT_EQ(combo.Icons()[1].size(), QSize(160, 20));
  EXPECT_EQ(combo.currentIndex(), 1);

  std::vector<app::LayerClick> clicks;
  QObject::connect(&combo, &CComboBoxLayer::LayerClicked, [&](app::LayerClick what, int) { clicks.push_back(what); });
  // An image taken before the click is needed for comparison, since the click replaces the strip.
  const QImage before = combo.Icons()[1].toImage();
  Press(combo, 45);
  EXPECT_EQ(layers.GetAt(ribs)->Lock, 1);
  EXPECT_EQ(clicks, std::vector<app::LayerClick>{app::LayerClick::Toggled});
  EXPECT_NE(combo.Icons()[1].toImage(), before);  // the strip was drawn again
  // This press lands right of the strip and opens the list: no signal is emitted, and the popup
  // has to be closed again.
  Press(combo, 165);
  EXPECT_EQ(clicks.size(), 1u);
  combo.hidePopup();
  // No row holds -99, so the selection is cleared; -1 would not do here because the manager row
  // carries it.
  combo.ShowLayer(-99);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_FALSE(combo.grab().isNull());
}

}  // namespace
