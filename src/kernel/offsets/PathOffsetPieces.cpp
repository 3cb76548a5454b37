// Drives the outline offset over a whole path: each outline is offset into as many new vertex
// arrays as its failed corners split it into, every array starting where the previous one
// stopped consuming source vertices.
#include <algorithm>

#include "kernel/List.h"
#include "kernel/curves/Curve.h"
#include "kernel/offsets/PathOffset.h"

void VessaVertexArrayFreeData(void* array) { VessaVertexArrayFree(static_cast<VessaVertexArray*>(array)); }

int VessaVertexArrayOffsetPieces(const VessaVertexArray* array, double d, VessaList* list) {
  if (!array || !list) return 0;
  int made = 0;
  // Every round consumes at least one source vertex, so the loop ends after count rounds at most.
  for (int start = 0; array->count - start >= 2;) {
    const int remaining = array->count - start;
    VessaVertexArray* out = VessaVertexArrayNew(nullptr, std::max(remaining * 3 / 2, 2));
    if (!out) return 0;
    const int consumed = VessaVertexArrayOffset(array->vertices + 3 * start, remaining, d, out);
    if (out->count >= 2) {
      if (!VessaListAppend(list, out)) {
        VessaVertexArrayFree(out);
        return 0;
      }
      ++made;
    } else {
      VessaVertexArrayFree(out);  // nothing but a point survived: no outline
    }
    if (consumed <= 0) break;
    start += consumed;
  }
  return made;
}

VessaList* VessaPathOffsetPieces(const VessaPath* path, double d) {
  if (!path) return nullptr;
  VessaList* list = VessaListNew();
  if (!list) return nullptr;
  VessaVertexArrayOffsetPieces(&path->main, d, list);
  for (VessaListNode* node = path->subpaths ? path->subpaths->first : nullptr; node; node = node->next) {
    VessaVertexArrayOffsetPieces(static_cast<const VessaVertexArray*>(node->data), d, list);
  }
  return list;
}
