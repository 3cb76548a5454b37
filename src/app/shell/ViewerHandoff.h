// The application's side of the sibling hand-offs: the one keeper of the shared-memory objects,
// checked by a Qt timer when its countdown ends and emptied at exit, and the hand-off of a block
// to the viewer program of the install folder.
#pragma once
#include <string>
#include <vector>

#include "app/shell/SiblingHandoff.h"

namespace app {
// The program's keeper (steady clock).
MappingKeeper& AppMappings();
}  // namespace app

// Hands data to executableName of the install folder through the block object blockName (made
// per user) under the wait cursor; true when the program started. Failures are shown.
bool Run3DViewer(const std::vector<char>& data, const std::string& blockName = kViewerBlockName,
                 const std::string& executableName = kViewerExecutable);
