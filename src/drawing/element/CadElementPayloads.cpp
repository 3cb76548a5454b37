// Payload records of drawing elements: which record belongs to which type code, and the deep copy
// of each, as the type's descriptor says (ElementTypeTable.cpp).
#include "drawing/element/CadElementPayloads.h"

#include "drawing/element/ElementTypeTable.h"

bool PayloadFitsType(int type, const ElementPayload& payload) {
  return drawing::DescribeElementType(type).payloadFits(type, payload);
}

ElementPayload CopyPayload(int type, const ElementPayload& payload) {
  return drawing::DescribeElementType(type).copyPayload(type, payload);
}
