// The CAD view's command handlers (see CommandHandlers.h).
#include "docwindows/commands/CommandHandlers.h"

#include <QColorDialog>
#include <QMdiSubWindow>
#include <cmath>
#include <exception>

#include "docwindows/commands/CommandTable.h"
#include "docwindows/commands/SharedViewCommands.h"
#include "docwindows/dialogs/FileInfoDialog.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CommandPane.h"
#include "docwindows/paint/PaintState.h"
#include "docwindows/status/StatusDialogBarCad.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "dxf/export/DxfExport.h"

namespace docwindows {

namespace {

// Zoom to the raster's resolution: at most this many passes, done within this many pixels.
constexpr int kRasterResolutionPasses = 5;
constexpr int kRasterResolutionSlack = 1;

// Any nonzero value counts as on and becomes 0; only 0 becomes 1.
void Toggle(int& flag) { flag = flag != 0 ? 0 : 1; }

constexpr ToolbarCommandRow kCadToolbarRows[] = {{kCmdShowMainToolbar, kCmdCustomizeMainToolbar, 278},
                                                 {kCmdShowModifyToolbar, kCmdCustomizeModifyToolbar, 294},
                                                 {kCmdShowSnapToolbar, kCmdCustomizeSnapToolbar, 295},
                                                 {kCmdShowFormatToolbar, kCmdCustomizeFormatToolbar, 325}};

// The CAD window as the command tables reach it.
class CadCommandTarget final : public CommandTarget {
 public:
  explicit CadCommandTarget(CViewCad& view) : view_(view) {}

  CViewBase& View() override { return view_; }
  CViewCad& Cad() { return view_; }
  bool Knows(const std::string& keyword) const override { return view_.KnowsKeyword(keyword); }
  bool ParseKeyword(const std::string& keyword) override { return view_.ParseCommand(keyword, 1) != 0; }
  // Reports true whatever the typed keyword leads to, unlike ParseKeyword, which passes on the
  // result of ParseCommand.
  bool TypeKeyword(const std::string& keyword) override {
    view_.EseguiComando(keyword);
    return true;
  }
  void ShowPrompt(const std::string& text) override {
    if (CommandPane* pane = view_.GetEditPanel()) pane->ShowPrompt(text);
  }
  // The pane's line is kept before a polygon selection.
  void SaveCommandLine() {
    if (CommandPane* pane = view_.GetEditPanel()) view_.savedCommandLine_ = pane->GetCurrentLine();
  }
  void RefreshStatusStrip() override { RefreshStatusDialogBar(view_); }
  // Callers get a reference they can write through. Without a drawing it refers to a member of
  // this target, so the write has a valid place to go but is lost with the target.
  int& SnapMode() override { return view_.GetDisegno() != nullptr ? view_.GetDisegno()->snapMode : noDrawingSnap_; }
  void Redraw() override { view_.Ridisegna(false); }
  void Print(bool preview) override {
    if (preview) {
      view_.OnFilePrintPreview();
    } else {
      view_.OnFilePrint();
    }
  }
  void FileInfo() override {
    CDialFileInfoCad dialog(&view_);
    ShowFileInfo(dialog, view_);
  }
  std::string HelpTopic() const override { return view_.currentCommand_; }
  std::span<const ToolbarCommandRow> Toolbars() const override { return kCadToolbarRows; }

