// What breaking a container at its intersections needs from the libraries above the drawing
// model: the editing library's full element break and the progress dialog of the user interface.
// Each is a hook filled at start-up; unset, a fallback of the model serves.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/Records.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringIds.h"

class CCadElement;
class CVessaCurves;
class CParamArrayOrdinato;

// Caption of the break's progress dialog ("Working in progress.....").
inline constexpr int kBreakProgressCaption = platform::kStrWorkingInProgress;

struct ElementBreakHooks {
  // The editing library's CCadElement::BreakAtPoints for every type. Unset, the model breaks
  // lines, arcs, circles and polylines itself and makes no pieces of other types.
  int (*breakAtPoints)(CCadElement& element, CVessaCurves& container, const CParamArrayOrdinato& params,
                       int option) = nullptr;
};
// Installs the hooks (start-up only).
void SetElementBreakHooks(const ElementBreakHooks& hooks);
const ElementBreakHooks& GetElementBreakHooks();

// The pieces the model itself can make: lines, arcs, circles (arcs between the cuts) and the main
// outline of polylines. Returns non-zero when pieces were appended.
int BreakElementGeometry(CCadElement& element, CVessaCurves& container, const CParamArrayOrdinato& params);

// Opens a progress dialog (the application's "Working..." or Cancel dialog) with a caption string
// id and a further caption text; it closes when the returned object is destroyed. Step answers
// false once the user cancelled. Unset, or returning null, the work runs without a dialog.
using ProgressDialogHook = std::unique_ptr<platform::IProgress> (*)(int captionId, const std::string& text);
void SetProgressDialogHook(ProgressDialogHook hook);
ProgressDialogHook GetProgressDialogHook();
std::unique_ptr<platform::IProgress> OpenProgressDialog(int captionId, const std::string& text);
