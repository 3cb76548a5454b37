// CPropertyPanel: the logic of the property grid without its windows: the tree of rows with
// their ids, insertion and deletion, focus, selection and expansion, the notifications to the
// owner, the row layout, hit testing, scrolling, and what the mouse and the keys do.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/propertypanel/PropertyItem.h"

// Option flags.
inline constexpr unsigned PPF_SHOWINFO = 0x01;       // description pane at the bottom
inline constexpr unsigned PPF_NOTIFY = 0x02;         // owned by SetNotify
inline constexpr unsigned PPF_INFOPROMPT = 0x04;     // prompt in the description pane when nothing is focused
inline constexpr unsigned PPF_GRAYGUTTER = 0x08;     // gutter always in the button face colour
inline constexpr unsigned PPF_CATEGORYCOLOR = 0x10;  // categories in their own colour

// Notification codes (the only ones ever sent).
inline constexpr int PPN_INSERTITEM = -1101;
inline constexpr int PPN_DELETEITEM = -1102;
inline constexpr int PPN_ITEMCHANGED = -1105;
inline constexpr int PPN_SELCHANGED = -1107;
inline constexpr int PPN_ITEMEXPANDING = -1108;  // nonzero answer: no toggle
inline constexpr int PPN_DIVIDERDRAG = -1109;    // nonzero answer: no drag
inline constexpr int PPN_VALUECLICK = -1110;     // nonzero answer: no editor

// Hit codes.
inline constexpr int PPHT_LABEL = 2024;
inline constexpr int PPHT_DIVIDER = 2025;
inline constexpr int PPHT_EXPAND = 2026;
inline constexpr int PPHT_VALUE = 2027;
inline constexpr int PPHT_NOWHERE = 2028;

// Geometry, pixels.
inline constexpr int kPanelGutter = 16;    // left band holding the expand buttons
inline constexpr int kPanelIndent = 16;    // per level below the categories
inline constexpr int kDividerHitZone = 5;  // each side of the divider
inline constexpr int kValueGap = 5;        // value area starts this far right of the divider
inline constexpr int kInfoPaneHeight = 50;
inline constexpr int kScrollLine = kPanelRowHeight;
inline constexpr int kDefaultDivider = 150;
inline constexpr int kDividerDropMin = 41;      // a dragged divider lands here at least
inline constexpr int kDividerRightMargin = 25;  // and this far from the right edge at most
inline constexpr int kExpandButtonLeft = 4;
inline constexpr int kExpandButtonTop = 5;
inline constexpr int kExpandButtonSize = 8;

namespace app {
// Vertical scroll requests.
enum class PanelScroll { LineUp, LineDown, PageUp, PageDown, ThumbTrack, Other };
// The keys the list pane handles.
enum class PanelKey { Tab, Enter, Home, End, Up, Down, Left, Right, Other };
}  // namespace app

struct NMPROPERTYPANEL {
  const CPropertyPanel* from = nullptr;
  int idFrom = 0;
  int code = 0;
  CPropertyItem* item = nullptr;
};
namespace app {
// The owner's receiver; its answer vetoes where the code allows it.
using PropertyNotifySink = std::function<long(const NMPROPERTYPANEL&)>;

// What the panel needs of its windows; the widget implements it (tests use a stand-in).
class PropertyPanelHost {
 public:
  virtual ~PropertyPanelHost() = default;
  virtual bool WindowExists() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual void Invalidate() = 0;     // repaint both panes
  virtual void FocusList() = 0;      // the list pane takes the keyboard (ends an edit)
  virtual void ScrollChanged() = 0;  // range, page or origin changed
  virtual void SetMouseCapture(bool) = 0;
};
}  // namespace app

class CPropertyPanel {
 public:
  CPropertyPanel();
  virtual ~CPropertyPanel();
  CPropertyPanel(const CPropertyPanel&) = delete;
  CPropertyPanel& operator=(const CPropertyPanel&) = delete;

  // The windows (null: none) and the control id the notifications carry.
  void AttachHost(app::PropertyPanelHost* host, int controlId);
  app::PropertyPanelHost* Host() const { return host_; }
  bool HasWindow() const { return host_ != nullptr && host_->WindowExists(); }
  // Called once the panes exist.
  virtual void OnCreated() {}
  // Called for each row just before it is deleted (its subtree is gone already).
  virtual void OnDeletingItem(CPropertyItem*) {}

