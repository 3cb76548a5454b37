// Stored record of the PrintArea payload.
#include "drawing/PrintAreaData.h"

#include "drawing/CadElement.h"

int WritePrintAreaRecord(const CCadElement&, CFile&) { return 1; }

// Not built yet: where the record ends is unknown, so a stream holding one cannot go on.
int ReadPrintAreaRecord(CCadElement&, CFile&, const CVessaCurves&, VessaCurvePtr) { return CCadElement::kRecordBroken; }
