// The CAD document stream (".kw1" content): header "kw1V0.03", extents, file history (from
// "V0.03"), drawing parameters, the container stream, raster, symbols, work rectangle, named
// views, palette, lineweights, layer categories and view limits. A read fills a fresh content and
// swaps it in only when the parameters, the container and the raster were read.
#include "drawing/document/Disegno.h"

#include "drawing/values/ExtentsTolerances.h"

namespace {

constexpr double kCadBaseCap = 1e-7;

}  // namespace

void CDisegno::WriteHeader(CFile& f) { docio::WriteDocumentHeader(f, kKindLetters); }

bool CDisegno::CheckHeader(CFile& f, std::string& version, const std::string& pathForMessages) {
  return docio::CheckDocumentHeader(f, kKindLetters, version, pathForMessages);
}

bool CDisegno::ReadExtents(CFile& f, CRettangolo& r) {
  return docio::ReadExtentsSettingTolerances(f, r, docio::ToleranceFactorRule::kRaiseOnly, kCadBaseCap);
}

bool CDisegno::Write(CFile& f, bool plainFile, platform::IProgress* progress) {
  (void)plainFile;  // the same bytes go to a disk file and to a memory file
  EnsureContainer();
  WriteHeader(f);
  WriteExtents(f);
  fileHistory_->Write(f);
  params_.Write(f);
  return WriteContent(f, progress);
}

int CDisegno::Read(CFile& f, bool externalReference, platform::IProgress* progress) {
  std::string version;
  if (!CheckHeader(f, version, pathName_)) return 0;
  CRettangolo extents;
  ReadExtents(f, extents);

  std::unique_ptr<CFileHistory> history;
  if (!VersionIsNewer(docio::kDocumentVersion, version)) {
    history = std::make_unique<CFileHistory>();
    history->Read(f);  // its result does not stop the read
  }
  CParametriDisegno params;
  if (!params.Read(f)) return 0;
  auto staged = ReadContent(f, progress, externalReference);
  if (!staged) return 0;

  content_ = std::move(*staged);
  params_ = params;
  // An older stream has no history: the drawing keeps the one it had.
  if (history) fileHistory_ = std::move(history);
  return 1;
}
