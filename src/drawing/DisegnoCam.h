// CDisegnoCam: the drawing object of a CAM document, the twin of CDisegno without the file
// history, with CAM parameters and the document's toolpath list. It writes and reads the ".kw2"
// stream (plain or ZIP form), backs itself up as ".bck2" and sets the kernel tolerances by the
// CAM rule.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "drawing/Disegno.h"
#include "drawing/DrawingParams.h"
#include "drawing/UndoServices.h"

// The CAM document's toolpath list (CToolpathList) as the drawing object needs it. CAM
// implements it and installs SetNewCamToolpathsHook at start-up. Its record: "v1.00", a 32-bit
// count, the toolpath records; Read returns 1 or 0 (a newer version shows message 64033).
class ICamToolpaths : public UndoToolpathList {
 public:
  virtual int GetSize() const = 0;
  // Every toolpath drops the ids of machined elements that the container no longer holds.
  virtual void ForEachUpdate(const CVessaCurves& container) = 0;
  // Draws every toolpath's paths, the selected one last.
  virtual void DrawAll(IDocumentRenderContext& dc, CVessaCurves& container) = 0;
  // The three generation stages of every toolpath, in order (CToolpathParam::GenerateStage1..3).
  virtual void Regenerate(CVessaCurves& container, int mode) = 0;
};
using NewCamToolpathsHook = std::unique_ptr<ICamToolpaths> (*)();
void SetNewCamToolpathsHook(NewCamToolpathsHook hook);
// CAM's list when installed; otherwise an always-empty list that writes the exact record of an
// empty list ("v1.00", count 0) and reads only such records.
std::unique_ptr<ICamToolpaths> NewCamToolpaths();

class CDisegnoCam {
 public:
  static constexpr const char* kKindLetters = "kw2";
  static constexpr const char* kUnnamedName = "unnamed.kw2";
  static constexpr const char* kBackupSuffix = ".bck2";

  CDisegnoCam();
  virtual ~CDisegnoCam();
  CDisegnoCam(const CDisegnoCam&) = delete;
  CDisegnoCam& operator=(const CDisegnoCam&) = delete;

  void Initialize(const std::string& path, std::unique_ptr<CVessaCurves> container);

  // ---- Owner and state
  void SetDocument(IDrawingDocument* document) { document_ = document; }
  IDocumentView* GetView() const { return document_ ? document_->GetView() : nullptr; }
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(const std::string& path) { pathName_ = path; }
  CVessaCurves* GetContainer() const { return content_.container.get(); }
  DocumentContent& Content() { return content_; }
  CParametriCam& GetParams() { return params_; }
  ICamToolpaths& GetToolpaths() { return *toolpaths_; }
  CPilaUndo& GetUndoStack() { return *undoStack_; }
  CUndoDisegno* GetRecorder() const { return recorder_.get(); }
  int GetChanges() const { return changes_; }
  int GetBackupChanges() const { return backup_.Changes(); }

  // ---- Extents and drawing
  CRettangolo GetExtents();
  void GetZoomExtents(CRettangolo& r);
  // The elements, then every toolpath, before the context ends.
  int Draw(IDocumentRenderContext& dc);
  // factor 2 x M, base min(z x 0.01 / M, 1e-9).
  void SetTolerancesFromExtents();

  // ---- Undo (the toolpath list travels with the container)
  void PushUndo();
  UndoOutcome Undo();
  UndoOutcome Redo();
  void ResetUndo();
  void SetModified();
  void BeginUndoOperation(int kind);
  int EraseSelected(bool includePrintAreas);
  void EraseElementAt(int index);

  // ---- Stream and files
  // False when an element record could not be written whole: the stream is not to be kept.
  bool Write(CFile& f, bool plainFile, platform::IProgress* progress = nullptr);
  int Read(CFile& f, bool externalReference, platform::IProgress* progress = nullptr);
  static void WriteHeader(CFile& f);
  static bool CheckHeader(CFile& f, std::string& version, const std::string& pathForMessages = {});
  // Reads the extents and always sets factor M and base min(z x 0.01 / M, 1e-8), unless the
  // values are not finite.
  static bool ReadExtents(CFile& f, CRettangolo& r);
  bool Save(const std::string& path, bool compressed, platform::IProgress* progress = nullptr);
  int Load(const std::string& path, bool clearNesting, bool externalReference);
  int LoadFile(const std::string& path, bool externalReference);
  static void ClearNesting();
  int ReadExtentsFromFile(const std::string& path, CRettangolo& r);

  // ---- Backups
  void Backup();
  bool StartBackup();
  void WaitForBackup() { backup_.Wait(); }
  bool IsBackupRunning() const { return backup_.IsRunning(); }
  std::int64_t GetLastBackupTime() const { return backup_.LastBackupTime(); }
  void BeginExclusive() { guards_.BeginExclusive(); }
  void EndExclusive() { guards_.EndExclusive(); }
  void BeginUse() { guards_.BeginUse(); }
  void EndUse() { guards_.EndUse(); }

  // ---- CAM operations
  // value x units factor / divisor; a negative divisor means the container's print scale.
  double ScaleValue(double value, double divisor) const;
  bool GetFirstElementExtents(CRettangolo& r) const;
  // The offset moving the lower-left corner of element 1 to the origin; found says whether
  // element 1 exists.
  CPunto2D GetOriginOffset() const;
  int RegenerateToolpaths(int mode);

 private:
  template <class Drawing>
  friend void docio::AdoptLoadedDrawing(Drawing& d, const std::string& path,
                                        std::string (*symbolPath)(const std::string& name));

  std::optional<docio::BackupState::Job> PrepareBackup();
  void RaiseChanges(int n);
  void CopyIdCounterToRecorder();

  IDrawingDocument* document_ = nullptr;  // borrowed
  std::string pathName_;
  DocumentContent content_;
  CParametriCam params_;
  CRettangolo extentsFromFile_;
  std::int32_t extentsRead_ = 0;
  std::unique_ptr<CPilaUndo> undoStack_;
  std::int32_t changes_ = 0;
  std::unique_ptr<CUndoDisegno> recorder_;
  std::int16_t operationNumber_ = 0;
  docio::DrawingGuards guards_;
  docio::BackupState backup_;
  std::unique_ptr<ICamToolpaths> toolpaths_;
};
