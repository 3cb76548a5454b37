// The dialog commands of the CAD and CAM views (see ViewDialogCommands.h).
#include "commandviews/views/ViewDialogCommands.h"

#include <QDialog>

#include "annotation/styles/palette/Palette.h"
#include "app/optionsheets/OpzioniSheet.h"
#include "commands/states/CommandSession.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/layers/OpenLayersManager.h"
#include "docwindows/print/ViewPrinting.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/strings/Text.h"
#include "settings/options/OpzioniGlobali.h"

namespace commands {
namespace {

// Cursor drawing off for the life of a dialog.
struct DialogOpen {
  // Being tied to scope, the switch is put back on early returns and exceptions too, such as the
  // cancelled path of GestoreLayer.
  DialogOpen() { docwindows::SetCursorDrawingAllowed(0); }
  ~DialogOpen() { docwindows::SetCursorDrawingAllowed(1); }
};

// Puts one number into a printf format: "Modified %i objects" with 3 gives "Modified 3 objects".
std::string Filled(const char* format, int n) { return platform::FormatPrintf(format, {static_cast<long long>(n)}); }

void RefillCombos(const DialogCommandView& v) {
  if (v.refillCombos) v.refillCombos();
}

// The view's drawing as the options sheet applies its changes to it.
class ViewDocument : public optionsheets::OptionsDocument {
 public:
  // Keeps a reference to v, so it must not outlive the caller's DialogCommandView. The drawing is
  // asked of the view on each call, and a view without one gives null for both the undo stack and
  // the container.
  explicit ViewDocument(const DialogCommandView& v) : v_(v) {}
  CPilaUndo* UndoStack() override { return Drawing() ? &Drawing()->GetUndoStack() : nullptr; }
  CVessaCurves* Container() override { return Drawing() ? Drawing()->GetContainer() : nullptr; }
  void RestyleAndRedrawViews(const COpzioniGlobali&) override {
    // The options passed in are not used: the pane's style is built by PaneStyleFromOptions for
    // the view's kind.
    if (v_.pane != nullptr) v_.pane->ApplicaStile(PaneStyleFromOptions(v_.cam));
    v_.view.Ridisegna(true);
  }