 private:
  CViewCad& view_;
  int noDrawingSnap_ = 0;
};

// Gives null when the target is another window's; the handlers below turn that into a false return
// before they touch any view.
CViewCad* CadOf(CommandTarget& target) {
  auto* cad = dynamic_cast<CadCommandTarget*>(&target);
  return cad != nullptr ? &cad->Cad() : nullptr;
}

}  // namespace

std::string CommandHelpPage(const std::string& commandName) { return "ACR." + commandName + ".htm"; }

// The cast gives null both for a missing strip and for one of another type, and the call then does
// nothing.
void RefreshStatusDialogBar(CViewCad& view) {
  if (auto* strip = dynamic_cast<CStatusDialogBarCad*>(view.statusDialogBar_.data())) strip->AggiornaPulsanti();
}

// The target lives on the stack for this one call and only refers to the view, so a handler must
// not keep a pointer to it after returning.
bool RunCadCommand(CViewCad& view, int id) {
  CadCommandTarget target(view);
  return RunTableCommand(CadCommands(), target, id);
}

namespace handlers {

// The keyword is checked first so that an unknown one leaves the saved command line as it was.
// Saving must come before ParseKeyword, since running the keyword may change the pane's current
// line. A target of another window skips the saving and still runs the keyword.
bool PolygonSelection(CommandTarget& target, const CadCommand& row) {
  if (!target.Knows(row.keyword)) return false;
  if (auto* cad = dynamic_cast<CadCommandTarget*>(&target)) cad->SaveCommandLine();
  return target.ParseKeyword(row.keyword);
}

// Scales the canvas until one raster pixel covers about one screen pixel. Each pass measures the
// raster's size on screen, multiplies the canvas by the ratio of image width to shown width and
// measures again, as rounding and the recomputed transform can leave a remainder. An image 800
// pixels wide shown at 400 gives a ratio of 2, so a canvas of 1000 by 700 becomes 2000 by 1400.
bool ZoomRasterResolution(CommandTarget& target, const CadCommand&) {
  CViewCad* view = CadOf(target);
  if (view == nullptr) return false;
  CDisegno* drawing = view->GetDisegno();
  // Having no raster to zoom to still counts as handled; false is kept for a target that is not a
  // CAD view.
  if (drawing == nullptr || drawing->Content().raster.fileName.empty() || !drawing->Content().raster.image) return true;
  const DocumentRaster& raster = drawing->Content().raster;
  const double imageW = raster.image->width(), imageH = raster.image->height();
  ViewState& s = view->State();
  for (int pass = 0; pass < kRasterResolutionPasses; ++pass) {
    const double shownW = std::fabs(s.viewTransform.WorldToScreenLength(raster.rect.Width()));
    const double shownH = std::fabs(s.viewTransform.WorldToScreenLengthY(raster.rect.Height()));
    // A size of zero would make the division below meaningless.
    if (shownW <= 0.0 || shownH <= 0.0) break;
    // One matching side is enough to stop, because the width ratio scales both sides and a raster
    // with other proportions than its image could never match on both.
    if (std::fabs(shownW - imageW) <= kRasterResolutionSlack || std::fabs(shownH - imageH) <= kRasterResolutionSlack)
      break;
    const double r = imageW / shownW;
    s.canvasWidth = static_cast<int>(std::lround(s.canvasWidth * r));
    s.canvasHeight = static_cast<int>(std::lround(s.canvasHeight * r));
    // The new canvas size has to reach the scroll area, the page scale and the transform before
    // the next pass, which measures through s.viewTransform; with a stale transform the same ratio
    // would be applied again.
    view->ImpostaAreaScroll(s.canvasWidth, s.canvasHeight);
    view->CalcolaScalaPagina();
    view->AggiornaTrasformazione();
  }
  // Set however the loop ended, even when the passes ran out before the sizes matched.
  if (paint::ViewPaintState* paint = view->PaintState()) paint->rasterResolution = 1;
  view->Ridisegna(false);
  return true;
}

bool ShowCadObjects(CommandTarget& target, const CadCommand&) {
  CViewCad* view = CadOf(target);
  if (view == nullptr) return false;
  Toggle(view->switches_.showCadObjects);
  view->Ridisegna(false);
  return true;
}

bool ShowRaster(CommandTarget& target, const CadCommand&) {
  CViewCad* view = CadOf(target);
  if (view == nullptr) return false;
  Toggle(view->switches_.rasterShown);
  view->Ridisegna(false);
  return true;
}

// Besides the redraw, the status strip is refreshed so that its buttons follow the switch.
bool ApplyLineweight(CommandTarget& target, const CadCommand&) {
  CViewCad* view = CadOf(target);
  if (view == nullptr) return false;
  Toggle(view->switches_.applyLineweight);
  RefreshStatusDialogBar(*view);
  view->Ridisegna(false);
  return true;
}

bool RasterLineColour(CommandTarget& target, const CadCommand&) {
  CViewCad* view = CadOf(target);
  if (view == nullptr) return false;
  CDisegno* drawing = view->GetDisegno();
  if (drawing == nullptr) return true;
  // Cursor drawing stays off while the modal colour dialog is open. It is turned on again after
  // both OK and Cancel, so a return added in between would leave it off.
  SetCursorDrawingAllowed(0);
  view->RepaintNow();
  const std::uint32_t tint = drawing->Content().raster.tint;
  // The tint keeps red in the lowest byte, then green, then blue: 0x00804020 is red 32, green 64
  // and blue 128. The chosen colour is packed below in the same order.
  const QColor start(static_cast<int>(tint & 0xFFu), static_cast<int>((tint >> 8) & 0xFFu),
                     static_cast<int>((tint >> 16) & 0xFFu));
  const QColor chosen = QColorDialog::getColor(start, view);
  // Cancelling the dialog gives an invalid colour, and the raster then keeps its tint.
  if (chosen.isValid()) {
    const auto colour = static_cast<std::uint32_t>(chosen.red()) | static_cast<std::uint32_t>(chosen.green()) << 8 |
                        static_cast<std::uint32_t>(chosen.blue()) << 16;
    FadeRaster(drawing->Content().raster, colour);
    view->Ridisegna(false);
  }
  SetCursorDrawingAllowed(1);
  return true;
}

bool RemoveRaster(CommandTarget& target, const CadCommand&) {
  CViewCad* view = CadOf(target);
  if (view == nullptr) return false;
  // The leading :: picks the global function that works on the drawing's content, not this handler
  // of the same name.
  if (CDisegno* d = view->GetDisegno()) ::RemoveRaster(d->Content());
  view->Ridisegna(false);
  return true;
}

// True means that the command was handled, not that a file was written: a missing drawing and an
// export that throws both end in true, the latter after the view has been given the message.
bool ExportDxf(CommandTarget& target, const CadCommand&) {
  CViewCad* view = CadOf(target);
  if (view == nullptr) return false;
  CDisegno* drawing = view->GetDisegno();
  if (drawing == nullptr) return true;
  try {
    // The exporter calls this back to get the path, so the question to the user goes through the
    // replaceable document prompts.
    dxf::ExportDrawingDxf(*drawing, view->screenDc_, [](const dxf::DxfSaveRequest& request) {
      return GetDocumentPrompts().askSavePath(request.proposedName, kDxfFileExtension, request.filter);
    });
  } catch (const std::exception& e) {
    view->GestisciEccezione("CViewCad::OnFileEsportasudxf", e.what());
  }
  return true;
}

}  // namespace handlers

}  // namespace docwindows
