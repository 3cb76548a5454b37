// The arrowhead blocks of the install folder's "DimArrows.dxf" made from the program's own
// arrowhead shapes: one block per kind, unit size, tip at the origin, pointing along +x.
#pragma once
#include <filesystem>

#include "dxf/store/DxfStore.h"

namespace dxftest {

// The blocks "_<DXF name>" of every arrowhead kind, drawn from ArrowheadGeometry at size 1.
void FillArrowBlocks(dxf::DxfStore& store);

// resources/install/DimArrows.dxf in the source tree.
std::filesystem::path SourceArrowBlocksFile();

}  // namespace dxftest
