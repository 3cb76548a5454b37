// The tick steps both drawing views share (see CViewBase::TimerCommonSteps) and the hook through
// which every tick refreshes the program's command states.
#include <algorithm>
#include <utility>
#include <vector>

#include <QGuiApplication>

#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/document/DisegnoCore.h"

namespace docwindows {
namespace {

// The command maps' refreshes by owner, in the order they were set (user-interface thread only).
std::vector<std::pair<const void*, std::function<void()>>>& IdleUpdates() {
  static std::vector<std::pair<const void*, std::function<void()>>> updates;
  return updates;
}

}  // namespace

void SetIdleCommandUpdate(const void* owner, std::function<void()> update) {
  auto& updates = IdleUpdates();
  std::erase_if(updates, [owner](const auto& u) { return u.first == owner; });
  if (update) updates.emplace_back(owner, std::move(update));
}

void RunIdleCommandUpdate() {
  // A refresh may remove a map's refresh: each owner is looked up again before it runs.
  std::vector<const void*> owners;
  for (const auto& u : IdleUpdates()) owners.push_back(u.first);
  for (const void* owner : owners) {
    auto& updates = IdleUpdates();
    const auto it = std::find_if(updates.begin(), updates.end(), [owner](const auto& u) { return u.first == owner; });
    if (it == updates.end()) continue;
    const std::function<void()> update = it->second;
    update();
  }
}

}  // namespace docwindows

using namespace docwindows;

paint::ViewPaintState* CViewBase::PaintState() const {
  auto* painter = dynamic_cast<paint::CadViewPainter*>(GetPainter());
  return painter != nullptr ? &painter->Painter().State() : nullptr;
}

void CViewBase::TimerCommonSteps(int backupsOn, int intervalSeconds) {
  if (redrawPending_) {
    RepaintNow();
    redrawPending_ = 0;
  }
  RunIdleCommandUpdate();
  const std::int64_t nowMs = clock_.milliseconds();
  OfferViewHistory(viewHistory_, lastHistoryTime_, nowMs, GetAreaVisibile());
  if (paint::ViewPaintState* paint = PaintState()) {
    const bool shift = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
    if (QuickPaintStep(*paint, shift, nowMs)) Ridisegna(false);
    if (TimedRedrawStep(*paint, panStartTick_, nowMs)) Ridisegna(false);
  }
  const CDisegnoCore* drawing = GetDisegnoCore();
  if (drawing == nullptr || !BackupDue(backupsOn, clock_.seconds(), drawing->GetLastBackupTime(), intervalSeconds))
    return;
  // The document takes the snapshot here and writes it on its one worker; a step that finds a
  // backup in flight or nothing changed only renews the backup time.
  if (Document().AvviaBackup()) ++backupsStarted_;
}

void CViewBase::FlashMarkedElement() {
  if (!markedElement_ || markedElement_->GetCurve() == nullptr) return;
  EvidenziaElemento(FlashColour(flashCount_));
  ++flashCount_;
}

void CViewBase::EvidenziaElemento(std::uint32_t colour) {
  flashColour_ = colour;
  // The dynamic layer is painted afresh over the cached picture: nothing is rendered again.
  viewport()->update();
}
