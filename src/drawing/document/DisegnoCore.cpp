// CDisegnoCore: construction, extents and drawing, and the undo entry points a CAD and a CAM
// drawing share: pushing the current recorder as a step, undo and redo, declaring a step's kind,
// erasing through the recorder, and the change counters.
#include "drawing/document/DisegnoCore.h"

#include <optional>

namespace {
// Whether the container holds a live element: the extents below ask on every paint, and the first
// live element answers it without counting the other hundred thousand.
bool HasLive(const CVessaCurves* container) {
  if (!container) return false;
  for (int i = 0; i < container->GetSize(); ++i) {
    const CCadElement* e = container->GetAt(i);
    if (e && !e->IsErased() && e->GetType() > 0) return true;
  }
  return false;
}
}  // namespace

CDisegnoCore::CDisegnoCore(const Kind& kind)
    : undoStack_(std::make_unique<CPilaUndo>(CPilaUndo::kInitialCapacity)),
      recorder_(std::make_unique<CUndoDisegno>()),
      provenance_(provenance::New(docio::Now())),
      kind_(kind) {
  // The first step a drawing pushes is its base step: it records nothing.
  recorder_->SetSuspended(true);
  // A drawing without Initialize or Load has no container yet (external references known by
  // their file alone).
  content_.container.reset();
}

CDisegnoCore::~CDisegnoCore() {
  backup_.Wait();
  undoStack_.reset();
}

void CDisegnoCore::Initialize(const std::string& path, std::unique_ptr<CVessaCurves> container) {
  if (!path.empty()) pathName_ = path;
  if (container) {
    content_.container = std::move(container);
    content_.workRect = content_.container->GetExtents(false);
    content_.raster.Clear();
  } else {
    content_.container = std::make_unique<CVessaCurves>();
  }
  PushUndo();
  changes_ = 0;
  backup_.ResetChanges();
}

CVessaCurves& CDisegnoCore::EnsureContainer() {
  if (!GetContainer()) content_.container = std::make_unique<CVessaCurves>();
  return *GetContainer();
}

CRettangolo CDisegnoCore::GetExtents() {
  if (HasLive(GetContainer())) return GetContainer()->GetExtents(false);
  if (!extentsRead_) {
    CRettangolo read;
    if (ReadExtentsFromFile(pathName_, read)) {
      extentsFromFile_ = read;
      extentsRead_ = 1;
    }
  }
  return extentsFromFile_;
}

CRettangolo CDisegnoCore::GetShownExtents() {
  if (HasLive(GetContainer())) return GetContainer()->GetShownExtents();
  return GetExtents();
}

void CDisegnoCore::GetZoomExtents(CRettangolo& r) { content_.ZoomExtents(GetContainer(), r); }

int CDisegnoCore::Draw(IDocumentRenderContext& dc) {
  CVessaCurves* c = GetContainer();
  if (!c || c->GetSize() == 0) return 0;
  CRettangolo clip;
  if (dc.GetClipRect(clip) && !GetExtents().Overlaps(clip)) return 0;
  dc.Lend(content_.DrawResources());
  dc.Begin();
  dc.DrawAll(*c);
  DrawOver(dc, *c);
  return dc.End();
}

void CDisegnoCore::RaiseChanges(int n) {
  changes_ += n;
  backup_.AddChanges(n);
}

void CDisegnoCore::SetModified() { RaiseChanges(1); }

void CDisegnoCore::CopyIdCounterToRecorder() {
  if (recorder_ && GetContainer()) recorder_->SetFirstId(GetContainer()->GetLastId());
}

void CDisegnoCore::PushUndo() {
  recorder_ = undoStack_->PushStep(EnsureContainer(), std::move(recorder_), UndoToolpaths());
  CopyIdCounterToRecorder();
  RaiseChanges(1);
  SetTolerancesFromExtents();
}

