// The property panel's editor rows in a real (offscreen) panel driven by the keyboard: Enter
// commits, Escape restores and commits, a move of the focus inside the panel commits and a move
// out of it does not; typed characters are filtered per option; buttons and lists follow their
// branch. Also the pure rules of the edit row and the label shortening.
#include <map>

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "../AppTestSupport.h"
#include "app/propertypanel/PropertyEditors.h"
#include "app/propertypanel/PropertyPanelEx.h"
#include "app/propertypanel/PropertyPanelWidget.h"

namespace {

// Plays a user at a live panel and counts, per row, the change reports that come back. A typical
// test puts the list on a row with FocusRow, opens its editor with Return, types, then ends the
// edit with Return, Escape or a click on another label. Keys go to whatever widget has the focus
// at that moment, so the same helper reaches the list first and the open editor afterwards. That
// makes the order of calls matter: a key sent before the focus has moved lands in the wrong
// widget. The last tests check window layout, number rules and label shortening without this
// fixture.
void Key(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  // The press may already have closed the editor and given the focus back to the list, so the
  // release looks the target up again, as a real keyboard would.
  if (QWidget* still = QApplication::focusWidget()) QApplication::sendEvent(still, &release);
}

void Type(const std::string& chars) {
  for (char c : chars) {
    // Qt's letter codes are those of the capitals: 'w' becomes Key_A + 22, which is Key_W. Digits
    // and signs such as '5' or '-' have a key code equal to their character.
    const int key = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : static_cast<int>(c);
    Key(key, QString(QChar(c)));
  }
}

// A shown panel with one category and seven rows, one for each kind of editor or option. The
// application base comes first because the widget member needs it, and `widget` must stay declared
// before `panel`, which refers to the panel inside it.
struct PanelFixture : apptest::ApplicationFirst {
  PanelFixture()
      : widget(std::make_unique<CPropertyPanelEx>(), kPropertiesPanelFlags, kPropertiesPanelId),
        panel(static_cast<CPropertyPanelEx&>(widget.Panel())) {
    widget.resize(360, 420);
    // Only the change code is counted. Returning 0 lets every notification pass without a veto.
    panel.SetNotify(1, [this](const NMPROPERTYPANEL& n) {
      if (n.code == PPN_ITEMCHANGED) ++changed[n.item];
      return 0L;
    });
    CPropertyItem* cat = panel.AddRootItem("Values");
    // The panel takes ownership and returns a base pointer. The cast is right because the row's
    // type is the one made in the same call; the same holds for the rows below.
    combo = static_cast<CPropertyItemCombo*>(
        panel.InsertItemNumKey(std::make_unique<CPropertyItemCombo>(), cat, 1, "Colour", "Pen colour"));
    layer = static_cast<CPropertyItemLayerCombo*>(
        panel.InsertItemNumKey(std::make_unique<CPropertyItemLayerCombo>(), cat, 2, "Layer", nullptr));
    text = static_cast<CPropertyItemEdit*>(
        panel.InsertItemNumKey(std::make_unique<CPropertyItemEdit>(), cat, 3, "Name", nullptr));
    real = static_cast<CPropertyItemEdit*>(
        panel.InsertItemNumKey(std::make_unique<CPropertyItemEdit>(), cat, 4, "Chord", nullptr));
    integer = static_cast<CPropertyItemEdit*>(
        panel.InsertItemNumKey(std::make_unique<CPropertyItemEdit>(), cat, 5, "Ribs", nullptr));
    button = static_cast<CPropertyItemButton*>(
        panel.InsertItemNumKey(std::make_unique<CPropertyItemButton>(), cat, 6, "Style", nullptr));
    list = static_cast<CPropertyItemList*>(
        panel.InsertItemNumKey(std::make_unique<CPropertyItemList>(), cat, 7, "Points", nullptr));
    EXPECT_TRUE(combo->CreateEditor());
    combo->Combo()->addItems({"Red", "Green", "Blue"});
    EXPECT_TRUE(layer->CreateEditor());
    // A new pixmap has undefined content, so it is filled before it becomes an icon.
    QPixmap swatch(16, 16);
    swatch.fill(Qt::red);
    layer->Combo()->addItem(QIcon(swatch), "0");
    layer->Combo()->addItem(QIcon(swatch), "Ribs");
    EXPECT_TRUE(text->CreateEditor());
    EXPECT_TRUE(real->CreateEditor(PPE_REAL));
    EXPECT_TRUE(integer->CreateEditor(PPE_INTEGER));
    EXPECT_TRUE(button->CreateEditor());
    button->Button()->setText("Modify object(s) style....");
    button->SetClickCommand([this](int command, long) { clicks.push_back(command); }, kStyleCommand, 0);
    EXPECT_TRUE(list->CreateEditor());
    list->List()->setColumnCount(1);
    list->List()->setRowCount(3);
    list->SetHeight(100);
    list->SetFillHeight(true);
    panel.ExpandAll();
    widget.show();
    // Window activation, focus and the event loop turn are all needed before the first key:
    // without an active window focusWidget() is null and Key fails.
    QApplication::setActiveWindow(&widget);
    widget.ListPane()->setFocus();
    QApplication::processEvents();
    changed.clear();  // the first selection change makes the button and list rows report once
  }
  // Moves the keyboard to a row as the user does: Home, then Down as often as needed.
  void FocusRow(CPropertyItem* row) {
    widget.ListPane()->setFocus();
    // Home gives the walk a known start wherever the previous step left the list.
    Key(Qt::Key_Home);
    while (panel.GetFocusedItem() != row && panel.GetFocusedItem() != panel.PaintedRows().back()) Key(Qt::Key_Down);
    // The walk also ends on the last painted row, so a row that cannot be reached fails here and
    // does not loop forever. This ASSERT leaves only the helper, not the calling test.
    ASSERT_EQ(panel.GetFocusedItem(), row);
  }
  void ClickLabel(CPropertyItem* row) {
    // Row locations count from the top of the whole list, so the scroll origin is taken off to get
    // viewport coordinates. A row at 120, 20 high, with an origin of 30 is clicked at 120 - 30 +
    // 10 = 100.
    const QPoint at(40, row->GetLocation().y - panel.Origin() + row->GetHeight() / 2);
    QWidget* viewport = widget.ListPane()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
  }

