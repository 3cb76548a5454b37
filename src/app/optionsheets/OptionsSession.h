// One run of an options sheet without its window: the options backed up when it opens, pushed
// into every open document on Apply and OK, and every changed value restored on Cancel (the
// drawing's global line-pattern length as well, which is no option).
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "settings/options/OpzioniGlobali.h"

class CPilaUndo;
class CVessaCurves;

namespace optionsheets {

// An open document as the apply sees it; the document windows implement it.
class OptionsDocument {
 public:
  virtual ~OptionsDocument() = default;
  // The document's undo stack (null: none) and its drawing container (null: none).
  virtual CPilaUndo* UndoStack() = 0;
  virtual CVessaCurves* Container() = 0;
  // Restyles every view's command-line pane and redraws the view.
  virtual void RestyleAndRedrawViews(const COpzioniGlobali& options) = 0;
};

// The open documents of one kind, asked at every apply.
using DocumentList = std::function<std::vector<OptionsDocument*>()>;

enum class SheetKind { Cad, Cam };

class OptionsSession {
 public:
  // The view's drawing container carries the line-pattern length the "More....." page edits.
  OptionsSession(SheetKind kind, COpzioniGlobali& options, DocumentList documents, CVessaCurves* viewContainer);

  // Backs the options (and the line-pattern length) up.
  void Open();
  // Pushes the options into every open document and makes them the new backup.
  void Apply();
  // Restores the backup over the options and the line-pattern length noted at the last apply.
  void Cancel();

  // The line-pattern length of the view's drawing (0 when there is none) and its store.
  double LinePatternLength() const;
  void SetLinePatternLength(double typed);

  const COpzioniGlobali& Backup() const { return backup_; }

 private:
  void ApplyToDocument(OptionsDocument& document, bool undoLimitChanged);

  SheetKind kind_;
  COpzioniGlobali& options_;
  DocumentList documents_;
  CVessaCurves* viewContainer_;
  COpzioniGlobali backup_;
  std::optional<double> backupLinePattern_;
};

// The material block (the first element of a CAM drawing) takes the colour index and the
// transparency of the options; a drawing without elements has no block and is left alone.
void ApplyMaterialBlock(CVessaCurves& container, const COpzioniGlobali& options);

}  // namespace optionsheets
