// Fuzz target of the named-view record of a drawing stream: any bytes read as the record. A map
// that was read must write a record that reads back to the same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "drawing/document/records/MioMemFile.h"
#include "editing/views/NamedViews.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CMioMemFile in;
  in.Write(data, size);
  in.SeekToBegin();
  CNamedViewMap views;
  if (!views.Read(in)) {
    fuzzsupport::Require(views.GetCount() == 0, "a refused named-view record leaves the map as it was");
    return 0;
  }
  CMioMemFile first;
  views.Write(first);
  first.SeekToBegin();
  CNamedViewMap again;
  fuzzsupport::Require(again.Read(first), "a written named-view record reads back");
  CMioMemFile second;
  again.Write(second);
  fuzzsupport::Require(first.GetLength() == second.GetLength() &&
                           std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
                       "a named-view record writes the same bytes after a round trip");
  return 0;
}
