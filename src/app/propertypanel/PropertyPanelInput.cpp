// The property panel's list pane without its window: row layout, the fill row, scrolling,
// the divider, hit testing, and what a click, a double-click, the wheel and the keys do.
#include <algorithm>
#include <cstdlib>

#include "app/propertypanel/PropertyPanel.h"

using namespace app;

// Turns sizes, clicks, keys and scroll requests into changes of the row tree and its layout.
// LayoutRows rebuilds the list of painted rows with their positions, and hit testing and divider
// fitting read that list, so they see the tree as of the last layout. Row locations and expand
// rectangles count from the top of the content; value rectangles have the scroll origin already
// taken off. Opening or closing a row recalculates heights and scroll range before the focus is
// checked.
void CPropertyPanel::ResizePanes(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return;
  SetListClientSize(cx, (flags_ & PPF_SHOWINFO) != 0 ? std::max(0, cy - kInfoPaneHeight) : cy);
}

void CPropertyPanel::SetListClientSize(int width, int height) {
  listWidth_ = width;
  listHeight_ = height;
  RefreshList();
}

void CPropertyPanel::SetColumn(int x) {
  x = std::max(x, kPanelGutter);
  // Until a size is reported the width is 0 and only the left bound applies, so the default
  // divider survives.
  if (listWidth_ > 0) x = std::min(x, listWidth_ - kPanelGutter);
  divider_ = x;
  Repaint();
}

void CPropertyPanel::LayoutRows() {
  painted_.clear();
  int y = 0;
  for (CPropertyItem* c = root_.child_; c != nullptr; c = c->next_) y += PlaceRow(c, 0, y);
}

// Returns the height used by the row and its open subtree, which the caller adds to y. A row at 40
// with two plain children, all 20 high, puts the children at 60 and 80 and returns 60.
int CPropertyPanel::PlaceRow(CPropertyItem* item, int x, int y) {
  if (item->panel_ == nullptr) return 0;
  painted_.push_back(item);
  item->location_ = PanelPoint{x, y};
  const int h = item->height_;
  // The bottom leaves out the row's last pixel line, where the grid line is painted.
  item->valueRect_ = PanelRect{divider_ + kValueGap, y - origin_, listWidth_, y + h - 1 - origin_};
  if (item->child_ != nullptr)
    item->expandRect_ = PanelRect{kExpandButtonLeft, y + kExpandButtonTop, kExpandButtonLeft + kExpandButtonSize,
                                  y + kExpandButtonTop + kExpandButtonSize};
  else
    item->expandRect_ = PanelRect{};
  int drawn = h;
  if (item->child_ != nullptr && item->expanded_) {
    // Rows directly below a category keep its x; each deeper level moves 16 pixels right.
    const int childX = item->IsRootLevel() ? x : x + kPanelIndent;
    for (CPropertyItem* c = item->child_; c != nullptr; c = c->next_) drawn += PlaceRow(c, childX, y + drawn);
  }
  return drawn;
}

void CPropertyPanel::RecalcLayout() {
  const int page = ScrollPage();
  int total = 0;
  for (const CPropertyItem* c = root_.child_; c != nullptr; c = c->next_) total += c->GetTotalHeight();
  if (total > 0) {
    CPropertyItem* fill = nullptr;
    EnumItems(&root_, [&fill](CPropertyPanel*, CPropertyItem* item) {
      if (fill == nullptr && item->IsFilling()) fill = item;
      return true;
    });
    if (fill != nullptr && fill->parent_ != nullptr && fill->expanded_) {
      // The fill row's own height is left out, so an earlier stretch does not affect the result.
      // With a list 200 high and 100 pixels of other rows, the page is 201, the fill row becomes
      // 100 high and the total is 200, just short of needing to scroll.
      const int others = total - fill->GetTotalHeight();
      if (others < page) {
        fill->height_ = page - others - 1;
        total = listHeight_;
      }
    }
  }
  scrollMax_ = total;
  if (total < page) origin_ = 0;
  SetColumn(divider_);
  if (host_ != nullptr) host_->ScrollChanged();
}

void CPropertyPanel::ValidateFocus() {
  if (focused_ == nullptr || IsPainted(focused_)) return;
  // The focus is cleared before the owner is told, so a handler asking for the focused row gets
  // null.
  focused_->Select(false);
  focused_ = nullptr;
  SendNotify(PPN_SELCHANGED, nullptr);
  Repaint();
}

