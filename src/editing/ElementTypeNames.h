// The display names of element type codes, as lists, properties and messages show them.
#pragma once
#include <string>

// "Line", "Construction line" ... "Print area" for the type codes 1 to 28; empty for 24 (not
// assigned) and every code outside 1..28.
std::string GetElementTypeName(int typeCode);
