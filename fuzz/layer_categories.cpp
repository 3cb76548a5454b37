// Fuzz target of the layer category readers: any bytes as a ".lca" file and as the category
// record of a drawing stream. A list that was read must write a record that reads back to the
// same bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "drawing/container/Layer.h"
#include "drawing/document/records/MioMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CElencoCategorieLayer fromFile;
  fromFile.LoadFromFile(fuzzsupport::WriteScratchFile("input.lca", data, size));

  CMioMemFile in;
  in.Write(data, size);
  in.SeekToBegin();
  CElencoCategorieLayer list;
  if (!list.Read(in)) return 0;
  const CLayer layer("Walls");
  for (int i = 0; i < list.GetSize(); ++i) list.GetAt(i)->Match(&layer, kLayerSourceXRef);
  CMioMemFile first;
  list.Write(first);
  first.SeekToBegin();
  CElencoCategorieLayer again;
  fuzzsupport::Require(again.Read(first), "a written category list reads back");
  CMioMemFile second;
  again.Write(second);
  fuzzsupport::Require(first.GetLength() == second.GetLength() &&
                           std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
                       "a category list writes the same bytes after a round trip");
  return 0;
}
