// CDocCad: the CAD document. It owns one drawing (CDisegno), the drawings loaded as external
// references and a DXF store, and delegates every load, save, import and backup to the drawing.
// New and open, the save question, Save and Save As with the proposed name, closing (never while
// a script runs, after a backup being written has finished) and the backup step.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/optionsheets/OptionsSession.h"
#include "docwindows/document/DocumentViews.h"
#include "docwindows/document/MyDocument.h"
#include "docwindows/view/ViewDocument.h"

class CDisegno;
class CElencoXRef;
class ICadDocumentView;
namespace dxf {
class DxfDrawing;
}

// The characters at which the title is cut for the proposed file name of a first save.
inline constexpr const char* kSaveNameStopCharacters = " #%;/\\";
inline constexpr const char* kCadFileExtension = ".kw1";
inline constexpr const char* kDxfFileExtension = ".dxf";

class CDocCad : public CMyDocument,
                public docwindows::DocumentViews,
                public docwindows::ViewDocument,
                public optionsheets::OptionsDocument {
 public:
  // Makes the drawing (its document is this one) and an empty external-reference list, and
  // registers the document with the CAD options sheet for its life.
  CDocCad();
  // Waits for a backup being written, then deletes the drawing, the DXF store and the list.
  ~CDocCad() override;

  CDisegno* GetDisegno() const { return drawing_.get(); }
  // The drawing takes the path too: its backups are named after it.
  void SetPathName(const std::string& path) override;
  CElencoXRef* GetElencoXRef() override { return xrefs_.get(); }

  // ---- What the drawing views ask of their document
  CDisegnoCore* GetDrawing() override;
  void AddViewCount(int delta) override;
  int GetViewCount() const override { return CMyDocument::GetViewCount(); }

  // A new drawing: title "Untitled" with blanks as '_', units and extents by the program's unit
  // (inches: 25.4, "inch"/"in", 0,0 - 297/25.4, 210/25.4; else 1.0, "millimeters"/"mm", 0,0 -
  // 297,210), the leading styles of the program-wide tables, the working-area limits, and the
  // tolerance "TollInch" or "TollMM". True.
  bool OnNewDocument();
  // ApriFile (path, true); the current file path; the drawing tolerance after a success. A path
  // the open changed (compared without case) is written back into path. The open's result.
  bool OnOpenDocument(std::string& path);
  // A drawing file that only carries a drawing to this window (the drawing viewers' hand-off)
  // read into a new unnamed drawing: the file's elements under a new drawing's title, with no
  // path name, so that Save asks for one, and marked changed, so that closing asks to save it.
  // The read's result.
  bool OpenAsNewDrawing(const std::string& path);
  // ".kw1" loads, ".dxf" imports (any case); anything else says "Invalid file format" (62634).
  // Path name and title are set to the path first. The result is also the last result.
  bool ApriFile(std::string& path, bool clearNesting);
  // The modified flag from the drawing's change counter, then the save question (Yes saves and
  // must succeed, No discards, Cancel keeps the document). False keeps the document open.
  bool SaveModified();
  // Saves the drawing ("ZIPPA_CAD_FILE" chooses the ZIP form); the path name on success. A failed
  // save leaves the file that was there untouched and the document modified.
  bool OnSaveDocument(const std::string& path);
  // Without a path: the Save file dialog from the path name (or, when empty and replace is set,
  // from the title cut at " #%;/\" + ".kw1"); Cancel returns false. Then OnSaveDocument.
  bool DoSave(const std::string& path, bool replace);
  // Save: the path name when there is one and it can be written, else Save As. A drawing made by
  // a DXF import whose ".kw1" name belongs to a file already there goes through Save As too (its
  // overwrite question), so a first Save never replaces a drawing the user did not open.
  bool DoFileSave();
  // Commands 57603 and 57604: the cursor-drawing switch off around the save.
  bool Salva();
  bool SalvaConNome();
  // Before a window of the document closes (ahead of the save question): the main frame leaves
  // its full-screen mode, when it is in it.
  void PreCloseFrame();
  // True when the document may go: waits for a backup being written (without polling); refuses
  // with message 63135 while a script runs.
  bool OnCloseDocument();

  // The view in the main frame's active MDI child; else the last view; null without views.
  ICadDocumentView* GetViewCad() const { return ActiveView(); }
  IDocumentView* GetView() override;

  // ---- What the options sheet applies to (OptionsDocument)
  CPilaUndo* UndoStack() override;
  CVessaCurves* Container() override;
  void RestyleAndRedrawViews(const COpzioniGlobali& options) override;
  // The views register themselves at their initial update and leave at their destruction
  // (DocumentViews; they raise and lower the view count themselves).

  // The backup step of the view's timer: the drawing's snapshot is taken here, on the
  // user-interface thread, and written on a worker; at most one backup is in flight and a
  // document on which a script runs takes none. True when a backup was started.
  bool AvviaBackup() override;
  // The automatic backup's rule: "CAD_BACKUP" on and more than "SecondsBetweenBackupsCad"
  // seconds between the drawing's last backup and nowSeconds (the drawing's backup clock).
  bool BackupDue(std::int64_t nowSeconds) const;

  int runningScripts = 0;  // scripts running on this document: no closing, no backup

  // The file name a first Save As proposes for a title: cut at the first of " #%;/\", + ".kw1".
  static std::string ProposedSaveName(const std::string& title);

 private:
  std::unique_ptr<CDisegno> drawing_;
  std::unique_ptr<CElencoXRef> xrefs_;
  std::unique_ptr<dxf::DxfDrawing> dxfStore_;
  bool importedName_ = false;  // the path name was made by a DXF import and not saved to yet
};
