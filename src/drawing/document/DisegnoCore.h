// CDisegnoCore: what a CAD drawing (CDisegno) and a CAM drawing (CDisegnoCam) share: the document
// content, the path and owner, the undo stack and its recorder, the change counters, extents and
// drawing, safe saves, loads read aside, and automatic backups with their guards and clock; and
// DocumentOfKind, the statics each gets from its file kind (header, extents rule, names).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "drawing/document/DocumentContent.h"
#include "drawing/document/Provenance.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/undo/UndoDisegno.h"
#include "drawing/values/ExtentsTolerances.h"

namespace platform {
class IProgress;
}

class CDisegnoCore {
 public:
  // Waits for a backup that is being written, then frees the steps, the container and the rest.
  virtual ~CDisegnoCore();
  CDisegnoCore(const CDisegnoCore&) = delete;
  CDisegnoCore& operator=(const CDisegnoCore&) = delete;

  // Called once on a new object: a non-empty path becomes the path name; a container is adopted
  // (work rectangle = its extents, no raster), else an empty one is made. Records the first undo
  // state and sets both change counters to 0.
  void Initialize(const std::string& path, std::unique_ptr<CVessaCurves> container);

  // ---- Owner and state
  void SetDocument(IDrawingDocument* document) { document_ = document; }
  IDocumentView* GetView() const { return document_ ? document_->GetView() : nullptr; }
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(const std::string& path) { pathName_ = path; }
  CVessaCurves* GetContainer() const { return content_.container.get(); }
  DocumentContent& Content() { return content_; }
  CPilaUndo& GetUndoStack() { return *undoStack_; }
  CUndoDisegno* GetRecorder() const { return recorder_.get(); }
  int GetChanges() const { return changes_; }
  int GetBackupChanges() const { return backup_.Changes(); }
  // Created and last saved, when and by which program: a new drawing takes now and the program
  // for both; a save renews the modification; a load takes the file's time of last change.
  const DrawingProvenance& GetProvenance() const { return provenance_; }
  DrawingProvenance& Provenance() { return provenance_; }

  // The step snap of the command "SNAP" (its views' snap switches turn it off) and the switch that
  // makes a redraw of one view redraw every view of the document. Neither is stored.
  int snapMode = 0;
  int redrawAllViews = 0;

  // ---- Extents and drawing
  // The container's extents when it holds an element; otherwise the file's extents section,
  // read once (a failed read is tried again on the next call).
  CRettangolo GetExtents();
  // What a new view shows first: the extents of the elements on shown layers when the container
  // holds an element, else GetExtents.
  CRettangolo GetShownExtents();
  void GetZoomExtents(CRettangolo& r);
  // The extents of a drawing without elements (a new drawing's sheet): GetExtents answers them
  // until the container holds an element.
  void SetStoredExtents(const CRettangolo& r) {
    extentsFromFile_ = r;
    extentsRead_ = 1;
  }
  // Draws the elements (and what the kind draws over them); 0 without elements or outside the
  // context's clip rectangle.
  int Draw(IDocumentRenderContext& dc);
  // The kernel tolerances from the container's extents, by the kind's rule.
  virtual void SetTolerancesFromExtents() = 0;

  // ---- Undo entry points
  void PushUndo();
  // Undo and redo; the step of a whole-drawing move also moves the work rectangle, the background
  // picture and the named views (TranslatePlaces).
  UndoOutcome Undo();
  UndoOutcome Redo();
  void ResetUndo();
  void SetModified();
  void BeginUndoOperation(int kind);
  // The places kept beside the elements moved by (dx, dy): work rectangle, background picture,
  // named views.
  void TranslatePlaces(double dx, double dy);
  int EraseSelected(bool includePrintAreas);
  void EraseElementAt(int index);

