// Stored record of the BlockRef payload.
#include "drawing/BlockRefData.h"

#include "drawing/CadElement.h"

int WriteBlockRefRecord(const CCadElement&, CFile&) { return 1; }

// Not built yet: where the record ends is unknown, so a stream holding one cannot go on.
int ReadBlockRefRecord(CCadElement&, CFile&, const CVessaCurves&, VessaCurvePtr) { return CCadElement::kRecordBroken; }
