// Fuzz target of the DXF group file (ASCII and binary): opening, reading every group with its
// typed value, and finding the sections, tables and blocks, on any bytes. The reader only takes
// a path, so the input goes through a scratch file.
#include "FuzzSupport.h"
#include "kernel/dxf/DxfFile.h"

namespace {

// Room for any value VessaDxfReadValue may store: a string or chunk, a double or an int.
union GroupValue {
  char text[kVessaDxfStringSize];
  double real;
  int integer;
};

void ReadEveryGroup(VessaDxfFile* file) {
  GroupValue value;
  for (;;) {
    const int code = VessaDxfReadCode(file);
    if (code == kVessaDxfEndOfFile || !VessaDxfReadValue(file, code, &value)) return;
  }
}

// The searches the entity and block readers make, in the order a drawing import makes them.
void FindSectionsTablesAndBlocks(VessaDxfFile* file) {
  VessaDxfSeek(file, nullptr, 4);
  for (const char* table : {"LAYER", "LTYPE", "STYLE", "BLOCK_RECORD"}) VessaDxfSeek(file, table, 2);
  VessaDxfSeek(file, nullptr, 1);
  VessaDxfSeek(file, nullptr, 0);
  // A named block builds the block list on the first call and searches it on the second.
  VessaDxfSeek(file, "*MODEL_SPACE", 0);
  VessaDxfSeek(file, "A", 0);
  VessaDxfRewind(file);
  VessaDxfFindGroupPair(file, 0, "SECTION", 2, "ENTITIES");
  long position = 0;
  VessaDxfRewind(file);
  VessaDxfFindGroup(file, 0, "EOF", &position);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto path = fuzzsupport::WriteScratchFile("input.dxf", data, size);
  VessaDxfFile* file = VessaDxfOpen(path.c_str(), kVessaDxfRead);
  if (!file) return 0;
  ReadEveryGroup(file);
  VessaDxfRewind(file);
  FindSectionsTablesAndBlocks(file);
  fuzzsupport::Require(VessaDxfClose(file), "closing a file opened for reading failed");
  return 0;
}
