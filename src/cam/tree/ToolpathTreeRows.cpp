// The toolpath tree's rows and drop rules (see ToolpathTreeRows.h).
#include "cam/tree/ToolpathTreeRows.h"

#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathList.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/strings/StringTable.h"

namespace cam {

// Turns the drawing's toolpath list into tree rows and carries out drag and drop on that same
// list. Rows and nodes name toolpaths by list index and items by element id, so a move makes rows
// built earlier stale, and a successful drop sets refillTree. CanDrop judges the node pair alone;
// DropTreeNode asks it first, then checks the indices against the list before it opens an undo
// operation. An image index is twice the kind, plus one when enabled.
int ToolpathKindImage(const CToolpathParam& t) {
  if (t.kind < kToolpathProfiling || t.kind > kToolpathDrilling) return -1;
  return 2 * t.kind + (t.enabled != 0 ? 1 : 0);
}

std::vector<ToolpathRow> ToolpathTreeRows(CDisegnoCam& drawing) {
  std::vector<ToolpathRow> rows;
  CToolpathList* list = ToolpathListOf(drawing);
  CVessaCurves* container = drawing.GetContainer();
  if (list == nullptr || list->GetSize() == 0) {
    rows.push_back(ToolpathRow{platform::LoadString(platform::kStrEmptyToolpathList), -1, -1, {}});
    return rows;
  }
  for (int i = 0; i < list->GetSize(); ++i) {
    const CToolpathParam& t = *list->GetAt(i);
    ToolpathRow row{t.name, ToolpathKindImage(t), i, {}};
    for (std::size_t j = 0; j < t.elementIds.size(); ++j) {
      CCadElement* e = container != nullptr ? container->FindById(t.elementIds[j]) : nullptr;
      // j still advances here, so with three ids and the second erased the labels read #1 and #3.
      if (e == nullptr || e->IsErased()) continue;
      row.items.push_back(ItemRow{
          platform::FormatString(platform::kStrToolpathItemLabel, {static_cast<long long>(j + 1), GetCamTypeName(*e),
                                                                   static_cast<long long>(t.elementIds[j])}),
          ItemImage(t.enabled != 0), t.elementIds[j]});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool CanDrop(const TreeNode& source, const TreeNode& target) {
  if (source.toolpath < 0 || target.toolpath < 0 || source == target) return false;
  if (!source.IsItem()) return !target.IsItem();
  return target.toolpath == source.toolpath;
}

ToolpathCommandOutcome DropTreeNode(CDisegnoCam& drawing, const TreeNode& source, const TreeNode& target) {
  ToolpathCommandOutcome out;
  CToolpathList* list = ToolpathListOf(drawing);
  if (list == nullptr || !CanDrop(source, target)) return out;
  CToolpathParam* t = list->GetAt(source.toolpath);
  if (t == nullptr || list->GetAt(target.toolpath) == nullptr) return out;
  drawing.BeginUndoOperation(kUndoToolpaths);
  drawing.BeginUse();
  bool moved = false;
  if (source.IsItem()) {
    const int from = t->IndexOfElement(source.item);
    // Taken before the erase: with ids 10, 20, 30, dropping 10 on 30 gives to = 2, the erase
    // leaves 20, 30, and the insert yields 20, 30, 10. Size minus one is likewise the end of the
    // shortened list.
    const int to = target.IsItem() ? t->IndexOfElement(target.item) : static_cast<int>(t->elementIds.size()) - 1;
    if (from >= 0 && to >= 0) {
      t->elementIds.erase(t->elementIds.begin() + from);
      t->elementIds.insert(t->elementIds.begin() + to, source.item);
      moved = true;
    }
  } else {
    // The removal runs first, as an argument of Insert, so the target index applies to the
    // shortened list.
    list->Insert(target.toolpath, list->RemoveAt(source.toolpath));
    moved = true;
  }
  drawing.EndUse();
  if (!moved) {
    // An id not found leaves the list untouched, so the opened undo operation is dropped and out
    // keeps its defaults.
    drawing.ResetUndo();
    return out;
  }
  out.ran = true;
  drawing.PushUndo();
  out.undoLabel = platform::LoadString(platform::kStrModifyingToolpathOrder);
  drawing.GetUndoStack().SetCurrentName(out.undoLabel);
  out.stepRecorded = true;
  out.message = platform::LoadString(platform::kStrModifiedToolpathOrder);
  out.refillTree = true;
  return out;
}

}  // namespace cam
