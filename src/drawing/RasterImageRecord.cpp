// Stored record of the RasterImage payload.
#include "drawing/RasterImageData.h"

#include "drawing/CadElement.h"

int WriteRasterImageRecord(const CCadElement&, CFile&) { return 1; }

// Not built yet: where the record ends is unknown, so a stream holding one cannot go on.
int ReadRasterImageRecord(CCadElement&, CFile&, const CVessaCurves&, VessaCurvePtr) { return CCadElement::kRecordBroken; }
