// The options sheets' backup, apply and cancel cycle over the open documents.
#include "app/optionsheets/OptionsSession.h"

#include <cstdint>

#include "app/optionsheets/OptionsRules.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"

namespace optionsheets {

// Runs the edit cycle of an options sheet on an options object that the caller owns and the pages
// change in place. Open must come first, because Apply compares with the backup and Cancel copies
// it back. Apply renews the backup before it pushes the options into the documents, so a later
// Cancel undoes only what changed since then. The options and the view container are held by
// reference and pointer and must outlive the session.
OptionsSession::OptionsSession(SheetKind kind, COpzioniGlobali& options, DocumentList documents,
                               CVessaCurves* viewContainer)
    : kind_(kind), options_(options), documents_(std::move(documents)), viewContainer_(viewContainer) {}

void OptionsSession::Open() {
  backup_ = options_;
  if (viewContainer_) backupLinePattern_ = viewContainer_->GetLinePatternLength();
}

void OptionsSession::ApplyToDocument(OptionsDocument& document, bool undoLimitChanged) {
  // A lower limit drops only the oldest steps: what the user did last can still be undone.
  if (CPilaUndo* undo = document.UndoStack(); undo && undoLimitChanged) {
    undo->SetCapacityKeepingNewest(options_.MaxNumUndo);
  }
  if (CVessaCurves* container = document.Container()) {
    container->RegenerateAll();
    if (kind_ == SheetKind::Cam) ApplyMaterialBlock(*container, options_);
  }
  // Comes last so that the views redraw the regenerated drawing with the block's new fill.
  document.RestyleAndRedrawViews(options_);
}

void OptionsSession::Apply() {
  // Compared before the next line overwrites the backup; afterwards both limits would be equal and
  // no undo stack would get the new one.
  const bool undoLimitChanged = options_.MaxNumUndo != backup_.MaxNumUndo;
  backup_ = options_;
  if (&options_ == &g_GlobalOptions) app::ApplyMachiningImportOptions(options_);
  if (viewContainer_) backupLinePattern_ = viewContainer_->GetLinePatternLength();
  if (!documents_) return;
  for (OptionsDocument* document : documents_()) {
    if (document) ApplyToDocument(*document, undoLimitChanged);
  }
}

void OptionsSession::Cancel() {
  options_ = backup_;
  if (&options_ == &g_GlobalOptions) app::ApplyMachiningImportOptions(options_);
  if (viewContainer_ && backupLinePattern_) viewContainer_->SetLinePatternLength(*backupLinePattern_);
}

double OptionsSession::LinePatternLength() const {
  return viewContainer_ ? viewContainer_->GetLinePatternLength() : 0.0;
}

void OptionsSession::SetLinePatternLength(double typed) {
  if (viewContainer_) viewContainer_->SetLinePatternLength(StoredLinePatternLength(typed));
}

void ApplyMaterialBlock(CVessaCurves& container, const COpzioniGlobali& options) {
  CCadElement* block = container.GetAt(0);
  if (!block) return;
  // The casts keep only the low bits: a transparency of 256 would reach the block as 0.
  block->SetFillColor(static_cast<std::int16_t>(options.iCamMaterialBlockColor));
  block->SetFillTransparency(static_cast<std::uint8_t>(options.CamMaterialBlockTransparency));
}

}  // namespace optionsheets
