// CDisegnoCore: the parts of the document stream a CAD and a CAM drawing share, their files
// (safe saves, loads read aside and adopted only on success, extents read from a file's head)
// and automatic backups, serialised on the owning thread and written on a worker.
#include "drawing/document/DisegnoCore.h"

#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/files/FileHelpers.h"
#include "drawing/values/ExtentsTolerances.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"

namespace {

std::string SymbolPath(const std::string& name) { return docio::SymbolFilePath(name); }

}  // namespace

bool docio::ReadExtentsSettingTolerances(CFile& f, CRettangolo& r, ToleranceFactorRule rule, double baseCap) {
  if (!ReadExtentsRecord(f, r)) return false;
  const double zero = GetGeometricZero();
  const auto m = ToleranceMagnitude(r, zero);
  if (m && (rule == ToleranceFactorRule::kAlways || GetToleranceFactor() < *m)) {
    SetToleranceFactor(*m);
    SetBaseTolerance(BaseToleranceFor(*m, zero, baseCap));
  }
  return true;
}

void CDisegnoCore::WriteExtents(CFile& f) {
  CRettangolo e;
  if (GetContainer()) {
    GetContainer()->RecomputeExtents(false);
    e = GetContainer()->GetExtents(false);
  }
  docio::WriteExtentsRecord(f, e);
}

bool CDisegnoCore::WriteContent(CFile& f, platform::IProgress* progress) {
  CVessaCurves& c = EnsureContainer();
  const bool elementsWritten = c.WriteFile(f, false, progress) != 0;
  content_.WriteRaster(f);
  content_.symbols->CollectUsedSymbols(c);
  content_.WriteTail(f);
  return elementsWritten;
}

std::optional<DocumentContent> CDisegnoCore::ReadContent(CFile& f, platform::IProgress* progress,
                                                         bool externalReference) {
  DocumentContent staged;
  if (!staged.container->ReadFile(f, progress, true, false, externalReference)) {
    docio::NoteRefusal(f, "elements section");
    return std::nullopt;
  }
  if (!staged.ReadRaster(f)) {
    docio::NoteRefusal(f, "background picture section");
    return std::nullopt;
  }
  if (!staged.ReadTail(f)) {
    docio::NoteRefusal(f, "tail section (symbols, views and styles)");
    return std::nullopt;
  }
  return staged;
}

bool CDisegnoCore::Save(const std::string& path, bool compressed, platform::IProgress* progress) {
  const int count = GetContainer() ? GetContainer()->GetSize() : 0;
  if (!docio::SaveDocumentStream(
          path, compressed, count, [&](CFile& f, bool plain) { return Write(f, plain, progress); }, progress))
    return false;
  // Only a file that is safely on disk makes the drawing unchanged.
  changes_ = 0;
  provenance_.modified = docio::Now();
  provenance_.savedBy = provenance::ProgramVersionText();
  return true;
}

int CDisegnoCore::Load(const std::string& path, bool clearNesting, bool externalReference) {
  return docio::LoadNested(kind_.nesting(), path, clearNesting, [&] {
    const int result = LoadFile(path, externalReference);
    if (result) AdoptLoaded(path);
    SetTolerancesFromExtents();
    return result;
  });
}

int CDisegnoCore::LoadFile(const std::string& path, bool externalReference) {
  return docio::LoadDocumentFile(path, [&](CFile& f) { return Read(f, externalReference); });
}

int CDisegnoCore::ReadExtentsFromFile(const std::string& path, CRettangolo& r) {
  return docio::ReadDocumentFileExtents(path, kind_.checkHeader, kind_.readExtents, r);
}

void CDisegnoCore::AdoptLoaded(const std::string& path) {
  pathName_ = path;
  if (std::int64_t changed = 0; GetFileModifiedTime(path, changed)) provenance_.modified = changed;
  extentsRead_ = 0;
  content_.symbols->ArchiveMissingSymbols(&SymbolPath);
  content_.MarkUsedColours();
  if (!content_.raster.fileName.empty()) content_.raster.LoadPicture();
  CopyIdCounterToRecorder();
  if (undoStack_->GetUndoCount() == 0)
    PushUndo();
  else if (IDocumentView* view = GetView())
    view->RefillCombos();
  // A failed load changed nothing, so it leaves the counters as they were: a drawing that holds
  // unsaved work is never marked unchanged by a load that did not replace it. Only a read that
  // succeeded comes here.
  changes_ = 0;
  backup_.ResetChanges();
}

std::optional<docio::BackupState::Job> CDisegnoCore::PrepareBackup() {
  return docio::PrepareBackupJob(backup_, guards_, pathName_, kind_.unnamedName, kind_.backupSuffix,
                                 GetContainer() ? GetContainer()->GetSize() : 0,
                                 [this](CFile& f) { return Write(f, false); });
}

void CDisegnoCore::Backup() {
  if (auto job = PrepareBackup()) backup_.Write(std::move(*job));
}

bool CDisegnoCore::StartBackup() {
  auto job = PrepareBackup();
  if (!job) return false;
  backup_.WriteInBackground(std::move(*job));
  return true;
}
