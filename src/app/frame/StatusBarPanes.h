// CStatusBarPanes: the main frame's status bar, 28 pixels high, with panes added and removed by
// command id at run time and child windows (a dialog bar, a progress bar) attached to panes,
// which follow their pane whenever the bar is resized or its panes change.
#pragma once
#include <cstdint>
#include <vector>

#include <QPointer>
#include <QStatusBar>

#include "app/frame/StatusPanes.h"

inline constexpr int kStatusBarMinHeight = 28;  // pixels

class CStatusBarPanes : public QStatusBar {
 public:
  explicit CStatusBarPanes(QWidget* parent = nullptr);
  ~CStatusBarPanes() override;

  int GetCount() const { return panes_.Count(); }
  int CommandToIndex(std::uint32_t id) const { return panes_.CommandToIndex(id); }
  // A new pane is as wide as the string-table text of its id.
  bool AddPane(std::uint32_t id, int index);
  // Also hides the pane's attached controls and destroys those marked for it.
  bool RemovePane(std::uint32_t id);
  // Attaches window (made a child of the bar) to the pane of id and places it at once.
  bool AttachControl(QWidget* window, std::uint32_t id, bool autoDestroy);
  bool GetPaneInfo(int index, app::PaneInfo& info) const;
  // Also enables the pane's controls, or disables them when the style has SBPS_DISABLED.
  bool SetPaneInfo(int index, const app::PaneInfo& info);
  // The pane's rectangle in the bar.
  QRect PaneRectAt(int index) const;
  void PositionControls();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  struct Attached {
    QPointer<QWidget> window;  // null once its owner destroyed it
    std::uint32_t id;
    bool autoDestroy;
  };
  void Release(Attached& a);

  app::StatusPaneList panes_;
  std::vector<Attached> attached_;
};
