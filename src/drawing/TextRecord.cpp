// Stored record of the Text payload.
#include "drawing/TextData.h"

#include "drawing/CadElement.h"

int WriteTextRecord(const CCadElement&, CFile&) { return 1; }

// Not built yet: where the record ends is unknown, so a stream holding one cannot go on.
int ReadTextRecord(CCadElement&, CFile&, const CVessaCurves&, VessaCurvePtr) { return CCadElement::kRecordBroken; }
