// Fuzz target of the linetype readers: any bytes as a ".lnp" file and as a container's linetype
// table record. A table that was read must write a record that reads back to the same bytes, and
// every linetype read must answer whether its pattern advances (never loop on it).
#include <algorithm>

#include "FuzzSupport.h"
#include "annotation/styles/lines/Linetypes.h"
#include "drawing/document/records/MioMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CTipoLinea linetype;
  if (linetype.ReadFile(fuzzsupport::WriteScratchFile("input.lnp", data, size)))
    fuzzsupport::Require(!linetype.DashesAdvance() || linetype.PatternLength() > 0.0,
                         "a pattern that advances has a length");

  CMioMemFile in;
  in.Write(data, size);
  in.SeekToBegin();
  CTabellaTipiLinea table;
  if (!table.Read(in)) return 0;
  CMioMemFile first;
  table.Write(first);
  first.SeekToBegin();
  CTabellaTipiLinea again;
  fuzzsupport::Require(again.Read(first), "a written linetype table reads back");
  CMioMemFile second;
  again.Write(second);
  fuzzsupport::Require(first.GetLength() == second.GetLength() &&
                           std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
                       "a linetype table writes the same bytes after a round trip");
  return 0;
}
