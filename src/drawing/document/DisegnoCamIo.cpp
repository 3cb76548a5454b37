// The CAM document stream (".kw2" content): header "kw2V0.03", extents, CAM parameters, the
// container, raster, the shared tail and the toolpath list; and what makes its files its own
// (extents rule, backup names, nesting lists), through which CDisegnoCore saves, loads and backs
// it up.
#include "drawing/document/DisegnoCam.h"
#include "drawing/values/ExtentsTolerances.h"

namespace {

constexpr double kCamReadBaseCap = 1e-8;

docio::NestingLists& CamNesting() {
  static docio::NestingLists lists;
  return lists;
}

}  // namespace

const CDisegnoCore::Kind CDisegnoCam::kKind{kUnnamedName, kBackupSuffix, &CDisegnoCam::CheckHeader,
                                            &CDisegnoCam::ReadExtents, &CamNesting};

void CDisegnoCam::WriteHeader(CFile& f) { docio::WriteDocumentHeader(f, kKindLetters); }

bool CDisegnoCam::CheckHeader(CFile& f, std::string& version, const std::string& pathForMessages) {
  return docio::CheckDocumentHeader(f, kKindLetters, version, pathForMessages);
}

bool CDisegnoCam::ReadExtents(CFile& f, CRettangolo& r) {
  return docio::ReadExtentsSettingTolerances(f, r, docio::ToleranceFactorRule::kAlways, kCamReadBaseCap);
}

bool CDisegnoCam::Write(CFile& f, bool plainFile, platform::IProgress* progress) {
  (void)plainFile;  // the same bytes go to a disk file and to a memory file
  EnsureContainer();
  WriteHeader(f);
  WriteExtents(f);
  params_.Write(f);
  const bool elementsWritten = WriteContent(f, progress);
  toolpaths_->Write(f);
  return elementsWritten;
}

int CDisegnoCam::Read(CFile& f, bool externalReference, platform::IProgress* progress) {
  std::string version;
  if (!CheckHeader(f, version, pathName_)) return 0;
  CRettangolo extents;
  ReadExtents(f, extents);
  CParametriCam params;
  if (!params.Read(f)) return 0;
  auto staged = ReadContent(f, progress, externalReference);
  if (!staged) return 0;
  auto toolpaths = NewCamToolpaths();
  toolpaths->Read(f);  // its result does not stop the read
  // Toolpaths never keep ids of elements the container does not hold.
  toolpaths->ForEachUpdate(*staged->container);

  content_ = std::move(*staged);
  params_ = params;
  toolpaths_ = std::move(toolpaths);
  return 1;
}

void CDisegnoCam::ClearNesting() { CamNesting().Clear(); }
