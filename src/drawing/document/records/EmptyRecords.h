// The exact empty forms of the records a drawing stream carries for libraries this build lacks
// (style tables, symbols, named views, lineweights, layer categories). The stand-ins write these
// and accept nothing else, so a stream holding real content is refused instead of misread.
#pragma once
#include <cstdint>

#include "drawing/document/records/RecordFile.h"

namespace emptyrecord {

// Whether a list record's version text is checked against the reader's own ("v1.00"): every list
// but the hatch library's, whose reader takes the text without comparing it.
enum class VersionGate { kChecked, kTaken };

// A counted list with no entries: the version text "v1.00" and the count 0. The style tables,
// the symbol library, the named views and the layer categories all have this form.
void WriteEmptyList(CFile& f);
// True only for that form. A newer version shows the version message; anything else (a count
// other than 0, data cut short) shows the unknown-format message.
bool ReadEmptyList(CFile& f, VersionGate gate = VersionGate::kChecked);

// The lineweight table as a new drawing holds it: "v1.00", the 30 offered lineweights (the five
// codes -1..-5, then 0 to 300 hundredths of a millimetre), every colour at the default 25,
// millimetre units, default 25, applied on screen, no colour associations in print.
void WriteDefaultLineweights(CFile& f);
// True only for exactly that record, with the same messages as ReadEmptyList.
bool ReadDefaultLineweights(CFile& f);

// The message of a record this build cannot hold (string 62981, error icon).
void ShowUnknownFormat();

}  // namespace emptyrecord
