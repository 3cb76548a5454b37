// Fuzz target of the text style readers: any bytes as a ".tst" file and as a table record from a
// drawing stream. A table that was read must write a record that reads back to the same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/document/records/MioMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CStileTesto style;
  annotation::LoadTextStyleFromFile(style, fuzzsupport::WriteScratchFile("input.tst", data, size));

  CMioMemFile in;
  in.Write(data, size);
  in.SeekToBegin();
  CTabellaStiliTesto table;
  if (!table.Read(in)) return 0;
  CMioMemFile first;
  table.Write(first);
  first.SeekToBegin();
  CTabellaStiliTesto again;
  fuzzsupport::Require(again.Read(first), "a written text style table reads back");
  CMioMemFile second;
  again.Write(second);
  fuzzsupport::Require(first.GetLength() == second.GetLength() &&
                           std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
                       "a text style table writes the same bytes after a round trip");
  return 0;
}
