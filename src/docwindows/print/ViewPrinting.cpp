// The views' print commands (see ViewPrinting.h).
#include "docwindows/print/ViewPrinting.h"

#include <QPrintDialog>
#include <QPrinter>

#include <exception>
#include <string>

#include "docwindows/print/MultiPagePreview.h"
#include "docwindows/print/PagePrinter.h"
#include "docwindows/print/RasterOutput.h"
#include "docwindows/print/StampaSheet.h"
#include "docwindows/printer/AppPrinter.h"
#include "docwindows/printer/PrinterBlock.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/options/OpzioniGlobali.h"

namespace print {

namespace {

// Carries out a view's print, preview and layout commands. Print and preview first settle on a
// print area, then make that area's stored printer the application's current one, set up a local
// QPrinter from it and hand a PrintSource to the page code. The area is known by the id kept in
// view.screenDc_, which the functions here share and look up afresh. The preview's print action
// leads back into OnFilePrint. Standard exceptions thrown inside print, preview or printer
// activation end at the view's error report.
std::string Trace(bool cam, const char* routine) { return std::string(cam ? "CViewCam::" : "CViewCad::") + routine; }

}  // namespace

// Bundles the drawing, area and switches into one value. The onFailure callback holds the view by
// reference, so a PrintSource and its copies must not be used after the view is gone.
PrintSource ViewPrintSource(CViewBase& view, CCadElement* area, bool cam) {
  PrintSource s;
  s.drawing = view.GetDisegnoCore();
  s.xrefs = cam ? nullptr : view.GetElencoXRef();
  s.area = area;
  s.showCadObjects = view.switches_.showCadObjects != 0;
  s.applyLineweight = view.switches_.applyLineweight != 0;
  s.showRaster = view.switches_.rasterShown != 0;
  s.forceVector = g_GlobalOptions.BANDING_DISABLED != 0;
  s.cam = cam;
  s.onFailure = [&view](const std::string& text) { view.GestisciEccezione(text); };
  return s;
}

namespace {

// Puts the name in place of the first "%s" only; a text without the placeholder comes back
// unchanged.
std::string WithName(int id, const std::string& name) {
  std::string text = platform::LoadString(id);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

// The id is resolved again on each call rather than keeping a pointer, so an element that was
// deleted, or an id that now belongs to another type, gives null instead of a stale area.
CCadElement* GetCurrentPrintArea(CViewBase& view) {
  const std::int32_t id = view.screenDc_.rememberedPrintAreaId;
  CDisegnoCore* drawing = view.GetDisegnoCore();
  if (id <= 0 || drawing == nullptr || drawing->GetContainer() == nullptr) return nullptr;
  CCadElement* e = drawing->GetContainer()->FindById(id);
  return e != nullptr && e->GetType() == kTypePrintArea ? e : nullptr;
}

CCadElement* FindCurrentPrintArea(CViewBase& view, bool cam) {
  if (CCadElement* area = GetCurrentPrintArea(view)) return area;
  CDisegnoCore* drawing = view.GetDisegnoCore();
  if (drawing == nullptr || drawing->GetContainer() == nullptr) return nullptr;
  CVessaCurves& container = *drawing->GetContainer();
  // Stays 0 when the search sets nothing; 0 is then remembered and the last lookup returns null,
  // because only positive ids count.
  std::int32_t id = 0;
  // cam has to match the class of the drawing: with the wrong flag the dynamic_cast passes a null
  // drawing to the search.
  if (cam)
    container.FindCurrentPrintAreaCam(id, dynamic_cast<CDisegnoCam*>(drawing));
  else
    container.FindCurrentPrintArea(id, dynamic_cast<CDisegno*>(drawing));
  container.SetCurrentPrintArea(id);
  view.screenDc_.rememberedPrintAreaId = id;
  return GetCurrentPrintArea(view);
}

// Works on the remembered id alone, so callers run FindCurrentPrintArea first. It returns 0 even
// when the layout sheet was confirmed, so the command that called it stops and has to be started
// again with the new settings.
int ImpostaStampante(CViewBase& view, bool cam) {
  try {
    CCadElement* area = GetCurrentPrintArea(view);
    const CPrintAreaData* d = area ? area->GetPrintAreaData() : nullptr;
    if (d == nullptr || d->toRasterFile) return 0;
    if (GetAppPrinter().SetPrinterFromDevMode(d->printerSettings, true)) return 1;
    platform::ShowMessage(WithName(platform::kStrCannotActivatePrinter, BlockDeviceName(d->printerSettings)),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
    RunLayout(view, cam);
  } catch (const std::exception& e) {
    view.GestisciEccezione(Trace(cam, "ImpostaStampante"), e.what());
  }
  return 0;
}

void OnFilePrint(CViewBase& view, bool cam) {
  try {
    CCadElement* area = FindCurrentPrintArea(view, cam);
    if (area == nullptr || area->GetPrintAreaData() == nullptr) return;
    // Tested before ImpostaStampante, which answers 0 for a raster area and would end the command
    // with nothing printed.
    if (area->GetPrintAreaData()->toRasterFile) {
      PrintToRasterFile(&view, view.printDc_, ViewPrintSource(view, area, cam));
      return;
    }
    if (ImpostaStampante(view, cam) != 1) return;
    // The printer is set up only after ImpostaStampante has returned 1, since ConfigurePrinter
    // copies whatever block is current at that moment.
    QPrinter printer(QPrinter::HighResolution);
    GetAppPrinter().ConfigurePrinter(printer);
    const PrintSource source = ViewPrintSource(view, area, cam);
    QPrintDialog dialog(&printer, &view);
    // The page count depends on the configured printer, so it can be taken only now; it bounds the
    // page range the user may enter.
    dialog.setMinMax(1, JobPageCount(printer, source));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) return;
    view.OnBeginPrinting(printer);
    // Runs between OnBeginPrinting and OnEndPrinting, with the printer as the dialog left it.
    PrintArea(printer, view.printDc_, source);
    view.OnEndPrinting();
  } catch (const std::exception& e) {
    view.GestisciEccezione(Trace(cam, "OnFilePrint"), e.what());
  }
}

void OnFilePrintPreview(CViewBase& view, bool cam) {
  try {
    // As Print: the area the view remembers, else the drawing's current one (a view not yet
    // painted remembers none).
    CCadElement* area = FindCurrentPrintArea(view, cam);
    // Raster areas have no preview; the command ends without a message.
    if (area == nullptr || area->GetPrintAreaData() == nullptr || area->GetPrintAreaData()->toRasterFile) return;
    if (ImpostaStampante(view, cam) != 1) return;
    QPrinter printer(QPrinter::HighResolution);
    GetAppPrinter().ConfigurePrinter(printer);
    // The frame is built before the source reaches the preview. The drawing needs no null check
    // here, because FindCurrentPrintArea returns an area only when there is one.
    area->BuildPrintAreaFrame(view.GetDisegnoCore()->GetContainer(), nullptr);
    // The preview gets page measurements instead of the QPrinter, which is destroyed when this
    // function returns. The view is its parent and is also captured by the print callback.
    auto* preview = new CMultiPagePreviewView(
        ViewPrintSource(view, area, cam), AppPrinter::PageOf(printer), view.printDc_,
        [&view, cam] { OnFilePrint(view, cam); }, &view);
    // Without this flag a widget with a parent would be embedded in the view instead of opening as
    // its own window.
    preview->setWindowFlag(Qt::Window);
    // Closing the window frees it; no pointer to it is kept here.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->showMaximized();
  } catch (const std::exception& e) {
    platform::ShowMessage(platform::kStrCommandFailed);
    view.GestisciEccezione(Trace(cam, "OnFilePrintPreview"), e.what());
  }
}

// Redraws only if the sheet reports a change, and passes exceptions on to its caller.
bool RunLayout(CViewBase& view, bool cam) {
  CCadElement* area = FindCurrentPrintArea(view, cam);
  if (area == nullptr || view.GetDisegnoCore() == nullptr) return false;
  const bool done = RunPrintLayout(*area, *view.GetDisegnoCore(), &view.screenDc_, &view);
  if (done) view.Ridisegna(true);
  return done;
}

}  // namespace print
