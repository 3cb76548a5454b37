// The CAD document stream (".kw1" content): header "kw1V0.03", extents, file history (from
// "V0.03"), drawing parameters, the container stream, raster, symbols, work rectangle, named
// views, palette, lineweights, layer categories and view limits. A read fills a fresh content and
// swaps it in only when the parameters, the container and the raster were read.
#include "drawing/document/Disegno.h"

bool CDisegno::Write(CFile& f, bool plainFile, platform::IProgress* progress) {
  (void)plainFile;  // the same bytes go to a disk file and to a memory file
  WriteHead(f);
  fileHistory_->Write(f);
  params_.Write(f);
  return WriteContent(f, progress);
}

int CDisegno::Read(CFile& f, bool externalReference, platform::IProgress* progress) {
  std::string version;
  if (!ReadHead(f, version)) return 0;

  std::unique_ptr<CFileHistory> history;
  if (!VersionIsNewer(docio::kDocumentVersion, version)) {
    history = std::make_unique<CFileHistory>();
    history->Read(f);  // its result does not stop the read
  }
  CParametriDisegno params;
  if (!params.Read(f)) {
    docio::NoteRefusal(f, "drawing parameters section");
    return 0;
  }
  auto staged = ReadContent(f, progress, externalReference);
  if (!staged) return 0;

  content_ = std::move(*staged);
  params_ = params;
  // An older stream has no history: the drawing keeps the one it had.
  if (history) {
    fileHistory_ = std::move(history);
    // The history carries the drawing's creation time; the stream holds no other provenance.
    provenance_.created = fileHistory_->creationTime;
  }
  return 1;
}
