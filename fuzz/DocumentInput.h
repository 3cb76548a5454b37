// The document-stream fuzz targets (".kw1", ".kw2") in one template: the input read from memory
// into a fresh drawing the way a file load reads it, then what opening a drawing asks of it
// (extents, zoom) and a save of what was read; a refused input must have noted why.
#pragma once
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/records/MioMemFile.h"

namespace fuzzsupport {

template <class Drawing>
void ReadDocumentInput(const std::uint8_t* data, std::size_t size, const char* scratchName) {
  BeginInput();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Drawing drawing;
  drawing.Initialize("", nullptr);
  docio::NamedDocumentFile file(bytes, (ScratchFolder() / scratchName).string());
  try {
    // The file loader reads under the same catch: a throwing read is refused with what it threw.
    if (drawing.Read(file, false) != 1) {
      // Every refusal says why: the loader's message names the file and this reason.
      Require(!file.Refusal().empty(), "a stream was refused without a reason");
      return;
    }
  } catch (const std::exception&) {
    return;
  }
  (void)drawing.GetExtents();
  CRettangolo zoom;
  drawing.GetZoomExtents(zoom);
  CMioMemFile saved;
  saved.m_bDocumento = 1;
  drawing.Write(saved, false);
}

}  // namespace fuzzsupport
