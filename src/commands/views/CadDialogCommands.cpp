// The CAD view's dialog commands (see CadDialogCommands.h).
#include "commands/views/CadDialogCommands.h"

#include <QDialog>

#include "annotation/styles/Linetypes.h"
#include "annotation/styles/Palette.h"
#include "app/optionsheets/OpzioniSheet.h"
#include "app/settings/OpzioniGlobali.h"
#include "commands/views/CadCommandLine.h"
#include "docwindows/commands/FormatCombos.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/layers/OpenLayersManager.h"
#include "docwindows/print/ViewPrinting.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/Text.h"

namespace commands {
namespace {

// Opens the dialogs behind five CAD command keywords and carries their results back to the view
// and its drawing. RunDialogCommand picks the function for a keyword; that function runs its
// dialog modally while a DialogOpen object holds cursor drawing off. Accepted changes then reach
// the drawing, its undo list or the view's current values, followed by a redraw. PROPERTY needs a
// strict order: the old state of the elements is recorded before the dialog opens, then pushed or
// dropped according to what the dialog changed.
constexpr EndFlags kEndRedraw{true, true, false, true};  // extents, redraw, not at once, clear prompt

// Cursor drawing off for the life of a dialog.
struct DialogOpen {
  DialogOpen() { docwindows::SetCursorDrawingAllowed(0); }
  // Being a destructor, this also runs on early returns, such as the one for a cancelled layers
  // dialog.
  ~DialogOpen() { docwindows::SetCursorDrawingAllowed(1); }
};

std::string Filled(const char* format, int n) { return platform::FormatPrintf(format, {static_cast<long long>(n)}); }

// The view's drawing as the options sheet applies its changes to it.
class ViewDocument : public optionsheets::OptionsDocument {
 public:
  explicit ViewDocument(CadCommandLine& line) : line_(line) {}
  CPilaUndo* UndoStack() override {
    // The drawing is looked up on each call and may be missing; the sheet then gets a null undo
    // stack, as it gets a null container below.
    return line_.View().GetDisegno() ? &line_.View().GetDisegno()->GetUndoStack() : nullptr;
  }
  CVessaCurves* Container() override {
    return line_.View().GetDisegno() ? line_.View().GetDisegno()->GetContainer() : nullptr;
  }
  // The options passed in are not read here: the command pane is restyled first, then the view is
  // redrawn with force.
  void RestyleAndRedrawViews(const COpzioniGlobali&) override {
    line_.Widget()->ApplicaStile(PaneStyleFromOptions(false));
    line_.View().Ridisegna(true);
  }