  unsigned GetFlags() const { return flags_; }
  void SetFlags(unsigned flags) { flags_ = flags; }
  // Only enable == 1 turns the notifications on.
  void SetNotify(int enable, app::PropertyNotifySink sink);
  void SetGrayGutter(int enable);

  // Takes the item as the parent's last child (the root's for null) and gives it the next id.
  CPropertyItem* InsertItem(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent = nullptr);
  template <class T>
  T* Insert(std::unique_ptr<T> item, CPropertyItem* parent = nullptr) {
    return static_cast<T*>(InsertItem(std::unique_ptr<CPropertyItem>(item.release()), parent));
  }
  // The item and everything below it (everything below the root for null).
  void DeleteItem(CPropertyItem* item);
  virtual void DeleteAllItems();

  CPropertyItem* GetRootItem() { return &root_; }
  const CPropertyItem* GetRootItem() const { return &root_; }
  CPropertyItem* GetFocusedItem() const { return focused_; }
  void SetFocusedItem(CPropertyItem* item);
  void EnsureVisible(CPropertyItem* item);
  void ExpandAll();
  int GetColumn() const { return divider_; }
  void SetColumn(int x);

  using ItemCallback = std::function<bool(CPropertyPanel*, CPropertyItem*)>;
  // Visits from and its subtree (never the root itself); a false answer skips that subtree and
  // makes the result false, but the walk goes on.
  bool EnumItems(CPropertyItem* from, const ItemCallback& callback);
  void SelectItems(CPropertyItem* from, bool select);
  long SendNotify(int code, CPropertyItem* item);
  void RepositionEditors();
  void RefreshItems(CPropertyItem* item);
  void RefreshList();

  CPropertyItem* FocusFirst();
  CPropertyItem* FocusLast();
  CPropertyItem* FocusPrev();
  CPropertyItem* FocusNext();

  // ---- layout and input (PropertyPanelInput.cpp) ----
  // The panel's client size: the list pane gets it less the description pane.
  void ResizePanes(int cx, int cy);
  // The list pane's client size (the window reports it after each resize).
  void SetListClientSize(int width, int height);
  int ListWidth() const { return listWidth_; }
  int ListHeight() const { return listHeight_; }
  // Places every visible row (the painted-row list, locations, value and expand rectangles).
  void LayoutRows();
  const std::vector<CPropertyItem*>& PaintedRows() const { return painted_; }
  void RecalcLayout();
  void ValidateFocus();
  int Origin() const { return origin_; }
  int ScrollMax() const { return scrollMax_; }
  int ScrollPage() const { return listHeight_ + 1; }
  void OnVScroll(app::PanelScroll code, int position);
  int HitTest(app::PanelPoint p) const;
  CPropertyItem* ItemFromPoint(app::PanelPoint p) const;

  void OnLButtonDown(app::PanelPoint p);
  void OnMouseMove(int x);
  void OnLButtonUp(int x);
  void OnLButtonDblClk(app::PanelPoint p);
  void OnMouseWheel(int delta);
  // True when the key was the pane's.
  bool OnKeyDown(app::PanelKey key, bool shift);
  bool IsDragging() const { return dragging_; }
  int DragX() const { return dragX_; }
  // The description pane's title and text.
  std::pair<std::string, std::string> InfoTexts() const;

 private:
  void DeleteTree(CPropertyItem* item);
  bool IsPainted(const CPropertyItem* item) const;
  int PlaceRow(CPropertyItem* item, int x, int y);
  // Deselects everything, selects the focused row and tells the owner when it moved.
  CPropertyItem* FinishFocusMove(CPropertyItem* before);
  bool ToggleRow(CPropertyItem* row);
  void ActivateFocused();
  void FitDivider();
  void Repaint();
  bool Enabled() const { return host_ != nullptr && host_->IsEnabled(); }

  unsigned flags_ = 0;
  CPropertyItem root_;
  CPropertyItem* focused_ = nullptr;
  int divider_ = kDefaultDivider;
  int origin_ = 0;
  int idCounter_ = 0;
  app::PropertyNotifySink sink_;
  app::PropertyPanelHost* host_ = nullptr;
  int controlId_ = 0;
  std::vector<CPropertyItem*> painted_;
  int listWidth_ = 0;
  int listHeight_ = 0;
  int scrollMax_ = 0;
  bool dragging_ = false;
  int dragX_ = -1;
};
