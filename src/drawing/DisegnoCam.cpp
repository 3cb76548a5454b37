// CDisegnoCam: construction, the toolpath list stand-in, extents, drawing with the toolpaths,
// the CAM tolerance rule, the undo entry points (toolpaths travel with the container) and the CAM
// operations on element 1 and the toolpaths.
#include "drawing/DisegnoCam.h"

#include "drawing/ModelTolerances.h"
#include "kernel/Tolerance.h"

namespace {

NewCamToolpathsHook g_newToolpaths = nullptr;

constexpr double kCamBaseCap = 1e-9;

// Always empty: the exact record of an empty list, and only such records are read.
class EmptyToolpathList : public ICamToolpaths {
 public:
  void Write(CFile& f) const override {
    ScriviStringaArchivio(f, VersioneRecord());
    WriteInt32(f, 0);
  }
  int Read(CFile& f) override {
    std::string stored;
    std::int32_t count = 0;
    if (!ReadRecordVersion(f, VersioneRecord(), stored) || !ReadInt32(f, count)) return 0;
    // A stored toolpath cannot be read without CAM; failing keeps the stream from being misread.
    return count == 0 ? 1 : 0;
  }
  int GetSize() const override { return 0; }
  void ForEachUpdate(const CVessaCurves&) override {}
  void DrawAll(IDocumentRenderContext&, CVessaCurves&) override {}
  void Regenerate(CVessaCurves&, int) override {}
};

}  // namespace

void SetNewCamToolpathsHook(NewCamToolpathsHook hook) { g_newToolpaths = hook; }

std::unique_ptr<ICamToolpaths> NewCamToolpaths() {
  // An installed hook that returns null falls through to the empty list just like a missing hook,
  // so the result is never null and toolpaths_ can be dereferenced without a test.
  if (g_newToolpaths)
    if (auto list = g_newToolpaths()) return list;
  return std::make_unique<EmptyToolpathList>();
}

CDisegnoCam::CDisegnoCam()
    : undoStack_(std::make_unique<CPilaUndo>(CPilaUndo::kInitialCapacity)),
      recorder_(std::make_unique<CUndoDisegno>()),
      toolpaths_(NewCamToolpaths()) {
  recorder_->SetSuspended(true);
  // There is no container until Initialize or PushUndo makes one, which is why the other methods
  // test for null first.
  content_.container.reset();
}

CDisegnoCam::~CDisegnoCam() {
  backup_.Wait();
  // Members die in reverse order of declaration, so toolpaths_ and recorder_ would otherwise go
  // before the stack; the reset frees the steps while the list, the recorder and the container
  // still exist.
  undoStack_.reset();
}

void CDisegnoCam::Initialize(const std::string& path, std::unique_ptr<CVessaCurves> container) {
  if (!path.empty()) pathName_ = path;
  if (container) {
    content_.container = std::move(container);
    content_.workRect = content_.container->GetExtents(false);
    content_.raster.Clear();
  } else {
    content_.container = std::make_unique<CVessaCurves>();
  }
  // PushUndo raises both change counters by 1, so they are zeroed after it; in the other order a
  // new drawing would start as changed.
  PushUndo();
  changes_ = 0;
  backup_.ResetChanges();
}

CRettangolo CDisegnoCam::GetExtents() {
  if (GetContainer() && GetContainer()->CountLive() > 0) return GetContainer()->GetExtents(false);
  // The flag is set only by a successful read, so a failure returns the rectangle as it stands and
  // the next call tries the file again.
  if (!extentsRead_) {
    CRettangolo read;
    if (ReadExtentsFromFile(pathName_, read)) {
      extentsFromFile_ = read;
      extentsRead_ = 1;
    }
  }
  return extentsFromFile_;
}

void CDisegnoCam::GetZoomExtents(CRettangolo& r) {
  content_.ZoomExtents(GetContainer(), r);
}

int CDisegnoCam::Draw(IDocumentRenderContext& dc) {
  CVessaCurves* c = GetContainer();
  if (!c || c->GetSize() == 0) return 0;
  CRettangolo clip;
  // Tested before Lend and Begin, so a drawing outside the clip leaves the context untouched; a
  // context that reports no clip rectangle gets everything drawn.
  if (dc.GetClipRect(clip) && !GetExtents().Overlaps(clip)) return 0;
  dc.Lend(content_.DrawResources());
  dc.Begin();
  dc.DrawAll(*c);
  toolpaths_->DrawAll(dc, *c);
  return dc.End();
}

void CDisegnoCam::SetTolerancesFromExtents() {
  if (!GetContainer()) return;
  const double zero = GetGeometricZero();
  // Without a magnitude the kernel keeps its current tolerances. With M = 500 the factor becomes
  // 1000.
  const auto m = docio::ToleranceMagnitude(GetContainer()->GetExtents(false), zero);
  if (!m) return;
  SetToleranceFactor(2.0 * *m);
  SetBaseTolerance(docio::BaseToleranceFor(*m, zero, kCamBaseCap));
}

