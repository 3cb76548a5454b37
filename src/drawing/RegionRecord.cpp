// Stored record of the Region payload.
#include "drawing/RegionData.h"

#include "drawing/CadElement.h"

int WriteRegionRecord(const CCadElement&, CFile&) { return 1; }

// Not built yet: where the record ends is unknown, so a stream holding one cannot go on.
int ReadRegionRecord(CCadElement&, CFile&, const CVessaCurves&, VessaCurvePtr) { return CCadElement::kRecordBroken; }
