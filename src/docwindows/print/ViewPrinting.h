// The views' print commands: File/Print (57607, to a printer or a raster file), Print preview
// (57609, the multi-page preview), the activation of the print area's printer, and the LAYOUT
// command's sheet. One set of routines serves the CAD and the CAM view (cam picks the trace names
// and leaves the external references out).
#pragma once
#include "docwindows/print/PagePrinter.h"

class CCadElement;
class CViewBase;

namespace print {

// What the view's pages are drawn from: its drawing and area, its display switches; a CAM view
// lends no external references. Failures go to the view's report.
PrintSource ViewPrintSource(CViewBase& view, CCadElement* area, bool cam);
// The element of the view's current print-area id when positive and of type 28, else none.
CCadElement* GetCurrentPrintArea(CViewBase& view);
// The current print area, found or made by the drawing when the view has none; its id is kept.
CCadElement* FindCurrentPrintArea(CViewBase& view, bool cam);
// ImpostaStampante: 1 when the area's printer is the current one; else the message naming it,
// the print options sheet, and 0. A raster-mode area gives 0 without a message.
int ImpostaStampante(CViewBase& view, bool cam);
void OnFilePrint(CViewBase& view, bool cam);
void OnFilePrintPreview(CViewBase& view, bool cam);
// The LAYOUT command: the print options sheet on the current print area (OK is one undo step).
bool RunLayout(CViewBase& view, bool cam);

}  // namespace print
