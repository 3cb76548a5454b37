// The file a drawing is handed to the CAD document windows in: a fresh name in the temporary folder
// for every hand-off, so a copy a window still has open is never overwritten.
#pragma once
#include <filesystem>

namespace viewer {

// Creates an empty "KorvelFile<n>.kw1" in folder that did not exist before, counting n up from
// counter (which is left past the name taken), and returns its path. Empty when the folder cannot
// take a new file.
std::filesystem::path ReserveHandOffFile(const std::filesystem::path& folder, int& counter);

}  // namespace viewer
