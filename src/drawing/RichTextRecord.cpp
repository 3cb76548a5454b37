// Stored record of the RichText payload.
#include "drawing/RichTextData.h"

#include "drawing/CadElement.h"

int WriteRichTextRecord(const CCadElement&, CFile&) { return 1; }

// Not built yet: where the record ends is unknown, so a stream holding one cannot go on.
int ReadRichTextRecord(CCadElement&, CFile&, const CVessaCurves&, VessaCurvePtr) { return CCadElement::kRecordBroken; }
