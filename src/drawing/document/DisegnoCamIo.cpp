// The CAM document stream (".kw2" content): header "kw2V0.03", extents, CAM parameters, the
// container, raster, the shared tail and the toolpath list. What makes its files its own (extents
// rule, backup names, nesting lists) is kCamDocumentFile, through which CDisegnoCore saves, loads
// and backs it up.
#include "drawing/document/DisegnoCam.h"

#include "drawing/document/files/DocumentIo.h"

bool CDisegnoCam::Write(CFile& f, bool plainFile, platform::IProgress* progress) {
  (void)plainFile;  // the same bytes go to a disk file and to a memory file
  WriteHead(f);
  params_.Write(f);
  const bool elementsWritten = WriteContent(f, progress);
  toolpaths_->Write(f);
  return elementsWritten;
}

int CDisegnoCam::Read(CFile& f, bool externalReference, platform::IProgress* progress) {
  std::string version;
  if (!ReadHead(f, version)) return 0;
  CParametriCam params;
  if (!params.Read(f)) {
    docio::NoteRefusal(f, "CAM parameters section");
    return 0;
  }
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