void CPropertyPanel::OnVScroll(PanelScroll code, int position) {
  if (host_ != nullptr) host_->FocusList();
  int origin = origin_;
  switch (code) {
    case PanelScroll::LineUp:
      origin -= kScrollLine;
      break;
    case PanelScroll::LineDown:
      origin += kScrollLine;
      break;
    case PanelScroll::PageUp:
      origin -= ScrollPage();
      break;
    case PanelScroll::PageDown:
      origin += ScrollPage();
      break;
    case PanelScroll::ThumbTrack:
      origin = position;
      break;
    case PanelScroll::Other:
      break;
  }
  // The top bound last: rows that all fit never scroll above the first one.
  origin = std::max(0, std::min(origin, scrollMax_ - ScrollPage()));
  // With 500 pixels of rows and a list 200 high, the page is 201 and the origin stops at 299.
  origin_ = origin;
  if (host_ != nullptr) host_->ScrollChanged();
  Repaint();
}

CPropertyItem* CPropertyPanel::ItemFromPoint(PanelPoint p) const {
  const int y = p.y + origin_;
  for (CPropertyItem* row : painted_)
    if (y >= row->location_.y && y < row->location_.y + row->height_) return row;
  return nullptr;
}

int CPropertyPanel::HitTest(PanelPoint p) const {
  const CPropertyItem* row = ItemFromPoint(p);
  if (row == nullptr) return PPHT_NOWHERE;
  // The divider is tested first and wins over its neighbours; categories have none. At 150, x from
  // 145 to 155 hits it and 156 is the value, while in a category 155 still counts as label or
  // button.
  if (!row->IsRootLevel() && std::abs(p.x - divider_) <= kDividerHitZone) return PPHT_DIVIDER;
  if (p.x > divider_ + kValueGap) return PPHT_VALUE;
  if (row->expandRect_.Contains(p.x, p.y + origin_)) return PPHT_EXPAND;
  return PPHT_LABEL;
}

void CPropertyPanel::EnsureVisible(CPropertyItem* item) {
  if (item == nullptr || !HasWindow()) return;
  if (!IsPainted(item)) {
    // Ancestors are opened directly, without asking the owner through PPN_ITEMEXPANDING.
    for (CPropertyItem* a = item->parent_; a != nullptr && a != &root_; a = a->parent_) a->Expand(true);
    RefreshList();
  }
  if (!IsPainted(item)) return;
  // The height is reduced by one row so that a row counts as visible only when it fits whole. A
  // row below is brought up with a spare row under it: at 400, 20 high, in a list of 200, the
  // origin becomes 240 and the row ends at 180.
  const PanelRect visible{0, origin_, listWidth_, origin_ + listHeight_ - item->height_};
  if (visible.Contains(item->location_.x, item->location_.y)) return;
  if (item->location_.y < visible.top)
    OnVScroll(PanelScroll::ThumbTrack, item->location_.y);
  else
    OnVScroll(PanelScroll::ThumbTrack, item->location_.y + 2 * item->height_ - listHeight_);
}

bool CPropertyPanel::ToggleRow(CPropertyItem* row) {
  if (SendNotify(PPN_ITEMEXPANDING, row) != 0) return false;
  row->Expand(!row->expanded_);
  RecalcLayout();
  Repaint();
  ValidateFocus();
  return true;
}

void CPropertyPanel::OnLButtonDown(PanelPoint p) {
  if (!Enabled()) return;
  host_->FocusList();  // ends an edit under way
  const int hit = HitTest(p);
  CPropertyItem* row = ItemFromPoint(p);
  if (hit == PPHT_DIVIDER) {
    if (SendNotify(PPN_DIVIDERDRAG, nullptr) != 0) return;
    dragging_ = true;
    host_->SetMouseCapture(true);
    dragX_ = divider_;
  } else if (hit == PPHT_EXPAND) {
    // A refused toggle leaves nothing to repaint.
    if (row->child_ == nullptr || !ToggleRow(row)) return;
  } else if (row != nullptr) {
    SelectItems(nullptr, false);
    row->Select(true);
    // The owner is told before the focus moves, so GetFocusedItem still gives the previous row
    // during this call.
    if (row != focused_) SendNotify(PPN_SELCHANGED, row);
    SetFocusedItem(row);
    // A read-only row still reports the value click but opens no editor.
    if (hit == PPHT_VALUE && !row->IsRootLevel() && SendNotify(PPN_VALUECLICK, row) == 0 && !row->readOnly_)
      row->Activate();
  } else {
    SelectItems(nullptr, false);
    SetFocusedItem(nullptr);
    SendNotify(PPN_SELCHANGED, nullptr);
  }
  Repaint();
}

