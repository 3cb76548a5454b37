// The layers manager's entry for the CAD and CAM document windows.
#include "docwindows/layers/OpenLayersManager.h"

#include <QDialog>

#include "annotation/styles/layers/LayerCategories.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/layers/LayersManagerDialog.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/XRefDocuments.h"

namespace docwindows {

// Runs the modal layers manager on one drawing and carries its results back. The palette travels
// as a local copy, filled before the dialog and written back only after OK, while the lineweights,
// categories and layers are handed over in place. The referenced drawings are supplied through a
// callback instead of a ready list. The CDocCad overload wraps the first function and, after OK,
// also marks the document and redraws its views.
int OpenLayersManager(CDisegnoCore& drawing, CElencoXRef* xrefs, bool cam, QWidget* parent) {
  CVessaCurves* container = drawing.GetContainer();
  if (!container || !container->GetLayerTable()) return QDialog::Rejected;
  DocumentContent& content = drawing.Content();
  CDialSelezionaColore palette;
  for (int i = 0; i < kPaletteColourCount; ++i) palette.SetEntry(i, content.palette[i]);

  layers::LayersManagerInputs inputs;
  inputs.lineweights = dynamic_cast<CDialSpessoriLinea*>(content.lineweights.get());
  inputs.categories = dynamic_cast<CElencoCategorieLayer*>(content.layerCategories.get());
  inputs.cam = cam;
  // Kept as a CDisegnoCore pointer so that inputs.root and the comparison in the callback convert
  // to void from the same type and give the same address.
  const CDisegnoCore* root = &drawing;
  inputs.root = root;
  inputs.references = [root, xrefs](const void* from) {
    std::vector<annotation::ReferencedDrawing> refs;
    // Only the root drawing answers with references: another drawing, or a null xrefs, gives an
    // empty list, so references of references are not listed.
    if (from != root || !xrefs) return refs;
    for (int i = 0; i < xrefs->GetSize(); ++i) {
      CDisegno* ref = xrefs->GetAt(i);
      CVessaCurves* refContainer = ref ? ref->GetContainer() : nullptr;
      if (!refContainer || !refContainer->GetLayerTable()) continue;
      refs.push_back({ref->GetPathName(), refContainer->GetLayerTable(), refContainer->GetLinetypeTable(), ref});
    }
    return refs;
  };

  // The dialog borrows the palette, which is declared earlier and so outlives it; inputs is moved
  // from and must not be read below.
  CDialGestoreLayer dialog(*container, &palette, g_strCartellaTipiLinea, std::move(inputs), parent);
  const int result = dialog.exec();
  if (result != QDialog::Accepted) return result;
  for (int i = 0; i < kPaletteColourCount; ++i) content.palette[i] = palette.Entries()[static_cast<std::size_t>(i)];
  // The switches given to referenced layers stay with the document.
  if (xrefs) xrefs->SnapshotLayerTables();
  drawing.SetModified();
  return result;
}

int OpenLayersManager(CDocCad& document, QWidget* parent) {
  CDisegno* drawing = document.GetDisegno();
  if (!drawing) return QDialog::Rejected;
  const int result = OpenLayersManager(*drawing, document.GetElencoXRef(), false, parent);
  if (result != QDialog::Accepted) return result;
  document.SetModifiedFlag(true);
  document.AggiornaTutteLeViste();
  return result;
}

}  // namespace docwindows