 private:
  CadCommandLine& line_;
};

}  // namespace

// Returns 0 without opening the dialog when the view has no drawing or container. Otherwise the
// selected elements are recorded first, so that undo can bring back their values from before the
// edit.
int MostraProprieta(CadCommandLine& line) {
  CViewCad& view = line.View();
  CDisegno* drawing = view.GetDisegno();
  if (drawing == nullptr || drawing->GetContainer() == nullptr) return 0;
  CVessaCurves& container = *drawing->GetContainer();
  bool changed = false;
  {
    const DialogOpen open;
    view.RepaintNow();
    container.SetModifiedFlagAll(false);
    // The operation has to be open before elements are recorded into it.
    drawing->BeginUndoOperation(kUndoChange);
    const int n = container.CountSelected();
    for (int i = 0; i < container.GetSize(); ++i) {
      CCadElement* e = container.GetAt(i);
      // The recorder is given the size of the whole selection with every element, which is why n
      // is counted before the loop.
      if (e != nullptr && e->IsSelected()) drawing->GetRecorder()->RecordElement(*e, n);
    }
    CDialProperties dialog(*drawing, &view);
    dialog.m_redraw = [&view] { view.Ridisegna(true); };
    dialog.exec();
    changed = dialog.IsModified();
    if (changed) {
      // The step is pushed before it is named, because the name is set on the stack's current
      // entry. With 3 elements selected the message reads "Modifying 3 objects".
      drawing->PushUndo();
      drawing->GetUndoStack().SetCurrentName(Filled("Modifed %i objects", n));
      line.Session().ShowMessage(Filled("Modifying %i objects", n));
    } else {
      // Nothing changed, so the recorded copies are dropped and no empty undo step is left behind.
      drawing->ResetUndo();
    }
    line.Session().TerminaComando(kEndRedraw);
  }
  // This repaint comes after the block has closed, when cursor drawing is allowed again.
  view.RepaintNow();
  return changed ? 1 : 0;
}

int ScegliColore(CadCommandLine& line, int which) {
  CViewCad& view = line.View();
  const DialogOpen open;
  docwindows::CurrentValues current = docwindows::CurrentValuesOf(view);
  docwindows::ColourRequest request;
  request.initialIndex = current.colour;  // the line colour, also for the fill colour
  // ByLayer and ByBlock are offered for the line colour (which 0) and withheld for the fill colour
  // (which 1).
  request.showByLayer = request.showByBlock = which == 0;
  request.fillMode = which == 1;
  docwindows::SelectColourDialog dialog(annotation::ApplicationPalette(), request, &view);
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  if (confirmed) {
    (which == 0 ? current.colour : current.fillColour) = dialog.ChosenIndex();
    // The whole set of values goes back, so the ones not edited keep what was read from the view
    // before the dialog.
    docwindows::SetCurrentValues(view, current);
    if (CDisegno* drawing = view.GetDisegno()) drawing->SetModified();
    view.Ridisegna(false);
  }
  view.RefillCombos();  // confirmed or not
  return confirmed ? 1 : 0;
}

int GestoreLayer(CadCommandLine& line) {
  CViewCad& view = line.View();
  CDisegno* drawing = view.GetDisegno();
  if (drawing == nullptr || drawing->GetContainer() == nullptr) return 0;
  // The pointer form of the cast gives null for another kind of document instead of throwing, and
  // the command then stops before cursor drawing is touched.
  auto* document = dynamic_cast<CDocCad*>(&view.Document());
  if (document == nullptr) return 0;
  const DialogOpen open;
  CVessaCurves& container = *drawing->GetContainer();
  if (docwindows::OpenLayersManager(*document, &view) != QDialog::Accepted) {
    view.RepaintNow();
    return 0;
  }
  // This follows the dialog because layer changes can leave selected elements that may no longer
  // be selected.
  container.DeselectUnselectable();
  drawing->SetModified();
  view.RefillCombos();
  container.RegenerateAll();
  view.Ridisegna(false);
  return 1;
}

// A result of 0 means that the command has not been ended, which RunDialogCommand then does; 1 is
// returned even when the user cancels the layout dialog.
int Layout(CadCommandLine& line) {
  CViewCad& view = line.View();
  // Only a view that has shown a print area has one to edit; the print set-up chooses it first.
  if (view.m_dcVideo.rememberedPrintAreaId < 1) return 0;
  if (print::FindCurrentPrintArea(view, false) == nullptr) return 0;
  line.Session().DeselezionaTutto(false);
  {
    const DialogOpen open;
    view.RepaintNow();
    if (print::RunLayout(view, false)) {
      line.Session().ShowMessage("Printing layout modified");
      if (CDisegno* drawing = view.GetDisegno()) drawing->GetUndoStack().SetCurrentName("Modifying printing layout");
      view.m_Switches.printAreaShown = 1;
    }
  }
  line.Session().TerminaComando(kEndRedraw);
  return 1;
}

int Opzioni(CadCommandLine& line) {
  CViewCad& view = line.View();
  {
    const DialogOpen open;
    view.RepaintNow();
    // Declared before the sheet, whose callback refers to it, so that it is destroyed after the
    // sheet.
    ViewDocument document(line);
    CVessaCurves* container = view.GetDisegno() ? view.GetDisegno()->GetContainer() : nullptr;
    COpzioniSheet sheet(
        g_GlobalOptions, [&document] { return std::vector<optionsheets::OptionsDocument*>{&document}; }, container,
        &view);
    sheet.exec();
  }
  line.Session().TerminaComando(kEndRedraw);
  return 1;
}

bool RunDialogCommand(CadCommandLine& line, const std::string& keyword) {
  // The comma drops the function's result: a known keyword counts as handled even when its dialog
  // was cancelled or could not open. The comparison is case-sensitive.
  if (keyword == "PROPERTY") return MostraProprieta(line), true;
  if (keyword == "COLOR") return ScegliColore(line, 0), true;
  if (keyword == "LAYER") return GestoreLayer(line), true;
  if (keyword == "LAYOUT") {
    // Nothing to edit: the command line still comes back to its idle prompt.
    if (Layout(line) == 0) line.Session().TerminaComando({false, false, false, true});
    return true;
  }
  if (keyword == "OPTIONS") return Opzioni(line), true;
  return false;
}

}  // namespace commands
