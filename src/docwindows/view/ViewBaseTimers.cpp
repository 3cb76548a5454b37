// The tick steps both drawing views share (see CViewBase::TimerCommonSteps) and the hook through
// which every tick refreshes the program's command states.
#include <QGuiApplication>

#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/document/DisegnoCore.h"

namespace docwindows {
namespace {

std::function<void()> g_idleUpdate;  // user-interface thread only

}  // namespace

void SetIdleCommandUpdate(std::function<void()> update) { g_idleUpdate = std::move(update); }
void RunIdleCommandUpdate() {
  if (g_idleUpdate) g_idleUpdate();
}

}  // namespace docwindows

using namespace docwindows;

paint::ViewPaintState* CViewBase::PaintState() const {
  auto* painter = dynamic_cast<paint::CadViewPainter*>(GetPainter());
  return painter != nullptr ? &painter->Painter().State() : nullptr;
}

void CViewBase::TimerCommonSteps(int backupsOn, int intervalSeconds) {
  if (m_nRedrawPending) {
    RepaintNow();
    m_nRedrawPending = 0;
  }
  RunIdleCommandUpdate();
  const std::int64_t nowMs = clock_.milliseconds();
  OfferViewHistory(m_ViewHistory, m_nLastHistoryTime, nowMs, GetAreaVisibile());
  if (paint::ViewPaintState* paint = PaintState()) {
    const bool shift = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
    if (QuickPaintStep(*paint, shift, nowMs)) Ridisegna(false);
    if (TimedRedrawStep(*paint, m_nPanStartTick, nowMs)) Ridisegna(false);
  }
  const CDisegnoCore* drawing = GetDisegnoCore();
  if (drawing == nullptr || !BackupDue(backupsOn, clock_.seconds(), drawing->GetLastBackupTime(), intervalSeconds))
    return;
  // The document takes the snapshot here and writes it on its one worker; a step that finds a
  // backup in flight or nothing changed only renews the backup time.
  if (Document().AvviaBackup()) ++m_nBackupsStarted;
}
