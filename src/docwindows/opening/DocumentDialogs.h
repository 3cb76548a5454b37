// One call per style and selection dialog of a CAD document, for the menus, keywords and combos
// that open them: each runs its dialog modally on the document's drawing and, after OK, marks the
// document changed and redraws its views. Each gives the dialog's result (Rejected when the
// document has no drawing).
#pragma once

class CDocCad;
class QWidget;

namespace docwindows {

// "Selected object(s) properties" on the drawing's selection.
int OpenPropertiesDialog(CDocCad& document, QWidget* parent);
// The lineweight manager on the drawing's lineweight table.
int OpenLineweightManager(CDocCad& document, QWidget* parent);
// The linetypes manager between the program-wide linetypes and the drawing's.
int OpenLinetypesManager(CDocCad& document, QWidget* parent);
// Select Color over the drawing's palette; the palette changes only on OK.
int OpenSelectColour(CDocCad& document, QWidget* parent);

}  // namespace docwindows
