// Pieces the writer's files share: the common groups every entity starts with, the lookup of an
// entity's layer and linetype names, and the DIMENSION entity.
#pragma once
#include <string_view>

#include "dxf/store/DxfStore.h"
#include "dxf/writer/DxfGroupOut.h"
#include "dxf/writer/DxfWriter.h"

namespace dxf {

// Group 0 name, 8 layer, 6 linetype (when set), 62 colour (0 to 255), 39 thickness (when not 0)
// and 370 lineweight (when not by layer).
void DxfWriteEntityStart(DxfGroupOut& out, std::string_view name, const DxfEntityHeader& header,
                         const DxfEntityProps& props);

// When the entity's layer is in the store: the current layer becomes it and the current linetype
// the entity's own (none when it has none). Otherwise the current names stay.
void DxfApplyEntityLayer(const DxfStore& store, const DxfEntityHeader& header, DxfEntityProps& props);

// The handle's index in one of the store's tables, -1 when none.
template <typename Record>
int DxfIndexByHandle(const std::vector<Record>& records, DxfHandle handle) {
  if (handle == kDxfNoHandle) return -1;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].handle == handle) return static_cast<int>(i);
  }
  return -1;
}

// The dimension style a DIMENSION is written with: its own, else the first; -1 when there is none
// or it names no existing text style (the dimension is then not written).
int DxfDimensionWriteStyle(const DxfStore& store, const DxfDimensionData& dimension);

// A DIMENSION with its overrides as ACAD extended data; false (nothing written) when
// DxfDimensionWriteStyle finds no style. pictureBlock names its block when the store has none.
bool DxfWriteDimension(DxfGroupOut& out, const DxfStore& store, const DxfEntityHeader& header,
                       const DxfDimensionData& dimension, DxfEntityProps& props, std::string_view pictureBlock);

}  // namespace dxf
