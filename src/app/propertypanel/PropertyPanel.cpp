// The property panel's tree: ids, insertion, deletion in tree order with one notification per
// row, the walk, focus moves over the visible rows and the notification gate.
#include "app/propertypanel/PropertyPanel.h"

#include <algorithm>

using namespace app;

namespace {
// The notification codes the gate lets through; -1104 inside the band is never sent.
constexpr int kFirstNotifyCode = -1110;
constexpr int kLastNotifyCode = -1101;
constexpr int kUnsentNotifyCode = -1104;
}  // namespace

// The root never passes through InsertItem, so its panel link is set here; without it Expand() on
// the root would do nothing.
CPropertyPanel::CPropertyPanel() { root_.panel_ = this; }

CPropertyPanel::~CPropertyPanel() {
  // Rows delete through their own destructors; the owner's receiver may be gone already.
  sink_ = nullptr;
  CPropertyPanel::DeleteAllItems();
}

void CPropertyPanel::AttachHost(PropertyPanelHost* host, int controlId) {
  host_ = host;
  controlId_ = controlId;
}

// Only exactly 1 turns notifications on; any other value turns them off, though the sink is stored
// either way.
void CPropertyPanel::SetNotify(int enable, PropertyNotifySink sink) {
  sink_ = std::move(sink);
  if (enable == 1)
    flags_ |= PPF_NOTIFY;
  else
    flags_ &= ~PPF_NOTIFY;
  RefreshList();
}

void CPropertyPanel::SetGrayGutter(int enable) {
  if (enable == 1)
    flags_ |= PPF_GRAYGUTTER;
  else
    flags_ &= ~PPF_GRAYGUTTER;
  RefreshList();
}

// The tree owns the row from here on and DeleteTree frees it; the returned pointer is only a
// reference. A null parent means top level, and the row goes after its last sibling.
CPropertyItem* CPropertyPanel::InsertItem(std::unique_ptr<CPropertyItem> owned, CPropertyItem* parent) {
  if (!owned) return nullptr;
  CPropertyItem* item = owned.release();
  if (parent == nullptr) parent = &root_;
  if (parent->child_ == nullptr) {
    parent->child_ = item;
  } else {
    CPropertyItem* last = parent->child_;
    while (last->next_ != nullptr) last = last->next_;
    last->next_ = item;
  }
  item->id_ = ++idCounter_;
  item->parent_ = parent;
  item->panel_ = this;
  // Sent once id, parent and panel are set, so the receiver gets a fully linked row and can create
  // its editor.
  SendNotify(PPN_INSERTITEM, item);
  RefreshList();
  return item;
}

// Null stands for the whole tree. The notification goes out parent first, while the rows are still
// linked, but deletion runs children first. For the whole tree the first notification carries a
// null item.
void CPropertyPanel::DeleteTree(CPropertyItem* item) {
  painted_.clear();
  SendNotify(PPN_DELETEITEM, item);
  CPropertyItem* target = item != nullptr ? item : &root_;
  for (CPropertyItem* c = target->child_; c != nullptr;) {
    CPropertyItem* next = c->next_;  // taken before the child goes
    DeleteTree(c);
    RefreshList();
    c = next;
  }
  // Unlinks the row from its siblings: with A, B, C, deleting B makes A point to C, and deleting A
  // makes C's predecessor B the first child. The root has no parent and skips this.
  if (CPropertyItem* parent = target->parent_) {
    if (parent->child_ == target) {
      parent->child_ = target->next_;
    } else {
      CPropertyItem* before = parent->child_;
      while (before != nullptr && before->next_ != target) before = before->next_;
      if (before != nullptr) before->next_ = target->next_;
    }
  }
  // The root is a member of the panel, so it is emptied but never deleted.
  if (target == &root_) return;
  if (focused_ == target) focused_ = nullptr;
  OnDeletingItem(target);
  // Called while the row is still complete, so the virtual call reaches the override of its real
  // class.
  target->OnDestroyEditor();
  delete target;
}

void CPropertyPanel::DeleteItem(CPropertyItem* item) {
  DeleteTree(item);
  RefreshList();
}

void CPropertyPanel::DeleteAllItems() {
  DeleteItem(nullptr);
  RefreshList();
  // Not 0: the first row inserted afterwards gets id 2.
  idCounter_ = 1;
}

// Moves the focus without selecting or notifying; the Focus functions add that through
// FinishFocusMove.
void CPropertyPanel::SetFocusedItem(CPropertyItem* item) {
  focused_ = item;
  EnsureVisible(item);
  Repaint();
}

// Each Expand() walks its own branch too, so a row directly below a category gets OnParentExpand
// twice here. The hook has to tolerate repeats.
void CPropertyPanel::ExpandAll() {
  EnumItems(&root_, [](CPropertyPanel*, CPropertyItem* item) {
    item->Expand(true);
    return true;
  });
  RefreshList();
}