  // ---- The document stream and its files
  // False when an element record could not be written whole: the stream is not to be kept.
  virtual bool Write(CFile& f, bool plainFile, platform::IProgress* progress = nullptr) = 0;
  // 1 when read. The drawing changes only on success: the content is read aside and swapped in.
  virtual int Read(CFile& f, bool externalReference, platform::IProgress* progress = nullptr) = 0;
  // The plain form or the ZIP form (one entry "a.dat"), always through a temporary file renamed
  // over the target: a failure leaves an old file whole. The change counter becomes 0 only when
  // the file was written; a failure shows the file-error message and returns false.
  bool Save(const std::string& path, bool compressed, platform::IProgress* progress = nullptr);
  // 1 when loaded. A failed load leaves the drawing, its path and its counters as they were.
  int Load(const std::string& path, bool clearNesting, bool externalReference);
  int LoadFile(const std::string& path, bool externalReference);
  int ReadExtentsFromFile(const std::string& path, CRettangolo& r);

  // ---- Backups
  // A backup written on this thread (serialise and write).
  void Backup();
  // Serialises the drawing on this thread (the one that owns it) and writes it on a worker. True
  // when a worker was started.
  bool StartBackup();
  void WaitForBackup() { backup_.Wait(); }
  bool IsBackupRunning() const { return backup_.IsRunning(); }
  std::int64_t GetLastBackupTime() const { return backup_.LastBackupTime(); }
  // The clock of the backup times (seconds); the real clock unless a test sets another.
  void SetBackupClock(docio::BackupState::Clock clock) { backup_.SetClock(std::move(clock)); }
  // What puts a backup's bytes in place (the file writer unless a test sets another).
  void SetBackupSaver(docio::BackupState::Saver saver) { backup_.SetSaver(std::move(saver)); }
  void BeginExclusive() { guards_.BeginExclusive(); }
  void EndExclusive() { guards_.EndExclusive(); }
  void BeginUse() { guards_.BeginUse(); }
  void EndUse() { guards_.EndUse(); }
  // The editing commands under way on the drawing (their BeginUse not yet ended).
  int GetUsers() const { return guards_.Users(); }

 protected:
  // What tells one kind of document file from the other.
  struct Kind {
    const char* unnamedName;   // the backup name of a drawing without a path
    const char* backupSuffix;  // ".bck1", ".bck2"
    bool (*checkHeader)(CFile& f, std::string& version, const std::string& pathForMessages);
    bool (*readExtents)(CFile& f, CRettangolo& r);
    docio::NestingLists& (*nesting)();  // the loads in progress of this kind
  };
  explicit CDisegnoCore(const Kind& kind);

  // The toolpath list that travels with the container through undo and redo; none by default.
  virtual UndoToolpathList* UndoToolpaths() { return nullptr; }
  // After a step was undone or redone.
  virtual void AfterUndoStep(CVessaCurves& container) { (void)container; }
  // Drawn after the elements, before the context ends.
  virtual void DrawOver(IDocumentRenderContext& dc, CVessaCurves& container) {
    (void)dc;
    (void)container;
  }

  // The extents section of the container (an empty rectangle without one).
  void WriteExtents(CFile& f);
  // The stream after the kind's own head: the container, raster, symbols and the shared tail.
  // False when an element record could not be written whole.
  bool WriteContent(CFile& f, platform::IProgress* progress);
  // Reads those sections into a fresh content; nullopt when one of them cannot be read.
  static std::optional<DocumentContent> ReadContent(CFile& f, platform::IProgress* progress, bool externalReference);
  // After a stream was read from path: the path becomes the path name, the extents are to be
  // read again, symbols missing from the archive are stored, the palette marks and the raster
  // picture follow the new content, the id counter goes to the recorder, and a first undo step is
  // recorded (or the view's combos refilled). Both change counters become 0.
  void AdoptLoaded(const std::string& path);
  CVessaCurves& EnsureContainer();
  void RaiseChanges(int n);
  void CopyIdCounterToRecorder();