void CPropertyPanel::OnMouseMove(int x) {
  if (!Enabled() || !dragging_) return;
  // Only the drag bar moves; the divider itself changes on release.
  dragX_ = x;
  Repaint();
}

void CPropertyPanel::OnLButtonUp(int x) {
  if (!Enabled() || !dragging_) return;
  dragging_ = false;
  host_->SetMouseCapture(false);
  // The right bound is applied last and wins in a narrow list: a width of 300 allows 41 to 275, a
  // width of 50 gives 25.
  x = std::min(std::max(x, kDividerDropMin), listWidth_ - kDividerRightMargin);
  SetColumn(x);
  RepositionEditors();
  Repaint();
}

void CPropertyPanel::FitDivider() {
  int right = 0;
  // Label rectangles come from painting. A rightmost label edge of 120 puts the divider at 125.
  for (const CPropertyItem* row : painted_)
    if (!row->IsRootLevel() && row->parent_->expanded_) right = std::max(right, row->labelRect_.right);
  SetColumn(std::min(right + kValueGap, listWidth_ - kDividerRightMargin));
  RepositionEditors();
  Repaint();
}

void CPropertyPanel::OnLButtonDblClk(PanelPoint p) {
  if (!Enabled()) return;
  const int hit = HitTest(p);
  if (hit == PPHT_DIVIDER) {
    FitDivider();
    return;
  }
  CPropertyItem* row = ItemFromPoint(p);
  if (row == nullptr || row->child_ == nullptr) return;
  // The value part of an ordinary row is left to the click handling and never toggles the row.
  if (hit == PPHT_VALUE && !row->IsRootLevel()) return;
  if (hit != PPHT_EXPAND) {
    SelectItems(nullptr, false);
    row->Select(true);
    if (row != focused_) SendNotify(PPN_SELCHANGED, row);
    SetFocusedItem(row);
  }
  ToggleRow(row);
}

void CPropertyPanel::OnMouseWheel(int delta) {
  if (!Enabled() || scrollMax_ < listHeight_) return;
  host_->FocusList();
  // Only the sign of delta counts: one event moves one line, whatever its size.
  OnVScroll(delta > 0 ? PanelScroll::LineUp : PanelScroll::LineDown, 0);
}

void CPropertyPanel::ActivateFocused() {
  if (focused_ != nullptr && !focused_->IsRootLevel() && !focused_->readOnly_) focused_->Activate();
}

bool CPropertyPanel::OnKeyDown(PanelKey key, bool shift) {
  if (!Enabled()) return false;
  switch (key) {
    case PanelKey::Tab:
      // On a category, or without focus, Tab moves nothing and opens nothing, yet still counts as
      // handled.
      if (focused_ != nullptr && !focused_->IsRootLevel()) shift ? FocusPrev() : FocusNext();
      ActivateFocused();
      Repaint();
      return true;
    case PanelKey::Enter:
      ActivateFocused();
      return true;
    case PanelKey::Home:
      FocusFirst();
      return true;
    case PanelKey::End:
      FocusLast();
      return true;
    case PanelKey::Up:
      FocusPrev();
      return true;
    case PanelKey::Down:
      FocusNext();
      return true;
    case PanelKey::Left:
    case PanelKey::Right: {
      const bool expand = key == PanelKey::Right;
      CPropertyItem* row = focused_;
      // The owner is asked even for a row without children. A refusal, or a row already in the
      // wanted state, turns the key into a focus move: Right on an open row goes to the next one.
      if (row != nullptr && SendNotify(PPN_ITEMEXPANDING, row) == 0 && row->child_ != nullptr &&
          row->expanded_ != expand) {
        row->Expand(expand);
        RecalcLayout();
        Repaint();
        ValidateFocus();
      } else {
        expand ? FocusNext() : FocusPrev();
      }
      return true;
    }
    case PanelKey::Other:
      break;
  }
  return false;
}
