// Fuzz target of the DXF entity reader: every entity of ENTITIES and of the first block read as
// records (with their fields) and turned into kernel curves, the way a drawing import reads them.
// The reader only takes a path, so the input goes through a scratch file.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "kernel/List.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfEntities.h"

namespace {

constexpr int kEveryEntityType = (kVessaDxfViewport << 1) - 1;  // VIEWPORT is the highest type bit
constexpr int kAnyColour = 15;                                  // the filter's "any colour"

// Reads records up to the next end marker and asks each for what an import asks.
void ReadRecords(VessaDxfFile* file, const VessaDxfFilter* filter) {
  while (VessaDxfEntity* entity = VessaDxfReadEntity(file, filter)) {
    (void)VessaDxfEntityLayer(entity);
    (void)VessaDxfEntityColour(entity);
    (void)VessaDxfEntityString(entity, 1);
    (void)VessaDxfEntityDouble(entity, 10);
    (void)VessaDxfEntityInt(entity, 70);
    if (VessaCurve* curve = VessaDxfEntityToCurve(entity)) VessaCurveFree(curve);
    VessaDxfEntityFree(entity);
  }
}

// The name of the first block of BLOCKS, or "" when there is none.
std::string FirstBlockName(VessaDxfFile* file) {
  char text[kVessaDxfStringSize] = "";
  if (!VessaDxfSeek(file, nullptr, 1) || !VessaDxfFindGroup(file, 0, "BLOCK", nullptr)) return {};
  if (!VessaDxfFindGroup(file, 2, nullptr, nullptr) || !VessaDxfReadString(file, text)) return {};
  return text;
}

void ReadCurvesOf(const char* path, const char* blockName) {
  int skipped = 0;
  if (VessaList* curves = VessaDxfReadFileCurvesCounted(path, blockName, nullptr, nullptr, &skipped))
    VessaListFreeAll(curves, VessaCurveFreeData);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto path = fuzzsupport::WriteScratchFile("input.dxf", data, size);
  VessaDxfFile* file = VessaDxfOpen(path.c_str(), kVessaDxfRead);
  if (!file) return 0;
  VessaDxfFilter* filter = VessaDxfFilterNew(kEveryEntityType, "", kAnyColour);
  if (VessaDxfSeek(file, nullptr, 0)) ReadRecords(file, filter);
  const std::string block = FirstBlockName(file);
  if (!block.empty() && VessaDxfSeek(file, block.c_str(), 0)) ReadRecords(file, filter);
  VessaFree(filter);
  VessaDxfClose(file);
  ReadCurvesOf(path.c_str(), nullptr);
  if (!block.empty()) ReadCurvesOf(path.c_str(), block.c_str());
  return 0;
}
