// The checks a wing project's settings file passes as it is read: values that are present but
// not numbers, values beyond what the program can compute, point lists that declare points the
// file does not hold. Each failed check gives the reason that names the section and the key.
#pragma once
#include <string>

class CFileIni;

namespace settingsvalues {

// The reason for the first value of ini that was present but not a number, else empty.
std::string UnreadableReason(const CFileIni& ini);

// Empty when value lies within [low, high]; otherwise the reason naming section and key.
std::string RangeReason(CFileIni& ini, const std::string& section, const std::string& key, double value, double low,
                        double high);

// The reason a point list "<prefix>_NumItems" of section cannot be read: a count out of range or
// a declared point whose x or y key is absent. Empty when the list is whole.
std::string PointListReason(CFileIni& ini, const std::string& section, const std::string& prefix);

}  // namespace settingsvalues