  IDrawingDocument* document_ = nullptr;  // borrowed
  std::string pathName_;
  DocumentContent content_;
  CRettangolo extentsFromFile_;
  std::int32_t extentsRead_ = 0;
  std::unique_ptr<CPilaUndo> undoStack_;
  std::int32_t changes_ = 0;
  std::unique_ptr<CUndoDisegno> recorder_;
  std::int16_t operationNumber_ = 0;
  docio::DrawingGuards guards_;
  docio::BackupState backup_;
  DrawingProvenance provenance_;

 private:
  // Takes the stream on this thread for a backup; nullopt when nothing is to be written.
  std::optional<docio::BackupState::Job> PrepareBackup();

  const Kind& kind_;
};

// One kind of document file as a drawing class describes it (kCadDocumentFile, kCamDocumentFile).
struct DocumentFileKind {
  const char* kindLetters;                // the first three characters of the header: "kw1", "kw2"
  const char* unnamedName;                // the backup name of a drawing without a path
  const char* backupSuffix;               // ".bck1", ".bck2"
  docio::ToleranceFactorRule factorRule;  // how reading the extents sets the tolerance factor
  double readBaseCap;                     // the largest base tolerance reading the extents sets
};

// The CAD file (CDisegno): reading its extents raises the tolerance factor to M only when the
// current one is below M; base min(z x 0.01 / M, 1e-7).
inline constexpr DocumentFileKind kCadDocumentFile{"kw1", "unnamed.kw1", ".bck1",
                                                   docio::ToleranceFactorRule::kRaiseOnly, 1e-7};
// The CAM file (CDisegnoCam): reading its extents always sets factor M; base min(z x 0.01 / M, 1e-8).
inline constexpr DocumentFileKind kCamDocumentFile{"kw2", "unnamed.kw2", ".bck2", docio::ToleranceFactorRule::kAlways,
                                                   1e-8};

// What CDisegno and CDisegnoCam have alike by their file kind, written once: the names, the
// header and extents sections of the stream, and the nesting lists of the loads (one set a kind).
template <const DocumentFileKind& File>
class DocumentOfKind : public CDisegnoCore {
 public:
  static constexpr const char* kKindLetters = File.kindLetters;
  static constexpr const char* kUnnamedName = File.unnamedName;
  static constexpr const char* kBackupSuffix = File.backupSuffix;

  static void WriteHeader(CFile& f) { docio::WriteDocumentHeader(f, kKindLetters); }
  static bool CheckHeader(CFile& f, std::string& version, const std::string& pathForMessages = {}) {
    return docio::CheckDocumentHeader(f, kKindLetters, version, pathForMessages);
  }
  // Reads the extents section and sets the kernel tolerances by the kind's rule (never from
  // values that are not finite).
  static bool ReadExtents(CFile& f, CRettangolo& r) {
    return docio::ReadExtentsSettingTolerances(f, r, File.factorRule, File.readBaseCap);
  }
  // Forgets the loads of this kind in progress (the circular-reference guard).
  static void ClearNesting() { Nesting().Clear(); }

 protected:
  DocumentOfKind() : CDisegnoCore(kKind) {}

  // The head of the stream: the header and the extents (a container is made when there is none).
  void WriteHead(CFile& f) {
    EnsureContainer();
    WriteHeader(f);
    WriteExtents(f);
  }
  // Checks the header (the version read into version) and reads the extents; false when the
  // header is refused. A short extents section does not stop the read (it is noted as the reason
  // should the rest then be refused).
  bool ReadHead(CFile& f, std::string& version) {
    if (!CheckHeader(f, version, pathName_)) return false;
    CRettangolo extents;
    if (!ReadExtents(f, extents)) docio::NoteRefusal(f, "extents section");
    return true;
  }

 private:
  static docio::NestingLists& Nesting() {
    static docio::NestingLists lists;
    return lists;
  }
  static constexpr Kind kKind{kUnnamedName, kBackupSuffix, &CheckHeader, &ReadExtents, &Nesting};
};
