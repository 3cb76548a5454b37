// CSplitterWndEx: a two-pane splitter that can hide one pane and remembers its pane sizes and its
// hidden pane in the registry file ("SplitterWnd"/"Panes_<number>"); a pane may hold a nested
// splitter, numbered one above its parent, that saves and loads with it.
#pragma once
#include <QPointer>
#include <QSplitter>
#include <array>

#include "app/frame/SplitterState.h"

class CSplitterWndEx : public QSplitter {
 public:
  inline static constexpr int kMinimumPaneSize = 10;  // pixels
  inline static constexpr int kFirstPaneSize = 100;   // pixels, before a state is loaded

  explicit CSplitterWndEx(int number, QWidget* parent = nullptr);
  // Saves the state (as the splitter does when it is destroyed).
  ~CSplitterWndEx() override;

  // Lays out first and second (either may be null: an empty pane) side by side (one row of two
  // columns) or one above the other, each at 100 pixels; the splitter takes them over.
  void Create(QWidget* first, QWidget* second, bool sideBySide);
  // A new splitter numbered one above this one, put in place of pane `pane` (0 or 1) and created
  // like Create; this splitter owns it. Null for any other pane index.
  CSplitterWndEx* CreateNested(int pane, QWidget* first, QWidget* second, bool sideBySide);

  // True when the registry file holds a non-empty "Panes_<number>".
  bool HasSavedState() const;
  // Sizes the panes from the stored state (150 and 150 when none), hides the stored hidden pane,
  // then loads the nested splitters.
  void LoadState();
  // Writes the nested splitters' state, then this one's: the current sizes when nothing is
  // hidden and the splitter is on screen, else the sizes remembered before the pane was hidden.
  void SaveState();
  // Hides pane `index` when nothing is hidden, shows it again when it is the hidden one; any
  // other index (or a second pane while one is hidden) does nothing.
  void TogglePane(int index);

  int Number() const { return number_; }
  bool IsSideBySide() const { return sideBySide_; }
  // The hidden pane in the splitter's orientation, kSplitterNothingHidden when none.
  int HiddenPane() const { return sideBySide_ ? hiddenColumn_ : hiddenRow_; }
  // The sizes the splitter remembers (pixels).
  int RememberedSize(int pane) const { return size_[pane]; }
  CSplitterWndEx* Nested(int pane) const { return nested_[pane]; }

 private:
  void RememberSizes();
  void ApplySizes();
  void SetPane(int pane, QWidget* widget);

  std::array<QPointer<CSplitterWndEx>, kSplitterPaneCount> nested_{};  // owned by Qt as children
  int hiddenColumn_ = kSplitterNothingHidden;
  int hiddenRow_ = kSplitterNothingHidden;
  std::array<int, kSplitterPaneCount> size_{kFirstPaneSize, kFirstPaneSize};
  std::array<int, kSplitterPaneCount> minSize_{kMinimumPaneSize, kMinimumPaneSize};
  bool sideBySide_ = true;
  int number_ = 0;
};
