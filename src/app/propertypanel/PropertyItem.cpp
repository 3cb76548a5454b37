// The row record of the property panel: labels from the string table, selection and expansion
// hooks, heights, and the activate/commit protocol that tells the owner once per edit.
#include "app/propertypanel/PropertyItem.h"

#include "app/propertypanel/PropertyPanel.h"
#include "platform/strings/StringTable.h"

using namespace app;

CPropertyItem::CPropertyItem() = default;
CPropertyItem::~CPropertyItem() = default;

void CPropertyItem::LoadLabel(int stringId) { label_ = platform::LoadString(stringId); }
void CPropertyItem::LoadInfo(int stringId) { info_ = platform::LoadString(stringId); }

// False for the hidden root itself, whose parent is null, and for a row not yet inserted.
bool CPropertyItem::IsRootLevel() const { return panel_ != nullptr && parent_ == panel_->GetRootItem(); }

void CPropertyItem::Select(bool select) {
  selected_ = select;
  if (select)
    OnSelect();
  else
    OnDeselect();
}

void CPropertyItem::Expand(bool expand) {
  if (panel_ == nullptr) return;
  expanded_ = expand;
  panel_->EnumItems(this, [expand](CPropertyPanel*, CPropertyItem* item) {
    item->OnParentExpand(expand);
    return true;
  });
}

// An expanded category of 21 holding collapsed rows of 21 and 75 totals 117; collapsed, it counts
// 21.
int CPropertyItem::GetTotalHeight() const {
  int total = height_;
  if (expanded_)
    for (const CPropertyItem* c = child_; c != nullptr; c = c->next_) total += c->GetTotalHeight();
  return total;
}

void CPropertyItem::DrawAttribute(QPainter&, const PanelRect&) {}

void CPropertyItem::Activate() {
  active_ = true;
  // Reset before the hook, so a commit set off while the editor opens counts for this edit.
  committed_ = false;
  OnActivate();
}

void CPropertyItem::CommitChanges() {
  if (panel_ == nullptr) return;
  active_ = false;
  if (committed_) return;
  // Set before OnCommit, since hiding the editor can move the focus and re-enter CommitChanges;
  // the nested call then returns above and the owner hears once.
  committed_ = true;
  OnCommit();
  panel_->SendNotify(PPN_ITEMCHANGED, this);
  panel_->RefreshItems(this);
}

// Only the first selection change after an activation, or after construction, notifies; later ones
// stop at committed_. Unlike CommitChanges, it marks a row without a panel as committed.
void CPropertyItem::RunCommitSteps() {
  active_ = false;
  if (committed_) return;
  committed_ = true;
  if (panel_ == nullptr) return;
  OnCommit();
  panel_->SendNotify(PPN_ITEMCHANGED, this);
  panel_->RefreshItems(this);
}
