// The CAD view's command handlers (see CommandHandlers.h).
#include "docwindows/commands/CommandHandlers.h"

#include <QColorDialog>
#include <QMdiSubWindow>
#include <cmath>
#include <exception>

#include "app/frame/AppWindow.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/commands/SharedViewCommands.h"
#include "docwindows/commands/SnapToggles.h"
#include "docwindows/commands/StatusDialogBarCad.h"
#include "docwindows/dialogs/FileInfoDialog.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CommandPane.h"
#include "docwindows/paint/PaintState.h"
#include "docwindows/print/AppPrinter.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/RasterBackground.h"
#include "dxf/DxfExport.h"
#include "platform/StringTable.h"

namespace docwindows {

namespace {

// Zoom to the raster's resolution: at most this many passes, done within this many pixels.
constexpr int kRasterResolutionPasses = 5;
constexpr int kRasterResolutionSlack = 1;

void Toggle(int& flag) { flag = flag != 0 ? 0 : 1; }

constexpr ToolbarCommandRow kCadToolbarRows[] = {{kCmdShowMainToolbar, kCmdCustomizeMainToolbar, 278},
                                                 {kCmdShowModifyToolbar, kCmdCustomizeModifyToolbar, 294},
                                                 {kCmdShowSnapToolbar, kCmdCustomizeSnapToolbar, 295},
                                                 {kCmdShowFormatToolbar, kCmdCustomizeFormatToolbar, 325}};

void ZoomToRasterResolution(CViewCad& view) {
  CDisegno* drawing = view.GetDisegno();
  if (drawing == nullptr || drawing->Content().raster.fileName.empty() || !drawing->Content().raster.image) return;
  const DocumentRaster& raster = drawing->Content().raster;
  const double imageW = raster.image->width(), imageH = raster.image->height();
  ViewState& s = view.State();
  for (int pass = 0; pass < kRasterResolutionPasses; ++pass) {
    const double shownW = std::fabs(s.viewTransform.WorldToScreenLength(raster.rect.Width()));
    const double shownH = std::fabs(s.viewTransform.WorldToScreenLengthY(raster.rect.Height()));
    if (shownW <= 0.0 || shownH <= 0.0) break;
    if (std::fabs(shownW - imageW) <= kRasterResolutionSlack || std::fabs(shownH - imageH) <= kRasterResolutionSlack)
      break;
    const double r = imageW / shownW;
    s.canvasWidth = static_cast<int>(std::lround(s.canvasWidth * r));
    s.canvasHeight = static_cast<int>(std::lround(s.canvasHeight * r));
    view.ImpostaAreaScroll(s.canvasWidth, s.canvasHeight);
    view.CalcolaScalaPagina();
    view.AggiornaTrasformazione();
  }
  if (paint::ViewPaintState* paint = view.PaintState()) paint->rasterResolution = 1;
  view.Ridisegna(false);
}

// Print and Print Preview: the view's print area on the application's printer.
bool RunPrintCommand(CViewCad& view, int id) {
  switch (id) {
    case kCmdPrint: view.OnFilePrint(); return true;
    case kCmdPrintPreview: view.OnFilePrintPreview(); return true;
    default: return false;
  }
}

bool RunDisplaySwitch(CViewCad& view, int id) {
  ViewSwitches& sw = view.m_Switches;
  switch (id) {
    case kCmdShowCadObjects: Toggle(sw.showCadObjects); break;
    case kCmdShowGrid: Toggle(view.State().gridShown), RefreshStatusDialogBar(view); break;
    case kCmdShowRaster: Toggle(sw.rasterShown); break;
    case kCmdApplyLineweight: Toggle(sw.applyLineweight), RefreshStatusDialogBar(view); break;
    case kCmdRenderHatches: Toggle(view.m_dcVideo.m_bRiempimenti), RefreshStatusDialogBar(view); break;
    default: return false;
  }
  view.Ridisegna(false);
  return true;
}

bool RunSnapSwitch(CViewCad& view, int id) {
  CSnapAttivi& snaps = view.m_SnapAttivi;
  int unusedSnapMode = 0;
  int& drawingSnap = view.GetDisegno() != nullptr ? view.GetDisegno()->snapMode : unusedSnapMode;
  bool repaint = false;
  switch (id) {
    case kCmdSnapEndPoint: ToggleSnapMode(snaps, kSnapEndPoint); return true;
    case kCmdSnapMidPoint: ToggleSnapMode(snaps, kSnapMidPoint); return true;
    case kCmdSnapNearest: ToggleSnapMode(snaps, kSnapNearest); return true;
    case kCmdSnapNode: ToggleSnapMode(snaps, kSnapNode); return true;
    case kCmdSnapVertex: ToggleSnapMode(snaps, kSnapVertex); return true;
    case kCmdSnapNone: SnapNone(snaps, drawingSnap); break;
    case kCmdObjectSnap: ToggleObjectSnap(snaps); break;
    case kCmdGridSnap: ToggleGridSnap(snaps, drawingSnap); break;
    case kCmdPolarSnap: TogglePolarSnap(snaps), repaint = true; break;
    case kCmdSmartPolarSnap: ToggleSmartPolarSnap(snaps), repaint = true; break;
    case kCmdOrthoSnap: ToggleOrthoSnap(snaps), repaint = true; break;
    default: return false;
  }
  RefreshStatusDialogBar(view);
  if (repaint) view.RepaintNow();
  return true;
}

void RasterLineColour(CViewCad& view) {
  CDisegno* drawing = view.GetDisegno();
  if (drawing == nullptr) return;
  SetCursorDrawingAllowed(0);
  view.RepaintNow();
  const std::uint32_t tint = drawing->Content().raster.tint;
  const QColor start(static_cast<int>(tint & 0xFFu), static_cast<int>((tint >> 8) & 0xFFu),
                     static_cast<int>((tint >> 16) & 0xFFu));
  const QColor chosen = QColorDialog::getColor(start, &view);
  if (chosen.isValid()) {
    const auto colour = static_cast<std::uint32_t>(chosen.red()) | static_cast<std::uint32_t>(chosen.green()) << 8 |
                        static_cast<std::uint32_t>(chosen.blue()) << 16;
    FadeRaster(drawing->Content().raster, colour);
    view.Ridisegna(false);
  }
  SetCursorDrawingAllowed(1);
}

void FileInfo(CViewCad& view) {
  CDialFileInfoCad dialog(&view);
  if (const auto* document = dynamic_cast<const CDocCad*>(&view.Document())) dialog.m_strFileName = document->GetPathName();
  dialog.SetDisegno(view.GetDisegnoCore());
  dialog.exec();
}

void ExportDxf(CViewCad& view) {
  CDisegno* drawing = view.GetDisegno();
  if (drawing == nullptr) return;
  try {
    dxf::ExportDrawingDxf(*drawing, view.m_dcVideo, [](const dxf::DxfSaveRequest& request) {
      return GetDocumentPrompts().askSavePath(request.proposedName, kDxfFileExtension, request.filter);
    });
  } catch (const std::exception& e) {
    view.GestisciEccezione("CViewCad::OnFileEsportasudxf", e.what());
  }
}

bool RunOtherViewCommand(CViewCad& view, int id) {
  switch (id) {
    case kCmdRasterLineColour: RasterLineColour(view); return true;
    // The colour and layer managers run as the interpreter's COLOR and LAYER.
    case kCmdColours: view.ParseCommand("COLOR", 1); return true;
    case kCmdLayers: view.ParseCommand("LAYER", 1); return true;
    case kCmdRemoveRaster:
      if (CDisegno* d = view.GetDisegno()) RemoveRaster(d->Content());
      view.Ridisegna(false);
      return true;
    case kCmdFileInfo: FileInfo(view); return true;
    case kCmdExportDxf: ExportDxf(view); return true;
    case kCmdHelp: OpenCommandHelp(view, view.m_strCurrentCommand); return true;
    case kCmdEnter: view.EseguiRigaComando(); return true;
    case kCmdEsc: view.AnnullaComando(); return true;
    default: return RunToolbarCommand(id, kCadToolbarRows);
  }
}

}  // namespace

std::string CommandHelpPage(const std::string& commandName) { return "ACR." + commandName + ".htm"; }

void RefreshStatusDialogBar(CViewCad& view) {
  if (auto* strip = dynamic_cast<CStatusDialogBarCad*>(view.m_pStatusDialogBar.data())) strip->AggiornaPulsanti();
}

bool RunCadCommand(CViewCad& view, int id) {
  const CadCommand* command = FindCadCommand(id);
  if (command != nullptr && command->kind != CommandKind::View) {
    if (!view.KnowsKeyword(command->keyword)) return false;
    if (command->kind == CommandKind::TypedKeyword) {
      view.EseguiComando(command->keyword);
      return true;
    }
    if (id == kCmdSelectWindowPolygon || id == kCmdSelectCrossingPolygon) {  // the pane's line is kept
      if (CommandPane* pane = view.GetEditPanel()) view.m_strSavedCommandLine = pane->GetCurrentLine();
    }
    return view.ParseCommand(command->keyword, 1) != 0;
  }
  if (id == kCmdZoomWindow) view.m_bObjectPick = 0;
  const auto prompt = [&view](const std::string& text) {
    if (CommandPane* pane = view.GetEditPanel()) pane->ShowPrompt(text);
  };
  if (id == kCmdZoomRasterResolution) return ZoomToRasterResolution(view), true;
  return RunSharedViewCommand(view, id, prompt) || RunPrintCommand(view, id) || RunDisplaySwitch(view, id) ||
         RunSnapSwitch(view, id) || RunOtherViewCommand(view, id);
}

}  // namespace docwindows
