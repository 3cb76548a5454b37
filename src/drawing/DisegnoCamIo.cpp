// The CAM document stream (".kw2" content): header "kw2V0.03", extents, CAM parameters, the
// container, raster, the shared tail and the toolpath list; and its files, loads and backups,
// with the same safeguards as a CAD drawing: safe saves, loads read aside, backups serialised on
// the owning thread.
#include "drawing/DisegnoCam.h"
#include "drawing/ModelTolerances.h"
#include "kernel/Tolerance.h"

namespace {

constexpr double kCamReadBaseCap = 1e-8;

// One list serves every CAM drawing and is built on first use. CAD loads keep their own, so
// clearing this one does not disturb them.
docio::NestingLists& CamNesting() {
  static docio::NestingLists lists;
  return lists;
}

std::string SymbolPath(const std::string& name) { return docio::SymbolFilePath(name); }

}  // namespace

void CDisegnoCam::WriteHeader(CFile& f) { docio::WriteDocumentHeader(f, kKindLetters); }

bool CDisegnoCam::CheckHeader(CFile& f, std::string& version, const std::string& pathForMessages) {
  return docio::CheckDocumentHeader(f, kKindLetters, version, pathForMessages);
}

// Besides filling r, this sets the tolerance factor and base tolerance from the magnitude of the
// extents. When no magnitude comes back, both keep their values and the call still succeeds.
bool CDisegnoCam::ReadExtents(CFile& f, CRettangolo& r) {
  if (!docio::ReadExtentsRecord(f, r)) return false;
  const double zero = GetGeometricZero();
  if (const auto m = docio::ToleranceMagnitude(r, zero)) {
    SetToleranceFactor(*m);
    SetBaseTolerance(docio::BaseToleranceFor(*m, zero, kCamReadBaseCap));
  }
  return true;
}

bool CDisegnoCam::Write(CFile& f, bool plainFile, platform::IProgress* progress) {
  (void)plainFile;
  // A drawing without a container gets an empty one, since the lines below dereference it and the
  // stream needs its element section.
  if (!GetContainer()) content_.container = std::make_unique<CVessaCurves>();
  CVessaCurves& c = *GetContainer();
  WriteHeader(f);
  // The extents precede the elements in the stream, so they must be brought up to date before
  // anything is written.
  c.RecomputeExtents(false);
  docio::WriteExtentsRecord(f, c.GetExtents(false));
  params_.Write(f);
  // A failure here is only remembered: the raster, tail and toolpaths are still written, and the
  // caller learns of it from the return value.
  const bool elementsWritten = c.WriteFile(f, false, progress) != 0;
  content_.WriteRaster(f);
  content_.symbols->CollectUsedSymbols(c);
  content_.WriteTail(f);
  toolpaths_->Write(f);
  return elementsWritten;
}

// Sections are read in the order Write puts them out, into locals. Any return of 0 leaves
// content_, params_ and toolpaths_ untouched, though ReadExtents may already have changed the
// tolerances.
int CDisegnoCam::Read(CFile& f, bool externalReference, platform::IProgress* progress) {
  std::string version;
  if (!CheckHeader(f, version, pathName_)) return 0;
  CRettangolo extents;
  ReadExtents(f, extents);
  CParametriCam params;
  if (!params.Read(f)) return 0;
  DocumentContent staged;
  if (!staged.container->ReadFile(f, progress, true, false, externalReference)) return 0;
  if (!staged.ReadRaster(f) || !staged.ReadTail(f)) return 0;
  auto toolpaths = NewCamToolpaths();
  toolpaths->Read(f);  // its result does not stop the read
  // Toolpaths never keep ids of elements the container does not hold.
  toolpaths->ForEachUpdate(*staged.container);

  // No failure return follows this point, so the three parts are replaced together.
  content_ = std::move(staged);
  params_ = params;
  toolpaths_ = std::move(toolpaths);
  return 1;
}

bool CDisegnoCam::Save(const std::string& path, bool compressed, platform::IProgress* progress) {
  const int count = GetContainer() ? GetContainer()->GetSize() : 0;
  if (!docio::SaveDocumentStream(path, compressed, count,
                                 [&](CFile& f, bool plain) { return Write(f, plain, progress); }, progress))
    return false;
  // A failed save has returned above, so the drawing still counts as changed.
  changes_ = 0;
  return true;
}

void CDisegnoCam::ClearNesting() { CamNesting().Clear(); }

int CDisegnoCam::Load(const std::string& path, bool clearNesting, bool externalReference) {
  return docio::LoadNested(CamNesting(), path, clearNesting, [&] {
    const int result = LoadFile(path, externalReference);
    if (result) docio::AdoptLoadedDrawing(*this, path, &SymbolPath);
    // Runs after a failed read too, because Read may have set the tolerances from the extents of a
    // file that was then rejected.
    SetTolerancesFromExtents();
    return result;
  });
}

int CDisegnoCam::LoadFile(const std::string& path, bool externalReference) {
  return docio::LoadDocumentFile(path, [&](CFile& f) { return Read(f, externalReference); });
}

int CDisegnoCam::ReadExtentsFromFile(const std::string& path, CRettangolo& r) {
  return docio::ReadDocumentFileExtents(path, &CheckHeader, &ReadExtents, r);
}

// Write can create the container and recomputes its extents, so the serialising callback must not
// run while another thread uses the drawing.
std::optional<docio::BackupState::Job> CDisegnoCam::PrepareBackup() {
  return docio::PrepareBackupJob(backup_, guards_, pathName_, kUnnamedName, kBackupSuffix,
                                 GetContainer() ? GetContainer()->GetSize() : 0,
                                 [this](CFile& f) { return Write(f, false); });
}

void CDisegnoCam::Backup() {
  if (auto job = PrepareBackup()) backup_.Write(std::move(*job));
}

// True means a job was handed to the background writer, not that the backup is on disk.
bool CDisegnoCam::StartBackup() {
  auto job = PrepareBackup();
  if (!job) return false;
  backup_.WriteInBackground(std::move(*job));
  return true;
}
