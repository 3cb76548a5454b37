// Fuzz target of the hatch pattern readers: any bytes as a ".hst" file and as the hatch library
// record of a drawing stream. A library that was read must write a record that reads back to the
// same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "drawing/document/records/MioMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  annotation::HatchStyle fromFile;
  fromFile.ReadFile(fuzzsupport::WriteScratchFile("input.hst", data, size));

  CMioMemFile in;
  in.Write(data, size);
  in.SeekToBegin();
  CLibreriaTratteggi library;
  if (!library.Read(in)) return 0;
  for (int i = 0; i < library.GetCount(); ++i) library.GetHatchPattern(i);
  CMioMemFile first;
  library.Write(first);
  first.SeekToBegin();
  CLibreriaTratteggi again;
  fuzzsupport::Require(again.Read(first), "a written hatch library reads back");
  CMioMemFile second;
  again.Write(second);
  fuzzsupport::Require(first.GetLength() == second.GetLength() &&
                           std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
                       "a hatch library writes the same bytes after a round trip");
  return 0;
}
