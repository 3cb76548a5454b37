// Fuzz target of the lineweight readers: any bytes as a ".lwe" file and as the record of a
// drawing stream. A table that was read must write a record that reads back to the same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "annotation/styles/lines/Lineweights.h"
#include "drawing/document/records/MioMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CDialSpessoriLinea fromFile;
  fromFile.LoadFromFile(fuzzsupport::WriteScratchFile("input.lwe", data, size));

  CMioMemFile in;
  in.Write(data, size);
  in.SeekToBegin();
  CDialSpessoriLinea table;
  if (!table.Read(in)) return 0;
  CMioMemFile first;
  table.Write(first);
  first.SeekToBegin();
  CDialSpessoriLinea again;
  fuzzsupport::Require(again.Read(first), "a written lineweight table reads back");
  CMioMemFile second;
  again.Write(second);
  fuzzsupport::Require(first.GetLength() == second.GetLength() &&
                           std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
                       "a lineweight table writes the same bytes after a round trip");
  return 0;
}