 private:
  CDisegnoCore* Drawing() const { return v_.view.GetDisegnoCore(); }
  const DialogCommandView& v_;
};

}  // namespace

// Opens an undo operation and records the selected elements, runs the dialog on the drawing, then
// keeps or drops the recording depending on whether anything changed. Returns 1 only for a change;
// a missing drawing or container returns 0 before the command is ended.
int MostraProprieta(const DialogCommandView& v) {
  CViewBase& view = v.view;
  CDisegnoCore* drawing = view.GetDisegnoCore();
  if (drawing == nullptr || drawing->GetContainer() == nullptr) return 0;
  CVessaCurves& container = *drawing->GetContainer();
  bool changed = false;
  {
    const DialogOpen open;
    view.RepaintNow();
    container.SetModifiedFlagAll(false);
    // The recording has to come before the dialog, since undo needs the elements as they were
    // before the edit.
    drawing->BeginUndoOperation(kUndoChange);
    // Counted once, before the dialog, so the recording and both messages use the same number.
    const int n = container.CountSelected();
    // In a CAM drawing the recording also drops the elements' generated toolpath geometry.
    for (int i = 0; i < container.GetSize(); ++i) {
      CCadElement* e = container.GetAt(i);
      if (e != nullptr && e->IsSelected()) drawing->GetRecorder()->RecordElement(*e, n);
    }
    CDialProperties dialog(*drawing, &view);
    dialog.redraw_ = [&view] { view.Ridisegna(true); };
    dialog.exec();
    changed = dialog.IsModified();
    // The order matters: PushUndo puts the step on the stack, and SetCurrentName then names it.
    if (changed) {
      drawing->PushUndo();
      drawing->GetUndoStack().SetCurrentName(Filled("Modified %i objects", n));
      v.session.ShowMessage(Filled("Modifying %i objects", n));
    } else {
      // Drops the recorded elements, so closing the dialog without a change leaves no empty undo
      // step.
      drawing->ResetUndo();
    }
    v.session.TerminaComando(kEndEdit);
  }
  // Outside the block, so this repaint happens with the dialog destroyed and cursor drawing
  // allowed again.
  view.RepaintNow();
  return changed ? 1 : 0;
}

// which is 0 for the line colour and 1 for the fill colour. The choice goes into the attributes
// for new elements; no existing element is recoloured here.
int ScegliColore(const DialogCommandView& v, int which) {
  CViewBase& view = v.view;
  if (v.cam) which = 0;  // the CAM view has no fill colour
  const DialogOpen open;
  CCadDC::NewAttributes& current = view.screenDc_.m_attributiNuovi;
  docwindows::ColourRequest request;
  request.initialIndex = current.colour;  // the line colour, also for the fill colour
  // By-layer and by-block are offered for the line colour only.
  request.showByLayer = request.showByBlock = which == 0;
  request.fillMode = which == 1;
  request.cam = v.cam;
  docwindows::SelectColourDialog dialog(annotation::ApplicationPalette(), request, &view);
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  if (confirmed) {
    (which == 0 ? current.colour : current.fillColour) = static_cast<std::int16_t>(dialog.ChosenIndex());
    // The attribute lives in the view, so the drawing has to be marked as modified explicitly.
    if (CDisegnoCore* drawing = view.GetDisegnoCore()) drawing->SetModified();
    view.Ridisegna(false);
  }
  RefillCombos(v);  // confirmed or not
  return confirmed ? 1 : 0;
}

int GestoreLayer(const DialogCommandView& v) {
  CViewBase& view = v.view;
  CDisegnoCore* drawing = view.GetDisegnoCore();
  if (drawing == nullptr || drawing->GetContainer() == nullptr) return 0;
  const DialogOpen open;
  // Null for a CAM view, and also when the view's document is not a CDocCad; both cases take the
  // overload that works on the drawing itself.
  auto* cadDocument = v.cam ? nullptr : dynamic_cast<CDocCad*>(&view.Document());
  const int answer = cadDocument != nullptr ? docwindows::OpenLayersManager(*cadDocument, &view)
                                            : docwindows::OpenLayersManager(*drawing, nullptr, v.cam, &view);
  if (answer != QDialog::Accepted) {
    view.RepaintNow();
    return 0;
  }
  CVessaCurves& container = *drawing->GetContainer();
  // The accepted layer changes can leave selected elements that may no longer be selected; they
  // are dropped before anything else uses the selection.
  container.DeselectUnselectable();
  drawing->SetModified();
  RefillCombos(v);
  // Regeneration comes before the redraw so that the view draws the elements with their new layer
  // settings.
  container.RegenerateAll();
  view.Ridisegna(false);
  return 1;
}

// A 0 is returned before the session is touched, which lets RunDialogCommand end the command
// itself. Past the checks, the result is 1 even when the layout dialog changes nothing.
int Layout(const DialogCommandView& v) {
  CViewBase& view = v.view;
  // Only a view that has shown a print area has one to edit; the print set-up chooses it first.
  if (view.screenDc_.rememberedPrintAreaId < 1) return 0;
  if (print::FindCurrentPrintArea(view, v.cam) == nullptr) return 0;
  v.session.DeselezionaTutto(false);
  {
    // The inner block ends the dialog state before TerminaComando runs, so the command finishes
    // with cursor drawing allowed.
    const DialogOpen open;
    view.RepaintNow();
    if (print::RunLayout(view, v.cam)) {
      v.session.ShowMessage("Printing layout modified");
      if (CDisegnoCore* drawing = view.GetDisegnoCore()) {
        drawing->GetUndoStack().SetCurrentName("Modifying printing layout");
      }
      view.switches_.printAreaShown = 1;
    }
  }
  v.session.TerminaComando(kEndEdit);
  return 1;
}

int Opzioni(const DialogCommandView& v) {
  CViewBase& view = v.view;
  {
    const DialogOpen open;
    view.RepaintNow();
    // Declared before the list that captures it by reference; DoModal returns inside this block,
    // so the pointer handed to the sheet stays valid while the sheet is open.
    ViewDocument document(v);
    const optionsheets::DocumentList documents = [&document] {
      return std::vector<optionsheets::OptionsDocument*>{&document};
    };
    CVessaCurves* container = view.GetDisegnoCore() ? view.GetDisegnoCore()->GetContainer() : nullptr;
    // DoModal: the pages show the options as they are, OK applies them and Cancel restores them.
    if (v.cam) {
      COpzioniCamSheet(g_GlobalOptions, documents, container, &view).DoModal();
    } else {
      COpzioniSheet(g_GlobalOptions, documents, container, &view).DoModal();
    }
  }
  v.session.TerminaComando(kEndEdit);
  return 1;
}

// The comma operator discards each command's own result: true means the keyword was one of these
// five, even if the user cancelled. False leaves the keyword to the caller.
bool RunDialogCommand(const DialogCommandView& v, const std::string& keyword) {
  if (keyword == "PROPERTY") return MostraProprieta(v), true;
  if (keyword == "COLOR") return ScegliColore(v, 0), true;
  if (keyword == "LAYER") return GestoreLayer(v), true;
  if (keyword == "LAYOUT") {
    // Nothing to edit: the command line still comes back to its idle prompt.
    if (Layout(v) == 0) v.session.TerminaComando(kEndPromptOnly);
    return true;
  }
  if (keyword == "OPTIONS") return Opzioni(v), true;
  return false;
}

}  // namespace commands
