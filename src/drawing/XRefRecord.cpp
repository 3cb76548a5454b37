// Stored record of the XRef payload.
#include "drawing/XRefData.h"

#include "drawing/CadElement.h"

int WriteXRefRecord(const CCadElement&, CFile&) { return 1; }

// Not built yet: where the record ends is unknown, so a stream holding one cannot go on.
int ReadXRefRecord(CCadElement&, CFile&, const CVessaCurves&, VessaCurvePtr) { return CCadElement::kRecordBroken; }
