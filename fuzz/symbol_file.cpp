// Fuzz target of the symbol readers: any bytes as a ".kws" file and as a drawing's symbol library
// record. A library that was read must write a record that reads back to the same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/document/records/MioMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CSagoma symbol;
  symbol.ReadFile(fuzzsupport::WriteScratchFile("input.kws", data, size));

  CMioMemFile in;
  in.Write(data, size);
  in.SeekToBegin();
  CLibreriaSagome library;
  if (!library.Read(in)) return 0;
  CMioMemFile first;
  library.Write(first);
  first.SeekToBegin();
  CLibreriaSagome again;
  fuzzsupport::Require(again.Read(first), "a written symbol library reads back");
  CMioMemFile second;
  again.Write(second);
  fuzzsupport::Require(first.GetLength() == second.GetLength() &&
                           std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
                       "a symbol library writes the same bytes after a round trip");
  return 0;
}
