// The one process-wide connection to the current airfoil library. The archive dialog opens it and
// closes it on every way out; while it is open the advanced filter dialog reads its libraries and
// the airfoil imports store into it.
#pragma once
#include <filesystem>

class CAirfoilArchive;

namespace wingui {

// The open library, or null while none is open.
CAirfoilArchive* AirfoilLibrary();

// Closes any open library, then opens the file at path (by its path: no connection text is ever
// built) and makes it the store of the airfoil imports. False, nothing open, when it cannot be opened.
bool OpenAirfoilLibrary(const std::filesystem::path& path);

// Closes the open library, if any, and takes it away from the imports.
void CloseAirfoilLibrary();

}  // namespace wingui