namespace {

// The displacement of a whole-drawing move step; none for another step.
std::optional<CPunto2D> WholeMoveOf(const CUndoDisegno* step) {
  if (step == nullptr || step->GetKind() != kUndoMoveAll) return std::nullopt;
  return step->GetMove();
}

}  // namespace

void CDisegnoCore::TranslatePlaces(double dx, double dy) {
  content_.workRect.Offset(dx, dy);
  content_.raster.rect.Offset(dx, dy);
  content_.raster.copyRect.Offset(dx, dy);
  if (content_.namedViews) content_.namedViews->Translate(dx, dy);
}

UndoOutcome CDisegnoCore::Undo() {
  if (!GetContainer()) return UndoOutcome::kNothingToDo;
  const std::optional<CPunto2D> wholeMove = WholeMoveOf(undoStack_->GetNewestUndo());
  const UndoOutcome outcome = undoStack_->PopUndo(*GetContainer(), UndoToolpaths());
  if (outcome != UndoOutcome::kDone) return outcome;
  // An origin move also moved the places the drawing keeps beside its elements.
  if (wholeMove) TranslatePlaces(-wholeMove->x, -wholeMove->y);
  CopyIdCounterToRecorder();
  RaiseChanges(-1);
  AfterUndoStep(*GetContainer());
  return outcome;
}

UndoOutcome CDisegnoCore::Redo() {
  if (!GetContainer()) return UndoOutcome::kNothingToDo;
  const std::optional<CPunto2D> wholeMove = WholeMoveOf(undoStack_->GetNewestRedo());
  const UndoOutcome outcome = undoStack_->PopRedo(*GetContainer(), UndoToolpaths());
  if (outcome != UndoOutcome::kDone) return outcome;
  if (wholeMove) TranslatePlaces(wholeMove->x, wholeMove->y);
  CopyIdCounterToRecorder();
  RaiseChanges(1);
  AfterUndoStep(*GetContainer());
  return outcome;
}

void CDisegnoCore::ResetUndo() {
  recorder_ = std::make_unique<CUndoDisegno>();
  CopyIdCounterToRecorder();
}

void CDisegnoCore::BeginUndoOperation(int kind) {
  if (!recorder_) recorder_ = std::make_unique<CUndoDisegno>();
  if (recorder_->GetKind() == kind) return;
  recorder_->SetKind(kind);
  CopyIdCounterToRecorder();
  // The kinds that erase take a new erase number.
  if (kind == kUndoErase || kind == kUndoEraseNumber || kind == kUndoChangeErase) {
    ++operationNumber_;
    recorder_->SetEraseNumber(operationNumber_);
  }
  if (kind == kUndoToolpaths)
    if (const UndoToolpathList* toolpaths = UndoToolpaths()) recorder_->RecordToolpaths(*toolpaths);
}

int CDisegnoCore::EraseSelected(bool includePrintAreas) {
  if (!GetContainer()) return 0;
  BeginUndoOperation(kUndoErase);
  return GetContainer()->EraseSelected(recorder_->GetEraseNumber(), recorder_->ReErasedIds(), includePrintAreas);
}

void CDisegnoCore::EraseElementAt(int index) {
  if (!GetContainer()) return;
  if (!recorder_ || recorder_->GetKind() != kUndoErase) BeginUndoOperation(kUndoErase);
  GetContainer()->EraseAt(index, recorder_->GetEraseNumber(), recorder_->ReErasedIds());
}

namespace provenance {

namespace {
std::string& VersionText() {
  static std::string text;
  return text;
}
}  // namespace

void SetProgramVersionText(std::string text) { VersionText() = std::move(text); }
const std::string& ProgramVersionText() { return VersionText(); }

DrawingProvenance New(std::int64_t now) {
  DrawingProvenance p;
  p.created = p.modified = now;
  p.createdBy = p.savedBy = VersionText();
  return p;
}

}  // namespace provenance
