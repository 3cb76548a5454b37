// The properties dialog's rows of texts, regions, rich-text boxes and dimensions: what each shows,
// when two elements differ, when an edit is a change and its limits, and how a change is written
// into the reference and copied from it into the elements. PropertyRows hands these rows here.
#pragma once
#include "docwindows/properties/PropertyGroups.h"

class CStileTesto;

namespace docwindows::properties {

// Rows of this file: 14, 16 to 21, 26 to 29, 31 and 34.
bool IsKindValueRow(int row);
RowValue KindValueOf(int row, const CCadElement& element);
bool KindRowDiffers(int row, const CCadElement& a, const CCadElement& b);
RowValue KindLimited(int row, const RowValue& value);
bool KindDiffers(int row, const CCadElement& reference, const RowValue& value);
// Rows 14 and 31 look their style up by name in the context's container (nothing without one).
void KindStore(int row, CCadElement& reference, const RowValue& value, const ChangeContext* context);
bool KindCopyRow(int row, const CCadElement& reference, CCadElement& element);

// Whether two text styles are the same in every field, the name included.
bool SameTextStyle(const CStileTesto& a, const CStileTesto& b);
// Whether the hatch scale, hatch angle, fill colour and fill transparency rows (in that order)
// take edits while the hatch style row holds value: a pattern the first two, the flood fill (-1)
// the last two, "** VARIES **" all four.
std::array<bool, 4> RegionRowsEnabled(const RowValue& hatchStyle);

}  // namespace docwindows::properties
