// The CAD document's dialog entries: each takes the drawing's table, runs the dialog and, after
// OK, tells the document and its views.
#include "docwindows/opening/DocumentDialogs.h"

#include <QDialog>

#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/dialogs/LinetypesManagerDialog.h"
#include "docwindows/dialogs/LineweightDialog.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/strings/Text.h"

namespace docwindows {

namespace {

// Opens the properties, lineweight, linetype and colour dialogs on a document's drawing. Each
// opener first checks that the drawing and the part it needs exist, and gives Rejected if they do
// not. Finish then marks the drawing and the document modified and redraws the views, but only for
// an Accepted result; it uses the drawing without a check, so the openers' checks must come first.
// The properties dialog also wraps its run in an undo operation.
int Finish(CDocCad& document, int result) {
  if (result != QDialog::Accepted) return result;
  document.GetDisegno()->SetModified();
  document.SetModifiedFlag(true);
  document.AggiornaTutteLeViste();
  return result;
}

}  // namespace

int OpenPropertiesDialog(CDocCad& document, QWidget* parent) {
  CDisegno* drawing = document.GetDisegno();
  CVessaCurves* container = drawing ? drawing->GetContainer() : nullptr;
  if (!container) return QDialog::Rejected;
  // One undo step for the whole run: every selected element recorded before the dialog opens.
  drawing->BeginUndoOperation(kUndoChange);
  int selected = 0;
  for (int i = 0; i < container->GetSize(); ++i) {
    CCadElement* e = container->GetAt(i);
    if (!e) continue;
    // Cleared on every element, selected or not, so that a flag left from earlier does not carry
    // into this run.
    e->SetModifiedFlag(false);
    if (!e->IsSelected()) continue;
    ++selected;
    if (CUndoDisegno* undo = drawing->GetRecorder()) undo->RecordElement(*e, 1);
  }
  CDialProperties dialog(*drawing, parent);
  dialog.redraw_ = [&document] { document.AggiornaTutteLeViste(); };
  const int result = dialog.exec();
  // The dialog's own modified state decides here, not its result: an unchanged run drops the
  // recorded elements even after OK and leaves the document unmarked.
  if (!dialog.IsModified()) {
    drawing->ResetUndo();
    return result;
  }
  drawing->PushUndo();
  // Named after PushUndo, as the name goes to the stack's current entry. The number is that of the
  // selected elements, changed or not: three selected give "Modified 3 objects".
  drawing->GetUndoStack().SetCurrentName(
      platform::FormatPrintf("Modified %i objects", {static_cast<long long>(selected)}));
  // Accepted is passed whatever the dialog returned, because a modified drawing needs marking and
  // redrawing even when the dialog was not closed with OK.
  return Finish(document, QDialog::Accepted);
}

int OpenLineweightManager(CDocCad& document, QWidget* parent) {
  CDisegno* drawing = document.GetDisegno();
  // The cast gives null both for an empty pointer and for a table of another type, so the one
  // check below covers these and a missing drawing.
  auto* table = drawing ? dynamic_cast<CDialSpessoriLinea*>(drawing->Content().lineweights.get()) : nullptr;
  if (!table) return QDialog::Rejected;
  LineweightManagerDialog dialog(*table, parent);
  return Finish(document, dialog.exec());
}

int OpenLinetypesManager(CDocCad& document, QWidget* parent) {
  CDisegno* drawing = document.GetDisegno();
  if (!drawing || !drawing->GetContainer()) return QDialog::Rejected;
  CDialTipiLinea dialog(*drawing->GetContainer(), g_strCartellaTipiLinea, parent);
  return Finish(document, dialog.exec());
}

int OpenSelectColour(CDocCad& document, QWidget* parent) {
  CDisegno* drawing = document.GetDisegno();
  if (!drawing) return QDialog::Rejected;
  DocumentContent& content = drawing->Content();
  CDialSelezionaColore palette;
  for (int i = 0; i < kPaletteColourCount; ++i) palette.SetEntry(i, content.palette[i]);
  SelectColourDialog dialog(palette, ColourRequest{}, parent);
  const int result = dialog.exec();
  if (result == QDialog::Accepted) {
    // The dialog worked on the local palette, so the drawing's colours stay untouched unless this
    // copy runs.
    for (int i = 0; i < kPaletteColourCount; ++i) content.palette[i] = palette.Entries()[static_cast<std::size_t>(i)];
  }
  return Finish(document, result);
}

}  // namespace docwindows
