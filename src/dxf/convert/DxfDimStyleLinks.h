// The dimension variables of DXF beside the settings of the program's dimension style: one link
// per variable, used both ways (a DXF dimension style becomes a style, a style becomes the
// override set of an exported dimension).
#pragma once
#include "annotation/dimensions/styles/StileQuota.h"
#include "dxf/store/DxfRecords.h"

namespace dxf {

// The variables, strings, arrow block names and DIMCLRD of style written into overrides (the
// presence bytes are left as they are).
void DxfDimSettingsFromStyle(const CStileQuota& style, DxfDimOverrides& overrides);
// The variables, strings and arrow kinds of a DXF dimension style taken into style; colours above
// 255 become by layer and the on/off variables true when greater than 0.
void DxfDimSettingsToStyle(const DxfDimStyleRecord& record, CStileQuota& style);

}  // namespace dxf
