// Stored record of the Attribute payload.
#include "drawing/AttributeData.h"

#include "drawing/CadElement.h"

int WriteAttributeRecord(const CCadElement&, CFile&) { return 1; }

// Not built yet: where the record ends is unknown, so a stream holding one cannot go on.
int ReadAttributeRecord(CCadElement&, CFile&, const CVessaCurves&, VessaCurvePtr) { return CCadElement::kRecordBroken; }
