// The layer permission checks of a view's commands: commands that change or drag elements refuse
// a selection on a locked (or missing) layer, pasting refuses a layer whose Add switch is off, and
// grip drags skip the elements of locked layers, showing the lock message once per command.
#pragma once
#include <cstdint>
#include <string>

#include "commands/states/CommandSession.h"

namespace commands {

// 1 when the command may go on; 0 after cancelling it (with a message box, except when the drawing
// has no current layer). keyword may be empty; CUTCLIP and ERASE refuse locked layers whatever runs.
int VerificaStatoLayer(CommandSession& session, const std::string& keyword);

// 0 when the element exists on an existing layer that is not locked; otherwise 1, and the lock
// message box is shown when it is still pending in this command.
int ElementoSuLayerBloccato(CommandSession& session, std::int32_t elementId);

// A pick refused for the layer's Add switch: the message on the command line, and the layer and
// colour combos set back from the selection. The counts only match the message's formatting.
void AnnullaPerLayerBloccato(CommandSession& session, int copies, int refused);

namespace text {
inline constexpr const char* kLayerLocked = "Action cancelled, some Object's Layers are in  'Lock=on' state";
inline constexpr const char* kLayerNotEditable = "Impossible to complete this action, cause Layer status (Edit=off)";
inline constexpr const char* kLayerNotAddable =
    "Action cancelled, you cannot add new objects to current Layer (Add=off)";
}  // namespace text

}  // namespace commands