// A false from the callback skips that row's children, not its siblings, and makes the final
// result false. The root is walked through but never passed to the callback.
bool CPropertyPanel::EnumItems(CPropertyItem* from, const ItemCallback& callback) {
  if (from == nullptr || !callback) return false;
  if (from != &root_ && !callback(this, from)) return false;
  bool all = true;
  for (CPropertyItem* c = from->child_; c != nullptr;) {
    // Read first, so a callback may delete the row it is given, provided it returns false and the
    // walk does not go on into that row.
    CPropertyItem* next = c->next_;
    if (!EnumItems(c, callback)) all = false;
    c = next;
  }
  return all;
}

void CPropertyPanel::SelectItems(CPropertyItem* from, bool select) {
  EnumItems(from != nullptr ? from : &root_, [select](CPropertyPanel*, CPropertyItem* item) {
    item->Select(select);
    return true;
  });
}

// 0 is also the answer when nothing was sent: no window, notifications off, no sink, or a code
// such as -1111 or -1104. Rows inserted before a host is attached are therefore not announced.
long CPropertyPanel::SendNotify(int code, CPropertyItem* item) {
  if (!HasWindow() || (flags_ & PPF_NOTIFY) == 0 || !sink_) return 0;
  if (code < kFirstNotifyCode || code > kLastNotifyCode || code == kUnsentNotifyCode) return 0;
  NMPROPERTYPANEL record{this, controlId_, code, item};
  return sink_(record);
}

void CPropertyPanel::RepositionEditors() {
  EnumItems(&root_, [](CPropertyPanel*, CPropertyItem* item) {
    item->OnMove();
    return true;
  });
}

void CPropertyPanel::RefreshItems(CPropertyItem* item) {
  CPropertyItem* from = item != nullptr ? item : &root_;
  // EnumItems leaves out the root, so its hook is called by hand.
  if (from == &root_) root_.OnRefresh();
  EnumItems(from, [](CPropertyPanel*, CPropertyItem* row) {
    row->OnRefresh();
    return true;
  });
  RefreshList();
}

void CPropertyPanel::RefreshList() {
  if (!HasWindow()) return;
  RecalcLayout();
  LayoutRows();
  host_->Invalidate();
}

// Lighter than RefreshList: it skips RecalcLayout, so use RefreshList after changing heights,
// expansion or the set of rows.
void CPropertyPanel::Repaint() {
  if (!HasWindow()) return;
  LayoutRows();
  host_->Invalidate();
}

bool CPropertyPanel::IsPainted(const CPropertyItem* item) const {
  return std::find(painted_.begin(), painted_.end(), item) != painted_.end();
}

CPropertyItem* CPropertyPanel::FinishFocusMove(CPropertyItem* before) {
  if (focused_ != nullptr) {
    // Every row is deselected first, which closes an open combo edit, and then the focused one is
    // selected. This happens even when the focus stayed put; only PPN_SELCHANGED depends on a real
    // change.
    SelectItems(nullptr, false);
    focused_->Select(true);
    if (focused_ != before) SendNotify(PPN_SELCHANGED, focused_);
  }
  return focused_;
}

CPropertyItem* CPropertyPanel::FocusFirst() {
  CPropertyItem* before = focused_;
  if (painted_.empty()) return nullptr;
  SetFocusedItem(painted_.front());
  return FinishFocusMove(before);
}

CPropertyItem* CPropertyPanel::FocusLast() {
  CPropertyItem* before = focused_;
  if (painted_.empty()) return nullptr;
  SetFocusedItem(painted_.back());
  return FinishFocusMove(before);
}

// Steps through painted_ only. On the first painted row, or when the focused row is not painted,
// the focus stays and the row is just selected again.
CPropertyItem* CPropertyPanel::FocusPrev() {
  CPropertyItem* before = focused_;
  if (focused_ == nullptr) {
    if (painted_.empty()) return nullptr;
    SetFocusedItem(painted_.back());
  } else {
    auto at = std::find(painted_.begin(), painted_.end(), focused_);
    if (at != painted_.end() && at != painted_.begin()) SetFocusedItem(*(at - 1));
  }
  return FinishFocusMove(before);
}

CPropertyItem* CPropertyPanel::FocusNext() {
  // Kept before SetFocusedItem overwrites focused_, so FinishFocusMove can tell a move from a
  // standstill: with A, B, C painted and C focused, no change is announced.
  CPropertyItem* before = focused_;
  if (focused_ == nullptr) {
    if (painted_.empty()) return nullptr;
    SetFocusedItem(painted_.front());
  } else {
    auto at = std::find(painted_.begin(), painted_.end(), focused_);
    if (at != painted_.end() && at + 1 != painted_.end()) SetFocusedItem(*(at + 1));
  }
  return FinishFocusMove(before);
}

// The focused row wins even if its texts are empty; without one, the prompt appears only under
// PPF_INFOPROMPT, otherwise both strings are empty.
std::pair<std::string, std::string> CPropertyPanel::InfoTexts() const {
  if (focused_ != nullptr) return {focused_->GetLabel(), focused_->GetInfo()};
  if ((flags_ & PPF_INFOPROMPT) != 0) return {"No Item Selected", "Select an item to see its description."};
  return {};
}
