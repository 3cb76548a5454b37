// The layout check the screenshot tests rely on, on a small window of its own offscreen: each kind
// of clipping it must find (label, wrapped label, button, check box, group box title, combo entry,
// line edit, list cell, a page scrolled sideways, caption, a control outside its window) is found,
// and a window whose controls all have their room passes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "../app/AppTestSupport.h"
#include "LayoutCheckTestSupport.h"

namespace {

// One text serves the cases that need clipping and the window that must pass, so the room given to
// a control makes the difference, not its words.
constexpr const char* kLongText = "A text far longer than the few pixels its control is given here";

// The defects of a shown dialog holding one control that make() puts at 20, 20 and may squeeze.
layoutcheck::Defects DefectsOf(const std::function<QWidget*(QWidget*)>& make) {
  // The short caption and the roomy window keep the dialog itself from adding defects to those of
  // the control.
  QDialog window;
  window.setWindowTitle(QStringLiteral("Ok"));
  window.resize(600, 300);
  QWidget* control = make(&window);
  // A control still at the origin was not placed by make(); one that was, like the button put at x
  // 560, keeps its position.
  if (control->pos() == QPoint(0, 0)) control->move(20, 20);
  // The window is shown and its pending events handled before the check, so that styles and
  // layouts have given the controls their final geometry. The control is a child of the dialog and
  // goes with it on return, while the defects are plain strings that outlive both.
  window.show();
  QApplication::processEvents();
  return layoutcheck::FindDefects(window);
}

// One defect a line, so a case can search the whole report for its phrase without knowing how many
// defects came or in what order.
std::string Joined(const layoutcheck::Defects& defects) {
  std::string text;
  for (const std::string& d : defects) text += d + "\n";
  return text;
}

TEST(LayoutCheck, FindsEachKindOfClippedText) {
  // Qt needs the application object before the first widget is made.
  apptest::EnsureApplication();
  const QString text = QString::fromLatin1(kLongText);
  struct Case {
    const char* what;
    std::function<QWidget*(QWidget*)> make;
    const char* found;
  };
  const Case cases[] = {
      {"label",
       [&](QWidget* p) {
         auto* w = new QLabel(text, p);
         w->resize(80, 20);
         return w;
       },
       "clipped in width"},
      {"wrapped label",
       [&](QWidget* p) {
         auto* w = new QLabel(text, p);
         w->setWordWrap(true);
         // Wrapping takes away the excess width, so the shortage moves to the height: 20 pixels
         // cannot hold the several lines that the text needs at 120 wide.
         w->resize(120, 20);
         return w;
       },
       "clipped in height"},
      {"elided label",
       [](QWidget* p) {
         // The label has ample room, so what must be noticed is the ellipsis character already in
         // its text, as a path shortened beforehand would have.
         auto* w = new QLabel(QStringLiteral("C:/Airfoils/\u2026/E387.dat"), p);
         w->resize(400, 30);
         return w;
       },
       "is elided"},
      {"button",
       [&](QWidget* p) {
         auto* w = new QPushButton(text, p);
         w->resize(100, 30);
         return w;
       },
       "is clipped"},
      {"check box",
       [&](QWidget* p) {
         auto* w = new QCheckBox(text, p);
         w->resize(100, 30);
         return w;
       },
       "is clipped"},
      {"group box title",
       [&](QWidget* p) {
         auto* w = new QGroupBox(text, p);
         w->resize(100, 60);
         return w;
       },
       "title clipped"},
      {"combo entry",
       [&](QWidget* p) {
         auto* w = new QComboBox(p);
         // The long entry is second and thus not the current one, so the check has to go through
         // the entries and not just the text on display.
         w->addItems({QStringLiteral("Short"), text});
         w->resize(100, 30);
         return w;
       },
       "clips this entry"},
      {"line edit",
       [&](QWidget* p) {
         auto* w = new QLineEdit(text, p);
         w->resize(100, 30);
         return w;
       },
       "scrolls its text"},
      {"list cell",
       [&](QWidget* p) {
         auto* w = new QTreeWidget(p);
         w->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Note")});
         new QTreeWidgetItem(w, {text, QString()});
         // The list is 400 wide but its first column 60, so the cell is cut while the widget
         // itself has room.
         w->setColumnWidth(0, 60);
         w->resize(400, 200);
         return w;
       },
       "cuts a cell"},
      {"page wider than its scroll area",
       [&](QWidget* p) {
         auto* area = new QScrollArea(p);
         // A resizable page follows the width of the area but not below its layout's minimum,
         // which the long button pushes past 150. The page has no parent until setWidget() hands
         // it to the area.
         area->setWidgetResizable(true);
         auto* page = new QWidget;
         (new QVBoxLayout(page))->addWidget(new QPushButton(text, page));
         area->setWidget(page);
         area->resize(150, 100);
         return area;
       },
       "scrolls its page sideways"},
      {"outside the window",
       [](QWidget* p) {
         auto* w = new QPushButton(QStringLiteral("OK"), p);
         // The right edge falls at 560 + 100 = 660 in a window 600 wide.
         w->setGeometry(560, 20, 100, 30);
         return w;
       },
       "lies outside its window"},
  };
  for (const Case& c : cases) {
    const layoutcheck::Defects defects = DefectsOf(c.make);
    // Other defects may be reported alongside; the phrase just has to be among them, and a miss
    // prints the whole report and lets the next case run.
    EXPECT_NE(Joined(defects).find(c.found), std::string::npos) << c.what << " gave:\n" << Joined(defects);
  }
}

TEST(LayoutCheck, FindsACaptionWiderThanItsWindow) {
  apptest::EnsureApplication();
  QDialog window;
  // No control is inside, so the finding can come from the caption alone.
  window.setWindowTitle(QString::fromLatin1(kLongText));
  window.resize(200, 100);
  window.show();
  QApplication::processEvents();
  EXPECT_NE(Joined(layoutcheck::FindDefects(window)).find("clips its caption"), std::string::npos);
}

// The same controls in a layout that gives each its size hint: nothing to report.
TEST(LayoutCheck, PassesAWindowLaidOutToItsContents) {
  apptest::EnsureApplication();
  QDialog window;
  window.setWindowTitle(QStringLiteral("Ok"));
  auto* layout = new QVBoxLayout(&window);
  const QString text = QString::fromLatin1(kLongText);
  layout->addWidget(new QLabel(text, &window));
  layout->addWidget(new QPushButton(text, &window));
  layout->addWidget(new QCheckBox(text, &window));
  auto* box = new QGroupBox(text, &window);
  (new QVBoxLayout(box))->addWidget(new QLabel(QStringLiteral("Inside"), box));
  layout->addWidget(box);
  auto* combo = new QComboBox(&window);
  // Entries go in before the window is shown, since by default a combo box fixes its size hint to
  // its contents at the first show.
  combo->addItems({QStringLiteral("Short"), text});
  layout->addWidget(combo);
  // Without a resize() the dialog opens at the size its layout asks for.
  window.show();
  QApplication::processEvents();
  const layoutcheck::Defects defects = layoutcheck::FindDefects(window);
  EXPECT_TRUE(defects.empty()) << Joined(defects);
}

}  // namespace
