// CToolpathList: ids, copies, lookups, the list record and the regeneration of every toolpath.
#include "cam/toolpaths/ToolpathList.h"

#include <algorithm>

#include "cam/drawing/PathMarkers.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace {

// A toolpath record with an empty name, no element ids and two new tools: the least a count of
// toolpaths stands for.
constexpr std::size_t kSmallestToolpathRecordBytes = 9 + 4 + 16 + 180 + 64 + 20 + 180;

}  // namespace

// The list keeps ownership. Each record has its own heap allocation, so the pointer survives
// growth of the vector and ends only with the record.
CToolpathParam* CToolpathList::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? toolpaths_[static_cast<std::size_t>(index)].get() : nullptr;
}

std::unique_ptr<CToolpathParam> CToolpathList::CopyWithNewId(const CToolpathParam& toolpath) const {
  auto copy = std::make_unique<CToolpathParam>();
  copy->Copy(toolpath);
  // Set after Copy, so the new id holds whatever Copy did to the field.
  copy->id = GetMaxId() + 1;
  return copy;
}

CToolpathParam* CToolpathList::AddNew() {
  auto t = std::make_unique<CToolpathParam>();
  t->id = GetMaxId() + 1;
  toolpaths_.push_back(std::move(t));
  return toolpaths_.back().get();
}

int CToolpathList::AddCopy(const CToolpathParam& toolpath) {
  toolpaths_.push_back(CopyWithNewId(toolpath));
  return GetSize() - 1;
}

// The copy is complete before Insert touches the vector, so toolpath may be a record of this same
// list.
void CToolpathList::InsertCopy(int index, const CToolpathParam& toolpath) { Insert(index, CopyWithNewId(toolpath)); }

void CToolpathList::Insert(int index, std::unique_ptr<CToolpathParam> toolpath) {
  if (!toolpath) return;
  // An index equal to the size is valid and appends. With three records, 1 inserts before the
  // second, while -1, 3 and 7 all append.
  if (index < 0 || index > GetSize()) index = GetSize();
  toolpaths_.insert(toolpaths_.begin() + index, std::move(toolpath));
}

std::unique_ptr<CToolpathParam> CToolpathList::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return nullptr;
  // Moving the pointer out leaves a null slot, which the erase closes; later records move down one
  // index. A caller that ignores the result destroys the record.
  std::unique_ptr<CToolpathParam> taken = std::move(toolpaths_[static_cast<std::size_t>(index)]);
  toolpaths_.erase(toolpaths_.begin() + index);
  return taken;
}

int CToolpathList::GetMaxId() const {
  // Starting at 0 makes the first id of an empty list 1. Ids 2, 4 and 5 give 5, so the next is 6;
  // once 5 is removed, the next is 5 again, and paths left under the old id would pass for the new
  // toolpath's.
  int highest = 0;
  for (const auto& t : toolpaths_) highest = std::max(highest, t->id);
  return highest;
}

// Insert and reading keep ids as they come, so uniqueness is not enforced; the first match in list
// order wins.
CToolpathParam* CToolpathList::FindById(int id) const {
  for (const auto& t : toolpaths_)
    if (t->id == id) return t.get();
  return nullptr;
}

void CToolpathList::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& t : toolpaths_) t->Write(f);
}

int CToolpathList::Read(CFile& f) {
  const cam::ReadOutcome outcome = ReadList(f);
  if (outcome == cam::ReadOutcome::kRead) return 1;
  // A refused read returns 0 without this message; only the other failures report the file and
  // position.
  if (outcome != cam::ReadOutcome::kRefused)
    platform::ShowMessage(platform::FormatString(platform::kStrCamToolpathsDamaged,
                                                 {f.GetFilePath(), static_cast<long long>(f.GetPosition())}),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return 0;
}

cam::ReadOutcome CToolpathList::ReadList(CFile& f) {
  return cam::ReadCountedList(f, kSmallestToolpathRecordBytes, toolpaths_,
                              [](CToolpathParam& t, CFile& file) { return t.ReadRecord(file); });
}

void CToolpathList::ForEachUpdate(const CVessaCurves& container) {
  for (const auto& t : toolpaths_) t->PurgeMissingElements(container);
}

void CToolpathList::DrawAll(IDocumentRenderContext& dc, CVessaCurves& container) {
  RenderContext* context = dc.GetRenderContext();
  if (context == nullptr) return;
  const int selected = drawState.selectedToolpath;
  // With four toolpaths and 1 selected the order is 0, 2, 3, 1. A selection outside the list
  // matches no index, so this loop draws them all and the next step none.
  for (int i = 0; i < GetSize(); ++i)
    if (i != selected) cam::DrawToolpath(*context, *toolpaths_[static_cast<std::size_t>(i)], container, i, drawState);
  if (selected >= 0 && selected < GetSize())
    cam::DrawToolpath(*context, *toolpaths_[static_cast<std::size_t>(selected)], container, selected, drawState);
  // The markers go over the paths, so a start point stays visible under a wide band.
  cam::DrawPathMarkers(
      *context, container,
      cam::PathMarkerSwitches{drawState.showStartPoints, drawState.showVertices, drawState.gripSizePixel});
}

void CToolpathList::Regenerate(CVessaCurves& container, int mode) {
  for (const auto& t : toolpaths_) {
    // The stages must run in this order: when regenerating, stage 1 also clears the paths of
    // stages 2 and 3, and stage 2 those of stage 3. Results are ignored, so a toolpath whose tool
    // cannot cut does not hold up the rest.
    t->GenerateStage1(container, mode != 0);
    t->GenerateStage2(container, mode != 0);
    t->GenerateStage3(container, mode != 0);
  }
}
