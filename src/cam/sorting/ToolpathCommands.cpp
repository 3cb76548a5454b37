// The toolpath commands of the CAM view without the window (see ToolpathCommands.h).
#include "cam/sorting/ToolpathCommands.h"

#include "cam/toolpaths/ToolpathGeneration.h"
#include "cam/toolpaths/ToolpathList.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/strings/StringTable.h"

namespace cam {

namespace {

// Counts the drawing in use for its lifetime (the guard against the backup writer).
class DrawingUse {
 public:
  // Construction and destruction pair BeginUse with EndUse, so every return path of a command
  // gives the count back.
  explicit DrawingUse(CDisegnoCam& d) : drawing_(d) { drawing_.BeginUse(); }
  ~DrawingUse() { drawing_.EndUse(); }
  DrawingUse(const DrawingUse&) = delete;
  DrawingUse& operator=(const DrawingUse&) = delete;

 private:
  CDisegnoCam& drawing_;
};

// Completes the operation the caller opened with BeginUndoOperation. The name goes to the stack's
// current step, so it is set after the push, and label is moved into the outcome only after that
// last use.
void RecordStep(CDisegnoCam& drawing, ToolpathCommandOutcome& out, std::string message, std::string label) {
  drawing.PushUndo();
  drawing.GetUndoStack().SetCurrentName(label);
  out.stepRecorded = true;
  out.message = std::move(message);
  out.undoLabel = std::move(label);
}

}  // namespace

// The pointer form of the cast yields null instead of throwing when the drawing holds another
// implementation, so callers must test the result.
CToolpathList* ToolpathListOf(CDisegnoCam& drawing) { return dynamic_cast<CToolpathList*>(&drawing.GetToolpaths()); }

ToolpathCommandOutcome SortToolpath(CDisegnoCam& drawing, int index, ToolpathSort sort) {
  ToolpathCommandOutcome out;
  CToolpathList* list = ToolpathListOf(drawing);
  CToolpathParam* t = list != nullptr && index >= 0 ? list->GetAt(index) : nullptr;
  CVessaCurves* container = drawing.GetContainer();
  if (t == nullptr || container == nullptr) return out;
  // This refusal, like the one above, comes before BeginUndoOperation, so it leaves no operation
  // open and ran stays false.
  if (sort == ToolpathSort::InnerFirst && t->kind != kToolpathProfiling && t->kind != kToolpathAreaClearance)
    return out;
  out.ran = true;
  drawing.BeginUndoOperation(kUndoToolpaths);
  DrawingUse use(drawing);
  // The sort methods return 0 for a changed order, 1 for fewer than two ids and 2 when the order
  // came out the same.
  int result = 0;
  if (sort == ToolpathSort::InnerFirst) {
    result = t->SortInnerFirst(*container);
  } else {
    const std::int32_t kept = t->nearestContourOrder;
    t->nearestContourOrder = sort == ToolpathSort::ById ? 0 : 1;
    result = sort == ToolpathSort::ById ? t->SortById(*container) : t->SortRapidMoves(*container);
    // A profiling toolpath with flag 0 whose ids already stand in rapid-move order gives 2, but
    // its flag went from 0 to 1, so the result is forced to 0 and the step is recorded.
    if (t->nearestContourOrder != kept && t->kind == kToolpathProfiling) {
      result = 0;
      container->RemoveToolpaths(t->id);
    }
  }
  if (result == 0) {
    RecordStep(drawing, out, platform::FormatString(platform::kStrSortedToolpath, {t->name}),
               platform::FormatString(platform::kStrSortingToolpath, {t->name}));
    out.refillTree = true;
    // The paths follow the new order (and the contour order flag the sort set).
    cam::GenerateToolpaths(drawing, t->id, true, cam::GenerationReport::Loud);
    return out;
  }
  out.message = platform::LoadString(result == 1 ? platform::kStrNothingToSort : platform::kStrAlreadySorted);
  // Only the operation opened here goes: the flag set above is part of what it would have
  // recorded, and it did not change the order either.
  drawing.ResetUndo();
  return out;
}

ToolpathCommandOutcome DeleteToolpath(CDisegnoCam& drawing, int index) {
  ToolpathCommandOutcome out;
  CToolpathList* list = ToolpathListOf(drawing);
  CToolpathParam* t = list != nullptr && index >= 0 ? list->GetAt(index) : nullptr;
  if (t == nullptr || drawing.GetContainer() == nullptr) return out;
  out.ran = true;
  drawing.BeginUndoOperation(kUndoToolpaths);
  // Both texts are built while t is alive: the owning pointer RemoveAt returns is dropped at once,
  // and the record dies with it.
  const std::string message = platform::FormatString(platform::kStrDeletedToolpath, {t->name});
  const std::string label = platform::FormatString(platform::kStrDeletingToolpath, {t->name});
  {
    DrawingUse use(drawing);
    // This reads t->id, so it has to precede RemoveAt.
    drawing.GetContainer()->RemoveToolpaths(t->id);
    list->RemoveAt(index);
  }
  RecordStep(drawing, out, message, label);
  out.refillTree = true;
  // Deleting index 3 selects 2; deleting index 0 selects 0, even when the list is now empty.
  out.selectAfter = index > 0 ? index - 1 : 0;
  return out;
}

ToolpathCommandOutcome ToggleToolpath(CDisegnoCam& drawing, int index) {
  ToolpathCommandOutcome out;
  CToolpathList* list = ToolpathListOf(drawing);
  CToolpathParam* t = list != nullptr && index >= 0 ? list->GetAt(index) : nullptr;
  if (t == nullptr) return out;
  out.ran = true;
  drawing.BeginUndoOperation(kUndoToolpaths);
  {
    DrawingUse use(drawing);
    // Any non-zero value counts as enabled and becomes 0; the generated paths are not touched
    // here.
    t->enabled = t->enabled != 0 ? 0 : 1;
  }
  const std::string text = platform::FormatString(platform::kStrToggleToolpath, {t->name});
  RecordStep(drawing, out, text, text);
  out.refillTree = true;
  return out;
}

}  // namespace cam
