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

// Hands data to an outside viewer program through the block object blockName (made per user)
// under the wait cursor; true when the program started. Failures are shown. viewer is the
// program named in the settings: a relative name is taken from the install folder. The program
// shows its own simulation and 3-D scenes itself; only a viewer the user named gets a block.
bool Run3DViewer(const std::vector<char>& data, const std::string& blockName, const std::string& viewer);
