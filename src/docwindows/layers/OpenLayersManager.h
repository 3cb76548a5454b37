// Opening the layers manager on a CAD document: the drawing's palette, lineweights, categories
// and loaded external references handed over, and the palette written back only after OK.
#pragma once

class CDocCad;
class QWidget;

namespace docwindows {
// Runs the layers manager modally on the document's drawing; QDialog::Accepted when its changes
// were kept (the document is then marked changed and its views redrawn), Rejected otherwise and
// when the document has no drawing.
int OpenLayersManager(CDocCad& document, QWidget* parent);
}  // namespace docwindows
