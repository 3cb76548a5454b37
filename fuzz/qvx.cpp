// Fuzz target of the container stream ("qvx"): magic, units, tables and element records read from
// memory into a fresh container, then its extents recomputed and the container written again, as
// the block, clipboard and undo readers do with what they read.
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  CMioMemFile file(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), 0);
  file.m_bDocumento = 1;
  CVessaCurves container;
  try {
    if (container.ReadFile(file, nullptr, true, false, false) != 1) return 0;
  } catch (const std::exception&) {
    return 0;  // the callers read under a catch that reports an unknown file format
  }
  container.RecomputeExtents(false);
  (void)container.GetExtents(true);
  CMioMemFile saved;
  saved.m_bDocumento = 1;
  container.WriteFile(saved, false);
  return 0;
}