  static constexpr int kStyleCommand = 3000;
  app::PropertyPanelWidget widget;
  CPropertyPanelEx& panel;
  CPropertyItemCombo* combo;
  CPropertyItemLayerCombo* layer;
  CPropertyItemEdit* text;
  CPropertyItemEdit* real;
  CPropertyItemEdit* integer;
  CPropertyItemButton* button;
  CPropertyItemList* list;
  // Reading through operator[] creates a zero entry, so a row that never reported compares equal
  // to 0.
  std::map<CPropertyItem*, int> changed;
  std::vector<int> clicks;
};

class PropertyEditors : public ::testing::Test, public PanelFixture {};

TEST_F(PropertyEditors, KeyedPanelDropsTheGreyGutterAndKeysEveryRow) {
  EXPECT_EQ(panel.GetFlags() & PPF_GRAYGUTTER, 0u);
  EXPECT_NE(panel.GetFlags() & PPF_CATEGORYCOLOR, 0u);
  EXPECT_EQ(panel.GetItemNumKey(text), 3);
  // The window is tied to its row by the panel's own item id, which is a different number from the
  // key given at insertion.
  EXPECT_EQ(text->Window()->property("controlId").toInt(), text->GetId());
  EXPECT_FALSE(text->CreateEditor());  // only once
}

TEST_F(PropertyEditors, ComboEnterCommitsEscapeRestoresAndAChoiceInTheListCommits) {
  FocusRow(combo);
  Key(Qt::Key_Return);
  ASSERT_TRUE(combo->Window()->isVisible());
  ASSERT_TRUE(combo->Window()->hasFocus());
  // The first entry added becomes current in a combo box, so one Down steps from Red to Green.
  Key(Qt::Key_Down);
  EXPECT_EQ(changed[combo], 0);  // stepping a closed list does not end the edit
  Key(Qt::Key_Return);
  EXPECT_EQ(combo->Combo()->currentText(), "Green");
  EXPECT_EQ(changed[combo], 1);
  EXPECT_FALSE(combo->Window()->isVisible());
  EXPECT_TRUE(widget.ListPane()->hasFocus());

  // Reopened on Green, stepped to Blue, then cancelled: the text goes back to Green, yet the
  // report count still rises to 2.
  Key(Qt::Key_Return);
  Key(Qt::Key_Down);
  Key(Qt::Key_Escape);
  EXPECT_EQ(combo->Combo()->currentText(), "Green");
  EXPECT_EQ(changed[combo], 2);

  Key(Qt::Key_Return);
  // Emitting the signal by hand does not change the current entry, so only the report and the
  // closing of the editor are checked after it.
  emit combo->Combo()->activated(2);  // the user picked an entry of the open list
  EXPECT_EQ(changed[combo], 3);
  EXPECT_FALSE(combo->Window()->isVisible());
}

TEST_F(PropertyEditors, LayerComboCommitsWhenTheFocusMovesInsideThePanel) {
  FocusRow(layer);
  Key(Qt::Key_Return);
  Key(Qt::Key_Down);
  // Clicking another row moves the focus to the list, still inside the panel, and that ends the
  // layer edit with the stepped-to entry kept.
  ClickLabel(text);
  EXPECT_EQ(changed[layer], 1);
  EXPECT_EQ(layer->Combo()->currentText(), "Ribs");
  EXPECT_FALSE(layer->Window()->isVisible());
  EXPECT_EQ(panel.GetFocusedItem(), text);
}

TEST_F(PropertyEditors, EditEnterCommitsEscapeRestoresTheActivationText) {
  FocusRow(text);
  Key(Qt::Key_Return);
  ASSERT_TRUE(text->Window()->hasFocus());
  Type("wing");
  Key(Qt::Key_Return);
  EXPECT_EQ(text->GetText(), "wing");
  EXPECT_EQ(changed[text], 1);
  EXPECT_FALSE(text->Window()->isVisible());

  // The second edit starts from the committed "wing", so that is what Escape must bring back, not
  // the empty text the row began with.
  Key(Qt::Key_Return);
  Type("tail");
  Key(Qt::Key_Escape);
  EXPECT_EQ(text->GetText(), "wing");
  EXPECT_EQ(changed[text], 2);  // a cancelled edit still reports
  EXPECT_TRUE(widget.ListPane()->hasFocus());
}

TEST_F(PropertyEditors, TypedCharactersAreFilteredPerOption) {
  FocusRow(real);
  Key(Qt::Key_Return);
  // Character by character: 5 passes, the minus is refused because the caret is no longer at the
  // start, the first point passes, the second is refused, 2 passes and x is refused. That leaves
  // "5.2".
  Type("5-..2x");
  Key(Qt::Key_Return);
  EXPECT_EQ(real->GetText(), "5.2");
  double value = 0;
  EXPECT_TRUE(real->GetDouble(value));
  EXPECT_DOUBLE_EQ(value, 5.2);
  // Starts at 7 to show that a refused GetInt writes 0 and does not leave the caller's value
  // alone.
  int whole = 7;
  EXPECT_FALSE(real->GetInt(whole));  // only integer rows
  EXPECT_EQ(whole, 0);

  // Return gave the focus back to the list, so Down moves on to the next row, the integer one.
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  ASSERT_TRUE(integer->Window()->hasFocus());
  // The x is no digit and the minus does not come first, so "42" remains.
  Type("4x-2");
  ClickLabel(real);  // a focus move commits
  EXPECT_EQ(integer->GetText(), "42");
  EXPECT_TRUE(integer->GetInt(whole));
  EXPECT_EQ(whole, 42);
  EXPECT_EQ(changed[real], 1);
  EXPECT_EQ(changed[integer], 1);
}

TEST_F(PropertyEditors, MultiLineRowBreaksLinesWithCtrlEnterAndCommitsOnEnter) {
  // The root item is the invisible top of the tree; its first child is the "Values" category.
  CPropertyItem* cat = panel.GetRootItem()->GetChild();
  auto* notes = static_cast<CPropertyItemEdit*>(
      panel.InsertItemNumKey(std::make_unique<CPropertyItemEdit>(), cat, 8, "Notes", nullptr));
  ASSERT_TRUE(notes->CreateEditor(PPE_MULTILINE));
  EXPECT_EQ(notes->GetHeight(), kMultiLineRowHeight);
  // A multi-line row has no single-line editor; its text is reached through TextBox().
  EXPECT_EQ(notes->Edit(), nullptr);
  panel.ExpandAll();
  FocusRow(notes);
  Key(Qt::Key_Return);
  ASSERT_TRUE(notes->TextBox()->hasFocus());
  Type("ab");
  // With Ctrl held, Enter breaks the line and the edit stays open; the plain Enter further down
  // commits, so the stored text is "ab\ncd" without a trailing break.
  Key(Qt::Key_Return, "\r", Qt::ControlModifier);
  Type("cd");
  Key(Qt::Key_Return, "\r");
  EXPECT_EQ(notes->GetText(), "ab\ncd");
  EXPECT_EQ(changed[notes], 1);
  EXPECT_FALSE(notes->Window()->isVisible());

  Key(Qt::Key_Return);
  Type("zz");
  Key(Qt::Key_Escape);
  EXPECT_EQ(notes->GetText(), "ab\ncd");
  EXPECT_EQ(changed[notes], 2);
}

TEST_F(PropertyEditors, FirstClickMakesEachButtonAndListRowReportOnce) {
  ClickLabel(text);
  EXPECT_EQ(changed[button], 1);
  EXPECT_EQ(changed[list], 1);
  EXPECT_EQ(changed[text], 0);
  // The second click is the real check of "once": the selection moves again and both counts stay
  // at 1.
  ClickLabel(combo);
  EXPECT_EQ(changed[button], 1);
  EXPECT_EQ(changed[list], 1);
}

TEST_F(PropertyEditors, FocusLeavingThePanelKeepsTheEditOpen) {
  QLineEdit outside;
  outside.show();
  FocusRow(text);
  Key(Qt::Key_Return);
  Type("open");
  // The focus goes to another top-level window. The edit must survive that unreported, and only
  // the later click on a row inside the panel commits it.
  QApplication::setActiveWindow(&outside);
  outside.setFocus();
  EXPECT_EQ(changed[text], 0);
  EXPECT_TRUE(text->IsActive());
  EXPECT_TRUE(text->Window()->isVisible());
  QApplication::setActiveWindow(&widget);
  ClickLabel(combo);
  EXPECT_EQ(changed[text], 1);
  EXPECT_EQ(text->GetText(), "open");
}

TEST_F(PropertyEditors, ButtonSendsItsCommandAndCommitsWhenTheFocusMoves) {
  FocusRow(button);
  // Walking to the row already made the button and list rows send their first report, so counting
  // starts afresh here.
  changed.clear();
  Key(Qt::Key_Return);
  ASSERT_TRUE(button->Window()->hasFocus());
  // A push button fires when Space is released, not when it goes down, so this relies on Key
  // sending both halves.
  Key(Qt::Key_Space, " ");
  EXPECT_EQ(clicks, (std::vector<int>{kStyleCommand}));
  ClickLabel(text);
  EXPECT_EQ(changed[button], 1);
  EXPECT_TRUE(button->Window()->isVisible());  // a button row keeps its window

  // With no receiver set a click does nothing, and the count of recorded commands stays at 1.
  button->SetClickCommand(nullptr, kStyleCommand, 0);
  button->Button()->click();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PropertyEditors, ListTakesTheKeysAndFollowsItsBranch) {
  FocusRow(list);
  changed.clear();
  Key(Qt::Key_Return);
  ASSERT_TRUE(list->Window()->hasFocus());
  ClickLabel(integer);
  EXPECT_EQ(changed[list], 1);
  EXPECT_LE(panel.ScrollMax(), panel.ListHeight());  // the list row fills the free height

  CPropertyItem* cat = panel.GetRootItem()->GetChild();
  widget.ListPane()->setFocus();
  // Home lands on the category, the first row. Left then collapses it, which hides even the button
  // and list windows that otherwise stay visible, and Right brings them back.
  Key(Qt::Key_Home);
  Key(Qt::Key_Left);
  EXPECT_FALSE(list->Window()->isVisible());
  EXPECT_FALSE(button->Window()->isVisible());
  Key(Qt::Key_Right);
  EXPECT_TRUE(cat->IsExpanded());
  EXPECT_TRUE(list->Window()->isVisible());
}

TEST_F(PropertyEditors, NumericSettersWriteWithoutTheLocale) {
  // German writes the decimal separator as a comma, so a setter that followed the locale would
  // give "2,500" here.
  apptest::ScopedGermanLocale german;
  real->SetDouble(2.5, 3);
  EXPECT_EQ(real->GetText(), "2.500");
  integer->SetLong(-12);
  EXPECT_EQ(integer->GetText(), "-12");
  // Reading stops at the blank, so "12 3" counts as 12.
  real->SetText("12 3");
  double value = 0;
  EXPECT_TRUE(real->GetDouble(value));
  EXPECT_DOUBLE_EQ(value, 12.0);
  real->SetText("1e3");  // pasted text is not filtered, the getter refuses it
  EXPECT_FALSE(real->GetDouble(value));
  // The refused read has overwritten the 12 left from the call before with 0.
  EXPECT_EQ(value, 0.0);
  EXPECT_FALSE(text->GetDouble(value));  // no numeric option
}

TEST_F(PropertyEditors, CategoryBandsUseTheProgramsColours) {
  const QImage image = widget.ListPane()->viewport()->grab().toImage();
  // The category is the first row and nothing has been scrolled, so its location serves as a
  // viewport position without taking off the origin.
  CPropertyItem* cat = panel.GetRootItem()->GetChild();
  // Inside the band, right of the label text and clear of the cut corner and the slant.
  const QPoint inBand(widget.ListPane()->viewport()->width() / 2, cat->GetLocation().y + cat->GetHeight() - 4);
  // QColor::rgb() sets the top byte to full opacity; the mask removes it to leave a plain red,
  // green, blue value.
  EXPECT_EQ(image.pixelColor(inBand).rgb() & 0xFFFFFF, kPanelCategoryColour);
  // Without the flag the same pixel shows the window colour, which proves that the first colour
  // came from the category band.
  panel.SetFlags(panel.GetFlags() & ~PPF_CATEGORYCOLOR);
  const QImage plain = widget.ListPane()->viewport()->grab().toImage();
  EXPECT_EQ(plain.pixelColor(inBand).rgb() & 0xFFFFFF, panelcolours::kWindow);
}

TEST(PropertyPanelWindows, DescriptionPaneTakesTheBottomFiftyPixels) {
  apptest::EnsureApplication();
  struct Case {
    unsigned flags;
    bool infoShown;
    int listHeight;
  };
  // The same 300 pixel high widget with and without the description pane: the list gives up
  // exactly the pane's height, or keeps all 300.
  const Case cases[] = {{PPF_SHOWINFO | PPF_INFOPROMPT, true, 300 - kInfoPaneHeight}, {0, false, 300}};
  for (const Case& c : cases) {
    app::PropertyPanelWidget widget(std::make_unique<CPropertyPanel>(), c.flags, kPropertiesPanelId);
    widget.resize(240, 300);
    widget.show();
    // Lets pending show and resize events run, so the geometry read next is the final one.
    QApplication::processEvents();
    EXPECT_EQ(widget.InfoPane()->isVisible(), c.infoShown) << c.flags;
    EXPECT_EQ(widget.ListPane()->geometry(), QRect(0, 0, 240, c.listHeight)) << c.flags;
    if (c.infoShown) {
      EXPECT_EQ(widget.InfoPane()->geometry(), QRect(0, 300 - kInfoPaneHeight, 240, kInfoPaneHeight));
    }
    // The panel keeps its own list height; it has to agree with the pane the widget laid out.
    EXPECT_EQ(widget.Panel().ListHeight(), c.listHeight) << c.flags;
  }
}

TEST(PropertyEditRules, IsNumeric) {
  struct Case {
    const char* text;
    bool numeric;
  };
  // Blanks around a number are accepted but blanks alone are not. Exponents, decimal commas and
  // fractions are refused, while a leading # passes.
  const Case cases[] = {{"12", true},   {"-3.5", true}, {" 7 ", true},  {"", false},  {"  ", false},
                        {"1e3", false}, {"1,5", false}, {"3/4", false}, {"#5", true}, {"abc", false}};
  for (const Case& c : cases) EXPECT_EQ(CPropertyItemEdit::IsNumeric(c.text), c.numeric) << c.text;
}

TEST(PropertyEditRules, RealCharacterFilter) {
  struct Case {
    char c;
    const char* text;
    int selectionStart;
    bool passes;
  };
  // Each row gives the typed character, the text before it and the caret position. A minus passes
  // only at position 0 and only if there is none yet: "5" takes it at 0 but not at 1, and "-5"
  // refuses a second. One point is allowed, and backspace passes so that deleting works.
  const Case cases[] = {
      {'7', "12", 2, true}, {'\b', "1.", 2, true}, {'.', "12", 2, true}, {'.', "1.2", 3, false},
      {'-', "", 0, true},   {'-', "5", 1, false},  {'-', "5", 0, true},  {'-', "-5", 0, false},
      {'x', "", 0, false},  {',', "1", 1, false},  {'e', "1", 1, false}, {' ', "1", 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CPropertyItemEdit::RealCharPasses(c.c, c.text, c.selectionStart), c.passes) << c.c << " after " << c.text;
}

TEST(PropertyPanelLabels, ShortenedLabelsEndInDotsAndKeepTheFirstCharacter) {
  apptest::EnsureApplication();
  // Measured with the panel's own font, since the widths only mean something for the font the
  // labels are drawn in.
  const QFontMetrics metrics(app::PropertyPanelWidget::NormalFont());
  const QString label = "Trailing edge thickness";
  EXPECT_EQ(app::ShortenPanelLabel(label, metrics.horizontalAdvance(label) + 1, metrics), label);
  const QString cut = app::ShortenPanelLabel(label, metrics.horizontalAdvance(label) / 2, metrics);
  EXPECT_TRUE(cut.endsWith("...")) << cut.toStdString();
  // At least one character was dropped before the three dots were added: the label has 23, so the
  // result has at most 25.
  EXPECT_LT(cut.size(), label.size() + 3);
  EXPECT_LE(metrics.horizontalAdvance(cut) + 1, metrics.horizontalAdvance(label) / 2);
  // One pixel holds nothing, yet the first character and the dots are kept even though they
  // overrun the width.
  EXPECT_EQ(app::ShortenPanelLabel(label, 1, metrics), "T...");
  EXPECT_EQ(app::ShortenPanelLabel("", 0, metrics), "");
}

}  // namespace
