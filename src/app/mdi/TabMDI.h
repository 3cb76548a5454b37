// CTabMDI: the tab bar above the MDI area, one tab per child window, shown from two children
// on. A tab click activates its window, a right click opens the window's system menu and a
// double click maximises it. The frame calls Update whenever its title changes.
#pragma once
#include <QTabBar>

class QMdiArea;

class CTabMDI : public QTabBar {
  Q_OBJECT

 public:
  explicit CTabMDI(QMdiArea& mdi, QWidget* parent = nullptr);

  // Rebuilds the tabs from the child windows and shows or hides the bar.
  void Update();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QMdiArea& mdi_;
  bool updating_ = false;
};