// Moves the document and backup counters by the same amount; Undo passes -1, so three pushes and
// one undo add 2 to each.
void CDisegnoCam::RaiseChanges(int n) {
  changes_ += n;
  backup_.AddChanges(n);
}

void CDisegnoCam::SetModified() { RaiseChanges(1); }

void CDisegnoCam::CopyIdCounterToRecorder() {
  if (recorder_ && GetContainer()) recorder_->SetFirstId(GetContainer()->GetLastId());
}

void CDisegnoCam::PushUndo() {
  if (!GetContainer()) content_.container = std::make_unique<CVessaCurves>();
  // The stack takes the finished recorder and hands back the one for the next step, so the id
  // counter is copied only afterwards, into the new recorder.
  recorder_ = undoStack_->PushStep(*GetContainer(), std::move(recorder_), toolpaths_.get());
  CopyIdCounterToRecorder();
  RaiseChanges(1);
  SetTolerancesFromExtents();
}

UndoOutcome CDisegnoCam::Undo() {
  if (!GetContainer()) return UndoOutcome::kNothingToDo;
  const UndoOutcome outcome = undoStack_->PopUndo(*GetContainer(), toolpaths_.get());
  // Other outcomes leave the counters and the recorder's first id alone.
  if (outcome == UndoOutcome::kDone) {
    CopyIdCounterToRecorder();
    RaiseChanges(-1);
  }
  return outcome;
}

UndoOutcome CDisegnoCam::Redo() {
  if (!GetContainer()) return UndoOutcome::kNothingToDo;
  const UndoOutcome outcome = undoStack_->PopRedo(*GetContainer(), toolpaths_.get());
  if (outcome == UndoOutcome::kDone) {
    CopyIdCounterToRecorder();
    RaiseChanges(1);
  }
  return outcome;
}

// Replaces only the pending recorder; the steps already on the stack stay.
void CDisegnoCam::ResetUndo() {
  recorder_ = std::make_unique<CUndoDisegno>();
  CopyIdCounterToRecorder();
}

void CDisegnoCam::BeginUndoOperation(int kind) {
  if (!recorder_) recorder_ = std::make_unique<CUndoDisegno>();
  // Repeating the current kind continues the same operation, so its erase number and recorded
  // toolpaths are kept.
  if (recorder_->GetKind() == kind) return;
  recorder_->SetKind(kind);
  CopyIdCounterToRecorder();
  if (kind == 3 || kind == 13 || kind == 16) {
    ++operationNumber_;
    recorder_->SetEraseNumber(operationNumber_);
  }
  if (kind == kUndoToolpaths) recorder_->RecordToolpaths(*toolpaths_);
}

int CDisegnoCam::EraseSelected(bool includePrintAreas) {
  if (!GetContainer()) return 0;
  BeginUndoOperation(kUndoErase);
  return GetContainer()->EraseSelected(recorder_->GetEraseNumber(), recorder_->ReErasedIds(), includePrintAreas);
}

void CDisegnoCam::EraseElementAt(int index) {
  if (!GetContainer()) return;
  // Successive single erases share one recorder and one erase number until the recorder is
  // replaced.
  if (!recorder_ || recorder_->GetKind() != kUndoErase) BeginUndoOperation(kUndoErase);
  GetContainer()->EraseAt(index, recorder_->GetEraseNumber(), recorder_->ReErasedIds());
}

// Without a container the result is 1.0, whatever the value. With value 10, units factor 2 and
// divisor 4 it is 5.
double CDisegnoCam::ScaleValue(double value, double divisor) const {
  if (!GetContainer()) return 1.0;
  if (divisor < 0.0) divisor = GetContainer()->GetPrintScale();
  return value * GetContainer()->GetUnitsFactor() / divisor;
}

// Looks up id 1, not the first position; r is untouched when the result is false.
bool CDisegnoCam::GetFirstElementExtents(CRettangolo& r) const {
  CCadElement* first = GetContainer() ? GetContainer()->FindById(1) : nullptr;
  if (!first) return false;
  r = first->GetExtents();
  return true;
}

CPunto2D CDisegnoCam::GetOriginOffset() const {
  CPunto2D offset;
  CRettangolo r;
  // An element with left 10 and bottom -5 gives the offset (-10, 5). Without element 1 the
  // coordinates keep their defaults, and flag becomes 1 either way.
  if (GetFirstElementExtents(r)) {
    offset.x = -r.left;
    offset.y = -r.bottom;
  }
  offset.flag = 1;
  return offset;
}

// Returns 1 even when there is no container and nothing was regenerated.
int CDisegnoCam::RegenerateToolpaths(int mode) {
  if (GetContainer()) toolpaths_->Regenerate(*GetContainer(), mode);
  return 1;
}
