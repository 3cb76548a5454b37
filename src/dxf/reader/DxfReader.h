// The DXF reader: fills a DXF drawing store from an ASCII or binary DXF file (any line end): the
// header variables $LTSCALE and $DIMASZ, the layer, linetype, text style and dimension style
// tables, the block definitions with their entities and the entities of the drawing.
#pragma once
#include <functional>
#include <string>

#include "dxf/store/DxfStore.h"

namespace dxf {

// Receives the percentage of the file read, 0 to 100, only ever rising.
using DxfProgress = std::function<void(int percent)>;

// The question asked when a layer names a linetype the file does not define (Yes goes on with
// the store's first linetype, No stops the read).
inline constexpr const char* kDxfMissingLinetypeQuestion = "DXF: LineType '%s' not found.\n\nContinue?";

// Reads the file at path into store; the entities of the ENTITIES section go into the block whose
// handle is given, or into the drawing's own list for 0. False when the file cannot be opened
// (the message "Impossible to open file <path>" is shown and the store is untouched) or when the
// user stops at the linetype question (the store keeps what was read), or at a string value longer
// than the group layer's safety limit (a damaged file: a message names it, and the store keeps
// what came before). Text values of any other length are kept whole. Entries, blocks and
// entities the store refuses are dropped; a block whose name is taken is passed over with its
// entities. A damaged file (a number or group code that cannot be read, a value missing at the
// end, a section never closed) keeps what was read and gives true after a warning that names the
// line (byte, in a binary file) and the entities and blocks imported. Only a regular file is
// read: a device or a pipe cannot be opened. Nothing after (0, EOF) is read. A file without sections gives an empty
// store and true: callers that must tell a DXF file from any other input (an empty file, a picture, plain text) ask the
// summary.
struct DxfReadSummary {
  int sections = 0;  // (0, SECTION) groups met; 0 when the input holds no DXF structure at all
};
bool DxfReadFile(DxfStore& store, DxfHandle block, const std::string& path, const DxfProgress& progress = {},
                 DxfReadSummary* summary = nullptr);

}  // namespace dxf
