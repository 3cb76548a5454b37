// The CAM view's dialogs and tree for the toolpath and bridge commands (see CamViewSeam.h).
#include "commandviews/views/CamViewSeam.h"

#include "cam/toolpaths/ToolpathParam.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/toolpaths/BridgeDialogs.h"
#include "docwindows/toolpaths/ToolpathParamDialogs.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewCamTree.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"

namespace commands {
namespace {

// Every kind other than kToolpathAlongVector gets the profiling dialog, so an unknown kind is not
// refused. The methods below all go through here, so for one kind they work on the same dialog.
docwindows::toolpaths::ToolpathParamDialog& DialogOf(CViewCam& view, int kind) {
  if (kind == kToolpathAlongVector) return view.VectorDialog();
  return view.ProfilingDialog();
}

}  // namespace

CDisegnoCam* CamViewSeam::Drawing() { return view_.GetDisegno(); }

cam::AddBridgesValues& CamViewSeam::AddBridgesValues() { return view_.AddBridgesDialog().values; }

// With no drawing the dialog still runs, given a null container and an inch flag of false.
int CamViewSeam::RunAddBridgesDialog() {
  CVessaCurves* container = Drawing() != nullptr ? Drawing()->GetContainer() : nullptr;
  return view_.AddBridgesDialog().DoModal(container, container != nullptr && container->IsInch());
}

CToolpathParam& CamViewSeam::DialogToolpath(int kind) { return DialogOf(view_, kind).toolpath; }

// The drawing is set before SetDefaults runs, so the defaults are filled with the view's current
// drawing in place.
void CamViewSeam::SetDialogDefaults(int kind) {
  docwindows::toolpaths::ToolpathParamDialog& dialog = DialogOf(view_, kind);
  dialog.camDrawing = Drawing();
  dialog.SetDefaults();
}

int CamViewSeam::RunToolpathDialog(int kind) {
  docwindows::toolpaths::ToolpathParamDialog& dialog = DialogOf(view_, kind);
  dialog.camDrawing = Drawing();
  return dialog.DoModal();
}

int CamViewSeam::SelectedToolpath() {
  const CViewCam_Tree* tree = Tree();
  return tree != nullptr ? tree->GetSelectedToolpath(0) : -1;
}

void CamViewSeam::FillTree(int select) {
  if (CViewCam_Tree* tree = Tree()) tree->FillTree(select);
}

// Climbs the parent widgets and stops at the nearest CAM frame, even if that frame's tree is null.
// The search is repeated on each call, so no tree pointer is held here that could outlive the
// tree.
CViewCam_Tree* CamViewSeam::Tree() const {
  for (QWidget* w = view_.parentWidget(); w != nullptr; w = w->parentWidget())
    if (auto* frame = dynamic_cast<CChildFrameCam*>(w)) return frame->GetTree();
  return nullptr;
}

}  // namespace commands
