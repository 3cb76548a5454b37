// CDocCam: the CAM document. It owns the CAM drawing (CDisegnoCam: the regions to machine, the
// material block, the project settings and the toolpath list) and delegates loads, saves and
// backups to it: a new project from the New CAM Project dialog, opening ".kw2", the save
// question, Save and Save As through the drawing's safe save, closing after a running backup.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cam/project/NewCamProjectValues.h"
#include "docwindows/document/DocumentViews.h"
#include "docwindows/document/MyDocument.h"
#include "docwindows/view/ViewDocument.h"

class CDisegnoCam;
class ICadDocumentView;

class CDocCam : public CMyDocument, public docwindows::DocumentViews, public docwindows::ViewDocument {
 public:
  // The New CAM Project dialog as the document runs it: the confirmed values, none on Cancel.
  // The program's dialog unless a test sets another.
  using NewProjectPrompt = std::function<std::optional<cam::NewCamProjectValues>()>;
  static void SetNewProjectPrompt(NewProjectPrompt prompt);

  CDocCam();
  // Waits for a backup being written, then deletes the drawing.
  ~CDocCam() override;

  CDisegnoCam* GetDisegno() const { return drawing_.get(); }
  void SetPathName(const std::string& path) override;

  // ---- What the drawing views ask of their document
  CDisegnoCore* GetDrawing() override;
  CElencoXRef* GetElencoXRef() override { return nullptr; }
  void AddViewCount(int delta) override;
  int GetViewCount() const override { return CMyDocument::GetViewCount(); }
  bool AvviaBackup() override;

  // The dialog, then the project of its values (CamProject.h) titled "Untitled" with blanks as
  // '_'; false (no document) on Cancel.
  bool OnNewDocument();
  // ApriDocumento (path, 1); the current file path; after a success the drawing's tolerance
  // becomes the program's.
  bool OnOpenDocument(const std::string& path);
  // Path name and title are the path; a path whose extension is not ".kw2" (any case) says
  // "Invalid file format" (62634). The drawing's load result.
  int ApriDocumento(const std::string& path, int flag);
  // The modified flag from the drawing's change counter, then the save question.
  bool SaveModified();
  // Whether a window of the document may close: the main frame leaves its full-screen mode
  // first, when it is in it; then the save question (SaveModified).
  bool CanCloseFrame();
  // The drawing's save ("ZIPPA_CAD_FILE" chooses the ZIP form) through a temporary file renamed
  // over the target: a failed save leaves the old file whole and the document modified.
  bool OnSaveDocument(const std::string& path);
  // Without a path: the Save file dialog from the path name (or, when empty and replace is set,
  // the title cut at " #%;/\" + ".kw2") with the CAM filter; Cancel returns false.
  bool DoSave(const std::string& path, bool replace);
  // Commands 57603 and 57604, with the views' interactive feedback off around them.
  bool FileSave();
  bool FileSaveAs();
  // Waits for a backup being written; true.
  bool OnCloseDocument();

  // The view in the active MDI child, else the last view; null without views.
  ICadDocumentView* GetViewCam() const { return ActiveView(); }
  IDocumentView* GetView() override;

 private:
  std::unique_ptr<CDisegnoCam> drawing_;
};
