// Layer permission checks (see LayerChecks.h).
#include "commands/layers/LayerChecks.h"

#include "platform/messages/Message.h"

namespace commands {
namespace {

// The running commands that drag or change the selection: the mouse drags of copies and grips,
// MOVE, ROTATE and SCALE.
bool ChangesTheSelection(int runningCommand) {
  switch (runningCommand) {
    case running::kDragSelection:
    case running::kGripsGrabbed:
    case running::kGripsFollowing:
    case running::kMove:
    case running::kRotate:
    case running::kScale:
      return true;
    default:
      return false;
  }
}

void ShowInformation(const char* text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Information);
}

}  // namespace

int VerificaStatoLayer(CommandSession& session, const std::string& keyword) {
  CommandHost& host = session.Host();
  if (!host.HasCurrentLayer()) return 0;
  // CUTCLIP and ERASE are judged by keyword, the drags by the code already running.
  const bool refusesLocked = keyword == "CUTCLIP" || keyword == "ERASE" || ChangesTheSelection(session.runningCommand);
  // The first refused layer ends the check, so one message box appears however many elements are
  // affected. An empty list passes.
  for (const ElementLayerSwitches& layer : host.SelectedElementLayers()) {
    if (layer.Locked() && refusesLocked) {
      ShowInformation(text::kLayerLocked);
      session.AnnullaComando(false);
      return 0;
    }
    // Only pasting looks at the Add switch; a move onto or within such a layer is not stopped
    // here.
    if (!layer.Addable() && session.runningCommand == running::kPaste) {
      ShowInformation(text::kLayerNotEditable);
      session.AnnullaComando(false);
      return 0;
    }
  }
  return 1;
}

int ElementoSuLayerBloccato(CommandSession& session, std::int32_t elementId) {
  if (!session.Host().LayerOfElement(elementId).Locked()) return 0;
  // A drag may ask this for many elements; clearing the flag after the first box keeps the rest
  // silent, while each still returns 1.
  if (session.lockMessagePending) {
    ShowInformation(text::kLayerLocked);
    session.lockMessagePending = false;
  }
  return 1;
}

// Unlike the checks above, this one neither opens a box nor cancels the command.
void AnnullaPerLayerBloccato(CommandSession& session, int /*copies*/, int /*refused*/) {
  session.ShowMessage(text::kLayerNotAddable);
  session.Host().RefreshCombosFromSelection();
}

}  // namespace commands
