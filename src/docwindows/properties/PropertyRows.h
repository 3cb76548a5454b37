// The rows of the properties dialog one by one: what each shows for an element, when two elements
// differ, when an edit is a change, the limits an edit is held to, and how a change is written
// into the reference and copied from it into the elements.
#pragma once
#include "docwindows/properties/PropertyGroups.h"
#include "kernel/Records.h"

namespace docwindows::properties {

// The centre and radius of a circle element as its arc holds them (the numbers it was built from
// when the arc holds none); false for any other element.
bool CircleOf(const CCadElement& element, VessaPoint& centre, double& radius);
// The radius of a circle element; 0 for any other.
double CircleRadius(const CCadElement& element);
// Rows that hold a value of their own (not read-outs, buttons or rows another row decides).
bool IsValueRow(int row);
// The value the row shows for element; row 22 shows the group's radius.
RowValue ValueOf(int row, const CCadElement& element, double groupRadius);
// Whether two elements show different values in the row, by the row's comparison tolerance.
bool RowDiffers(int row, const CCadElement& a, const CCadElement& b, double radiusA, double radiusB);
// The value after the row's limits; Kind::None for a value the row ignores.
RowValue Limited(int row, const RowValue& value);
// Whether an edited value differs from the reference's by the row's change tolerance.
bool Differs(int row, const CCadElement& reference, double groupRadius, const RowValue& value);
// Writes the value into the reference (row 22 into the group's radius); rows naming a style look
// it up in the context's container.
void Store(int row, CCadElement& reference, double& groupRadius, const RowValue& value,
           const ChangeContext* context = nullptr);
// Copies the row's value from the reference into element; true when element received anything.
bool CopyRow(int row, const CCadElement& reference, double groupRadius, CCadElement& element);

}  // namespace docwindows::properties
